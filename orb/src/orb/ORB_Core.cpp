/*
 * Keeps what an ORB and its references share: the settings, the connection pool and an uncounted
 * pointer to the ORB. It is counted separately, so stubs can use it after the ORB object is gone.
 * After shutdown() the pool is refused to callers, yet it exists until the core is deleted.
 */
#include "tao/ORB_Core.h"

#include "tao/Minor_Codes.h"
#include "tao/ORB.h"
#include "tao/SystemException.h"
#include "orb/Debug_Log.h"
#include "transport/Connection_Pool.h"

namespace
{
  // The transport is told what it needs of the ORB's settings, its debug switch included.
  TAO::transport::Transport_Options transport_options(const TAO_ORB_Parameters& params)
  {
    TAO::transport::Transport_Options options;
    options.connect_timeout = params.connect_timeout;
    options.max_message_size = params.max_message_size;
    options.max_connections_per_endpoint = params.max_connections_per_endpoint;
    options.idle_timeout = params.connection_idle_timeout;
    // A null function keeps the transport quiet at level 0.
    options.log = params.debug_level > 0 ? &TAO::debug::line : nullptr;
    return options;
  }
}

TAO_ORB_Core::TAO_ORB_Core(std::string orb_id, const TAO_ORB_Parameters& params)
  : orb_id_(std::move(orb_id)), params_(params),
    transport_cache_(std::make_unique<TAO::transport::Connection_Pool>(transport_options(params_)))
{
}

// Defined here because deleting the pool needs its complete type.
TAO_ORB_Core::~TAO_ORB_Core() = default;

void TAO_ORB_Core::_incr_refcnt() noexcept
{
  refcount_.fetch_add(1, std::memory_order_relaxed);
}

void TAO_ORB_Core::_decr_refcnt() noexcept
{
  if (refcount_.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete this;
}

TAO::transport::Connection_Pool& TAO_ORB_Core::transport_cache()
{
  check_shutdown();
  return *transport_cache_;
}

void TAO_ORB_Core::shutdown()
{
  // The flag is set before the connections close, so new callers of transport_cache() are already
  // refused, and a repeated shutdown does nothing.
  if (!shutdown_.exchange(true, std::memory_order_acq_rel))
    transport_cache_->close_all();
}

void TAO_ORB_Core::check_shutdown() const
{
  if (is_shutdown())
    throw CORBA::BAD_INV_ORDER(TAO::omg_minor::orb_shut_down, CORBA::COMPLETED_NO);
}

CORBA::ORB* TAO_ORB_Core::orb()
{
  std::lock_guard<std::mutex> lock(orb_mutex_);
  // The ORB's destructor needs this lock to clear the pointer, so the ORB cannot vanish between
  // the test and the added count. The caller must release the result.
  return orb_ != nullptr && orb_->_tao_try_add_ref() ? orb_ : nullptr;
}

void TAO_ORB_Core::orb(CORBA::ORB* owner)
{
  std::lock_guard<std::mutex> lock(orb_mutex_);
  orb_ = owner;
}
