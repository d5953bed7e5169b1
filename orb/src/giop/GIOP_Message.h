#ifndef EDOR_GIOP_MESSAGE_H
#define EDOR_GIOP_MESSAGE_H

// The GIOP 1.2 message framing: the 12-octet header every message starts with, and the
// constants of the message types, flags and reply statuses this client meets.
#include "tao/Basic_Types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace TAO::GIOP
{
  constexpr std::size_t header_size = 12;
  // Fragment messages carry the request id right after the header.
  constexpr std::size_t fragment_header_size = header_size + 4;

  constexpr CORBA::Octet major_version = 1;
  constexpr CORBA::Octet minor_version = 2;

  constexpr CORBA::Octet flag_little_endian = 0x01;
  constexpr CORBA::Octet flag_more_fragments = 0x02;

  enum class Message_Type : CORBA::Octet
  {
    request = 0,
    reply = 1,
    cancel_request = 2,
    locate_request = 3,
    locate_reply = 4,
    close_connection = 5,
    message_error = 6,
    fragment = 7
  };

  enum class Reply_Status : CORBA::ULong
  {
    no_exception = 0,
    user_exception = 1,
    system_exception = 2,
    location_forward = 3,
    location_forward_perm = 4,
    needs_addressing_mode = 5
  };

  // GIOP 1.2 TargetAddress discriminators (GIOP::AddressingDisposition).
  enum class Addressing : CORBA::Short
  {
    key = 0,
    profile = 1,
    reference = 2
  };

  // Response flags of a request: SYNC_WITH_TARGET with a reply expected.
  constexpr CORBA::Octet response_expected = 0x03;

  constexpr CORBA::Octet native_byte_order_flag = ACE_CDR_BYTE_ORDER ? flag_little_endian : CORBA::Octet{0};

  struct Message_Header
  {
    CORBA::Octet flags = 0;
    Message_Type type = Message_Type::request;
    CORBA::ULong body_size = 0;

    bool little_endian() const { return (flags & flag_little_endian) != 0; }
    bool more_fragments() const { return (flags & flag_more_fragments) != 0; }
  };

  enum class Header_Check
  {
    ok,
    bad_magic,
    bad_version,
    bad_type
  };

  // Decodes the 12 octets at `bytes`; the header is valid only when the result is ok.
  Header_Check parse_header(const char* bytes, Message_Header& header);

  // Reads a ulong at `bytes` stored in the given byte order.
  // Inline: every message's header and every reply's request id and status are read with it.
  inline CORBA::ULong read_ulong(const char* bytes, bool little_endian)
  {
    CORBA::ULong value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return little_endian == (native_byte_order_flag != 0) ? value : __builtin_bswap32(value);
  }
}

#endif
