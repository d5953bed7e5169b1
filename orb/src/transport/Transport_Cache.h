#ifndef EDOR_TRANSPORT_TRANSPORT_CACHE_H
#define EDOR_TRANSPORT_TRANSPORT_CACHE_H

// The ORB's connections: a small pool per server endpoint (host and port), opened on first use
// and reused by later calls and every thread. A caller is put on the least busy connection; the
// pool grows only when every connection has calls on it, up to -ORBMaxConnectionsPerEndpoint.
// A connection that fails is dropped; the next call opens a new one.
#include "tao/Basic_Types.h"
#include "tao/ORB_Core.h"
#include "transport/Connection.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace TAO
{
  class Transport_Cache
  {
  public:
    explicit Transport_Cache(const TAO_ORB_Parameters& params);
    ~Transport_Cache();
    Transport_Cache(const Transport_Cache&) = delete;
    Transport_Cache& operator=(const Transport_Cache&) = delete;

    // A live connection to host:port for one call: the least busy one, or a new one when every
    // connection has calls and the pool has room. Empty when none can be opened, with the
    // reason in `result`. One attempt at a time is made per endpoint: callers that come
    // meanwhile take a live connection, or, when there is none, wait for the attempt and share
    // its outcome. Waiting and connecting end at the connect time-out or at `call_deadline`,
    // whichever is first (then `result` is timed_out, or deadline_passed when the call's came first).
    // Raises CORBA::BAD_INV_ORDER once close_all() has run.
    transport::Connection_Lease
    connection(const std::string& host, CORBA::UShort port, transport::Open_Result& result,
               std::optional<std::chrono::steady_clock::time_point> call_deadline);

    // Closes every connection for good (ORB shutdown); calls still waiting see a broken
    // connection, and no call opens a new one.
    void close_all();

  private:
    struct Slot;

    Slot& slot(const std::string& host, CORBA::UShort port);
    transport::Connection_Lease lease_or_open(Slot& endpoint, const std::string& host, CORBA::UShort port,
                                              transport::Deadline deadline, transport::Open_Result& result);
    // Makes the endpoint's one connect attempt, its lock released meanwhile, and tells the
    // callers waiting for it how it ended. The new connection joins the pool.
    std::shared_ptr<transport::Connection> open(Slot& endpoint, std::unique_lock<std::mutex>& lock,
                                                const std::string& host, CORBA::UShort port,
                                                std::optional<std::chrono::steady_clock::time_point> deadline,
                                                transport::Open_Result& result);

    // The connect time-out, the message-size limit, the pool's bound and the debug level;
    // copied, so that the cache needs nothing of the core that owns it.
    const TAO_ORB_Parameters params_;
    // Unique among the caches of the process, so that a thread's memory of the last endpoint
    // it called cannot be taken for another cache's.
    const std::uint64_t serial_;
    std::atomic<bool> closed_{false};
    // Endpoints are found by a view of the caller's host name, so that a lookup copies nothing.
    struct Endpoint_Key
    {
      std::string host;
      CORBA::UShort port;
    };
    struct Endpoint_View
    {
      std::string_view host;
      CORBA::UShort port;
    };
    struct Endpoint_Order
    {
      using is_transparent = void;
      template <class A, class B>
      bool operator()(const A& a, const B& b) const
      {
        return a.port != b.port ? a.port < b.port : std::string_view(a.host) < std::string_view(b.host);
      }
    };

    std::mutex mutex_;
    std::map<Endpoint_Key, std::shared_ptr<Slot>, Endpoint_Order> slots_;
  };

  std::shared_ptr<Transport_Cache> make_transport_cache(const TAO_ORB_Parameters& params);
}

#endif
