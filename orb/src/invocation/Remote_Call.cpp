#include "invocation/Remote_Call.h"

#include "cdr/Output_Block_Allocator.h"
#include "giop/GIOP_Request.h"
#include "invocation/Code_Set_Negotiation.h"
#include "memory/Thread_Exit.h"
#include "orb/Debug_Log.h"
#include "tao/Minor_Codes.h"
#include "tao/CDR.h"
#include "tao/IOP_IOR.h"
#include "tao/ORB_Core.h"
#include "tao/Stub.h"
#include "tao/SystemException.h"
#include "transport/Connection_Pool.h"

#include <cstring>
#include <new>
#include <optional>

namespace TAO::invocation
{
  namespace
  {
    // Every thread builds its requests in one stream of its own, kept from call to call so that
    // a call allocates nothing for its request. The stream starts this large, and keeps the
    // size of a larger request for the next one while its room and the thread's cached output
    // blocks stay within their one budget (`details::thread_output_budget`).
    constexpr std::size_t first_request_size = 2048;

    // The thread's kept request stream, made in place on first use and destroyed at thread exit.
    // It holds no object of its own, so that a call made while the thread's objects are being
    // destroyed (from a static destructor after main, say) finds it in a defined state: once
    // closed, requests are built in streams of their own.
    struct Kept_Request_Stream
    {
      alignas(TAO_OutputCDR) unsigned char storage[sizeof(TAO_OutputCDR)];
      bool live;
      bool closed;

      TAO_OutputCDR& cdr() { return *std::launder(reinterpret_cast<TAO_OutputCDR*>(storage)); }
    };
    // Initial-exec, as the string cache: the library is linked, not loaded late, and this spares
    // TLS lookup calls on every request.
    [[gnu::tls_model("initial-exec")]] thread_local Kept_Request_Stream kept_stream;

    void destroy_kept_stream() noexcept
    {
      details::kept_outside_cache(0);
      if (kept_stream.live)
        kept_stream.cdr().~TAO_OutputCDR();
      kept_stream.live = false;
    }

    void close_kept_stream() noexcept
    {
      destroy_kept_stream();
      kept_stream.closed = true;
    }

    // A request registered on its connection and not yet waited for: however the attempt ends
    // before its wait (an exception from an argument's encoding included), the connection is told
    // that no reply is wanted, so that no stale entry keeps it from being checked or read.
    class Registered_Request
    {
    public:
      Registered_Request(transport::Connection& connection, CORBA::ULong request_id)
        : connection_(connection), request_id_(request_id)
      {
      }
      ~Registered_Request()
      {
        if (registered_)
          connection_.cancel_request(request_id_);
      }
      Registered_Request(const Registered_Request&) = delete;
      Registered_Request& operator=(const Registered_Request&) = delete;

      // A wait that returns has taken the request off the connection itself.
      transport::Reply wait_reply(transport::Deadline deadline)
      {
        transport::Reply reply = connection_.wait_reply(request_id_, deadline);
        registered_ = false;
        return reply;
      }

    private:
      transport::Connection& connection_;
      CORBA::ULong request_id_;
      bool registered_ = true;
    };

    // The stream a request is built in: the thread's kept one, emptied for the next request when
    // the guard goes, its octets zeroed so that alignment padding never carries an earlier
    // request's bytes. A kept stream whose writing failed stays failed, and one whose room outgrew
    // the budget would keep too much: either is replaced.
    class Request_Stream
    {
    public:
      Request_Stream() : cdr_(stream()) {}
      ~Request_Stream()
      {
        if (own_)
          return;
        ACE_Message_Block* start = const_cast<ACE_Message_Block*>(cdr_.begin());
        if (!cdr_.good_bit() || start->capacity() > details::thread_output_budget)
        {
          destroy_kept_stream();
          return;
        }
        std::memset(start->base(), 0, static_cast<std::size_t>(start->wr_ptr() - start->base()));
        cdr_.reset();
        details::kept_outside_cache(start->capacity());
      }
      Request_Stream(const Request_Stream&) = delete;
      Request_Stream& operator=(const Request_Stream&) = delete;

      TAO_OutputCDR& cdr() { return cdr_; }

