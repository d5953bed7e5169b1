#ifndef TAO_ANYTYPECODE_TYPECODE_CONSTANTS_H
#define TAO_ANYTYPECODE_TYPECODE_CONSTANTS_H

// The TypeCodes of the basic types. Their objects are constant-initialised and never
// destroyed, so other libraries may use them during their own static initialisation and
// teardown in any order.
#include "tao/AnyTypeCode/TypeCode.h"

namespace CORBA
{
  extern TypeCode_ptr const _tc_null;
  extern TypeCode_ptr const _tc_void;
  extern TypeCode_ptr const _tc_short;
  extern TypeCode_ptr const _tc_long;
  extern TypeCode_ptr const _tc_ushort;
  extern TypeCode_ptr const _tc_ulong;
  extern TypeCode_ptr const _tc_float;
  extern TypeCode_ptr const _tc_double;
  extern TypeCode_ptr const _tc_boolean;
  extern TypeCode_ptr const _tc_char;
  extern TypeCode_ptr const _tc_octet;
  extern TypeCode_ptr const _tc_any;
  extern TypeCode_ptr const _tc_TypeCode;
  extern TypeCode_ptr const _tc_longlong;
  extern TypeCode_ptr const _tc_ulonglong;
  extern TypeCode_ptr const _tc_longdouble;
  extern TypeCode_ptr const _tc_wchar;
  extern TypeCode_ptr const _tc_string;
  extern TypeCode_ptr const _tc_wstring;
  /// objref "IDL:omg.org/CORBA/Object:1.0", "Object".
  extern TypeCode_ptr const _tc_Object;
}

namespace TAO
{
  namespace TypeCode
  {
    /// The basic constant of a kind that has no parameters (tk_null ... tk_wchar, the
    /// unbounded string kinds), or null for any other kind.
    CORBA::TypeCode_ptr basic_constant(CORBA::TCKind kind) noexcept;
  }
}

#endif
