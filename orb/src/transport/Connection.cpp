#include "transport/Connection.h"

#include "giop/GIOP_Message.h"

#include <ace/INET_Addr.h>
#include <ace/Message_Block.h>
#include <ace/SOCK_Connector.h>
#include <ace/Time_Value.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>

namespace TAO::transport
{
  namespace
  {
    constexpr std::size_t input_capacity = 64 * 1024;
    constexpr std::size_t iov_batch = 64;
    constexpr std::size_t max_abandoned = 4096;
    // A decoded reply's storage up to this size is kept for the next message on the connection.
    constexpr std::size_t max_recycled = 4 * 1024 * 1024;
    // A body's storage starts at this, then grows to at most twice what has arrived, so that
    // a header announcing a huge body costs little until its octets come.
    constexpr std::size_t first_body_step = 1024 * 1024;

    // The time left before the deadline; false when it has passed.
    bool time_left(const Deadline& deadline, ACE_Time_Value& left)
    {
      if (!deadline)
        return true;
      const auto now = Clock::now();
      if (now >= *deadline)
        return false;
      const auto us = std::chrono::duration_cast<std::chrono::microseconds>(*deadline - now).count();
      left.set(static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000));
      return true;
    }

    // GIOP 1.2 ends every fragment but the last on a multiple of 8 octets, so that the
    // joined body keeps its alignment; anything else would be decoded at wrong offsets.
    bool fragment_keeps_alignment(std::size_t joined_size)
    {
      return joined_size % ACE_CDR::MAX_ALIGNMENT == 0;
    }

    enum class Ready
    {
      to_read,
      to_write
    };

    // Waits until the socket can be read or written, at most until the deadline.
    bool wait_ready(ACE_HANDLE handle, const Deadline& deadline, Ready what)
    {
      for (;;)
      {
        ACE_Time_Value left;
        if (!time_left(deadline, left))
          return false;
        const ACE_Time_Value* timeout = deadline ? &left : nullptr;
        const int ready = what == Ready::to_read ? ACE::handle_read_ready(handle, timeout)
                                                 : ACE::handle_write_ready(handle, timeout);
        if (ready != -1 || errno != EINTR)
          return ready == 1;
      }
    }

    // Reads what has arrived, waiting at most until the deadline (then -1 with ETIME). A poll
    // and a non-blocking read leave the descriptor's flags alone: ACE's timed recv switches the
    // descriptor, which the writing threads share, to non-blocking and back around each read.
    ssize_t receive(ACE_HANDLE handle, char* dst, std::size_t n, const Deadline& deadline)
    {
      if (!deadline)
        return ::recv(handle, dst, n, 0);
      for (;;)
      {
        if (!wait_ready(handle, deadline, Ready::to_read))
        {
          errno = ETIME;
          return -1;
        }
        const ssize_t got = ::recv(handle, dst, n, MSG_DONTWAIT);
        if (got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
          return got;
      }
    }
  }

  std::string open_failure_text(const Open_Result& result)
  {
    if (result.error != 0)
      return std::strerror(result.error);
    switch (result.status)
    {
    case Open_Status::open:
      return "open";
    case Open_Status::refused:
      return "refused";
    case Open_Status::timed_out:
      return "no answer within -ORBConnectTimeout";
    case Open_Status::deadline_passed:
      return "the call's deadline passed while connecting";
    case Open_Status::unresolved:
      return "host name not resolved";
    }
    return "refused";
  }

  Connection::Connection(std::size_t max_message_size)
    : max_message_size_(max_message_size), input_(std::make_unique<char[]>(input_capacity))
  {
  }

  Connection::~Connection()
  {
    stream_.close();
  }

