#include "transport/Endpoint_Pool.h"

#include "tao/Minor_Codes.h"
#include "tao/SystemException.h"

#include <algorithm>

namespace TAO::transport
{
  namespace
  {
    // A connection that had a call put on it less than this ago is not looked at before reuse:
    // calls in a row keep the look's system call off their path, and a server closes a
    // connection only after it has been idle far longer (omniORB's shortest scan is a second; a
    // restart takes longer still).
    constexpr auto look_after_idle = std::chrono::milliseconds(1);

    [[noreturn]] void closed_for_good()
    {
      throw CORBA::BAD_INV_ORDER(omg_minor::orb_shut_down, CORBA::COMPLETED_NO);
    }
  }

  Endpoint_Pool::Endpoint_Pool(std::string host, unsigned short port, const Transport_Options& options)
    : host_(std::move(host)), port_(port), options_(options)
  {
  }

  const std::shared_ptr<Connection>* Endpoint_Pool::least_busy(const Connection* preferred,
                                                               Clock::time_point now)
  {
    const bool idle_limit = options_.idle_timeout.count() > 0;
    const auto oldest_idle = now - options_.idle_timeout;
    const auto expired = [&](const std::shared_ptr<Connection>& c)
    {
      if (!c->usable())
        return true;
      // Leases are made under the pool's lock: a connection with no calls now gets none meanwhile.
      if (!idle_limit || c->calls() != 0 || c->last_leased() >= oldest_idle)
        return false;
      if (options_.log != nullptr)
        options_.log("connection to %s closed after %lld ms idle", c->address().c_str(),
                     static_cast<long long>(options_.idle_timeout.count()));
      c->close();
      return true;
    };
    connections_.erase(std::remove_if(connections_.begin(), connections_.end(), expired), connections_.end());
    // `preferred`, the one the calling thread used last, is taken whenever it is idle: a
    // thread that keeps to its connection finds its state still in its cache.
    const std::shared_ptr<Connection>* best = nullptr;
    for (const auto& c : connections_)
    {
      if (c.get() == preferred && c->calls() == 0)
        return &c;
      if (best == nullptr || c->calls() < (*best)->calls())
        best = &c;
    }
    return best;
  }

  Connection_Lease Endpoint_Pool::lease(Deadline deadline, Open_Result& result,
                                        const std::atomic<bool>& closed)
  {
    // Only compared, never followed: a connection gone since is simply not found.
    // Initial-exec: the library is linked, not loaded late; this spares a TLS lookup call per lease.
    [[gnu::tls_model("initial-exec")]] thread_local const Connection* last_used = nullptr;
    std::unique_lock<std::mutex> lock(mutex_);
    // A caller whose attempt to grow the pool failed takes a connection that is there.
    bool may_grow = true;
    for (;;)
    {
      if (closed.load(std::memory_order_acquire))
        closed_for_good();
      const auto now = Clock::now();
      const std::shared_ptr<Connection>* idlest = least_busy(last_used, now);
      if (idlest != nullptr)
      {
        const bool idle = (*idlest)->calls() == 0;
        const bool room =
          may_grow && !connecting_ && connections_.size() < options_.max_connections_per_endpoint;
        if (idle || !room)
        {
          // A connection nobody uses may have been closed by the server meanwhile: it is
          // looked at before the call goes on it. The look never waits, and the pool's lock is
          // held through it, so that no other caller is put on the connection before it is known
          // to be live.
          const bool look = idle && now - (*idlest)->last_leased() >= look_after_idle;
          Connection_Lease lease(*idlest, now);
          last_used = idlest->get();
          if (look && !lease->check_idle())
            continue;
          result = Open_Result{Open_Status::open, 0};
          return lease;
        }
        if (auto fresh = open(lock, deadline, result, closed))
        {
          last_used = fresh.get();
          return Connection_Lease(std::move(fresh), Clock::now());
        }
        may_grow = false;
        continue;
      }
      if (!connecting_)
        return Connection_Lease(open(lock, deadline, result, closed), Clock::now());
      const unsigned long seen = attempts_;
      const auto attempt_ended = [&] { return attempts_ != seen || closed.load(std::memory_order_acquire); };
      if (!deadline)
        attempt_ended_.wait(lock, attempt_ended);
      else if (!attempt_ended_.wait_until(lock, *deadline, attempt_ended))
      {
        result = Open_Result{Open_Status::timed_out, 0};
        return {};
      }
      // A failed attempt is everyone's; after a success the loop takes the connection (or,
      // should it have broken already, makes a new attempt).
      if (attempts_ != seen && last_outcome_.status != Open_Status::open)
      {
        result = last_outcome_;
        return {};
      }
    }
  }

  std::shared_ptr<Connection> Endpoint_Pool::open(std::unique_lock<std::mutex>& lock, Deadline deadline,
                                                  Open_Result& result, const std::atomic<bool>& closed)
  {
    connecting_ = true;
    result = Open_Result{};
    std::unique_ptr<TCP_Stream> stream;
    {
      // However the attempt ends, an exception included, the callers waiting for it learn so
      // and a later call may make a new one.
      struct Attempt_End
      {
        Endpoint_Pool& pool;
        std::unique_lock<std::mutex>& lock;
        const Open_Result& outcome;
        ~Attempt_End()
        {
          lock.lock();
          pool.connecting_ = false;
          ++pool.attempts_;
          pool.last_outcome_ = outcome;
          pool.attempt_ended_.notify_all();
        }
      } attempt_end{*this, lock, result};
      lock.unlock();
      stream = TCP_Stream::open(host_, port_, deadline, result);
      if (options_.log != nullptr)
        options_.log("connection to %s %s", address_text(host_, port_).c_str(),
                     stream ? "opened" : ("not opened: " + open_failure_text(result)).c_str());
    }
    if (!stream)
      return nullptr;
    auto fresh = std::make_shared<Connection>(std::move(stream), options_.max_message_size);
    // close_all() marks the pool's owner closed before it visits the pools: either it visits
    // this one after the lock is released and closes the connection, or the mark is seen here.
    if (closed.load(std::memory_order_acquire))
      closed_for_good();
    connections_.push_back(fresh);
    return fresh;
  }

  void Endpoint_Pool::close_all()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& connection : connections_)
      connection->close();
    connections_.clear();
    attempt_ended_.notify_all();
  }
}
