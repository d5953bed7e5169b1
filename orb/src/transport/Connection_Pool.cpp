#include "transport/Connection_Pool.h"

namespace TAO::transport
{
  namespace
  {
    std::uint64_t next_pool_serial()
    {
      static std::atomic<std::uint64_t> last{0};
      return ++last;
    }
  }

  Connection_Pool::Connection_Pool(const Transport_Options& options)
    : options_(options), serial_(next_pool_serial())
  {
  }

  Connection_Pool::~Connection_Pool()
  {
    close_all();
  }

  Endpoint_Pool& Connection_Pool::pool(const std::string& host, unsigned short port)
  {
    // A thread's calls mostly go to one address: it remembers the last one it found. A pool
    // lives as long as its owner, and no other owner has this one's serial. The memory holds no
    // object of its own (the host is the map's key, which lives as long as the pool), so that a
    // call made while the thread's objects are being destroyed finds nothing destroyed here.
    struct Last_Address
    {
      std::uint64_t owner = 0;
      const std::string* host = nullptr;
      unsigned short port = 0;
      Endpoint_Pool* pool = nullptr;
    };
    // Initial-exec: the library is linked, not loaded late; this spares a TLS lookup call per call.
    [[gnu::tls_model("initial-exec")]] thread_local Last_Address last;
    if (last.owner == serial_ && last.port == port && *last.host == host)
      return *last.pool;
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = pools_.find(Address_View{host, port});
    if (found == pools_.end())
      found =
        pools_.emplace(Address{host, port}, std::make_unique<Endpoint_Pool>(host, port, options_)).first;
    last = Last_Address{serial_, &found->first.host, port, found->second.get()};
    return *last.pool;
  }

  Connection_Lease Connection_Pool::connection(const std::string& host, unsigned short port,
                                               Open_Result& result, Deadline call_deadline)
  {
    Deadline deadline = call_deadline;
    if (options_.connect_timeout.count() > 0)
    {
      const auto connect_deadline = Clock::now() + options_.connect_timeout;
      if (!deadline || connect_deadline < *deadline)
        deadline = connect_deadline;
    }
    Connection_Lease lease = pool(host, port).lease(deadline, result, closed_);
    // The time-out that ended the wait is the one the caller is told of: the call's own deadline
    // when it comes first.
    if (result.status == Open_Status::timed_out && call_deadline && *call_deadline <= *deadline)
      result.status = Open_Status::deadline_passed;
    return lease;
  }

  void Connection_Pool::close_all()
  {
    closed_.store(true, std::memory_order_release);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : pools_)
      entry.second->close_all();
  }
}
