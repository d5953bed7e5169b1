#ifndef EDOR_TESTS_OBJECT_TEST_SUPPORT_H
#define EDOR_TESTS_OBJECT_TEST_SUPPORT_H

#include "ProbeC.h"
#include "tao/CDR.h"
#include "tao/CORBA_String.h"
#include "tao/ORB.h"
#include "tao/ORB_Core.h"
#include "tao/Object_T.h"
#include "tao/Stub.h"
#include "tao/SystemException.h"

#include <gtest/gtest.h>

#include <ace/Message_Block.h>

#include <cstring>
#include <string>
#include <vector>

namespace objref_test
{
  // Printed by an omniORB 4.2.5 server (omniINSPOA, key "Pinger", 127.0.0.1:40123) and checked
  // with catior: IIOP 1.2, TAG_ORB_TYPE omniORB, TAG_CODE_SETS ISO-8859-1 (+UTF-8) / UTF-16.
  inline const std::string omniorb_ior =
    "IOR:010000001500000049444c3a70726f62652f50696e6765723a312e3000000000010000000000000058000000"
    "010102000a0000003132372e302e302e3100bb9c0600000050696e67657200000200000000000000080000000100"
    "000000545441010000001c00000001000000010001000100000001000105090101000100000009010100";

  // Built by hand, big-endian: type "IDL:Echo:1.0", one IIOP 1.0 profile example.net:2809,
  // key 00 ff 41.
  inline const std::string big_endian_ior = "IOR:"
                                            "00"                          // big-endian
                                            "000000"                      // pad
                                            "0000000d"                    // type id length 13
                                            "49444c3a4563686f3a312e3000"  // "IDL:Echo:1.0\0"
                                            "000000"                      // pad
                                            "00000001"                    // one profile
                                            "00000000"                    // TAG_INTERNET_IOP
                                            "0000001f"                    // 31 octets
                                            "00"                          //   big-endian
                                            "0100"                        //   IIOP 1.0
                                            "00"                          //   pad
                                            "0000000c"                    //   host length 12
                                            "6578616d706c652e6e657400"    //   "example.net\0"
                                            "0af9"                        //   port 2809
                                            "0000"                        //   pad
                                            "00000003"                    //   key length 3
                                            "00ff41";                     //   key

  // The remote interface of these tests, generated from Probe.idl.
  using test::Probe;
  using test::Probe_var;
  inline constexpr const char* probe_id = "IDL:test/Probe:1.0";

  // A reference still held as its IOR.
  class Unevaluated : public CORBA::Object
  {
  public:
    Unevaluated(IOP::IOR* ior, TAO_ORB_Core* core) : CORBA::Object(ior, core) {}
  };

  // One ORB per test, destroyed at its end.
  class ORB_Fixture : public ::testing::Test
  {
  protected:
    void SetUp() override
    {
      int argc = 0;
      orb_ = CORBA::ORB_init(argc, nullptr, "objref-test");
    }
    void TearDown() override { orb_->destroy(); }

    CORBA::Object_var object_from(const std::string& text) { return orb_->string_to_object(text.c_str()); }

    std::string string_of(CORBA::Object_ptr obj)
    {
      CORBA::String_var text = orb_->object_to_string(obj);
      return text.in();
    }

    static const TAO::IIOP_Profile& first_profile(CORBA::Object_ptr obj, TAO_Stub::Profile_List& holder)
    {
      holder = obj->_stubobj()->profiles();
      return holder.at(0);
    }

    CORBA::ORB_var orb_;
  };

  inline std::vector<CORBA::Octet> bytes_of(const TAO_OutputCDR& cdr)
  {
    std::vector<CORBA::Octet> out;
    for (const ACE_Message_Block* mb = cdr.begin(); mb != nullptr; mb = mb->cont())
      out.insert(out.end(), reinterpret_cast<const CORBA::Octet*>(mb->rd_ptr()),
                 reinterpret_cast<const CORBA::Octet*>(mb->wr_ptr()));
    return out;
  }

  inline std::vector<CORBA::Octet> from_hex(const std::string& hex)
  {
    std::vector<CORBA::Octet> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      out.push_back(static_cast<CORBA::Octet>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
  }
}

#endif
