#include "invocation/Remote_Call.h"

#include "giop/GIOP_Request.h"
#include "invocation/Code_Set_Negotiation.h"
#include "tao/CDR.h"
#include "tao/IOP_IOR.h"
#include "tao/ORB_Core.h"
#include "tao/Stub.h"
#include "tao/SystemException.h"
#include "tao/Transport_Cache.h"

namespace TAO::invocation
{
  namespace
  {
    // A request that fits here is built without a heap allocation.
    constexpr std::size_t inline_request_size = 2048;

    // A server that keeps asking for other addressing gets this many tries.
    constexpr int max_addressing_changes = 3;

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
    : stub_(stub), spec_(spec), cache_(stub.orb_core()->transport_cache())
  {
    const auto reply_timeout = cache_.limits().reply_timeout;
    if (reply_timeout.count() > 0)
      deadline_ = transport::Clock::now() + reply_timeout;
  }

  void Remote_Call::run()
  {
    unsigned forwards = 0;
    int resends_left = 1;
    int addressing_changes = 0;
    for (;;)
    {
      Target target = connect(stub_.profile_set());
      switch (attempt(target))
      {
      case Attempt::done:
        return;
      case Attempt::resend:
        // The server did not process the request: GIOP lets it be sent again, once.
        if (resends_left-- == 0)
          throw CORBA::TRANSIENT(0, CORBA::COMPLETED_NO);
        break;
      case Attempt::forwarded:
        if (++forwards > cache_.limits().forward_limit)
          throw CORBA::TRANSIENT(0, CORBA::COMPLETED_NO);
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
      throw CORBA::TRANSIENT(0, CORBA::COMPLETED_NO);
    }
    transport::Open_Status status = transport::Open_Status::refused;
    for (const IIOP_Profile& profile : *profiles)
    {
      // The primary address first, then the alternates.
      for (std::size_t i = 0; i <= profile.alternate_endpoints.size(); ++i)
      {
        // The call's deadline bounds connecting too, however many addresses there are.
        if (deadline_ && transport::Clock::now() >= *deadline_)
          throw CORBA::TIMEOUT(0, CORBA::COMPLETED_NO);
        const IIOP_Endpoint& endpoint = i == 0 ? profile.endpoint : profile.alternate_endpoints[i - 1];
        auto connection = cache_.connection(endpoint.host, endpoint.port, status, deadline_);
        if (connection)
          return Target{profiles, &profile, std::move(connection)};
      }
    }
    // A forwarded target that cannot be reached: go back to the reference's own profiles.
    stub_.reset_forward();
    auto base = stub_.profile_set();
    if (base && !base->empty() && !same_targets(*base, *profiles))
      return connect(std::move(base));
    if (status == transport::Open_Status::timed_out)
      throw CORBA::TIMEOUT(0, CORBA::COMPLETED_NO);
    throw CORBA::TRANSIENT(0, CORBA::COMPLETED_NO);
  }

  Remote_Call::Attempt Remote_Call::attempt(Target& target)
  {
    transport::Connection& connection = *target.connection;
    const auto request_id = connection.begin_request();
    if (!request_id)
      return Attempt::resend;

    const GIOP::Code_Sets code_sets = negotiate_code_sets(*target.profile);
    GIOP::Request_Header header;
    header.request_id = *request_id;
    header.response_flags = spec_.response_expected ? GIOP::response_expected : CORBA::Octet{0};
    header.addressing = addressing_;
    header.target = target.profile;
    header.type_id = stub_.type_id();
    header.operation = spec_.operation;
    header.operation_length = spec_.operation_length;
    header.code_sets = connection.needs_code_sets() ? &code_sets : nullptr;

    // Zeroed so that alignment padding never carries stale stack bytes onto the wire.
    alignas(ACE_CDR::MAX_ALIGNMENT) char inline_buffer[inline_request_size] = {};
    TAO_OutputCDR cdr(inline_buffer, sizeof inline_buffer);
    char* size_position = GIOP::write_request_header(cdr, header);
    if (size_position == nullptr || !GIOP::write_request_body(cdr, spec_.args, spec_.arg_count) ||
        !GIOP::finish_message(cdr, size_position))
    {
      connection.cancel_request(*request_id);
      throw CORBA::MARSHAL(0, CORBA::COMPLETED_NO);
    }
    // -ORBMaxMessageSize bounds what this ORB sends as well as what it accepts.
    if (cdr.total_length() - GIOP::header_size > cache_.limits().max_message_size)
    {
      connection.cancel_request(*request_id);
      throw CORBA::IMP_LIMIT(0, CORBA::COMPLETED_NO);
    }

    if (!connection.send(cdr.begin(), deadline_))
    {
      connection.cancel_request(*request_id);
      // A request cut off by the time-out is never processed: the connection is dropped.
      if (deadline_ && transport::Clock::now() >= *deadline_)
        throw CORBA::TIMEOUT(0, CORBA::COMPLETED_NO);
      return Attempt::resend;
    }
    if (!spec_.response_expected)
    {
      connection.cancel_request(*request_id);
      return Attempt::done;
    }
    return on_reply(connection.wait_reply(*request_id, deadline_));
  }

  Remote_Call::Attempt Remote_Call::on_reply(const transport::Reply& reply)
  {
    switch (reply.status)
    {
    case transport::Reply_Status::reply:
      break;
    case transport::Reply_Status::not_processed:
      return Attempt::resend;
    case transport::Reply_Status::broken:
    case transport::Reply_Status::protocol_error:
      throw CORBA::COMM_FAILURE(0, CORBA::COMPLETED_MAYBE);
    case transport::Reply_Status::too_large:
      throw CORBA::IMP_LIMIT(0, CORBA::COMPLETED_MAYBE);
    case transport::Reply_Status::no_memory:
      throw CORBA::NO_MEMORY(0, CORBA::COMPLETED_MAYBE);
    case transport::Reply_Status::timed_out:
      throw CORBA::TIMEOUT(0, CORBA::COMPLETED_MAYBE);
    }
    last_outcome_ = decode_reply(reply.message, Reply_Target{spec_.args, spec_.arg_count, spec_.exceptions,
                                                             spec_.exception_count, stub_.orb_core()});
    switch (last_outcome_.kind)
    {
    case Reply_Outcome::Kind::done:
      return Attempt::done;
    case Reply_Outcome::Kind::forward:
      return Attempt::forwarded;
    case Reply_Outcome::Kind::change_addressing:
      return Attempt::readdress;
    }
    return Attempt::done;
  }
}
