#include "transport/Transport_Cache.h"

#include "tao/Minor_Codes.h"
#include "orb/Debug_Log.h"
#include "tao/ORB_Core.h"
#include "tao/SystemException.h"
#include "transport/Connection.h"

#include <algorithm>
#include <condition_variable>
#include <vector>

namespace TAO
{
  namespace
  {
    [[noreturn]] void closed_for_good()
    {
      throw CORBA::BAD_INV_ORDER(omg_minor::orb_shut_down, CORBA::COMPLETED_NO);
    }
  }

  // One endpoint's pool of connections, and the attempt to open one more. Its own lock keeps a
  // slow connect from holding up other endpoints; it is not held while connecting, so that
  // callers waiting for the attempt can give up at their own deadlines.
  struct Transport_Cache::Slot
  {
    std::mutex mutex;
    std::condition_variable attempt_ended;
    std::vector<std::shared_ptr<transport::Connection>> connections;  // oldest first
    bool connecting = false;
    unsigned long attempts = 0;  // attempts that have ended
    transport::Open_Result last_outcome;

    // The live connection with the fewest calls, the oldest of equals, so that callers one after
    // another keep to one connection; null when none is live. `preferred`, the one the calling
    // thread used last, is taken whenever it is idle: a thread that keeps to its connection
    // finds its state still in its cache. Drops the dead ones.
    const std::shared_ptr<transport::Connection>* least_busy(const transport::Connection* preferred)
    {
      connections.erase(
        std::remove_if(connections.begin(), connections.end(), [](const auto& c) { return !c->usable(); }),
        connections.end());
      const std::shared_ptr<transport::Connection>* best = nullptr;
      for (const auto& c : connections)
      {
        if (c.get() == preferred && c->calls() == 0)
          return &c;
        if (best == nullptr || c->calls() < (*best)->calls())
          best = &c;
      }
      return best;
    }
  };

  namespace
  {
    std::uint64_t next_cache_serial()
    {
      static std::atomic<std::uint64_t> last{0};
      return ++last;
    }
  }

  Transport_Cache::Transport_Cache(const TAO_ORB_Parameters& params)
    : params_(params), serial_(next_cache_serial())
  {
  }

  Transport_Cache::~Transport_Cache()
  {
    close_all();
  }

  Transport_Cache::Slot& Transport_Cache::slot(const std::string& host, CORBA::UShort port)
  {
    // A thread's calls mostly go to one endpoint: it remembers the last one it found, so that
    // most calls take neither the cache's lock nor a lookup. A slot lives as long as its cache,
    // and no other cache has this one's serial. The memory holds no object of its own (the host
    // is the slot's key, which lives as long as the slot), so that a call made while the thread's
    // objects are being destroyed finds nothing destroyed here.
    struct Last_Endpoint
    {
      std::uint64_t cache = 0;
      const std::string* host = nullptr;
      CORBA::UShort port = 0;
      Slot* slot = nullptr;
    };
    thread_local Last_Endpoint last;
    if (last.cache == serial_ && last.port == port && *last.host == host)
      return *last.slot;
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = slots_.find(Endpoint_View{host, port});
    if (found == slots_.end())
      found = slots_.emplace(Endpoint_Key{host, port}, std::make_shared<Slot>()).first;
    last = Last_Endpoint{serial_, &found->first.host, port, found->second.get()};
    return *last.slot;
  }

  transport::Connection_Lease Transport_Cache::connection(const std::string& host, CORBA::UShort port,
                                                          transport::Open_Result& result,
                                                          transport::Deadline call_deadline)
  {
    if (closed_.load(std::memory_order_acquire))
      closed_for_good();
    transport::Deadline deadline = call_deadline;
    if (params_.connect_timeout.count() > 0)
    {
      const auto connect_deadline = transport::Clock::now() + params_.connect_timeout;
      if (!deadline || connect_deadline < *deadline)
        deadline = connect_deadline;
    }
    transport::Connection_Lease lease = lease_or_open(slot(host, port), host, port, deadline, result);
    // The time-out that ended the wait is the one the caller is told of: the call's own deadline
    // when it comes first.
    if (result.status == transport::Open_Status::timed_out && call_deadline && *call_deadline <= *deadline)
      result.status = transport::Open_Status::deadline_passed;
    return lease;
  }