      // Joins a request that outgrew the stream's first block into that block, once, so that
      // the stream keeps the room for the requests after it.
      void keep_room()
      {
        if (cdr_.begin()->cont() != nullptr && cdr_.total_length() <= details::thread_output_budget)
          cdr_.consolidate();
      }

    private:
      TAO_OutputCDR& stream()
      {
        if (kept_stream.closed)
          return own_.emplace(first_request_size);
        if (!kept_stream.live)
        {
          new (kept_stream.storage) TAO_OutputCDR(first_request_size);
          kept_stream.live = true;
          details::close_at_thread_exit<close_kept_stream>();
        }
        return kept_stream.cdr();
      }

      std::optional<TAO_OutputCDR> own_;  // only once the thread's kept stream is closed
      TAO_OutputCDR& cdr_;
    };

    // A server that keeps asking for other addressing gets this many tries.
    constexpr int max_addressing_changes = 3;

    std::string endpoint_text(const IIOP_Endpoint& endpoint)
    {
      return transport::address_text(endpoint.host, endpoint.port);
    }

    bool same_targets(const std::vector<IIOP_Profile>& a, const std::vector<IIOP_Profile>& b)
    {
      if (a.size() != b.size())
        return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].endpoint.host != b[i].endpoint.host || a[i].endpoint.port != b[i].endpoint.port ||
            a[i].object_key != b[i].object_key)
          return false;
      return true;
    }
  }

  Remote_Call::Remote_Call(TAO_Stub& stub, const Call_Spec& spec)
    : stub_(stub), spec_(spec), params_(stub.orb_core()->orb_params()),
      cache_(stub.orb_core()->transport_cache()), debug_(params_.debug_level > 0)
  {
    const auto reply_timeout = params_.reply_timeout;
    if (reply_timeout.count() > 0)
      deadline_ = transport::Clock::now() + reply_timeout;
  }

  void Remote_Call::run()
  {
    try
    {
      run_attempts();
    }
    catch (CORBA::SystemException& e)
    {
      add_call_context(e);
      if (debug_)
        debug::line("request %lu %s: exception %s", static_cast<unsigned long>(request_id_),
                    operation().c_str(), e._info().c_str());
      throw;
    }
    catch (const CORBA::UserException& e)
    {
      if (debug_)
        debug::line("request %lu %s from %s: exception %s", static_cast<unsigned long>(request_id_),
                    operation().c_str(), endpoint().c_str(), e._rep_id());
      throw;
    }
  }

  void Remote_Call::run_attempts()
  {
    unsigned forwards = 0;
    int resends_left = 1;
    int addressing_changes = 0;
    for (;;)
    {
      target_ = Target{};
      target_ = connect(stub_.profile_set());
      switch (attempt())
      {
      case Attempt::done:
        return;
      case Attempt::resend:
        // The server did not process the request: GIOP lets it be sent again, once.
        if (resends_left-- == 0)
          throw CORBA::TRANSIENT(
            resend_cause_, CORBA::COMPLETED_NO,
            resend_cause_ == minor::resends_exhausted
              ? "the server closed the connection before answering, also after the resend"
              : "the connection failed while sending, also after the resend");
        break;
      case Attempt::forwarded:
        if (++forwards > params_.forward_limit)
          throw CORBA::TRANSIENT(minor::forward_limit, CORBA::COMPLETED_NO,
                                 "more than " + std::to_string(params_.forward_limit) +
                                   " forwards (-ORBForwardLimit)");
        stub_.set_forward(std::move(last_outcome_.forward_to), last_outcome_.permanent);
        addressing_ = GIOP::Addressing::key;
        break;
      case Attempt::readdress:
        if (++addressing_changes > max_addressing_changes)
          throw CORBA::MARSHAL(0, CORBA::COMPLETED_NO);
        addressing_ = last_outcome_.addressing;
        break;
      }
    }
  }

  Remote_Call::Target Remote_Call::connect(std::shared_ptr<const std::vector<IIOP_Profile>> profiles)
  {
    if (!profiles || profiles->empty())
    {
      if (stub_.ior().profiles.empty())
        throw CORBA::INV_OBJREF(0, CORBA::COMPLETED_NO);
      throw CORBA::TRANSIENT(omg_minor::no_usable_profile, CORBA::COMPLETED_NO,
                             "the reference has no IIOP profile");
    }
    transport::Open_Result result;
    const IIOP_Endpoint* tried = nullptr;
    for (const IIOP_Profile& profile : *profiles)
    {
      // The primary address first, then the alternates.
      for (std::size_t i = 0; i <= profile.alternate_endpoints.size(); ++i)
      {
        // The call's deadline bounds connecting too, however many addresses there are.
        if (deadline_ && transport::Clock::now() >= *deadline_)
          throw CORBA::TIMEOUT(minor::reply_timeout, CORBA::COMPLETED_NO, passed_while_connecting());
        tried = i == 0 ? &profile.endpoint : &profile.alternate_endpoints[i - 1];
        auto connection = cache_.connection(tried->host, tried->port, result, deadline_);
        if (connection)
          return Target{profiles, &profile, tried, std::move(connection)};
        if (result.status == transport::Open_Status::deadline_passed)
          throw CORBA::TIMEOUT(minor::reply_timeout, CORBA::COMPLETED_NO,
                               "endpoint " + endpoint_text(*tried) + ": " + passed_while_connecting());
      }
    }
    const std::string detail =
      "endpoint " + endpoint_text(*tried) + ": " + transport::open_failure_text(result);
    // A forwarded target that cannot be reached: go back to the reference's own profiles.
    stub_.reset_forward();
    auto base = stub_.profile_set();
    if (base && !base->empty() && !same_targets(*base, *profiles))
      return connect(std::move(base));
    switch (result.status)
    {
    case transport::Open_Status::timed_out:
      throw CORBA::TIMEOUT(minor::connect_timeout, CORBA::COMPLETED_NO, detail);
    case transport::Open_Status::unresolved:
      throw CORBA::TRANSIENT(minor::host_not_found, CORBA::COMPLETED_NO, detail);
    case transport::Open_Status::deadline_passed:
    case transport::Open_Status::open:
    case transport::Open_Status::refused:
      break;
    }
    throw CORBA::TRANSIENT(minor::connect_failed, CORBA::COMPLETED_NO, detail);
  }

  Remote_Call::Attempt Remote_Call::attempt()
  {
    transport::Connection& connection = *target_.connection;
    const auto request_id = connection.begin_request();
    resend_cause_ = minor::connection_lost_before_send;
    if (!request_id)
      return Attempt::resend;
    request_id_ = *request_id;
    Registered_Request registered(connection, *request_id);

    GIOP::Code_Sets code_sets;
    GIOP::Request_Header header;
    header.request_id = *request_id;
    header.response_flags = spec_.response_expected ? GIOP::response_expected : CORBA::Octet{0};
    header.addressing = addressing_;
    header.target = target_.profile;
    header.type_id = stub_.type_id();
    header.operation = spec_.operation;
    header.operation_length = spec_.operation_length;
    // Chosen only while the connection still needs them: after its first reply it never does.
    if (connection.needs_code_sets())
    {
      code_sets = negotiate_code_sets(*target_.profile);
      header.code_sets = &code_sets;
    }

    Request_Stream request;
    TAO_OutputCDR& cdr = request.cdr();
    char* size_position = GIOP::write_request_header(cdr, header);
    const bool written =
      size_position != nullptr && GIOP::write_request_body(cdr, spec_.args, spec_.arg_count);
    const std::size_t message_size = written ? cdr.total_length() : 0;
    if (!written || !GIOP::finish_message(size_position, message_size))
    {
      throw CORBA::MARSHAL(0, CORBA::COMPLETED_NO);
    }
    // -ORBMaxMessageSize bounds what this ORB sends as well as what it accepts.
    if (message_size - GIOP::header_size > params_.max_message_size)
    {
      throw CORBA::IMP_LIMIT(minor::request_too_large, CORBA::COMPLETED_NO,
                             "limit " + std::to_string(params_.max_message_size) + " octets");
    }

    request.keep_room();
    const transport::Send_Status sent = connection.send(cdr.begin(), deadline_);
    if (sent == transport::Send_Status::timed_out_unsent)
    {
      throw CORBA::TIMEOUT(minor::send_timeout, CORBA::COMPLETED_NO, "passed before the request was written");
    }
    if (sent == transport::Send_Status::failed)
    {
      if (debug_)
        debug::line("connection to %s lost sending request %lu", endpoint().c_str(),
                    static_cast<unsigned long>(*request_id));
      // A request cut off by the time-out is never processed: the connection is dropped.
      if (deadline_ && transport::Clock::now() >= *deadline_)
        throw CORBA::TIMEOUT(minor::send_timeout, CORBA::COMPLETED_NO);
      return Attempt::resend;
    }
    if (debug_)
      debug::line("request %lu %s sent to %s", static_cast<unsigned long>(*request_id), operation().c_str(),
                  endpoint().c_str());
    if (!spec_.response_expected)
      return Attempt::done;
    transport::Reply reply = registered.wait_reply(deadline_);
    const Attempt next = on_reply(reply);
    connection.recycle(std::move(reply.message));
    return next;
  }

  Remote_Call::Attempt Remote_Call::on_reply(const transport::Reply& reply)
  {
    switch (reply.status)
    {
    case transport::Wait_Status::reply:
      break;
    case transport::Wait_Status::not_processed:
      resend_cause_ = minor::resends_exhausted;
      if (debug_)
        debug::line("connection to %s closed by the server, request %lu not processed", endpoint().c_str(),
                    static_cast<unsigned long>(request_id_));
      return Attempt::resend;
    case transport::Wait_Status::broken:
      if (debug_)
        debug::line("connection to %s lost awaiting reply %lu", endpoint().c_str(),
                    static_cast<unsigned long>(request_id_));
      throw CORBA::COMM_FAILURE(minor::connection_lost_awaiting_reply, CORBA::COMPLETED_MAYBE);
    case transport::Wait_Status::protocol_error:
      throw CORBA::COMM_FAILURE(minor::protocol_error, CORBA::COMPLETED_MAYBE);
    case transport::Wait_Status::too_large:
      throw CORBA::IMP_LIMIT(minor::message_too_large, CORBA::COMPLETED_MAYBE,
                             "limit " + std::to_string(params_.max_message_size) + " octets");
    case transport::Wait_Status::no_memory:
      throw CORBA::NO_MEMORY(minor::no_memory_for_reply, CORBA::COMPLETED_MAYBE);
    case transport::Wait_Status::timed_out:
      throw CORBA::TIMEOUT(minor::reply_timeout, CORBA::COMPLETED_MAYBE,
                           "after " + std::to_string(params_.reply_timeout.count()) + " ms");
    }
    decode_reply(
      reply.message, reply.little_endian,
      Reply_Target{spec_.args, spec_.arg_count, spec_.exceptions, spec_.exception_count, stub_.orb_core()},
      last_outcome_);
    switch (last_outcome_.kind)
    {
    case Reply_Outcome::Kind::done:
      if (debug_)
        debug::line("reply %lu %s from %s", static_cast<unsigned long>(request_id_), operation().c_str(),
                    endpoint().c_str());
      return Attempt::done;
    case Reply_Outcome::Kind::forward:
      if (debug_)
        debug::line("reply %lu %s from %s: LOCATION_FORWARD", static_cast<unsigned long>(request_id_),
                    operation().c_str(), endpoint().c_str());
      return Attempt::forwarded;
    case Reply_Outcome::Kind::change_addressing:
      if (debug_)
        debug::line("reply %lu %s from %s: NEEDS_ADDRESSING_MODE", static_cast<unsigned long>(request_id_),
                    operation().c_str(), endpoint().c_str());
      return Attempt::readdress;
    }
    return Attempt::done;
  }

  std::string Remote_Call::passed_while_connecting() const
  {
    return "passed while connecting, after " + std::to_string(params_.reply_timeout.count()) + " ms";
  }

  std::string Remote_Call::operation() const
  {
    return "\"" + std::string(spec_.operation, spec_.operation_length) + "\"";
  }

  std::string Remote_Call::endpoint() const
  {
    return target_.endpoint != nullptr ? endpoint_text(*target_.endpoint) : std::string("-");
  }

  void Remote_Call::add_call_context(CORBA::SystemException& e) const
  {
    std::string context = "operation " + operation();
    if (target_.endpoint != nullptr)
      context += ", endpoint " + endpoint();
    if (!e._tao_detail().empty())
      context += ": " + e._tao_detail();
    e._tao_detail(std::move(context));
  }
}
