#include "transport/Connection.h"

#include <ace/Message_Block.h>

#include <algorithm>
#include <array>
#include <new>

namespace TAO::transport
{
  namespace
  {
    constexpr std::size_t iov_batch = 64;
    // A decoded reply's storage up to this size is kept for the next message on the connection.
    constexpr std::size_t max_recycled = 4 * 1024 * 1024;

    Wait_Status failure_of(Read_Status status)
    {
      switch (status)
      {
      case Read_Status::protocol_error:
        return Wait_Status::protocol_error;
      case Read_Status::too_large:
        return Wait_Status::too_large;
      case Read_Status::no_memory:
        return Wait_Status::no_memory;
      case Read_Status::frame:
      case Read_Status::idle_timeout:
      case Read_Status::stalled:
      case Read_Status::broken:
        break;
      }
      return Wait_Status::broken;
    }

    // Fills `iov` with the next non-empty blocks of the chain from `next` on; the count.
    std::size_t gather(const ACE_Message_Block*& next, std::array<iovec, iov_batch>& iov)
    {
      std::size_t count = 0;
      for (; next != nullptr && count < iov_batch; next = next->cont())
        if (next->length() != 0)
          iov[count++] = iovec{next->rd_ptr(), next->length()};
      return count;
    }
  }

  Connection::Connection(std::unique_ptr<Byte_Stream> stream, std::size_t max_message_size)
    : stream_(std::move(stream)), last_leased_(Clock::now().time_since_epoch().count()),
      joiner_(max_message_size), frames_(max_message_size)
  {
  }

  Connection::~Connection() = default;

  Connection_Lease::Connection_Lease(std::shared_ptr<Connection> connection, Clock::time_point now) noexcept
    : connection_(std::move(connection))
  {
    if (connection_)
    {
      connection_->last_leased_.store(now.time_since_epoch().count(), std::memory_order_relaxed);
      connection_->calls_.fetch_add(1, std::memory_order_relaxed);
    }
  }

