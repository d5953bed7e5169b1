// Object references from untrusted octets: an IOR in a CDR stream, an IOR encapsulation with
// its IIOP profiles, and the same octets as an "IOR:"/"corbaloc:" string. Every input must be
// either decoded or refused with a CORBA exception, nothing else.
#include "tao/CDR.h"
#include "tao/CORBA_String.h"
#include "tao/IIOP_Profile.h"
#include "tao/ORB.h"
#include "tao/Stub.h"
#include "tao/SystemException.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
  CORBA::ORB_ptr fuzz_orb()
  {
    static CORBA::ORB_var orb = []
    {
      int argc = 0;
      return CORBA::ORB_init(argc, nullptr, "ior-fuzz");
    }();
    return orb.in();
  }

  void decode_from_stream(const std::uint8_t* data, std::size_t size)
  {
    // Copied into 8-aligned storage: the stream aligns by address. Never empty, so that an
    // empty input is still a stream over real memory.
    std::vector<std::uint64_t> aligned(size / 8 + 1);
    if (size != 0)
      std::memcpy(aligned.data(), data, size);
    TAO_InputCDR in(reinterpret_cast<const char*>(aligned.data()), size);
    CORBA::Object_var obj;
    if (in >> obj.out() && !CORBA::is_nil(obj.in()))
    {
      TAO_OutputCDR out;
      out << obj.in();
    }
  }

  void decode_encapsulation(const std::uint8_t* data, std::size_t size)
  {
    IOP::IOR ior;
    if (!TAO::decapsulate_ior(data, size, ior))
      return;
    for (const IOP::TaggedProfile& profile : ior.profiles)
    {
      try
      {
        TAO::decode_iiop_profile(profile);
      }
      catch (const CORBA::MARSHAL&)
      {
      }
    }
  }

  void decode_string(const std::uint8_t* data, std::size_t size)
  {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try
    {
      CORBA::Object_var obj = fuzz_orb()->string_to_object(text.c_str());
      CORBA::String_var printed = fuzz_orb()->object_to_string(obj.in());
    }
    catch (const CORBA::BAD_PARAM&)
    {
    }
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  decode_from_stream(data, size);
  decode_encapsulation(data, size);
  decode_string(data, size);
  return 0;
}
