#ifndef EDOR_GIOP_REPLY_H
#define EDOR_GIOP_REPLY_H

// Reads the GIOP 1.2 Reply header of a whole (reassembled) reply message and leaves the stream
// at the start of the reply body.
#include "giop/GIOP_Message.h"

class TAO_InputCDR;

namespace TAO::GIOP
{
  struct Reply_Header
  {
    CORBA::ULong request_id = 0;
    Reply_Status status = Reply_Status::no_exception;
  };

  // The stream must read the message from its first octet. False when the header is malformed.
  bool read_reply_header(TAO_InputCDR& cdr, Reply_Header& header);
}

#endif