  std::optional<CORBA::ULong> Connection::begin_request()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!usable())
      return std::nullopt;
    CORBA::ULong id = next_request_id_++;
    pending_.push_back(Pending{id, false, nullptr, {}});
    return id;
  }

  void Connection::cancel_request(CORBA::ULong request_id)
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = find_pending(request_id);
    if (it != pending_.end())
      erase_pending(it);
  }

  std::vector<Connection::Pending>::iterator Connection::find_pending(CORBA::ULong request_id)
  {
    return std::find_if(pending_.begin(), pending_.end(),
                        [request_id](const Pending& p) { return p.request_id == request_id; });
  }

  void Connection::erase_pending(std::vector<Pending>::iterator it)
  {
    if (it != pending_.end() - 1)
      *it = std::move(pending_.back());
    pending_.pop_back();
  }

  void Connection::recycle(GIOP::Message_Buffer message)
  {
    if (message.capacity() > max_recycled)
      return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (usable() && spare_.capacity() < message.capacity())
      spare_ = std::move(message);
  }

  Send_Status Connection::send(const ACE_Message_Block* chain, Deadline deadline)
  {
    bool sent = true;
    {
      std::lock_guard<std::mutex> lock(write_mutex_);
      // The chain goes out in batches of blocks gathered on the stack.
      std::array<iovec, iov_batch> iov;
      std::size_t written = 0;
      for (std::size_t count = gather(chain, iov); sent && count != 0; count = gather(chain, iov))
      {
        const Io_Result result = stream_->write(iov.data(), count, deadline);
        written += result.octets;
        // Nothing of this message on the wire yet: the framing is intact, the other calls on
        // the connection go on.
        if (result.status == Io_Status::timed_out && written == 0)
          return Send_Status::timed_out_unsent;
        sent = result.status == Io_Status::done;
      }
    }
    if (!sent)
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fail_all(Wait_Status::broken);
      return Send_Status::failed;
    }
    return Send_Status::sent;
  }

  Reply Connection::wait_reply(CORBA::ULong request_id, Deadline deadline)
  {
    // This call's own waiter: the reader wakes it for its reply, or to take over reading. Made
    // only when the call has to wait, as a lone caller reads its own reply.
    std::optional<std::condition_variable> waiter;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;)
    {
      auto it = find_pending(request_id);
      if (it == pending_.end())
        return Reply{Wait_Status::broken, {}, false};
      if (it->done)
      {
        Reply reply = std::move(it->reply);
        erase_pending(it);
        pass_reading_on();
        return reply;
      }
      if (deadline && Clock::now() >= *deadline)
      {
        erase_pending(it);
        // The reading role is passed on first: remembering the id may run out of memory.
        pass_reading_on();
        joiner_.abandon(request_id);
        return Reply{Wait_Status::timed_out, {}, false};
      }
      if (!reader_active_)
      {
        it->waiter = nullptr;
        reader_active_ = true;
        // The storage of a reply already decoded takes the next message.
        if (reader_frame_.capacity() < spare_.capacity())
          reader_frame_ = std::move(spare_);
        lock.unlock();
        GIOP::Message_Header header;
        const Read_Status status = frames_.read(*stream_, reader_frame_, header, deadline);
        lock.lock();
        reader_active_ = false;
        hand_out(status, header, request_id);
        continue;
      }
      if (!waiter)
        waiter.emplace();
      it->waiter = &*waiter;
      if (deadline)
        waiter->wait_until(lock, *deadline);
      else
        waiter->wait(lock);
      if (const auto self = find_pending(request_id); self != pending_.end())
        self->waiter = nullptr;
    }
  }

  bool Connection::check_idle()
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // A connection with requests in flight is being read: what the server sends is seen there.
    if (!usable() || reader_active_ || !pending_.empty())
      return usable();
    reader_active_ = true;
    lock.unlock();
    // Only whole messages are taken, so that this never waits; a part stays for the next reader.
    // Whole messages the last reader left in the read-ahead are taken too, whether or not
    // anything has arrived since.
    bool live = true;
    Read_Status arrived = frames_.take_arrived(*stream_);
    for (;;)
    {
      while (live && frames_.holds_whole_message())
      {
        GIOP::Message_Header header;
        const Read_Status status = frames_.read(*stream_, reader_frame_, header, std::nullopt);
        lock.lock();
        hand_out(status, header, 0);
        live = usable();
        lock.unlock();
      }
      if (!live || arrived != Read_Status::frame)
        break;
      arrived = frames_.take_arrived(*stream_);
    }
    lock.lock();
    // The end of the stream or a reset, found by a look.
    if (arrived != Read_Status::frame && usable())
      hand_out(arrived, GIOP::Message_Header{}, 0);
    reader_active_ = false;
    pass_reading_on();
    return usable();
  }

  void Connection::close()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fail_all(Wait_Status::broken);
  }

  void Connection::pass_reading_on()
  {
    if (reader_active_)
      return;
    for (const Pending& p : pending_)
      if (!p.done && p.waiter != nullptr)
        return p.waiter->notify_one();
  }

  void Connection::hand_out(Read_Status status, const GIOP::Message_Header& header, CORBA::ULong reader_id)
  {
    try
    {
      dispatch(status, header, reader_id);
    }
    catch (const std::bad_alloc&)
    {
      fail_all(Wait_Status::no_memory);
    }
    if (!usable())
    {
      reader_frame_ = GIOP::Message_Buffer{};
      spare_ = GIOP::Message_Buffer{};
    }
  }

  void Connection::dispatch(Read_Status status, const GIOP::Message_Header& header, CORBA::ULong reader_id)
  {
    switch (status)
    {
    case Read_Status::idle_timeout:
      return;
    case Read_Status::stalled:
      // The reader's own time ran out; everyone else loses the connection.
      fail_all(Wait_Status::broken);
      if (const auto reader = find_pending(reader_id); reader != pending_.end())
        reader->reply.status = Wait_Status::timed_out;
      return;
    case Read_Status::broken:
    case Read_Status::protocol_error:
    case Read_Status::too_large:
    case Read_Status::no_memory:
      return fail_all(failure_of(status));
    case Read_Status::frame:
      break;
    }
    switch (header.type)
    {
    case GIOP::Message_Type::reply:
    case GIOP::Message_Type::fragment:
      return take_reply_part(header);
    case GIOP::Message_Type::close_connection:
      return fail_all(Wait_Status::not_processed);
    case GIOP::Message_Type::request:
    case GIOP::Message_Type::cancel_request:
    case GIOP::Message_Type::locate_request:
    case GIOP::Message_Type::locate_reply:
    case GIOP::Message_Type::message_error:
      break;
    }
    fail_all(Wait_Status::protocol_error);
  }

  void Connection::take_reply_part(const GIOP::Message_Header& header)
  {
    CORBA::ULong id = 0;
    if (!Reply_Joiner::request_id(header, reader_frame_, id))
      return fail_all(Wait_Status::protocol_error);
    const auto pending = find_pending(id);
    GIOP::Message_Buffer whole;
    switch (joiner_.take(id, pending != pending_.end(), header, reader_frame_, whole))
    {
    case Join_Status::partial:
      if (header.type == GIOP::Message_Type::reply)
        replied_.store(true, std::memory_order_release);
      return;
    case Join_Status::complete:
      replied_.store(true, std::memory_order_release);
      return complete(pending, std::move(whole));
    case Join_Status::protocol_error:
      return fail_all(Wait_Status::protocol_error);
    case Join_Status::too_large:
      return fail_all(Wait_Status::too_large);
    }
  }

  void Connection::complete(std::vector<Pending>::iterator pending, GIOP::Message_Buffer message)
  {
    // The call may have gone (a oneway request, or one whose send failed) while its reply came.
    if (pending == pending_.end() || pending->done)
      return;
    pending->done = true;
    const bool little_endian = (static_cast<CORBA::Octet>(message.data()[6]) & GIOP::flag_little_endian) != 0;
    pending->reply = Reply{Wait_Status::reply, std::move(message), little_endian};
    if (pending->waiter != nullptr)
      pending->waiter->notify_one();
  }

  void Connection::fail_all(Wait_Status status)
  {
    usable_.store(false, std::memory_order_release);
    for (auto& entry : pending_)
      if (!entry.done)
      {
        entry.done = true;
        // A request whose reply had begun was processed: sending it again would run it twice.
        entry.reply.status = status == Wait_Status::not_processed && joiner_.begun(entry.request_id)
                               ? Wait_Status::broken
                               : status;
        // Waiters are woken here too: a failed send or a shutdown happens outside any read.
        if (entry.waiter != nullptr)
          entry.waiter->notify_one();
      }
    joiner_.clear();
    // Wakes a reader blocked in a read; the stream itself goes with the connection.
    stream_->shutdown();
  }
}
