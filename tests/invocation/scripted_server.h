#ifndef EDOR_TESTS_SCRIPTED_SERVER_H
#define EDOR_TESTS_SCRIPTED_SERVER_H

// A fake GIOP server on loopback that answers with scripted bytes, for the fault tests.
// Each accepted connection is handed to the script together with its number (0, 1, ...), in a
// thread of its own, so that a client may have several connections served at once.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace edor::test
{
  using Bytes = std::vector<std::uint8_t>;

  // One GIOP request as received: the whole message, header included.
  struct Received_Request
  {
    Bytes message;
    std::uint32_t request_id = 0;
    std::string operation;
    std::int16_t addressing = -1;
  };

  class Scripted_Connection
  {
  public:
    explicit Scripted_Connection(int fd) : fd_(fd) {}

    // False when the client closed the connection first.
    bool read_request(Received_Request& request);
    void send(const Bytes& bytes);
    // True when a request, or the end of the connection, is there to read within `wait`.
    bool readable(std::chrono::milliseconds wait);
    // Drops the connection without a CloseConnection message.
    void hang_up();
    // Drops the connection with a reset (RST) in place of an orderly end.
    void reset();

  private:
    bool read_exact(std::uint8_t* dst, std::size_t n);
    int fd_;
  };

  class Scripted_Server
  {
  public:
    using Script = std::function<void(Scripted_Connection&, int connection_number)>;

    explicit Scripted_Server(Script script);
    ~Scripted_Server();
    Scripted_Server(const Scripted_Server&) = delete;
    Scripted_Server& operator=(const Scripted_Server&) = delete;

    std::uint16_t port() const { return port_; }
    std::string corbaloc(const std::string& key = "Echo") const;
    int connections() const { return connections_.load(); }

  private:
    void serve();

    Script script_;
    int listen_fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
    // The accepted connections, closed only when the server goes, so that a descriptor is never
    // reused while the destructor may still shut it down. Touched by the accepting thread, then
    // by the destructor once that thread has ended.
    std::vector<int> accepted_fds_;
    std::vector<std::thread> connection_threads_;
  };

  // A server that records every request it receives and answers each with a no-exception
  // Reply whose body `answer` gives for that request.
  class Recording_Server
  {
  public:
    using Answer = std::function<Bytes(const Received_Request&)>;

    explicit Recording_Server(Answer answer);

    const Scripted_Server& server() const { return server_; }
    std::string corbaloc(const std::string& key = "Echo") const { return server_.corbaloc(key); }
    int connections() const { return server_.connections(); }
    std::vector<Received_Request> requests() const;
    // Forgets the requests received so far.
    void forget();

  private:
    Answer answer_;
    mutable std::mutex mutex_;
    std::vector<Received_Request> requests_;
    Scripted_Server server_;  // last: its threads stop before the members they use go
  };

  // A GIOP 1.2 little-endian Reply to `request_id` with the given status and body (the body
  // already laid out as the server would, starting 8-aligned).
  Bytes reply_message(std::uint32_t request_id, std::uint32_t status, const Bytes& body);

  // A GIOP 1.2 message of the given type with a raw body.
  Bytes giop_message(std::uint8_t type, const Bytes& body, std::uint8_t flags = 0x01);

  // Little-endian CDR pieces for building bodies.
  void put_ulong(Bytes& out, std::uint32_t v);
  void put_string(Bytes& out, const std::string& s);
  void align(Bytes& out, std::size_t to, std::size_t offset = 0);
}

#endif
