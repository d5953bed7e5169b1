#ifndef TAO_INVOCATION_ADAPTER_H
#define TAO_INVOCATION_ADAPTER_H

// Turns one proxy call into a GIOP 1.2 request to the target and waits for its reply.
#include "tao/Argument.h"
#include "tao/Invocation_Utils.h"

#include <cstddef>

namespace CORBA
{
  class Object;
}

namespace TAO
{
  class Invocation_Adapter
  {
  public:
    // `args[0]` is the result; the others follow in parameter order. The collocation value is
    // accepted for the proxies' sake: every call here is remote.
    Invocation_Adapter(CORBA::Object* target, Argument** args, int arg_count, const char* operation,
                       std::size_t op_len, int collocation_opportunity,
                       Invocation_Type type = TAO_TWOWAY_INVOCATION,
                       Invocation_Mode mode = TAO_SYNCHRONOUS_INVOCATION);
    virtual ~Invocation_Adapter() = default;
    Invocation_Adapter(const Invocation_Adapter&) = delete;
    Invocation_Adapter& operator=(const Invocation_Adapter&) = delete;

    // Sends the request, blocks for the reply and decodes the result and out arguments.
    // Failures are raised as CORBA system exceptions (or the matching user exception of `ex`).
    virtual void invoke(Exception_Data* ex, unsigned long ex_count);

  private:
    CORBA::Object* const target_;
    Argument** const args_;
    const int arg_count_;
    const char* const operation_;
    const std::size_t op_len_;
    const Invocation_Type type_;
    const Invocation_Mode mode_;
  };
}

#endif
