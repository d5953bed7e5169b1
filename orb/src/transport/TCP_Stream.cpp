/*
 * Opens a TCP connection and moves bytes over it, with an optional deadline on each operation.
 * Waiting goes through wait_ready(), which polls for the time that time_left() still finds, and
 * the transfer itself is then made non-blocking per call, so the descriptor's own mode is not
 * touched. Without a deadline the calls simply block. Outcomes are returned as status values, with
 * the byte count beside them.
 */
#include "transport/TCP_Stream.h"

#include <ace/INET_Addr.h>
#include <ace/SOCK_Connector.h>
#include <ace/Time_Value.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace TAO::transport
{
  namespace
  {
    // The time left before the deadline; false when it has passed.
    bool time_left(const Deadline& deadline, ACE_Time_Value& left)
    {
      // Without a deadline `left` stays untouched, so callers must pass a null time-out instead of
      // it.
      if (!deadline)
        return true;
      const auto now = Clock::now();
      if (now >= *deadline)
        return false;
      // Split into seconds and microseconds: 2.5 s left is 2500000 us, which becomes 2 and 500000.
      const auto us = std::chrono::duration_cast<std::chrono::microseconds>(*deadline - now).count();
      left.set(static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000));
      return true;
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
        // Worked out anew on each round, so that repeated signals cannot stretch the wait past the
        // deadline.
        ACE_Time_Value left;
        if (!time_left(deadline, left))
          return false;
        const ACE_Time_Value* timeout = deadline ? &left : nullptr;
        const int ready = what == Ready::to_read ? ACE::handle_read_ready(handle, timeout)
                                                 : ACE::handle_write_ready(handle, timeout);
        // ACE returns 1 for a ready handle and -1 both for a time-out and for an error; only an
        // interrupted poll is tried again.
        if (ready != -1 || errno != EINTR)
          return ready == 1;
      }
    }

    Io_Result read_outcome(ssize_t got)
    {
      // For a read of at least one byte, 0 means the peer has closed its side. A request for zero
      // bytes would look the same, so callers should ask for more.
      if (got > 0)
        return {Io_Status::done, static_cast<std::size_t>(got)};
      return {got == 0 ? Io_Status::closed : Io_Status::failed, 0};
    }

    bool would_block()
    {
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
  }

  std::string open_failure_text(const Open_Result& result)
  {
    // The system's error says more than the status, so it goes first; open() leaves it 0 for
    // time-outs and unresolved names.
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

  std::string address_text(const std::string& host, unsigned port)
  {
    // Only an IPv6 literal has a colon in the host. "::1" with port 2809 becomes "[::1]:2809",
    // which keeps the port apart from the address.
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
  }

  std::unique_ptr<TCP_Stream> TCP_Stream::open(const std::string& host, unsigned short port,
                                               Deadline deadline, Open_Result& result)
  {
    ACE_INET_Addr address;
    // Resolving the name is not bounded by the deadline, so the time left is measured after it and
    // the connect gets only what remains.
    if (address.set(port, host.c_str()) != 0)
    {
      result = {Open_Status::unresolved, 0};
      return nullptr;
    }
    ACE_Time_Value left;
    if (!time_left(deadline, left))
    {
      result = {Open_Status::timed_out, 0};
      return nullptr;
    }
    std::unique_ptr<TCP_Stream> stream(new TCP_Stream(address_text(host, port)));
    ACE_SOCK_Connector connector;
    if (connector.connect(stream->socket_, address, deadline ? &left : nullptr) != 0)
    {
      // A time-out's errno says no more than the status.
      result = errno == ETIME || errno == ETIMEDOUT ? Open_Result{Open_Status::timed_out, 0}
                                                    : Open_Result{Open_Status::refused, errno};
      return nullptr;
    }
    // Sends small messages at once instead of holding them back until earlier data is
    // acknowledged. The result is not checked, as the connection works without the option too.
    int one = 1;
    stream->socket_.set_option(IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    result = {Open_Status::open, 0};
    return stream;
  }

  TCP_Stream::~TCP_Stream()
  {
    // ACE's socket classes do not close the handle in their own destructors, so it has to be done
    // here.
    socket_.close();
  }

  // Sends all parts in order and uses the array as its working state: bases and lengths are
  // changed, so the caller cannot send the same array again. On a time-out or failure the count
  // tells how much had already gone out.
  Io_Result TCP_Stream::write(iovec* parts, std::size_t count, Deadline deadline)
  {
    std::size_t written = 0;
    std::size_t first = 0;
    while (first < count)
    {
      // Steps over empty parts, so that sendmsg always starts at a part with bytes and the loop
      // ends when nothing is left.
      if (parts[first].iov_len == 0)
      {
        ++first;
        continue;
      }
      if (deadline && !wait_ready(socket_.get_handle(), deadline, Ready::to_write))
        return {Io_Status::timed_out, written};
      msghdr msg{};
      msg.msg_iov = parts + first;
      msg.msg_iovlen = count - first;
      // With a deadline the write must not block: a server that stops reading would otherwise
      // hold the caller past its time-out. What does not fit waits for room.
      const int flags = MSG_NOSIGNAL | (deadline ? MSG_DONTWAIT : 0);
      // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a SIGPIPE
      // that could end the process.
      const ssize_t n = ::sendmsg(socket_.get_handle(), &msg, flags);
      if (n < 0 && (errno == EINTR || would_block()))
        continue;
      if (n < 0)
        return {Io_Status::failed, written};
      written += static_cast<std::size_t>(n);
      // Skip what went out; a partly written part is advanced in place.
      for (auto left = static_cast<std::size_t>(n); left != 0;)
      {
        // With parts of 12 and 100 bytes and 50 sent, the first step uses up the 12, and the
        // second moves the next part on by 38, leaving 62.
        const std::size_t step = std::min(left, parts[first].iov_len);
        parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + step;
        parts[first].iov_len -= step;
        left -= step;
        if (parts[first].iov_len == 0)
          ++first;
      }
    }
    return {Io_Status::done, written};
  }

  // Returns as soon as some bytes are there, which may be fewer than `n`; a caller that needs an
  // exact amount must loop.
  Io_Result TCP_Stream::read(char* dst, std::size_t n, Deadline deadline)
  {
    // A poll and a non-blocking read leave the descriptor's flags alone: ACE's timed recv
    // switches the descriptor, which the writing threads share, to non-blocking and back.
    const ACE_HANDLE handle = socket_.get_handle();
    for (;;)
    {
      if (!deadline)
      {
        const ssize_t got = ::recv(handle, dst, n, 0);
        if (got < 0 && errno == EINTR)
          continue;
        return read_outcome(got);
      }
      // Once the deadline has passed the wait is left out, but one non-blocking read still
      // follows, so bytes that have already arrived are delivered.
      if (Clock::now() < *deadline && !wait_ready(handle, deadline, Ready::to_read))
        return {Io_Status::timed_out, 0};
      const ssize_t got = ::recv(handle, dst, n, MSG_DONTWAIT);
      if (got < 0 && errno == EINTR)
        continue;
      // Readiness is only a hint, and the bytes may be gone by the time of the read; with time
      // left, it waits again.
      if (got < 0 && would_block())
      {
        if (Clock::now() >= *deadline)
          return {Io_Status::timed_out, 0};
        continue;
      }
      return read_outcome(got);
    }
  }

  void TCP_Stream::shutdown()
  {
    // Wakes threads blocked in read() or write() while the descriptor stays open until the
    // destructor, so its number cannot be reused under them.
    ACE_OS::shutdown(socket_.get_handle(), ACE_SHUTDOWN_BOTH);
  }
}
