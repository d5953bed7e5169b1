#ifndef EDOR_TRANSPORT_REPLY_JOINER_H
#define EDOR_TRANSPORT_REPLY_JOINER_H

// The Reply and Fragment messages of one connection, joined into whole replies: a Reply with the
// more-fragments flag is completed by the Fragments of its request id, and the parts of a reply
// nobody waits for any more (its call gave up) are skipped. The replies being joined are bounded
// together by the message-size limit, so that a server cannot make one connection hold more.
#include "giop/GIOP_Message.h"
#include "giop/Message_Buffer.h"

#include <cstddef>
#include <map>

namespace TAO::transport
{
  enum class Join_Status
  {
    partial,         // the part was kept or skipped; nothing to hand out yet
    complete,        // the whole reply is ready
    protocol_error,  // not valid GIOP for this client
    too_large        // the replies being joined would pass the message-size limit
  };

  class Reply_Joiner
  {
  public:
    explicit Reply_Joiner(std::size_t max_message_size) : max_message_size_(max_message_size) {}

    // The request id a Reply or Fragment message starts with; false when the body is too short.
    static bool request_id(const GIOP::Message_Header& header, const GIOP::Message_Buffer& frame,
                           CORBA::ULong& id);

    // Takes one Reply or Fragment message for `id`; `awaited` says whether a call waits for it.
    // On complete, `whole` holds the whole reply (the frame itself when it came in one piece).
    Join_Status take(CORBA::ULong id, bool awaited, const GIOP::Message_Header& header,
                     GIOP::Message_Buffer& frame, GIOP::Message_Buffer& whole);

    // A call gave up on `id`: what came of its reply is freed and the rest will be skipped.
    void abandon(CORBA::ULong id);

    // True while the reply to `id` is being joined: the server has begun answering.
    bool begun(CORBA::ULong id) const { return partial_.count(id) != 0; }

    void clear();

  private:
    Join_Status begin(CORBA::ULong id, bool awaited, const GIOP::Message_Header& header,
                      GIOP::Message_Buffer& frame, GIOP::Message_Buffer& whole);
    Join_Status extend(CORBA::ULong id, const GIOP::Message_Header& header, const GIOP::Message_Buffer& frame,
                       GIOP::Message_Buffer& whole);
    Join_Status skip(std::map<CORBA::ULong, bool>::iterator abandoned, const GIOP::Message_Header& header);
    GIOP::Message_Buffer take_partial(std::map<CORBA::ULong, GIOP::Message_Buffer>::iterator partial);

    const std::size_t max_message_size_;
    // Requests given up on whose reply is still to be skipped; true once that reply has begun,
    // so that the rest of its fragments are expected.
    std::map<CORBA::ULong, bool> abandoned_;
    std::map<CORBA::ULong, GIOP::Message_Buffer> partial_;
    std::size_t partial_bytes_ = 0;
  };
}

#endif
