#ifndef TAO_ANY_INSERT_POLICY_T_H
#define TAO_ANY_INSERT_POLICY_T_H

// How an argument object copies its value into a CORBA::Any: basic types and strings through
// the Any's basic insertions, the module's types through their own copying operator<<=.
#include "tao/AnyTypeCode/Any.h"

namespace TAO
{
  template <typename S>
  class Any_Insert_Policy_Stream
  {
  public:
    static void any_insert(CORBA::Any* p, const S& x) { (*p) <<= x; }
  };

  namespace detail
  {
    template <typename S>
    void insert_basic(CORBA::Any& any, const S& x)
    {
      any <<= x;
    }
    inline void insert_basic(CORBA::Any& any, CORBA::Boolean x)
    {
      any <<= CORBA::Any::from_boolean(x);
    }
    inline void insert_basic(CORBA::Any& any, CORBA::Char x)
    {
      any <<= CORBA::Any::from_char(x);
    }
    inline void insert_basic(CORBA::Any& any, CORBA::Octet x)
    {
      any <<= CORBA::Any::from_octet(x);
    }
    inline void insert_basic(CORBA::Any& any, CORBA::WChar x)
    {
      any <<= CORBA::Any::from_wchar(x);
    }
    inline void insert_basic(CORBA::Any& any, const char* x)
    {
      any <<= CORBA::Any::from_string(x, 0);
    }
    inline void insert_basic(CORBA::Any& any, const CORBA::WChar* x)
    {
      any <<= CORBA::Any::from_wstring(x, 0);
    }
  }

  template <typename S>
  class Any_Insert_Policy_AnyTypeCode_Adapter
  {
  public:
    static void any_insert(CORBA::Any* p, const S& x) { detail::insert_basic(*p, x); }
  };
}

#endif
