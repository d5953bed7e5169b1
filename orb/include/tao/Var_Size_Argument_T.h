#ifndef TAO_VAR_SIZE_ARGUMENT_T_H
#define TAO_VAR_SIZE_ARGUMENT_T_H

// Argument objects of variable-size structures and sequences.
#include "tao/In_Argument_T.h"

namespace TAO
{
  template <typename T, template <typename> class Insert_Policy>
  using In_Var_Size_Argument_T = In_Argument_T<T, Insert_Policy>;

  // Refers to the pointer held by the caller's _out object; the reply allocates the value, which
  // the caller then owns. Until the reply the pointer is null, so nothing dereferences it blindly.
  template <typename T, template <typename> class Insert_Policy>
  class Out_Var_Size_Argument_T : public OutArgument
  {
  public:
    // From the caller's _out object, or straight from the pointer it refers to.
    template <typename T_out>
    explicit Out_Var_Size_Argument_T(T_out x) : x_(x.ptr())
    {
    }
    explicit Out_Var_Size_Argument_T(T*& x) : x_(x) {}

    CORBA::Boolean demarshal(TAO_InputCDR& cdr) override
    {
      x_ = new T;
      return cdr >> *x_;
    }

    void interceptor_value(CORBA::Any* any) const override
    {
      if (x_ != nullptr)
        Insert_Policy<T>::any_insert(any, *x_);
    }

    T*& arg() { return x_; }

  private:
    T*& x_;
  };
}

#endif
