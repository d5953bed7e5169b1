#ifndef EDOR_TRANSPORT_ENDPOINT_POOL_H
#define EDOR_TRANSPORT_ENDPOINT_POOL_H

// One server endpoint's connections, opened on first use and shared by every reference and
// thread that calls it. A caller is put on the least busy connection; the pool grows only while
// every connection has calls in flight, up to its bound. A connection idle for more than a
// moment is checked before a call is put on it, and one idle longer than the idle time-out is
// closed.
#include "transport/Connection.h"
#include "transport/TCP_Stream.h"
#include "transport/Transport_Options.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TAO::transport
{
  class Endpoint_Pool
  {
  public:
    Endpoint_Pool(std::string host, unsigned short port, const Transport_Options& options);

    // A live connection for one call, or empty with the reason in `result`. One connect
    // attempt at a time is made: callers that come meanwhile take a live connection, or, when
    // there is none, wait for the attempt and share its outcome, each until `deadline`.
    // `closed` is the owner's mark that no connection may be opened any more: a caller that
    // finds it set raises CORBA::BAD_INV_ORDER.
    Connection_Lease lease(Deadline deadline, Open_Result& result, const std::atomic<bool>& closed);

    // Closes every connection; callers waiting for a connect attempt look at `closed` again.
    void close_all();

  private:
    // The live connection with the fewest calls, the oldest of equals; null when none is live.
    // Drops the dead ones and closes those idle past the idle time-out.
    const std::shared_ptr<Connection>* least_busy(const Connection* preferred, Clock::time_point now);
    // Makes the one connect attempt, the lock released meanwhile, and tells the callers waiting
    // for it how it ended. The new connection joins the pool.
    std::shared_ptr<Connection> open(std::unique_lock<std::mutex>& lock, Deadline deadline,
                                     Open_Result& result, const std::atomic<bool>& closed);

    const std::string host_;
    const unsigned short port_;
    const Transport_Options& options_;

    std::mutex mutex_;
    std::condition_variable attempt_ended_;
    std::vector<std::shared_ptr<Connection>> connections_;  // oldest first
    bool connecting_ = false;
    unsigned long attempts_ = 0;  // attempts that have ended
    Open_Result last_outcome_;
  };
}

#endif
