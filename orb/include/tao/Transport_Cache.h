#ifndef TAO_TRANSPORT_CACHE_H
#define TAO_TRANSPORT_CACHE_H

// The ORB's connections, one per server endpoint (host and port), opened on first use and reused
// by every later call and every thread. A connection that fails is dropped; the next call opens
// a new one.
#include "tao/Basic_Types.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct TAO_ORB_Parameters;

namespace TAO
{
  namespace transport
  {
    class Connection;
    enum class Open_Status;
  }

  // The ORB parameters the invocation path obeys, copied when the cache is made.
  struct Transport_Limits
  {
    std::chrono::milliseconds connect_timeout{0};
    std::chrono::milliseconds reply_timeout{0};
    std::size_t max_message_size = 0;
    unsigned forward_limit = 0;
  };

  class Transport_Cache
  {
  public:
    explicit Transport_Cache(const TAO_ORB_Parameters& params);
    ~Transport_Cache();
    Transport_Cache(const Transport_Cache&) = delete;
    Transport_Cache& operator=(const Transport_Cache&) = delete;

    const Transport_Limits& limits() const { return limits_; }

    // The live connection to host:port, opened now if there is none; null when it cannot be
    // opened, with the reason in `status`. One attempt at a time is made per endpoint: callers
    // that come meanwhile wait for it and share its outcome. Waiting and connecting end at the
    // connect time-out or at `call_deadline`, whichever is first (then `status` is timed_out).
    // Raises CORBA::BAD_INV_ORDER once close_all() has run.
    std::shared_ptr<transport::Connection>
    connection(const std::string& host, CORBA::UShort port, transport::Open_Status& status,
               std::optional<std::chrono::steady_clock::time_point> call_deadline);

    // Closes every connection for good (ORB shutdown); calls still waiting see a broken
    // connection, and no call opens a new one.
    void close_all();

  private:
    struct Slot;

    Slot& slot(const std::string& host, CORBA::UShort port);
    // Makes the endpoint's one connect attempt, its lock released meanwhile, and tells the
    // callers waiting for it how it ended.
    std::shared_ptr<transport::Connection> open(Slot& endpoint, std::unique_lock<std::mutex>& lock,
                                                const std::string& host, CORBA::UShort port,
                                                std::optional<std::chrono::steady_clock::time_point> deadline,
                                                transport::Open_Status& status);

    const Transport_Limits limits_;
    std::atomic<bool> closed_{false};
    std::mutex mutex_;
    std::map<std::pair<std::string, CORBA::UShort>, std::shared_ptr<Slot>> slots_;
  };

  std::shared_ptr<Transport_Cache> make_transport_cache(const TAO_ORB_Parameters& params);
}

#endif
