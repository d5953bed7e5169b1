#ifndef EDOR_INVOCATION_REMOTE_CALL_H
#define EDOR_INVOCATION_REMOTE_CALL_H

// One remote call through a stub: picks the target profile, sends the request on a connection of
// the endpoint's pool, and follows forwards, addressing changes and unprocessed-request resends.
#include "giop/GIOP_Message.h"
#include "invocation/Reply_Decoder.h"
#include "transport/Connection.h"

#include <memory>
#include <string>

class TAO_Stub;
struct TAO_ORB_Parameters;

namespace CORBA
{
  class SystemException;
}

namespace TAO::transport
{
  class Connection_Pool;
}

namespace TAO::invocation
{
  struct Call_Spec
  {
    Argument* const* args;
    int arg_count;
    const char* operation;
    std::size_t operation_length;
    bool response_expected;
    const Exception_Data* exceptions;
    unsigned long exception_count;
  };

  class Remote_Call
  {
  public:
    Remote_Call(TAO_Stub& stub, const Call_Spec& spec);
    void run();

  private:
    struct Target
    {
      std::shared_ptr<const std::vector<IIOP_Profile>> profiles;  // keeps `profile` and `endpoint` alive
      const IIOP_Profile* profile = nullptr;
      const IIOP_Endpoint* endpoint = nullptr;
      transport::Connection_Lease connection;
    };

    enum class Attempt
    {
      done,
      resend,
      forwarded,
      readdress
    };

    void run_attempts();
    Target connect(std::shared_ptr<const std::vector<IIOP_Profile>> profiles);
    Attempt attempt();
    Attempt on_reply(const transport::Reply& reply);

    // The operation and, once connected, the endpoint, put in front of an exception's detail.
    void add_call_context(CORBA::SystemException& e) const;
    std::string operation() const;
    std::string passed_while_connecting() const;
    std::string endpoint() const;

    TAO_Stub& stub_;
    const Call_Spec spec_;
    const TAO_ORB_Parameters& params_;  // time-outs and limits
    transport::Connection_Pool& cache_;
    const bool debug_;
    transport::Deadline deadline_;
    GIOP::Addressing addressing_ = GIOP::Addressing::key;
    Reply_Outcome last_outcome_;
    Target target_;
    CORBA::ULong request_id_ = 0;
    CORBA::ULong resend_cause_ = 0;  // the TRANSIENT minor code if the resend is refused
  };
}

#endif
