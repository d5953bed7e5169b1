/*
 * In arguments reuse In_Argument_T unchanged; an out argument extracts the reply through a
 * reference and shows that same variable to interceptors by way of the insert policy.
 */
#ifndef TAO_FIXED_SIZE_ARGUMENT_T_H
#define TAO_FIXED_SIZE_ARGUMENT_T_H

// Argument objects of fixed-size structures: out values are read straight into the caller's.
#include "tao/In_Argument_T.h"

namespace TAO
{
  template <typename T, template <typename> class Insert_Policy>
  using In_Fixed_Size_Argument_T = In_Argument_T<T, Insert_Policy>;

  template <typename T, template <typename> class Insert_Policy>
  class Out_Fixed_Size_Argument_T : public OutArgument
  {
  public:
    explicit Out_Fixed_Size_Argument_T(T& x) : x_(x) {}
    CORBA::Boolean demarshal(TAO_InputCDR& cdr) override { return cdr >> x_; }
    void interceptor_value(CORBA::Any* any) const override { Insert_Policy<T>::any_insert(any, x_); }
    T& arg() { return x_; }

  private:
    // Bound, not copied: the caller's variable must outlive this object.
    T& x_;
  };
}

#endif
