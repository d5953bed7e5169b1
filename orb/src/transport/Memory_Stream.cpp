/*
 * Joins two stream ends through one Shared block, which both own and which lives until the later
 * of them is gone. A write appends to the writer's own queue and wakes the readers; a read takes
 * from the other side's queue, waiting until there are octets, an end or a break. Shutdown lets
 * queued octets be read first, while reset makes them unreachable.
 */
#include "transport/Memory_Stream.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

namespace TAO::transport
{
  // One direction per side: `octets[s]` holds what side s wrote, for the other side to read.
  struct Memory_Stream::Shared
  {
    std::mutex mutex;
    // Serves both directions, so each change wakes all waiters and each rechecks its own
    // condition.
    std::condition_variable arrived;
    std::deque<char> octets[2];
    bool ended[2] = {false, false};  // side s wrote its last octet
    bool broken = false;
    const std::string address = "memory";
  };

  Memory_Stream::Memory_Stream(std::shared_ptr<Shared> shared, int side)
    : shared_(std::move(shared)), side_(side)
  {
  }

  Memory_Stream::~Memory_Stream()
  {
    shutdown();
  }

  Io_Result Memory_Stream::write(iovec* parts, std::size_t count, Deadline deadline)
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->broken || shared_->ended[side_])
      return {Io_Status::failed, 0};
    // Checked before anything is queued, so a time-out leaves the parts untouched.
    if (deadline && Clock::now() >= *deadline)
      return {Io_Status::timed_out, 0};
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
      const char* from = static_cast<const char*>(parts[i].iov_base);
      shared_->octets[side_].insert(shared_->octets[side_].end(), from, from + parts[i].iov_len);
      written += parts[i].iov_len;
      // Each part is left empty and advanced past its octets, so a caller that resumes with the
      // same array sends nothing twice.
      parts[i].iov_base = const_cast<char*>(from) + parts[i].iov_len;
      parts[i].iov_len = 0;
    }
    shared_->arrived.notify_all();
    return {Io_Status::done, written};
  }

  Io_Result Memory_Stream::read(char* dst, std::size_t n, Deadline deadline)
  {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    std::deque<char>& in = shared_->octets[1 - side_];
    const auto ready = [&] { return shared_->broken || !in.empty() || shared_->ended[1 - side_]; };
    // The condition is tested before the deadline counts, so a read whose deadline has passed
    // still gets octets already queued.
    if (!deadline)
      shared_->arrived.wait(lock, ready);
    else if (!shared_->arrived.wait_until(lock, *deadline, ready))
      return {Io_Status::timed_out, 0};
    if (shared_->broken)
      return {Io_Status::failed, 0};
    // Not broken and nothing queued means the wait ended because the stream did.
    if (in.empty())
      return {Io_Status::closed, 0};
    // A read may return less than asked: with n of 10 and 4 octets queued it returns 4.
    const std::size_t step = std::min(n, in.size());
    std::copy_n(in.begin(), step, dst);
    in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(step));
    return {Io_Status::done, step};
  }

  void Memory_Stream::shutdown()
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Both directions end, so later writes from either side fail and a reader blocked at either
    // end wakes.
    shared_->ended[side_] = true;
    shared_->ended[1 - side_] = true;
    shared_->arrived.notify_all();
  }

  void Memory_Stream::reset()
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->broken = true;
    shared_->arrived.notify_all();
  }

  const std::string& Memory_Stream::address() const
  {
    return shared_->address;
  }

  std::pair<std::unique_ptr<Memory_Stream>, std::unique_ptr<Memory_Stream>> make_memory_stream_pair()
  {
    auto shared = std::make_shared<Memory_Stream::Shared>();
    // Side 0 writes queue 0, which side 1 reads as 1 - 1, and the reverse.
    return {std::make_unique<Memory_Stream>(shared, 0), std::make_unique<Memory_Stream>(shared, 1)};
  }
}
