// Decodes arbitrary octets as a TypeCode or as an Any. Anything may be rejected with
// CORBA::MARSHAL or CORBA::BAD_TYPECODE; whatever is accepted must encode again and decode
// to an equivalent TypeCode, and the operations on it must end.
//
// Input: one octet of options (bit 0: byte order, bit 1: an Any rather than a TypeCode,
// bits 2-4: octets to skip before the data, to vary alignment), then the stream.
#include "tao/corba.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
  void require(bool condition)
  {
    if (!condition)
      std::abort();
  }

  void exercise(CORBA::TypeCode_ptr tc)
  {
    CORBA::TypeCode_var compact = tc->get_compact_typecode();
    require(compact->equivalent(tc));
    require(tc->equal(tc));
    TAO_OutputCDR out;
    require(out << tc);
    TAO_InputCDR in(out);
    CORBA::TypeCode_ptr again = nullptr;
    in >> again;
    CORBA::TypeCode_var owner(again);
    require(again->equivalent(tc));
  }

  void exercise(const CORBA::Any& any)
  {
    exercise(any._tao_get_typecode());
    CORBA::Long l = 0;
    const char* s = nullptr;
    const CORBA::Any* inner = nullptr;
    (void)(any >>= l);
    (void)(any >>= s);
    (void)(any >>= inner);
    TAO_OutputCDR out;
    require(out << any);
    TAO_InputCDR in(out);
    CORBA::Any again;
    in >> again;
    require(again._tao_get_typecode()->equivalent(any._tao_get_typecode()));
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
  if (size < 1)
    return 0;
  const std::uint8_t options = data[0];
  const size_t skip = (options >> 2) & 7;
  const size_t length = size - 1;
  std::vector<std::uint64_t> aligned((skip + length) / sizeof(std::uint64_t) + 1);
  char* buffer = reinterpret_cast<char*>(aligned.data());
  if (length != 0)
    std::memcpy(buffer + skip, data + 1, length);
  TAO_InputCDR in(buffer, skip + length, options & 1);
  in.skip_bytes(skip);
  try
  {
    if (options & 2)
    {
      CORBA::Any any;
      in >> any;
      exercise(any);
    }
    else
    {
      CORBA::TypeCode_ptr tc = nullptr;
      in >> tc;
      CORBA::TypeCode_var owner(tc);
      exercise(tc);
    }
  }
  catch (const CORBA::MARSHAL&)
  {
  }
  catch (const CORBA::BAD_TYPECODE&)
  {
  }
  return 0;
}
