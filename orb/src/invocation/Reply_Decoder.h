#ifndef EDOR_INVOCATION_REPLY_DECODER_H
#define EDOR_INVOCATION_REPLY_DECODER_H

// Acts on one complete Reply message: decodes results into the argument objects, raises the
// exception the server reported, or says where the server wants the request to go instead.
#include "giop/GIOP_Message.h"
#include "giop/Message_Buffer.h"
#include "tao/IIOP_Profile.h"

#include <vector>

class TAO_ORB_Core;

namespace TAO
{
  class Argument;
  struct Exception_Data;
}

namespace TAO::invocation
{
  struct Reply_Outcome
  {
    enum class Kind
    {
      done,
      forward,
      change_addressing
    };
    Kind kind = Kind::done;
    std::vector<IIOP_Profile> forward_to;
    bool permanent = false;
    GIOP::Addressing addressing = GIOP::Addressing::key;
  };

  struct Reply_Target
  {
    Argument* const* args;
    int arg_count;
    const Exception_Data* exceptions;
    unsigned long exception_count;
    TAO_ORB_Core* orb_core;  // the ORB of the call, which references in the reply belong to
  };

  // `message` is the whole Reply, header included, in the given byte order. The outcome is set
  // in place, so that the common one (done) costs no temporary.
  void decode_reply(const GIOP::Message_Buffer& message, bool little_endian, const Reply_Target& target,
                    Reply_Outcome& outcome);
}

#endif
