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
#include <string>

struct TAO_ORB_Parameters;

namespace TAO
{
  namespace transport
  {
    class Connection;
    struct Open_Result;
  }

  // The ORB parameters the invocation path obeys, copied when the cache is made.
  struct Transport_Limits
  {
    std::chrono::milliseconds connect_timeout{0};
    std::chrono::milliseconds reply_timeout{0};
    std::size_t max_message_size = 0;
    unsigned forward_limit = 0;
    unsigned debug_level = 0;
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
    // opened, with the reason in `result`. Raises CORBA::BAD_INV_ORDER once close_all() has run.
    std::shared_ptr<transport::Connection> connection(const std::string& host, CORBA::UShort port,
                                                      transport::Open_Result& result);

    // Closes every connection for good (ORB shutdown); calls still waiting see a broken
    // connection, and no call opens a new one.
    void close_all();

  private:
    struct Slot;

    Slot& slot(const std::string& host, CORBA::UShort port);

    const Transport_Limits limits_;
    std::atomic<bool> closed_{false};
    std::mutex mutex_;
    std::map<std::pair<std::string, CORBA::UShort>, std::shared_ptr<Slot>> slots_;
  };

  std::shared_ptr<Transport_Cache> make_transport_cache(const TAO_ORB_Parameters& params);
}

#endif
