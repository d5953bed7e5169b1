#include "transport/Transport_Cache.h"

#include "tao/Minor_Codes.h"
#include "orb/Debug_Log.h"
#include "tao/ORB_Core.h"
#include "tao/SystemException.h"
#include "transport/Connection.h"

namespace TAO
{
  namespace
  {
    [[noreturn]] void closed_for_good()
    {
      throw CORBA::BAD_INV_ORDER(omg_minor::orb_shut_down, CORBA::COMPLETED_NO);
    }
  }

  // One endpoint's connection; its own lock keeps a slow connect from holding up other endpoints.
  struct Transport_Cache::Slot
  {
    std::mutex mutex;
    std::shared_ptr<transport::Connection> connection;
  };

  Transport_Cache::Transport_Cache(const TAO_ORB_Parameters& params) : params_(params) {}

  Transport_Cache::~Transport_Cache()
  {
    close_all();
  }

  Transport_Cache::Slot& Transport_Cache::slot(const std::string& host, CORBA::UShort port)
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& entry = slots_[{host, port}];
    if (!entry)
      entry = std::make_shared<Slot>();
    return *entry;
  }

  std::shared_ptr<transport::Connection>
  Transport_Cache::connection(const std::string& host, CORBA::UShort port, transport::Open_Result& result)
  {
    if (closed_.load(std::memory_order_acquire))
      closed_for_good();
    Slot& endpoint = slot(host, port);
    std::lock_guard<std::mutex> lock(endpoint.mutex);
    if (endpoint.connection && endpoint.connection->usable())
    {
      result = transport::Open_Result{transport::Open_Status::open, 0};
      return endpoint.connection;
    }
    endpoint.connection.reset();
    auto fresh = std::make_shared<transport::Connection>(params_.max_message_size);
    transport::Deadline deadline;
    if (params_.connect_timeout.count() > 0)
      deadline = transport::Clock::now() + params_.connect_timeout;
    result = fresh->open(host, port, deadline);
    if (params_.debug_level > 0)
      debug::line("connection to %s:%u %s", host.c_str(), unsigned{port},
                  result.status == transport::Open_Status::open
                    ? "opened"
                    : ("not opened: " + transport::open_failure_text(result)).c_str());
    if (result.status != transport::Open_Status::open)
      return nullptr;
    // close_all() marks the cache closed before it visits the slots: either it visits this
    // one after the lock is released and closes the connection, or the mark is seen here.
    if (closed_.load(std::memory_order_acquire))
      closed_for_good();
    endpoint.connection = fresh;
    return fresh;
  }

  void Transport_Cache::close_all()
  {
    closed_.store(true, std::memory_order_release);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : slots_)
    {
      std::lock_guard<std::mutex> slot_lock(entry.second->mutex);
      if (entry.second->connection)
        entry.second->connection->close();
      entry.second->connection.reset();
    }
  }

  std::shared_ptr<Transport_Cache> make_transport_cache(const TAO_ORB_Parameters& params)
  {
    return std::make_shared<Transport_Cache>(params);
  }
}
