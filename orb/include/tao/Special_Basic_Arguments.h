#ifndef TAO_SPECIAL_BASIC_ARGUMENTS_H
#define TAO_SPECIAL_BASIC_ARGUMENTS_H

// Argument objects of the basic types that share a C++ type with another IDL type (char,
// wchar, octet, boolean) and so travel through ACE's from_/to_ wrappers.
#include "tao/Any_Insert_Policy_T.h"
#include "tao/Argument.h"
#include "tao/CDR.h"

namespace TAO
{
  template <typename S, typename to_S, typename from_S, template <typename> class Insert_Policy>
  class In_Special_Basic_Argument_T : public InArgument
  {
  public:
    explicit In_Special_Basic_Argument_T(const S& x) : x_(x) {}
    CORBA::Boolean marshal(TAO_OutputCDR& cdr) override { return cdr << from_S(x_); }
    void interceptor_value(CORBA::Any* any) const override { Insert_Policy<S>::any_insert(any, x_); }
    S arg() const { return x_; }

  private:
    const S& x_;
  };
}

#endif
