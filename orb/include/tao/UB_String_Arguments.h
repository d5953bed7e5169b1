#ifndef TAO_UB_STRING_ARGUMENTS_H
#define TAO_UB_STRING_ARGUMENTS_H

// Argument objects of unbounded strings and wide strings.
#include "tao/Any_Insert_Policy_T.h"
#include "tao/Argument.h"
#include "tao/CDR.h"
#include "tao/CORBA_String.h"
#include "tao/SystemException.h"

namespace TAO
{
  namespace detail
  {
    inline CORBA::Boolean write_ub_string(TAO_OutputCDR& cdr, const char* s)
    {
      return cdr.write_string(s);
    }
    inline CORBA::Boolean write_ub_string(TAO_OutputCDR& cdr, const CORBA::WChar* s)
    {
      return cdr.write_wstring(s);
    }
  }

  template <typename S_var, template <typename> class Insert_Policy>
  class In_UB_String_Argument_T;

  template <typename CharT, template <typename> class Insert_Policy>
  class In_UB_String_Argument_T<TAO::String_var<CharT>, Insert_Policy> : public InArgument
  {
  public:
    // A null string is no legal argument: refused before anything is sent, rather than sent
    // as an empty one that would hide the caller's fault.
    explicit In_UB_String_Argument_T(const CharT* x) : x_(x)
    {
      if (x_ == nullptr)
        throw CORBA::BAD_PARAM(0, CORBA::COMPLETED_NO);
    }
    CORBA::Boolean marshal(TAO_OutputCDR& cdr) override { return detail::write_ub_string(cdr, x_); }
    void interceptor_value(CORBA::Any* any) const override
    {
      Insert_Policy<const CharT*>::any_insert(any, x_);
    }
    const CharT* arg() const { return x_; }

  private:
    const CharT* x_;
  };
}

#endif
