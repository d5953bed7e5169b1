#ifndef EDOR_TESTS_INTERFACES_FIXTURE_H
#define EDOR_TESTS_INTERFACES_FIXTURE_H

// The omniORB peer serving Echo and Relay, an ORB to reach it, and references in the forms a
// test needs: plain, still held as an IOR, or to an address where nothing listens.
#include "EchoC.h"
#include "echo_fixture.h"
#include "peer_process.h"

#include "tao/Stub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace edor::test
{
  // A reference still held as its IOR, as the ORB keeps one until its first use.
  class Held_IOR : public CORBA::Object
  {
  public:
    Held_IOR(IOP::IOR* ior, TAO_ORB_Core* core) : CORBA::Object(ior, core) {}
  };

  class Interfaces_Test : public ::testing::Test
  {
  protected:
    static void SetUpTestSuite()
    {
      peer_ = std::make_unique<Peer_Process>(ECHO_PEER, omni_loopback_args());
      orb_ = std::make_unique<Test_ORB>("interfaces");
    }

    static void TearDownTestSuite()
    {
      orb_.reset();
      peer_.reset();
    }

    // Nothing listens on port 1 of the loopback: any remote question fails there.
    static CORBA::Object_var unreachable()
    {
      return orb_->orb()->string_to_object("corbaloc:iiop:1.2@127.0.0.1:1/Nobody");
    }

    static CORBA::Object_var plain(const char* name)
    {
      return orb_->orb()->string_to_object(peer_->value(name).c_str());
    }

    static CORBA::Object_var held_ior(const char* name)
    {
      CORBA::Object_var evaluated = plain(name);
      return new Held_IOR(new IOP::IOR(evaluated->_stubobj()->ior()), orb_->orb()->orb_core());
    }

    static std::string text_of(CORBA::Object_ptr obj)
    {
      CORBA::String_var text = orb_->orb()->object_to_string(obj);
      return text.in();
    }

    static inline std::unique_ptr<Peer_Process> peer_;
    static inline std::unique_ptr<Test_ORB> orb_;
  };
}

#endif
