#ifndef EDOR_TRANSPORT_TCP_STREAM_H
#define EDOR_TRANSPORT_TCP_STREAM_H

// A byte stream over one TCP connection (ACE's socket), opened with TCP_NODELAY.
#include "transport/Byte_Stream.h"

#include <ace/SOCK_Stream.h>

#include <memory>
#include <string>

namespace TAO::transport
{
  enum class Open_Status
  {
    open,
    refused,
    timed_out,        // the connect time-out passed
    deadline_passed,  // the call's own deadline passed first
    unresolved        // the host name has no address
  };

  struct Open_Result
  {
    Open_Status status = Open_Status::refused;
    int error = 0;  // errno of a connect that failed
  };

  // Why a connection did not open, for a reader: the system's text of the error, or the cause.
  std::string open_failure_text(const Open_Result& result);

  // "host:port", an IPv6 host in brackets.
  std::string address_text(const std::string& host, unsigned port);

  class TCP_Stream final : public Byte_Stream
  {
  public:
    // Connects, giving up at the deadline; null with the reason in `result` when it fails.
    static std::unique_ptr<TCP_Stream> open(const std::string& host, unsigned short port, Deadline deadline,
                                            Open_Result& result);

    ~TCP_Stream() override;
    TCP_Stream(const TCP_Stream&) = delete;
    TCP_Stream& operator=(const TCP_Stream&) = delete;

    Io_Result write(iovec* parts, std::size_t count, Deadline deadline) override;
    Io_Result read(char* dst, std::size_t n, Deadline deadline) override;
    void shutdown() override;
    const std::string& address() const override { return address_; }

  private:
    explicit TCP_Stream(std::string address) : address_(std::move(address)) {}

    ACE_SOCK_Stream socket_;
    const std::string address_;
  };
}

#endif
