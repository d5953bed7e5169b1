/*
 * Cuts a byte stream into GIOP messages, using one fixed read-ahead buffer in which the unread
 * octets lie between begin_ and end_. read() copies a message out in one step when all of it is
 * buffered; otherwise read_exact() takes the header and read_body() the rest, draining the buffer
 * before touching the stream. take_arrived() and holds_whole_message() let a caller gather input
 * without waiting and learn whether read() could finish from it. There is no lock here, so calls
 * on one reader must not overlap.
 */
#include "transport/Frame_Reader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace TAO::transport
{
  namespace
  {
    constexpr std::size_t input_capacity = 64 * 1024;
    // A body's storage starts at this, then grows to at most twice what has arrived, so that
    // a header announcing a huge body costs little until its octets come.
    constexpr std::size_t first_body_step = 1024 * 1024;

    Read_Status failure(Io_Status status, bool frame_started)
    {
      // A time-out between messages leaves the framing intact, while one inside a message does
      // not, hence two results. An orderly end of the stream counts as broken, like a failure.
      if (status == Io_Status::timed_out)
        return frame_started ? Read_Status::stalled : Read_Status::idle_timeout;
      return Read_Status::broken;
    }
  }

  Frame_Reader::Frame_Reader(std::size_t max_message_size)
    : max_message_size_(max_message_size), input_(std::make_unique<char[]>(input_capacity))
  {
  }

  Read_Status Frame_Reader::take_arrived(Byte_Stream& stream)
  {
    // What an earlier look left of a message moves to the front, to make room after it.
    if (begin_ != 0)
    {
      std::memmove(input_.get(), input_.get() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    if (end_ == input_capacity)
      return Read_Status::idle_timeout;
    // A deadline of now makes the stream hand over only what is already there.
    return fill(stream, Clock::now(), false);
  }

  bool Frame_Reader::holds_whole_message() const
  {
    const std::size_t buffered = end_ - begin_;
    if (buffered < GIOP::header_size)
      return false;
    GIOP::Message_Header header;
    // A malformed header counts as whole because read() rejects it at once, without needing the
    // body.
    if (GIOP::parse_header(input_.get() + begin_, header) != GIOP::Header_Check::ok)
      return true;
    // The subtraction cannot wrap, since at least a header is buffered, whereas adding to an
    // announced size might.
    return header.body_size <= buffered - GIOP::header_size;
  }

  Read_Status Frame_Reader::fill(Byte_Stream& stream, Deadline deadline, bool frame_started)
  {
    // An empty buffer restarts at the front, so the read below has the full capacity as its room.
    if (begin_ == end_)
      begin_ = end_ = 0;
    const Io_Result got = stream.read(input_.get() + end_, input_capacity - end_, deadline);
    if (got.status != Io_Status::done)
      return failure(got.status, frame_started);
    end_ += got.octets;
    return Read_Status::frame;
  }

  Read_Status Frame_Reader::read_exact(Byte_Stream& stream, char* dst, std::size_t n, Deadline deadline,
                                       bool frame_started)
  {
    while (n != 0)
    {
      const std::size_t buffered = end_ - begin_;
      if (buffered != 0)
      {
        const std::size_t step = std::min(n, buffered);
        std::memcpy(dst, input_.get() + begin_, step);
        begin_ += step;
        dst += step;
        n -= step;
        // Once an octet of the message is consumed, a time-out can no longer pass for an idle one.
        frame_started = true;
        continue;
      }
      // From 32 KiB up, the read asks for no more than n, so it never runs past this message. A
      // smaller remainder goes through fill(), which may also bring in the start of the next
      // message.
      if (n >= input_capacity / 2)
      {
        // Large bodies go straight into the message buffer.
        const Io_Result got = stream.read(dst, n, deadline);
        if (got.status != Io_Status::done)
          return failure(got.status, true);
        dst += got.octets;
        n -= got.octets;
        continue;
      }
      const Read_Status status = fill(stream, deadline, frame_started);
      if (status != Read_Status::frame)
        return status;
    }
    return Read_Status::frame;
  }

  Read_Status Frame_Reader::read(Byte_Stream& stream, GIOP::Message_Buffer& frame,
                                 GIOP::Message_Header& header, Deadline deadline)
  {
    if (begin_ == end_)
    {
      const Read_Status status = fill(stream, deadline, false);
      if (status != Read_Status::frame)
        return status;
    }
    // A small message mostly arrives whole: it is framed where it lies, and copied once.
    if (end_ - begin_ >= GIOP::header_size)
    {
      const char* at = input_.get() + begin_;
      if (GIOP::parse_header(at, header) != GIOP::Header_Check::ok)
        return Read_Status::protocol_error;
      // The size is checked before any storage is reserved for the body.
      if (header.body_size > max_message_size_)
        return Read_Status::too_large;
      const std::size_t whole = GIOP::header_size + std::size_t{header.body_size};
      if (whole <= end_ - begin_)
      {
        try
        {
          frame.resize(whole);
        }
        catch (const std::bad_alloc&)
        {
          return Read_Status::no_memory;
        }
        std::memcpy(frame.data(), at, whole);
        begin_ += whole;
        return Read_Status::frame;
      }
    }
    // Only part of the message is buffered. begin_ has not moved, so read_exact() takes the header
    // from the start again, waiting for the rest of it if need be.
    char header_bytes[GIOP::header_size];
    const Read_Status status = read_exact(stream, header_bytes, sizeof header_bytes, deadline, false);
    if (status != Read_Status::frame)
      return status;
    if (GIOP::parse_header(header_bytes, header) != GIOP::Header_Check::ok)
      return Read_Status::protocol_error;
    if (header.body_size > max_message_size_)
      return Read_Status::too_large;
    try
    {
      frame.resize(GIOP::header_size);
    }
    catch (const std::bad_alloc&)
    {
      return Read_Status::no_memory;
    }
    std::memcpy(frame.data(), header_bytes, sizeof header_bytes);
    return read_body(stream, frame, header.body_size, deadline);
  }

  Read_Status Frame_Reader::read_body(Byte_Stream& stream, GIOP::Message_Buffer& frame, std::size_t size,
                                      Deadline deadline)
  {
    for (std::size_t have = 0; have < size;)
    {
      // A body of 5 MiB takes steps of 1, 1, 2 and 1 MiB: each step is at most what has already
      // arrived, or 1 MiB if that is more, and the last is cut to what is missing.
      const std::size_t step = std::min(size - have, std::max(first_body_step, have));
      try
      {
        frame.resize(GIOP::header_size + have + step);
      }
      catch (const std::bad_alloc&)
      {
        return Read_Status::no_memory;
      }
      const Read_Status status =
        read_exact(stream, frame.data() + GIOP::header_size + have, step, deadline, true);
      if (status != Read_Status::frame)
        return status;
      have += step;
    }
    return Read_Status::frame;
  }
}
