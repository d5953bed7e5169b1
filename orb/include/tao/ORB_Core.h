#ifndef TAO_ORB_CORE_H
#define TAO_ORB_CORE_H

// The state one ORB shares with every reference made through it: its settings and its
// connections. Reference-counted, so that it outlives the ORB object and every stub.
#include "tao/Basic_Types.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

struct TAO_ORB_Parameters
{
  std::chrono::milliseconds connect_timeout{0};  // 0 = none;  -ORBConnectTimeout <ms>
  std::chrono::milliseconds reply_timeout{0};    // 0 = none;  -ORBReplyTimeout <ms>
  std::size_t max_message_size = 256u << 20;     // -ORBMaxMessageSize <octets>
  unsigned forward_limit = 8;                    // LOCATION_FORWARD hops per call; -ORBForwardLimit <n>
  unsigned max_connections_per_endpoint = 64;    // the pool's bound; -ORBMaxConnectionsPerEndpoint <n>
  std::chrono::milliseconds connection_idle_timeout{60000};  // 0 = none; -ORBConnectionIdleTimeout <ms>
  unsigned debug_level = 0;  // 0 = quiet; -ORBDebugLevel <n>: one stderr line per event
};

namespace TAO::transport
{
  class Connection_Pool;
}

namespace CORBA
{
  class ORB;
}

class TAO_ORB_Core
{
public:
  // Starts with one reference, the caller's.
  TAO_ORB_Core(std::string orb_id, const TAO_ORB_Parameters& params);
  TAO_ORB_Core(const TAO_ORB_Core&) = delete;
  TAO_ORB_Core& operator=(const TAO_ORB_Core&) = delete;

  void _incr_refcnt() noexcept;
  void _decr_refcnt() noexcept;  // deletes the core at 0

  const TAO_ORB_Parameters& orb_params() const { return params_; }
  const char* orbid() const { return orb_id_.c_str(); }

  // The connections of this ORB. Raises CORBA::BAD_INV_ORDER (OMG minor 4) once the ORB is destroyed.
  TAO::transport::Connection_Pool& transport_cache();

  // Set by ORB::destroy: closes every connection; later calls through references of this ORB fail.
  void shutdown();
  bool is_shutdown() const noexcept { return shutdown_.load(std::memory_order_acquire); }
  // Raises CORBA::BAD_INV_ORDER (OMG minor 4, COMPLETED_NO) after shutdown.
  void check_shutdown() const;

  // The ORB this core belongs to, with a new reference; nil once that ORB object is gone.
  CORBA::ORB* orb();

private:
  friend class CORBA::ORB;
  ~TAO_ORB_Core();
  void orb(CORBA::ORB* owner);  // the ORB sets itself at birth and clears itself at death

  std::atomic<unsigned long> refcount_{1};
  const std::string orb_id_;
  const TAO_ORB_Parameters params_;
  std::unique_ptr<TAO::transport::Connection_Pool> transport_cache_;
  std::atomic<bool> shutdown_{false};
  std::mutex orb_mutex_;
  CORBA::ORB* orb_ = nullptr;
};

// The core of the default ORB (the one with the empty id, else the oldest live one), made with
// default settings when no ORB exists. Used where a reference is decoded without an ORB at hand.
TAO_ORB_Core* TAO_ORB_Core_instance();

#endif
