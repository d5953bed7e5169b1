#ifndef TAO_ARGUMENT_H
#define TAO_ARGUMENT_H

// The argument objects a proxy hands to the invocation adapter: each one knows how to write an
// in value into the request and how to read a result or out value from the reply.
#include "tao/Basic_Types.h"

class TAO_OutputCDR;
class TAO_InputCDR;

namespace CORBA
{
  class Any;

  enum ParameterMode
  {
    PARAM_IN,
    PARAM_OUT,
    PARAM_INOUT
  };
}

namespace TAO
{
  class Argument
  {
  public:
    virtual ~Argument() = default;

    // Writes an in value; results and out values write nothing.
    virtual CORBA::Boolean marshal(TAO_OutputCDR&) { return true; }

    // Reads a result or out value; in values read nothing.
    virtual CORBA::Boolean demarshal(TAO_InputCDR&) { return true; }

    // Puts a copy of the value into the Any (for request interceptors).
    virtual void interceptor_value(CORBA::Any*) const {}

    virtual CORBA::ParameterMode mode() const = 0;

  protected:
    Argument() = default;
    Argument(const Argument&) = default;
    Argument& operator=(const Argument&) = default;
  };

  class InArgument : public Argument
  {
  public:
    CORBA::ParameterMode mode() const override { return CORBA::PARAM_IN; }
  };

  class OutArgument : public Argument
  {
  public:
    CORBA::ParameterMode mode() const override { return CORBA::PARAM_OUT; }
  };

  // The result of an operation; used as is for a void result, which carries nothing.
  class RetArgument : public Argument
  {
  public:
    CORBA::ParameterMode mode() const override { return CORBA::PARAM_OUT; }
  };
}

#endif