  transport::Connection_Lease Transport_Cache::lease_or_open(Slot& endpoint, const std::string& host,
                                                             CORBA::UShort port, transport::Deadline deadline,
                                                             transport::Open_Result& result)
  {
    // Only compared, never followed: a connection gone since is simply not found.
    thread_local const transport::Connection* last_used = nullptr;
    std::unique_lock<std::mutex> lock(endpoint.mutex);
    // A caller whose attempt to grow the pool failed takes a connection that is there.
    bool may_grow = true;
    for (;;)
    {
      if (closed_.load(std::memory_order_acquire))
        closed_for_good();
      const std::shared_ptr<transport::Connection>* idlest = endpoint.least_busy(last_used);
      if (idlest != nullptr)
      {
        const bool room = may_grow && !endpoint.connecting &&
                          endpoint.connections.size() < params_.max_connections_per_endpoint;
        if ((*idlest)->calls() == 0 || !room)
        {
          result = transport::Open_Result{transport::Open_Status::open, 0};
          last_used = idlest->get();
          return transport::Connection_Lease(*idlest);
        }
        if (auto fresh = open(endpoint, lock, host, port, deadline, result))
        {
          last_used = fresh.get();
          return transport::Connection_Lease(std::move(fresh));
        }
        may_grow = false;
        continue;
      }
      if (!endpoint.connecting)
        return transport::Connection_Lease(open(endpoint, lock, host, port, deadline, result));
      const unsigned long seen = endpoint.attempts;
      const auto attempt_ended = [&]
      { return endpoint.attempts != seen || closed_.load(std::memory_order_acquire); };
      if (!deadline)
        endpoint.attempt_ended.wait(lock, attempt_ended);
      else if (!endpoint.attempt_ended.wait_until(lock, *deadline, attempt_ended))
      {
        result = transport::Open_Result{transport::Open_Status::timed_out, 0};
        return {};
      }
      // A failed attempt is everyone's; after a success the loop takes the connection (or,
      // should it have broken already, makes a new attempt).
      if (endpoint.attempts != seen && endpoint.last_outcome.status != transport::Open_Status::open)
      {
        result = endpoint.last_outcome;
        return {};
      }
    }
  }

  std::shared_ptr<transport::Connection>
  Transport_Cache::open(Slot& endpoint, std::unique_lock<std::mutex>& lock, const std::string& host,
                        CORBA::UShort port, transport::Deadline deadline, transport::Open_Result& result)
  {
    auto fresh = std::make_shared<transport::Connection>(params_.max_message_size);
    endpoint.connecting = true;
    result = transport::Open_Result{};
    {
      // However the attempt ends, an exception included, the callers waiting for it learn so
      // and a later call may make a new one.
      struct Attempt_End
      {
        Slot& endpoint;
        std::unique_lock<std::mutex>& lock;
        const transport::Open_Result& outcome;
        ~Attempt_End()
        {
          lock.lock();
          endpoint.connecting = false;
          ++endpoint.attempts;
          endpoint.last_outcome = outcome;
          endpoint.attempt_ended.notify_all();
        }
      } attempt_end{endpoint, lock, result};
      lock.unlock();
      result = fresh->open(host, port, deadline);
      if (params_.debug_level > 0)
        debug::line("connection to %s:%u %s", host.c_str(), unsigned{port},
                    result.status == transport::Open_Status::open
                      ? "opened"
                      : ("not opened: " + transport::open_failure_text(result)).c_str());
    }
    if (result.status != transport::Open_Status::open)
      return nullptr;
    // close_all() marks the cache closed before it visits the slots: either it visits this
    // one after the lock is released and closes the connection, or the mark is seen here.
    if (closed_.load(std::memory_order_acquire))
      closed_for_good();
    endpoint.connections.push_back(fresh);
    return fresh;
  }

  void Transport_Cache::close_all()
  {
    closed_.store(true, std::memory_order_release);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : slots_)
    {
      std::lock_guard<std::mutex> slot_lock(entry.second->mutex);
      for (const auto& connection : entry.second->connections)
        connection->close();
      entry.second->connections.clear();
      // Callers waiting for a connect attempt see the mark and give up.
      entry.second->attempt_ended.notify_all();
    }
  }

  std::shared_ptr<Transport_Cache> make_transport_cache(const TAO_ORB_Parameters& params)
  {
    return std::make_shared<Transport_Cache>(params);
  }
}
