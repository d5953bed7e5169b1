#ifndef TAO_OBJECT_ARGUMENT_T_H
#define TAO_OBJECT_ARGUMENT_T_H

// Argument objects of object references.
#include "tao/Any_Insert_Policy_T.h"
#include "tao/Argument.h"
#include "tao/CDR.h"

namespace TAO
{
  // Refers to the reference held by the caller's _out object (nil until the reply); the reply's
  // reference is read with the interface's CDR extraction and belongs to the caller.
  template <typename T_ptr, typename T_out, template <typename> class Insert_Policy>
  class Out_Object_Argument_T : public OutArgument
  {
  public:
    explicit Out_Object_Argument_T(T_out x) : x_(x.ptr()) {}
    CORBA::Boolean demarshal(TAO_InputCDR& cdr) override { return cdr >> x_; }
    void interceptor_value(CORBA::Any* any) const override { Insert_Policy<T_ptr>::any_insert(any, x_); }
    T_ptr& arg() { return x_; }

  private:
    T_ptr& x_;
  };
}

#endif
