#ifndef EDOR_TRANSPORT_CONNECTION_H
#define EDOR_TRANSPORT_CONNECTION_H

// One GIOP connection over a byte stream, shared by the threads whose calls the endpoint's pool
// puts on it: request ids, whole-message writes, which caller reads, and each reply handed to
// the caller that waits for it. Whichever waiting caller finds no reader becomes the reader
// (leader/follower), so a lone caller reads its own reply with no thread hand-off; a reader
// wakes only the owner of each reply it reads, and hands the reading role to one waiting caller
// when its own reply is in. See README.md in this folder.
#include "giop/GIOP_Message.h"
#include "giop/Message_Buffer.h"
#include "tao/Basic_Types.h"
#include "transport/Byte_Stream.h"
#include "transport/Frame_Reader.h"
#include "transport/Reply_Joiner.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ACE_Message_Block;

namespace TAO::transport
{
  // How waiting for a reply ended.
  enum class Wait_Status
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
    Wait_Status status = Wait_Status::broken;
    GIOP::Message_Buffer message;
    bool little_endian = false;  // the byte order of the message
  };

  enum class Send_Status
  {
    sent,
    timed_out_unsent,  // the deadline passed before any octet was written
    failed             // the connection failed or the deadline cut the message off
  };

  class Connection
  {
  public:
    Connection(std::unique_ptr<Byte_Stream> stream, std::size_t max_message_size);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The stream's address, for messages.
    const std::string& address() const { return stream_->address(); }

    bool usable() const { return usable_.load(std::memory_order_acquire); }

    // The calls holding a lease on this connection: how busy it is, for the endpoint's pool.
    unsigned calls() const { return calls_.load(std::memory_order_relaxed); }

    // When the last call was put on it (or it opened): for the pool's idle time-out and the look
    // before reuse.
    Clock::time_point last_leased() const
    {
      return Clock::time_point(Clock::duration(last_leased_.load(std::memory_order_relaxed)));
    }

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

    // Before a call is put on a connection no call is using: takes in, without waiting, what
    // the server sent meanwhile (the end of the stream, a reset, a CloseConnection, a late
    // reply), so that a connection the server has closed is found out before it is used.
    // False when the connection is not usable.
    bool check_idle();

    // Closes the stream; waiting threads are woken and see a broken connection.
    void close();

  private:
    friend class Connection_Lease;

    // A request awaiting its reply, and the waiter of its caller while the caller waits (on its
    // own stack). Few are in flight per connection: a vector that keeps its capacity needs no
    // allocation per call, unlike a map's node.
    struct Pending
    {
      CORBA::ULong request_id = 0;
      bool done = false;
      std::condition_variable* waiter = nullptr;
      Reply reply;
    };

    std::vector<Pending>::iterator find_pending(CORBA::ULong request_id);
    void erase_pending(std::vector<Pending>::iterator it);

    // The rest is called with mutex_ held.

    // Wakes one waiting caller to take over reading, when nobody reads.
    void pass_reading_on();
    // Acts on what the reader read: running out of memory fails the connection, and a failed
    // connection gives its read buffers back at once.
    void hand_out(Read_Status status, const GIOP::Message_Header& header, CORBA::ULong reader_id);
    void dispatch(Read_Status status, const GIOP::Message_Header& header, CORBA::ULong reader_id);
    void take_reply_part(const GIOP::Message_Header& header);
    void complete(std::vector<Pending>::iterator pending, GIOP::Message_Buffer message);
    void fail_all(Wait_Status status);

    const std::unique_ptr<Byte_Stream> stream_;
    std::atomic<bool> usable_{true};
    std::atomic<bool> replied_{false};
    std::atomic<unsigned> calls_{0};
    std::atomic<Clock::rep> last_leased_;

    std::mutex write_mutex_;

    std::mutex mutex_;
    bool reader_active_ = false;
    CORBA::ULong next_request_id_ = 1;
    std::vector<Pending> pending_;
    Reply_Joiner joiner_;

    // The message being read and the reader of messages: touched only by the current reader.
    // A fragment is copied out of `reader_frame_`, which keeps its storage for the next one.
    GIOP::Message_Buffer reader_frame_;
    Frame_Reader frames_;
    // A decoded reply's storage, given back for the next message.
    GIOP::Message_Buffer spare_;
  };

  // A call's hold on a pooled connection: counted among the connection's calls while it lives,
  // so that the pool puts the next caller on a connection that is not busy.
  class Connection_Lease
  {
  public:
    Connection_Lease() = default;
    // `now` is when the call is put on the connection.
    Connection_Lease(std::shared_ptr<Connection> connection, Clock::time_point now) noexcept;
    ~Connection_Lease() { release(); }
    Connection_Lease(Connection_Lease&& other) noexcept = default;
    Connection_Lease& operator=(Connection_Lease&& other) noexcept
    {
      if (this != &other)
      {
        release();
        connection_ = std::move(other.connection_);
      }
      return *this;
    }

    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }
    explicit operator bool() const { return connection_ != nullptr; }

  private:
    // Inline, as a call makes and drops several leases, most of them empty.
    void release() noexcept
    {
      if (!connection_)
        return;
      connection_->calls_.fetch_sub(1, std::memory_order_relaxed);
      connection_.reset();
    }
    std::shared_ptr<Connection> connection_;
  };
}

#endif
