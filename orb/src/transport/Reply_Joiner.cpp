/*
 * Collects the parts of fragmented replies by request id and counts the body bytes that all
 * unfinished replies hold together. take() checks the abandoned ids first and lets skip() drop
 * their parts; otherwise a Reply goes to begin() and any other message to extend(). abandon()
 * moves an id from the first group to the second, remembering whether its Reply had already come.
 * Nothing here takes a lock, so calls on one joiner must not overlap.
 */
#include "transport/Reply_Joiner.h"

#include <cstring>

namespace TAO::transport
{
  namespace
  {
    constexpr std::size_t max_abandoned = 4096;

    // GIOP 1.2 ends every fragment but the last on a multiple of 8 octets, so that the
    // joined body keeps its alignment; anything else would be decoded at wrong offsets.
    bool fragment_keeps_alignment(std::size_t joined_size)
    {
      // The size includes the GIOP header of the first message, as offsets are counted from there:
      // 32 octets pass, 36 do not.
      return joined_size % ACE_CDR::MAX_ALIGNMENT == 0;
    }
  }

  bool Reply_Joiner::request_id(const GIOP::Message_Header& header, const GIOP::Message_Buffer& frame,
                                CORBA::ULong& id)
  {
    if (header.body_size < 4)
      return false;
    id = GIOP::read_ulong(frame.data() + GIOP::header_size, header.little_endian());
    return true;
  }

  Join_Status Reply_Joiner::take(CORBA::ULong id, bool awaited, const GIOP::Message_Header& header,
                                 GIOP::Message_Buffer& frame, GIOP::Message_Buffer& whole)
  {
    // This must come before the other cases: begin() would refuse a Reply nobody awaits, and
    // extend() a Fragment without a partial reply, though both are expected after abandon().
    if (const auto abandoned = abandoned_.find(id); abandoned != abandoned_.end())
      return skip(abandoned, header);
    if (header.type == GIOP::Message_Type::reply)
      return begin(id, awaited, header, frame, whole);
    return extend(id, header, frame, whole);
  }

  Join_Status Reply_Joiner::begin(CORBA::ULong id, bool awaited, const GIOP::Message_Header& header,
                                  GIOP::Message_Buffer& frame, GIOP::Message_Buffer& whole)
  {
    if (!awaited || partial_.count(id) != 0)
      return Join_Status::protocol_error;
    if (!header.more_fragments())
    {
      whole = std::move(frame);
      return Join_Status::complete;
    }
    // Only a Reply with more to come gets here, so an unfragmented one may have any length.
    if (!fragment_keeps_alignment(frame.size()))
      return Join_Status::protocol_error;
    const std::size_t body = frame.size() - GIOP::header_size;
    if (partial_bytes_ + body > max_message_size_)
      return Join_Status::too_large;
    partial_.emplace(id, std::move(frame));
    partial_bytes_ += body;
    return Join_Status::partial;
  }

  Join_Status Reply_Joiner::extend(CORBA::ULong id, const GIOP::Message_Header& header,
                                   const GIOP::Message_Buffer& frame, GIOP::Message_Buffer& whole)
  {
    auto partial = partial_.find(id);
    if (partial == partial_.end())
      return Join_Status::protocol_error;
    GIOP::Message_Buffer& message = partial->second;
    // The frame must reach past the fragment header, or this unsigned subtraction wraps. With a
    // 12-octet GIOP header and a 16-octet fragment header, a 40-octet frame adds 24 octets to a
    // 32-octet message, giving 56, and partial_bytes_ goes from 20 to 44.
    const std::size_t added = frame.size() - GIOP::fragment_header_size;
    if (partial_bytes_ + added > max_message_size_)
      return Join_Status::too_large;
    const std::size_t old_size = message.size();
    message.resize(old_size + added);
    partial_bytes_ += added;
    std::memcpy(message.data() + old_size, frame.data() + GIOP::fragment_header_size, added);
    if (header.more_fragments())
      return fragment_keeps_alignment(message.size()) ? Join_Status::partial : Join_Status::protocol_error;
    // The header at the front is still the first Reply's, so its size and more-fragments flag
    // describe that part alone.
    whole = take_partial(partial);
    return Join_Status::complete;
  }

  Join_Status Reply_Joiner::skip(std::map<CORBA::ULong, bool>::iterator abandoned,
                                 const GIOP::Message_Header& header)
  {
    const bool first_part = header.type == GIOP::Message_Type::reply;
    // A second Reply, or a Fragment before any Reply, is not GIOP.
    if (first_part == abandoned->second)
      return Join_Status::protocol_error;
    if (header.more_fragments())
      abandoned->second = true;
    else
      abandoned_.erase(abandoned);
    return Join_Status::partial;
  }

  void Reply_Joiner::abandon(CORBA::ULong id)
  {
    auto partial = partial_.find(id);
    const bool reply_begun = partial != partial_.end();
    // Dropping the collected parts gives their bytes back to the shared limit at once.
    if (reply_begun)
      take_partial(partial);
    abandoned_.emplace(id, reply_begun);
    // A server that never answers must not grow this without bound; a reply to a forgotten
    // id later drops the connection.
    if (abandoned_.size() > max_abandoned)
      abandoned_.erase(abandoned_.begin());
  }

  GIOP::Message_Buffer
  Reply_Joiner::take_partial(std::map<CORBA::ULong, GIOP::Message_Buffer>::iterator partial)
  {
    GIOP::Message_Buffer message = std::move(partial->second);
    // Takes off exactly what begin() and extend() added for this reply, so the size must be read
    // before the buffer is handed on.
    partial_bytes_ -= message.size() - GIOP::header_size;
    partial_.erase(partial);
    return message;
  }

  void Reply_Joiner::clear()
  {
    partial_.clear();
    partial_bytes_ = 0;
    abandoned_.clear();
  }
}
