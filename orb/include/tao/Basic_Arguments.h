/*
 * Moves basic values between a call's variables and its CDR streams. In values are written by
 * marshal(), out values and results are filled by demarshal(), and both go through the two detail
 * helpers. Insert_Policy decides how a value enters an interceptor's Any.
 */
#ifndef TAO_BASIC_ARGUMENTS_H
#define TAO_BASIC_ARGUMENTS_H

// Argument objects of the basic types (long, short, unsigned short, boolean, ...).
#include "tao/Any_Insert_Policy_T.h"
#include "tao/Argument.h"
#include "tao/CDR.h"

#include <type_traits>

namespace TAO
{
  namespace detail
  {
    template <typename S>
    CORBA::Boolean write_basic(TAO_OutputCDR& cdr, const S& x)
    {
      // The stream's operator<< for CORBA::Boolean is deleted, so booleans need the named call; if
      // constexpr keeps the other branch from being instantiated for them.
      if constexpr (std::is_same_v<S, CORBA::Boolean>)
        return cdr.write_boolean(x);
      else
        return cdr << x;
    }

    template <typename S>
    CORBA::Boolean read_basic(TAO_InputCDR& cdr, S& x)
    {
      if constexpr (std::is_same_v<S, CORBA::Boolean>)
        return cdr.read_boolean(x);
      else
        return cdr >> x;
    }
  }

  template <typename S, template <typename> class Insert_Policy>
  class In_Basic_Argument_T : public InArgument
  {
  public:
    explicit In_Basic_Argument_T(const S& x) : x_(x) {}
    CORBA::Boolean marshal(TAO_OutputCDR& cdr) override { return detail::write_basic(cdr, x_); }
    void interceptor_value(CORBA::Any* any) const override { Insert_Policy<S>::any_insert(any, x_); }
    S arg() const { return x_; }

  private:
    // A reference, not a copy: the caller's value must outlive this object, and marshal() sends
    // what it holds at that moment.
    const S& x_;
  };

  template <typename S, template <typename> class Insert_Policy>
  class Out_Basic_Argument_T : public OutArgument
  {
  public:
    explicit Out_Basic_Argument_T(S& x) : x_(x) {}
    CORBA::Boolean demarshal(TAO_InputCDR& cdr) override { return detail::read_basic(cdr, x_); }
    void interceptor_value(CORBA::Any* any) const override { Insert_Policy<S>::any_insert(any, x_); }
    S& arg() { return x_; }

  private:
    // demarshal() stores straight into the caller's variable, so nothing is copied back
    // afterwards.
    S& x_;
  };

  template <typename S, template <typename> class Insert_Policy>
  class Ret_Basic_Argument_T : public RetArgument
  {
  public:
    Ret_Basic_Argument_T() = default;
    CORBA::Boolean demarshal(TAO_InputCDR& cdr) override { return detail::read_basic(cdr, x_); }
    void interceptor_value(CORBA::Any* any) const override { Insert_Policy<S>::any_insert(any, x_); }
    S& arg() { return x_; }
    S retn() { return x_; }

  private:
    // Value-initialized, so retn() gives 0 or false if demarshal() never ran.
    S x_{};
  };
}

#endif
