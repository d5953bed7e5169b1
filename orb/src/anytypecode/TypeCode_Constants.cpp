// The basic TypeCode constants. Their objects are constant-initialised (the compiler lays
// them out, no constructor runs) and never destroyed, so they are usable from any other
// library's static initialisation and teardown.
#include "tao/AnyTypeCode/TypeCode_Constants.h"

namespace
{
  /// A TypeCode whose only parameters are fixed at compile time: the kind, an id and a
  /// name where the kind has them, a bound 0 for the unbounded string kinds.
  class Basic_TypeCode final : public CORBA::TypeCode
  {
  public:
    constexpr explicit Basic_TypeCode(CORBA::TCKind kind, const char* id = "", const char* name = "") noexcept
      : CORBA::TypeCode(kind), id_(id), name_(name)
    {
    }

    void tao_duplicate() noexcept override {}
    void tao_release() noexcept override {}

  protected:
    const char* id_i() const noexcept override { return id_; }
    const char* name_i() const noexcept override { return name_; }

  private:
    const char* id_;
    const char* name_;
  };

  /// Storage that is never destroyed: the union's destructor does not run the member's.
  union Immortal
  {
    constexpr explicit Immortal(CORBA::TCKind kind, const char* id = "", const char* name = "") noexcept
      : tc(kind, id, name)
    {
    }
    ~Immortal() {}
    Basic_TypeCode tc;
  };

  Immortal tc_null{CORBA::tk_null};
  Immortal tc_void{CORBA::tk_void};
  Immortal tc_short{CORBA::tk_short};
  Immortal tc_long{CORBA::tk_long};
  Immortal tc_ushort{CORBA::tk_ushort};
  Immortal tc_ulong{CORBA::tk_ulong};
  Immortal tc_float{CORBA::tk_float};
  Immortal tc_double{CORBA::tk_double};
  Immortal tc_boolean{CORBA::tk_boolean};
  Immortal tc_char{CORBA::tk_char};
  Immortal tc_octet{CORBA::tk_octet};
  Immortal tc_any{CORBA::tk_any};
  Immortal tc_TypeCode{CORBA::tk_TypeCode};
  Immortal tc_Principal{CORBA::tk_Principal};
  Immortal tc_longlong{CORBA::tk_longlong};
  Immortal tc_ulonglong{CORBA::tk_ulonglong};
  Immortal tc_longdouble{CORBA::tk_longdouble};
  Immortal tc_wchar{CORBA::tk_wchar};
  Immortal tc_string{CORBA::tk_string};
  Immortal tc_wstring{CORBA::tk_wstring};
  Immortal tc_Object{CORBA::tk_objref, "IDL:omg.org/CORBA/Object:1.0", "Object"};

  /// Indexed by kind, for the kinds that have no parameters.
  CORBA::TypeCode* const basic_by_kind[] = {
    &tc_null.tc,       &tc_void.tc,  &tc_short.tc,    &tc_long.tc,      &tc_ushort.tc,
    &tc_ulong.tc,      &tc_float.tc, &tc_double.tc,   &tc_boolean.tc,   &tc_char.tc,
    &tc_octet.tc,      &tc_any.tc,   &tc_TypeCode.tc, &tc_Principal.tc, nullptr /* objref */,
    nullptr,           nullptr,      nullptr,         &tc_string.tc,    nullptr,
    nullptr,           nullptr,      nullptr,         &tc_longlong.tc,  &tc_ulonglong.tc,
    &tc_longdouble.tc, &tc_wchar.tc, &tc_wstring.tc};
}

namespace CORBA
{
  TypeCode_ptr const _tc_null = &tc_null.tc;
  TypeCode_ptr const _tc_void = &tc_void.tc;
  TypeCode_ptr const _tc_short = &tc_short.tc;
  TypeCode_ptr const _tc_long = &tc_long.tc;
  TypeCode_ptr const _tc_ushort = &tc_ushort.tc;
  TypeCode_ptr const _tc_ulong = &tc_ulong.tc;
  TypeCode_ptr const _tc_float = &tc_float.tc;
  TypeCode_ptr const _tc_double = &tc_double.tc;
  TypeCode_ptr const _tc_boolean = &tc_boolean.tc;
  TypeCode_ptr const _tc_char = &tc_char.tc;
  TypeCode_ptr const _tc_octet = &tc_octet.tc;
  TypeCode_ptr const _tc_any = &tc_any.tc;
  TypeCode_ptr const _tc_TypeCode = &tc_TypeCode.tc;
  TypeCode_ptr const _tc_longlong = &tc_longlong.tc;
  TypeCode_ptr const _tc_ulonglong = &tc_ulonglong.tc;
  TypeCode_ptr const _tc_longdouble = &tc_longdouble.tc;
  TypeCode_ptr const _tc_wchar = &tc_wchar.tc;
  TypeCode_ptr const _tc_string = &tc_string.tc;
  TypeCode_ptr const _tc_wstring = &tc_wstring.tc;
  TypeCode_ptr const _tc_Object = &tc_Object.tc;
}

namespace TAO
{
  namespace TypeCode
  {
    CORBA::TypeCode_ptr basic_constant(CORBA::TCKind kind) noexcept
    {
      constexpr auto count = sizeof basic_by_kind / sizeof basic_by_kind[0];
      return kind < count ? basic_by_kind[kind] : nullptr;
    }
  }
}
