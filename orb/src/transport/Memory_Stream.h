#ifndef EDOR_TRANSPORT_MEMORY_STREAM_H
#define EDOR_TRANSPORT_MEMORY_STREAM_H

// Two byte streams joined in memory, each end reading what the other wrote: the GIOP connection
// driven by a test or a fuzzer with no socket, fast and deterministic.
#include "transport/Byte_Stream.h"

#include <memory>
#include <utility>

namespace TAO::transport
{
  class Memory_Stream final : public Byte_Stream
  {
  public:
    struct Shared;

    Memory_Stream(std::shared_ptr<Shared> shared, int side);
    ~Memory_Stream() override;
    Memory_Stream(const Memory_Stream&) = delete;
    Memory_Stream& operator=(const Memory_Stream&) = delete;

    Io_Result write(iovec* parts, std::size_t count, Deadline deadline) override;
    Io_Result read(char* dst, std::size_t n, Deadline deadline) override;
    // The other end reads the end of the stream once it has read what came before.
    void shutdown() override;
    const std::string& address() const override;

    // The other end's reads and writes fail at once, as after a reset.
    void reset();

  private:
    std::shared_ptr<Shared> shared_;
    const int side_;
  };

  // The two ends: what one writes, the other reads. Neither end's writes ever wait for room.
  std::pair<std::unique_ptr<Memory_Stream>, std::unique_ptr<Memory_Stream>> make_memory_stream_pair();
}

#endif
