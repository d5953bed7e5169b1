/*
 * Checks a message header's magic, version and type in turn, and fills the result only once all
 * three pass, so a refused header leaves it untouched.
 */
#include "giop/GIOP_Message.h"

#include <cstring>

namespace TAO::GIOP
{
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
    // Needs flags stored first, as they give the byte order: octets 00 00 00 10 mean 16 big-endian
    // but 0x10000000 little-endian.
    header.body_size = read_ulong(bytes + 8, header.little_endian());
    return Header_Check::ok;
  }
}
