#ifndef EDOR_TRANSPORT_CONNECTION_H
#define EDOR_TRANSPORT_CONNECTION_H

// One TCP connection to a server endpoint, shared by the threads whose calls the endpoint's
// pool puts on it.
// Requests are written whole under a write lock; replies are matched to requests by request id.
// Whichever waiting thread finds no reader becomes the reader (leader/follower), so a lone
// caller reads its own reply with no thread hand-off. See README.md in this folder.
#include "giop/Message_Buffer.h"
#include "tao/Basic_Types.h"

#include <ace/SOCK_Stream.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ACE_Message_Block;

namespace TAO::GIOP
{
  struct Message_Header;
}

namespace TAO::transport
{
  using Clock = std::chrono::steady_clock;
  using Deadline = std::optional<Clock::time_point>;

  // How waiting for a reply ended.
  enum class Reply_Status
  {
    reply,           // the whole Reply message is in `message`
    not_processed,   // the server closed the connection (CloseConnection) before answering
    broken,          // the connection failed after the request was sent
    protocol_error,  // the server sent something that is not valid GIOP for this client
    too_large,       // a reply larger than the message-size limit
    no_memory,       // memory ran out while the reply was read
    timed_out        // the reply time-out passed; a late reply will be discarded
  };

  struct Reply
  {
    Reply_Status status = Reply_Status::broken;
    GIOP::Message_Buffer message;
  };

  enum class Send_Status
  {
    sent,
    timed_out_unsent,  // the deadline passed before any octet was written
    failed             // the connection failed or the deadline cut the message off
  };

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

  class Connection
  {
  public:
    explicit Connection(std::size_t max_message_size);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Open_Result open(const std::string& host, CORBA::UShort port, Deadline deadline);

    bool usable() const { return usable_.load(std::memory_order_acquire); }

    // The calls holding a lease on this connection: how busy it is, for the endpoint's pool.
    unsigned calls() const { return calls_.load(std::memory_order_relaxed); }

    // True until the first reply arrives: the server may not know the code sets yet.
    bool needs_code_sets() const { return !replied_.load(std::memory_order_acquire); }

    // Reserves a request id and records that a reply to it is awaited; nullopt on a dead connection.
    std::optional<CORBA::ULong> begin_request();

    // Writes the whole chain. A deadline that passes before the first octet went out leaves the
    // connection as it is (nothing of the message is on it); any other failure closes it.
    Send_Status send(const ACE_Message_Block* chain, Deadline deadline);

    Reply wait_reply(CORBA::ULong request_id, Deadline deadline);

    // Forgets a request whose reply is no longer wanted (send failed).
    void cancel_request(CORBA::ULong request_id);

    // Takes back the storage of a reply that has been decoded, so that the next message read on
    // this connection needs no allocation (kept up to a few MiB, and only while usable).
    void recycle(GIOP::Message_Buffer message);

    // Closes the socket; waiting threads are woken and see a broken connection.
    void close();

  private:
    friend class Connection_Lease;

    // A request awaiting its reply. Few are in flight per connection: a vector that keeps its
    // capacity needs no allocation per call, unlike a map's node.
    struct Pending
    {
      CORBA::ULong request_id = 0;
      bool done = false;
      Reply reply;
    };

    enum class Read_Status
    {
      frame,
      idle_timeout,  // nothing arrived before the deadline; the connection is intact
      stalled,       // the deadline passed in the middle of a message; framing is lost
      broken,
      protocol_error,
      too_large,
      no_memory
    };

    std::vector<Pending>::iterator find_pending(CORBA::ULong request_id);
    void erase_pending(std::vector<Pending>::iterator it);

    Read_Status read_frame(GIOP::Message_Buffer& frame, Deadline deadline);
    Read_Status read_body(GIOP::Message_Buffer& frame, std::size_t size, Deadline deadline);
    Read_Status read_exact(char* dst, std::size_t n, Deadline deadline, bool frame_started);
    Read_Status fill_input(Deadline deadline, bool frame_started);

    // Called with mutex_ held by the reader after each frame or failure.
    void dispatch(Read_Status status, GIOP::Message_Buffer& frame, CORBA::ULong reader_id);
    // dispatch() of what the reader read, for the reader: running out of memory fails the
    // connection, and a failed connection gives its read buffer back at once.
    void hand_out(Read_Status status, CORBA::ULong reader_id);
    void dispatch_reply_part(GIOP::Message_Buffer& frame);
    void begin_reply(CORBA::ULong request_id, const GIOP::Message_Header& header,
                     GIOP::Message_Buffer& frame);
    void continue_reply(CORBA::ULong request_id, const GIOP::Message_Header& header,
                        const GIOP::Message_Buffer& frame);
    void discard_reply_part(std::map<CORBA::ULong, bool>::iterator abandoned,
                            const GIOP::Message_Header& header);
    void complete(CORBA::ULong request_id, GIOP::Message_Buffer message);
    // Called with mutex_ held when a call gives up waiting: its reply, and what has come of
    // it, is dropped.
    void abandon(CORBA::ULong request_id);
    GIOP::Message_Buffer take_partial(std::map<CORBA::ULong, GIOP::Message_Buffer>::iterator partial);
    void fail_all(Reply_Status status);

    ACE_SOCK_Stream stream_;
    const std::size_t max_message_size_;
    std::atomic<bool> usable_{false};
    std::atomic<bool> replied_{false};
    std::atomic<unsigned> calls_{0};

    std::mutex write_mutex_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool reader_active_ = false;
    CORBA::ULong next_request_id_ = 1;
    std::vector<Pending> pending_;
    // Requests given up on whose reply is still to be skipped; true once that reply has begun,
    // so that the rest of its fragments are expected.
    std::map<CORBA::ULong, bool> abandoned_;
    // Fragmented replies being joined, and the octets of their bodies together: bounded by the
    // message-size limit, so that a server cannot make one connection hold more than that.
    std::map<CORBA::ULong, GIOP::Message_Buffer> partial_;
    std::size_t partial_bytes_ = 0;

    // The message being read, and the read-ahead buffer: touched only by the current reader.
    // A fragment is copied out of `reader_frame_`, which keeps its storage for the next one.
    GIOP::Message_Buffer reader_frame_;
    std::unique_ptr<char[]> input_;
    std::size_t input_begin_ = 0;
    std::size_t input_end_ = 0;
    // A decoded reply's storage, given back for the next message.
    GIOP::Message_Buffer spare_;
  };

  // A call's hold on a pooled connection: counted among the connection's calls while it lives,
  // so that the pool puts the next caller on a connection that is not busy.
  class Connection_Lease
  {
  public:
    Connection_Lease() = default;
    explicit Connection_Lease(std::shared_ptr<Connection> connection) noexcept;
    ~Connection_Lease();
    Connection_Lease(Connection_Lease&& other) noexcept = default;
    Connection_Lease& operator=(Connection_Lease&& other) noexcept;

    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }
    explicit operator bool() const { return connection_ != nullptr; }

  private:
    void release() noexcept;
    std::shared_ptr<Connection> connection_;
  };
}

#endif
