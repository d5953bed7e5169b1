#include "giop/GIOP_Message.h"

#include <cstring>

namespace TAO::GIOP
{
  CORBA::ULong read_ulong(const char* bytes, bool little_endian)
  {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    if (little_endian)
      return CORBA::ULong{b[0]} | CORBA::ULong{b[1]} << 8 | CORBA::ULong{b[2]} << 16 |
             CORBA::ULong{b[3]} << 24;
    return CORBA::ULong{b[3]} | CORBA::ULong{b[2]} << 8 | CORBA::ULong{b[1]} << 16 | CORBA::ULong{b[0]} << 24;
  }

  Header_Check parse_header(const char* bytes, Message_Header& header)
  {
    if (std::memcmp(bytes, "GIOP", 4) != 0)
      return Header_Check::bad_magic;
    const auto major = static_cast<CORBA::Octet>(bytes[4]);
    const auto minor = static_cast<CORBA::Octet>(bytes[5]);
    // Only GIOP 1.2 is spoken; a peer answers in the version of the request.
    if (major != major_version || minor != minor_version)
      return Header_Check::bad_version;
    const auto type = static_cast<CORBA::Octet>(bytes[7]);
    if (type > static_cast<CORBA::Octet>(Message_Type::fragment))
      return Header_Check::bad_type;
    header.flags = static_cast<CORBA::Octet>(bytes[6]);
    header.type = static_cast<Message_Type>(type);
    header.body_size = read_ulong(bytes + 8, header.little_endian());
    return Header_Check::ok;
  }
}
