#ifndef EDOR_TRANSPORT_FRAME_READER_H
#define EDOR_TRANSPORT_FRAME_READER_H

// Reads whole GIOP messages from a byte stream, through a read-ahead buffer (big bodies go
// straight into their message buffer). Each message's header is checked and parsed here, once,
// and handed on with the message.
#include "giop/GIOP_Message.h"
#include "giop/Message_Buffer.h"
#include "transport/Byte_Stream.h"

#include <cstddef>
#include <memory>

namespace TAO::transport
{
  enum class Read_Status
  {
    frame,
    idle_timeout,  // nothing arrived before the deadline; the stream is intact
    stalled,       // the deadline passed in the middle of a message; framing is lost
    broken,
    protocol_error,
    too_large,
    no_memory
  };

  class Frame_Reader
  {
  public:
    explicit Frame_Reader(std::size_t max_message_size);

    // Reads the next message, header included, into `frame`, and its parsed header.
    Read_Status read(Byte_Stream& stream, GIOP::Message_Buffer& frame, GIOP::Message_Header& header,
                     Deadline deadline);

    // Takes in what has arrived without waiting: frame when octets came, idle_timeout when
    // none had come (or the read-ahead is full), broken when the stream has ended or failed.
    Read_Status take_arrived(Byte_Stream& stream);

    // True when the read-ahead holds a whole message (or a header that cannot be framed), so
    // that read() returns without waiting.
    bool holds_whole_message() const;

  private:
    Read_Status read_body(Byte_Stream& stream, GIOP::Message_Buffer& frame, std::size_t size,
                          Deadline deadline);
    Read_Status read_exact(Byte_Stream& stream, char* dst, std::size_t n, Deadline deadline,
                           bool frame_started);
    Read_Status fill(Byte_Stream& stream, Deadline deadline, bool frame_started);

    const std::size_t max_message_size_;
    std::unique_ptr<char[]> input_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
  };
}

#endif
