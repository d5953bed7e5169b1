#ifndef EDOR_TRANSPORT_CONNECTION_POOL_H
#define EDOR_TRANSPORT_CONNECTION_POOL_H

// The ORB's connections: one Endpoint_Pool per transport address (host and port), made on first
// use and kept as long as the ORB. Each thread remembers the last address it found, so that most
// calls take neither this lock nor a lookup.
#include "transport/Endpoint_Pool.h"
#include "transport/Transport_Options.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace TAO::transport
{
  class Connection_Pool
  {
  public:
    explicit Connection_Pool(const Transport_Options& options);
    ~Connection_Pool();
    Connection_Pool(const Connection_Pool&) = delete;
    Connection_Pool& operator=(const Connection_Pool&) = delete;

    // A live connection to host:port for one call (see Endpoint_Pool::lease). Waiting and
    // connecting end at the connect time-out or at `call_deadline`, whichever is first (then
    // `result` is timed_out, or deadline_passed when the call's came first).
    // Raises CORBA::BAD_INV_ORDER once close_all() has run.
    Connection_Lease connection(const std::string& host, unsigned short port, Open_Result& result,
                                Deadline call_deadline);

    // Closes every connection for good (ORB shutdown); calls still waiting see a broken
    // connection, and no call opens a new one.
    void close_all();

  private:
    Endpoint_Pool& pool(const std::string& host, unsigned short port);

    const Transport_Options options_;
    // Unique among the pools of the process, so that a thread's memory of the last address it
    // called cannot be taken for another pool's.
    const std::uint64_t serial_;
    std::atomic<bool> closed_{false};

    // Addresses are found by a view of the caller's host name, so that a lookup copies nothing.
    struct Address
    {
      std::string host;
      unsigned short port;
    };
    struct Address_View
    {
      std::string_view host;
      unsigned short port;
    };
    struct Address_Order
    {
      using is_transparent = void;
      template <class A, class B>
      bool operator()(const A& a, const B& b) const
      {
        return a.port != b.port ? a.port < b.port : std::string_view(a.host) < std::string_view(b.host);
      }
    };

    std::mutex mutex_;
    std::map<Address, std::unique_ptr<Endpoint_Pool>, Address_Order> pools_;
  };
}

#endif