  Open_Result Connection::open(const std::string& host, CORBA::UShort port, Deadline deadline)
  {
    ACE_INET_Addr address;
    if (address.set(port, host.c_str()) != 0)
      return {Open_Status::unresolved, 0};
    ACE_Time_Value left;
    if (!time_left(deadline, left))
      return {Open_Status::timed_out, 0};
    ACE_SOCK_Connector connector;
    if (connector.connect(stream_, address, deadline ? &left : nullptr) != 0)
    {
      // A time-out's errno says no more than the status.
      if (errno == ETIME || errno == ETIMEDOUT)
        return {Open_Status::timed_out, 0};
      return {Open_Status::refused, errno};
    }
    int one = 1;
    stream_.set_option(IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    usable_.store(true, std::memory_order_release);
    return {Open_Status::open, 0};
  }

  Connection_Lease::Connection_Lease(std::shared_ptr<Connection> connection) noexcept
    : connection_(std::move(connection))
  {
    if (connection_)
      connection_->calls_.fetch_add(1, std::memory_order_relaxed);
  }

  Connection_Lease::~Connection_Lease()
  {
    release();
  }

  Connection_Lease& Connection_Lease::operator=(Connection_Lease&& other) noexcept
  {
    if (this != &other)
    {
      release();
      connection_ = std::move(other.connection_);
    }
    return *this;
  }

  void Connection_Lease::release() noexcept
  {
    if (connection_)
      connection_->calls_.fetch_sub(1, std::memory_order_relaxed);
    connection_.reset();
  }

  std::optional<CORBA::ULong> Connection::begin_request()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!usable())
      return std::nullopt;
    CORBA::ULong id = next_request_id_++;
    pending_.push_back(Pending{id, false, {}});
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
    bool written = false;
    {
      std::lock_guard<std::mutex> lock(write_mutex_);
      // The chain goes out in batches of blocks gathered on the stack.
      std::array<iovec, iov_batch> iov;
      std::size_t first = 0;
      std::size_t count = 0;
      const ACE_Message_Block* next = chain;
      while (sent)
      {
        if (first == count)
        {
          first = count = 0;
          for (; next != nullptr && count < iov_batch; next = next->cont())
            if (next->length() != 0)
              iov[count++] = iovec{next->rd_ptr(), next->length()};
          if (count == 0)
            break;
        }
        msghdr msg{};
        msg.msg_iov = iov.data() + first;
        msg.msg_iovlen = count - first;
        if (deadline && !wait_ready(stream_.get_handle(), deadline, Ready::to_write))
        {
          // Nothing of this message on the wire yet: the framing is intact, the other calls
          // on the connection go on.
          if (!written)
            return Send_Status::timed_out_unsent;
          sent = false;
          break;
        }
        // With a deadline the write must not block: a server that stops reading would
        // otherwise hold the caller past its time-out. What does not fit waits for room.
        const int flags = MSG_NOSIGNAL | (deadline ? MSG_DONTWAIT : 0);
        const ssize_t n = ::sendmsg(stream_.get_handle(), &msg, flags);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
          continue;
        sent = n >= 0;
        written = written || n > 0;
        // Skip what went out; a partly written vector entry is advanced in place.
        for (auto left = static_cast<std::size_t>(std::max<ssize_t>(n, 0)); left != 0;)
        {
          const std::size_t step = std::min(left, iov[first].iov_len);
          iov[first].iov_base = static_cast<char*>(iov[first].iov_base) + step;
          iov[first].iov_len -= step;
          left -= step;
          if (iov[first].iov_len == 0)
            ++first;
        }
      }
    }
    if (!sent)
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fail_all(Reply_Status::broken);
      return Send_Status::failed;
    }
    return Send_Status::sent;
  }

  Reply Connection::wait_reply(CORBA::ULong request_id, Deadline deadline)
  {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;)
    {
      auto it = find_pending(request_id);
      if (it == pending_.end())
        return Reply{Reply_Status::broken, {}};
      if (it->done)
      {
        Reply reply = std::move(it->reply);
        erase_pending(it);
        return reply;
      }
      if (deadline && Clock::now() >= *deadline)
      {
        erase_pending(it);
        abandon(request_id);
        return Reply{Reply_Status::timed_out, {}};
      }
      if (!reader_active_)
      {
        reader_active_ = true;
        // The storage of a reply already decoded takes the next message.
        if (reader_frame_.capacity() < spare_.capacity())
          reader_frame_ = std::move(spare_);
        lock.unlock();
        const Read_Status status = read_frame(reader_frame_, deadline);
        lock.lock();
        reader_active_ = false;
        hand_out(status, request_id);
        changed_.notify_all();
      }
      else if (deadline)
        changed_.wait_until(lock, *deadline);
      else
        changed_.wait(lock);
    }
  }

  void Connection::close()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fail_all(Reply_Status::broken);
  }

  Connection::Read_Status Connection::fill_input(Deadline deadline, bool frame_started)
  {
    if (input_begin_ == input_end_)
      input_begin_ = input_end_ = 0;
    for (;;)
    {
      const ssize_t n =
        receive(stream_.get_handle(), input_.get() + input_end_, input_capacity - input_end_, deadline);
      if (n > 0)
      {
        input_end_ += static_cast<std::size_t>(n);
        return Read_Status::frame;
      }
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0 && errno == ETIME)
        return frame_started ? Read_Status::stalled : Read_Status::idle_timeout;
      return Read_Status::broken;
    }
  }

  Connection::Read_Status Connection::read_exact(char* dst, std::size_t n, Deadline deadline,
                                                 bool frame_started)
  {
    while (n != 0)
    {
      const std::size_t buffered = input_end_ - input_begin_;
      if (buffered != 0)
      {
        const std::size_t step = std::min(n, buffered);
        std::memcpy(dst, input_.get() + input_begin_, step);
        input_begin_ += step;
        dst += step;
        n -= step;
        frame_started = true;
        continue;
      }
      if (n >= input_capacity / 2)
      {
        // Large bodies go straight into the message buffer.
        const ssize_t got = receive(stream_.get_handle(), dst, n, deadline);
        if (got < 0 && errno == EINTR)
          continue;
        if (got < 0 && errno == ETIME)
          return Read_Status::stalled;
        if (got <= 0)
          return Read_Status::broken;
        dst += got;
        n -= static_cast<std::size_t>(got);
        continue;
      }
      const Read_Status status = fill_input(deadline, frame_started);
      if (status != Read_Status::frame)
        return status;
    }
    return Read_Status::frame;
  }

  Connection::Read_Status Connection::read_frame(GIOP::Message_Buffer& frame, Deadline deadline)
  {
    char header_bytes[GIOP::header_size];
    const Read_Status status = read_exact(header_bytes, sizeof header_bytes, deadline, false);
    if (status != Read_Status::frame)
      return status;
    GIOP::Message_Header header;
    if (GIOP::parse_header(header_bytes, header) != GIOP::Header_Check::ok)
      return Read_Status::protocol_error;
    if (header.body_size > max_message_size_)
      return Read_Status::too_large;
    try
    {
      frame.resize(GIOP::header_size);
    }
    catch (const std::bad_alloc&)
    {
      return Read_Status::no_memory;
    }
    std::memcpy(frame.data(), header_bytes, sizeof header_bytes);
    return read_body(frame, header.body_size, deadline);
  }

  Connection::Read_Status Connection::read_body(GIOP::Message_Buffer& frame, std::size_t size,
                                                Deadline deadline)
  {
    for (std::size_t have = 0; have < size;)
    {
      const std::size_t step = std::min(size - have, std::max(first_body_step, have));
      try
      {
        frame.resize(GIOP::header_size + have + step);
      }
      catch (const std::bad_alloc&)
      {
        return Read_Status::no_memory;
      }
      const Read_Status status = read_exact(frame.data() + GIOP::header_size + have, step, deadline, true);
      if (status != Read_Status::frame)
        return status;
      have += step;
    }
    return Read_Status::frame;
  }

  void Connection::hand_out(Read_Status status, CORBA::ULong reader_id)
  {
    try
    {
      dispatch(status, reader_frame_, reader_id);
    }
    catch (const std::bad_alloc&)
    {
      fail_all(Reply_Status::no_memory);
    }
    if (!usable())
    {
      reader_frame_ = GIOP::Message_Buffer{};
      spare_ = GIOP::Message_Buffer{};
    }
  }

  void Connection::dispatch(Read_Status status, GIOP::Message_Buffer& frame, CORBA::ULong reader_id)
  {
    switch (status)
    {
    case Read_Status::idle_timeout:
      return;
    case Read_Status::stalled:
      // The reader's own time ran out; everyone else loses the connection.
      fail_all(Reply_Status::broken);
      if (const auto reader = find_pending(reader_id); reader != pending_.end())
        reader->reply.status = Reply_Status::timed_out;
      return;
    case Read_Status::broken:
      return fail_all(Reply_Status::broken);
    case Read_Status::protocol_error:
      return fail_all(Reply_Status::protocol_error);
    case Read_Status::too_large:
      return fail_all(Reply_Status::too_large);
    case Read_Status::no_memory:
      return fail_all(Reply_Status::no_memory);
    case Read_Status::frame:
      break;
    }
    GIOP::Message_Header header;
    GIOP::parse_header(frame.data(), header);
    switch (header.type)
    {
    case GIOP::Message_Type::reply:
    case GIOP::Message_Type::fragment:
      return dispatch_reply_part(frame);
    case GIOP::Message_Type::close_connection:
      return fail_all(Reply_Status::not_processed);
    default:
      return fail_all(Reply_Status::protocol_error);
    }
  }

  void Connection::dispatch_reply_part(GIOP::Message_Buffer& frame)
  {
    GIOP::Message_Header header;
    GIOP::parse_header(frame.data(), header);
    if (header.body_size < 4)
      return fail_all(Reply_Status::protocol_error);
    const CORBA::ULong id = GIOP::read_ulong(frame.data() + GIOP::header_size, header.little_endian());
    auto abandoned = abandoned_.find(id);
    if (abandoned != abandoned_.end())
      return discard_reply_part(abandoned, header);
    if (header.type == GIOP::Message_Type::reply)
      return begin_reply(id, header, frame);
    continue_reply(id, header, frame);
  }

  void Connection::begin_reply(CORBA::ULong request_id, const GIOP::Message_Header& header,
                               GIOP::Message_Buffer& frame)
  {
    if (find_pending(request_id) == pending_.end() || partial_.count(request_id) != 0)
      return fail_all(Reply_Status::protocol_error);
    if (!header.more_fragments())
      return complete(request_id, std::move(frame));
    if (!fragment_keeps_alignment(frame.size()))
      return fail_all(Reply_Status::protocol_error);
    const std::size_t body = frame.size() - GIOP::header_size;
    if (partial_bytes_ + body > max_message_size_)
      return fail_all(Reply_Status::too_large);
    partial_.emplace(request_id, std::move(frame));
    partial_bytes_ += body;
  }

  void Connection::continue_reply(CORBA::ULong request_id, const GIOP::Message_Header& header,
                                  const GIOP::Message_Buffer& frame)
  {
    auto partial = partial_.find(request_id);
    if (partial == partial_.end())
      return fail_all(Reply_Status::protocol_error);
    GIOP::Message_Buffer& message = partial->second;
    const std::size_t added = frame.size() - GIOP::fragment_header_size;
    if (partial_bytes_ + added > max_message_size_)
      return fail_all(Reply_Status::too_large);
    const std::size_t old_size = message.size();
    message.resize(old_size + added);
    partial_bytes_ += added;
    std::memcpy(message.data() + old_size, frame.data() + GIOP::fragment_header_size, added);
    if (header.more_fragments() && !fragment_keeps_alignment(message.size()))
      return fail_all(Reply_Status::protocol_error);
    if (!header.more_fragments())
      complete(request_id, take_partial(partial));
  }

  void Connection::discard_reply_part(std::map<CORBA::ULong, bool>::iterator abandoned,
                                      const GIOP::Message_Header& header)
  {
    const bool first_part = header.type == GIOP::Message_Type::reply;
    // A second Reply, or a Fragment before any Reply, is not GIOP.
    if (first_part == abandoned->second)
      return fail_all(Reply_Status::protocol_error);
    if (first_part)
      replied_.store(true, std::memory_order_release);
    if (header.more_fragments())
      abandoned->second = true;
    else
      abandoned_.erase(abandoned);
  }

  void Connection::complete(CORBA::ULong request_id, GIOP::Message_Buffer message)
  {
    replied_.store(true, std::memory_order_release);
    auto it = find_pending(request_id);
    if (it == pending_.end() || it->done)
      return;
    it->done = true;
    it->reply = Reply{Reply_Status::reply, std::move(message)};
  }

  void Connection::abandon(CORBA::ULong request_id)
  {
    auto partial = partial_.find(request_id);
    const bool reply_begun = partial != partial_.end();
    if (reply_begun)
      take_partial(partial);
    abandoned_.emplace(request_id, reply_begun);
    // A server that never answers must not grow this without bound; a reply to a forgotten
    // id later drops the connection.
    if (abandoned_.size() > max_abandoned)
      abandoned_.erase(abandoned_.begin());
  }

  GIOP::Message_Buffer
  Connection::take_partial(std::map<CORBA::ULong, GIOP::Message_Buffer>::iterator partial)
  {
    GIOP::Message_Buffer message = std::move(partial->second);
    partial_bytes_ -= message.size() - GIOP::header_size;
    partial_.erase(partial);
    return message;
  }

  void Connection::fail_all(Reply_Status status)
  {
    usable_.store(false, std::memory_order_release);
    for (auto& entry : pending_)
      if (!entry.done)
      {
        entry.done = true;
        // A request whose reply had begun was processed: sending it again would run it twice.
        const bool reply_begun = partial_.count(entry.request_id) != 0;
        entry.reply.status =
          status == Reply_Status::not_processed && reply_begun ? Reply_Status::broken : status;
      }
    partial_.clear();
    partial_bytes_ = 0;
    abandoned_.clear();
    // Followers are woken here too: a failed send or a shutdown happens outside any read.
    changed_.notify_all();
    // Wakes a reader blocked in recv; the descriptor itself is closed by the destructor.
    ACE_OS::shutdown(stream_.get_handle(), ACE_SHUTDOWN_BOTH);
  }
}
