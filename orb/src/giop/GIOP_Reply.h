#ifndef EDOR_GIOP_REPLY_H
#define EDOR_GIOP_REPLY_H

// Reads the GIOP 1.2 Reply header of a whole (reassembled) reply message in place, and says
// where the reply body starts.
#include "giop/GIOP_Message.h"

#include <cstddef>

namespace TAO::GIOP
{
  struct Reply_Header
  {
    CORBA::ULong request_id = 0;
    Reply_Status status = Reply_Status::no_exception;
    std::size_t body_offset = 0;  // from the start of the message; 8-aligned when there is a body
  };

  // `message` holds `size` octets from the GIOP header on, in the given byte order. False when
  // the Reply header is malformed or runs past the end.
  bool read_reply_header(const char* message, std::size_t size, bool little_endian, Reply_Header& header);
}

#endif
