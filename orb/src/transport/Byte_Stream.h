#ifndef EDOR_TRANSPORT_BYTE_STREAM_H
#define EDOR_TRANSPORT_BYTE_STREAM_H

// One connected byte stream, all that the GIOP connection sees of a transport: a gather write
// and a read, each bounded by a deadline, a shutdown, and the address it names in messages.
// TCP_Stream is the real one; Memory_Stream pairs serve the tests.
#include <sys/uio.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace TAO::transport
{
  using Clock = std::chrono::steady_clock;
  using Deadline = std::optional<Clock::time_point>;

  enum class Io_Status
  {
    done,       // some octets moved
    timed_out,  // the deadline passed first (a passed deadline: nothing was there to move)
    closed,     // the peer ended the stream (end of stream on read)
    failed      // the stream broke (reset, shut down, any other error)
  };

  struct Io_Result
  {
    Io_Status status = Io_Status::failed;
    std::size_t octets = 0;  // moved before the status came
  };

  class Byte_Stream
  {
  public:
    virtual ~Byte_Stream() = default;

    // Writes every octet of `parts` (advanced in place as they go out), waiting for room at
    // most until the deadline; a deadline that has passed writes nothing. `octets` says how
    // much went out either way.
    virtual Io_Result write(iovec* parts, std::size_t count, Deadline deadline) = 0;

    // Reads at least one octet and at most `n`, waiting at most until the deadline; a deadline
    // that has passed takes only what has arrived already.
    virtual Io_Result read(char* dst, std::size_t n, Deadline deadline) = 0;

    // Ends the stream both ways; a reader blocked in read() returns. Safe from any thread.
    virtual void shutdown() = 0;

    // "host:port", for messages.
    virtual const std::string& address() const = 0;
  };
}

#endif
