#include "scripted_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace edor::test
{
  namespace
  {
    std::uint32_t get_ulong(const std::uint8_t* p, bool little)
    {
      return little ? (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                       std::uint32_t{p[3]} << 24)
                    : (std::uint32_t{p[3]} | std::uint32_t{p[2]} << 8 | std::uint32_t{p[1]} << 16 |
                       std::uint32_t{p[0]} << 24);
    }

    std::size_t aligned(std::size_t offset, std::size_t to)
    {
      return (offset + to - 1) / to * to;
    }

    // Fills in the id, target addressing and operation of a GIOP 1.2 Request.
    void parse_request(Received_Request& r)
    {
      const auto& m = r.message;
      const bool little = (m[6] & 1) != 0;
      r.request_id = get_ulong(&m[12], little);
      std::size_t at = 20;
      r.addressing = static_cast<std::int16_t>(little ? (m[at] | m[at + 1] << 8) : (m[at] << 8 | m[at + 1]));
      at += 4;
      if (r.addressing == 0)
        at += 4 + get_ulong(&m[at], little);
      else
      {
        // Profile or reference addressing: skip the index and type id first for a reference.
        if (r.addressing == 2)
        {
          at += 4;
          at = aligned(at, 4);
          at += 4 + get_ulong(&m[at], little);
          at = aligned(at, 4);
          at += 4;
        }
        at = aligned(at, 4);
        at += 4;
        at += 4 + get_ulong(&m[at], little);
      }
      at = aligned(at, 4);
      const std::uint32_t length = get_ulong(&m[at], little);
      r.operation.assign(reinterpret_cast<const char*>(&m[at + 4]), length == 0 ? 0 : length - 1);
    }
  }

  bool Scripted_Connection::read_exact(std::uint8_t* dst, std::size_t n)
  {
    while (n != 0)
    {
      const ssize_t got = ::recv(fd_, dst, n, 0);
      if (got <= 0)
        return false;
      dst += got;
      n -= static_cast<std::size_t>(got);
    }
    return true;
  }

  bool Scripted_Connection::read_request(Received_Request& request)
  {
    request.message.assign(12, 0);
    if (!read_exact(request.message.data(), 12))
      return false;
    const std::uint32_t size = get_ulong(&request.message[8], (request.message[6] & 1) != 0);
    request.message.resize(12 + std::size_t{size});
    if (!read_exact(request.message.data() + 12, size))
      return false;
    parse_request(request);
    return true;
  }

  void Scripted_Connection::send(const Bytes& bytes)
  {
    std::size_t at = 0;
    while (at < bytes.size())
    {
      const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0)
        return;
      at += static_cast<std::size_t>(n);
    }
  }

  bool Scripted_Connection::readable(std::chrono::milliseconds wait)
  {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(wait.count())) > 0;
  }

  void Scripted_Connection::hang_up()
  {
    ::shutdown(fd_, SHUT_RDWR);
  }

  void Scripted_Connection::reset()
  {
    const linger abort_on_close{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close);
    // Closing the socket is what sends the reset; an unconnected socket takes over its
    // descriptor, so that the number stays taken until the server closes it.
    const int stand_in = ::socket(AF_INET, SOCK_STREAM, 0);
    ::dup2(stand_in, fd_);
    ::close(stand_in);
  }

  Scripted_Server::Scripted_Server(Script script) : script_(std::move(script))
  {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_fd_, 16) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("scripted server: cannot listen");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }

  Scripted_Server::~Scripted_Server()
  {
    stopping_ = true;
    ::shutdown(listen_fd_, SHUT_RDWR);
    thread_.join();
    // Scripts still reading from a client that keeps its connection open are woken up.
    for (int fd : accepted_fds_)
      ::shutdown(fd, SHUT_RDWR);
    for (auto& t : connection_threads_)
      t.join();
    for (int fd : accepted_fds_)
      ::close(fd);
    ::close(listen_fd_);
  }

  std::string Scripted_Server::corbaloc(const std::string& key) const
  {
    return "corbaloc:iiop:1.2@127.0.0.1:" + std::to_string(port_) + "/" + key;
  }

  void Scripted_Server::serve()
  {
    while (!stopping_)
    {
      pollfd p{listen_fd_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0)
        continue;
      const int fd = ::accept(listen_fd_, nullptr, nullptr);
      if (fd < 0)
        continue;
      accepted_fds_.push_back(fd);
      connection_threads_.emplace_back(
        [this, fd, number = connections_++]
        {
          Scripted_Connection connection(fd);
          script_(connection, number);
          // The client sees the end of the connection as soon as the script is done with it.
          ::shutdown(fd, SHUT_RDWR);
        });
    }
  }

  void put_ulong(Bytes& out, std::uint32_t v)
  {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }

  void put_string(Bytes& out, const std::string& s)
  {
    put_ulong(out, static_cast<std::uint32_t>(s.size() + 1));
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }

  void align(Bytes& out, std::size_t to, std::size_t offset)
  {
    while ((out.size() + offset) % to != 0)
      out.push_back(0);
  }

  Bytes giop_message(std::uint8_t type, const Bytes& body, std::uint8_t flags)
  {
    Bytes m = {'G', 'I', 'O', 'P', 1, 2, flags, type};
    put_ulong(m, static_cast<std::uint32_t>(body.size()));
    m.insert(m.end(), body.begin(), body.end());
    return m;
  }

  Recording_Server::Recording_Server(Answer answer)
    : answer_(std::move(answer)), server_(
                                    [this](Scripted_Connection& c, int)
                                    {
                                      Received_Request r;
                                      while (c.read_request(r))
                                      {
                                        {
                                          std::lock_guard<std::mutex> lock(mutex_);
                                          requests_.push_back(r);
                                        }
                                        c.send(reply_message(r.request_id, 0, answer_(r)));
                                      }
                                    })
  {
  }

  std::vector<Received_Request> Recording_Server::requests() const
  {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

  void Recording_Server::forget()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
  }

  Bytes reply_message(std::uint32_t request_id, std::uint32_t status, const Bytes& body)
  {
    Bytes b;
    put_ulong(b, request_id);
    put_ulong(b, status);
    put_ulong(b, 0);  // no service contexts; the header ends 8-aligned at offset 24
    b.insert(b.end(), body.begin(), body.end());
    return giop_message(1, b);
  }
}
