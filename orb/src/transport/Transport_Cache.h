#ifndef EDOR_TRANSPORT_TRANSPORT_CACHE_H
#define EDOR_TRANSPORT_TRANSPORT_CACHE_H

// The ORB's connections, one per server endpoint (host and port), opened on first use and reused
// by every later call and every thread. A connection that fails is dropped; the next call opens
// a new one.
#include "tao/Basic_Types.h"
#include "tao/ORB_Core.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace TAO
{
  namespace transport
  {
    class Connection;
    struct Open_Result;
  }

  class Transport_Cache
  {
  public:
    explicit Transport_Cache(const TAO_ORB_Parameters& params);
    ~Transport_Cache();
    Transport_Cache(const Transport_Cache&) = delete;
    Transport_Cache& operator=(const Transport_Cache&) = delete;

    // The live connection to host:port, opened now if there is none; null when it cannot be
    // opened, with the reason in `result`. One attempt at a time is made per endpoint: callers
    // that come meanwhile wait for it and share its outcome. Waiting and connecting end at the
    // connect time-out or at `call_deadline`, whichever is first (then `result` is timed_out).
    // Raises CORBA::BAD_INV_ORDER once close_all() has run.
    std::shared_ptr<transport::Connection>
    connection(const std::string& host, CORBA::UShort port, transport::Open_Result& result,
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
                                                transport::Open_Result& result);

    // The connect time-out, the message-size limit and the debug level; copied, so that the
    // cache needs nothing of the core that owns it.
    const TAO_ORB_Parameters params_;
    std::atomic<bool> closed_{false};
    std::mutex mutex_;
    std::map<std::pair<std::string, CORBA::UShort>, std::shared_ptr<Slot>> slots_;
  };

  std::shared_ptr<Transport_Cache> make_transport_cache(const TAO_ORB_Parameters& params);
}

#endif
