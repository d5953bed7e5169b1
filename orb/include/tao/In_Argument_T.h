#ifndef TAO_IN_ARGUMENT_T_H
#define TAO_IN_ARGUMENT_T_H

// An in argument of a structure or sequence: refers to the caller's value and writes it with the
// type's CDR insertion. Fixed- and variable-size in arguments behave alike.
#include "tao/Any_Insert_Policy_T.h"
#include "tao/Argument.h"
#include "tao/CDR.h"

namespace TAO
{
  template <typename T, template <typename> class Insert_Policy>
  class In_Argument_T : public InArgument
  {
  public:
    explicit In_Argument_T(const T& x) : x_(x) {}
    CORBA::Boolean marshal(TAO_OutputCDR& cdr) override { return cdr << x_; }
    void interceptor_value(CORBA::Any* any) const override { Insert_Policy<T>::any_insert(any, x_); }
    const T& arg() const { return x_; }

  private:
    const T& x_;
  };
}

#endif
