/*
 * Carries a C++ value into and out of an Any, and to and from CDR, through one class template that
 * relies on a pair of overloads per value type. Inserting wraps the value with its TypeCode and
 * gives the object to the Any; extracting lends a pointer to the value inside. Marshalling picks
 * the overload from T at compile time and turns a false result into CORBA::MARSHAL. A new T needs
 * its overloads declared above the class, because the qualified detail:: calls do not find later
 * ones.
 */
#ifndef EDOR_ORB_ANYTYPECODE_ANY_BASIC_IMPL_T_H
#define EDOR_ORB_ANYTYPECODE_ANY_BASIC_IMPL_T_H

// The Any implementation of the basic types, strings, TypeCodes and nested Anys: the
// value is held inside the implementation object, so inserting one is one allocation.
#include "tao/AnyTypeCode/Any_Extraction_T.h"
#include "tao/SystemException.h"

#include <string>
#include <utility>

namespace TAO
{
  namespace detail
  {
    // The overloads are told apart by C++ type alone, so the CORBA basic types must all be
    // distinct types; two names for one type would define the same function twice.
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::Short x)
    {
      return cdr.write_short(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::UShort x)
    {
      return cdr.write_ushort(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::Long x)
    {
      return cdr.write_long(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::ULong x)
    {
      return cdr.write_ulong(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::LongLong x)
    {
      return cdr.write_longlong(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::ULongLong x)
    {
      return cdr.write_ulonglong(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::Float x)
    {
      return cdr.write_float(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::Double x)
    {
      return cdr.write_double(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, const CORBA::LongDouble& x)
    {
      return cdr.write_longdouble(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::Boolean x)
    {
      return cdr.write_boolean(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::Char x)
    {
      return cdr.write_char(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::Octet x)
    {
      return cdr.write_octet(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, CORBA::WChar x)
    {
      return cdr.write_wchar(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, const std::string& x)
    {
      return cdr.write_string(x);
    }
    inline bool write_value(TAO_OutputCDR& cdr, const std::wstring& x)
    {
      return cdr.write_wstring(x);
    }
    // Recurses through the Any's own operator, which writes the inner TypeCode before the inner
    // value. An Any holding an Any holding a Long thus goes out as the outer TypeCode, the Long's
    // TypeCode, then the Long.
    inline bool write_value(TAO_OutputCDR& cdr, const CORBA::Any& x)
    {
      return cdr << x;
    }
    inline bool write_value(TAO_OutputCDR& cdr, const CORBA::TypeCode_var& x)
    {
      return cdr << x.in();
    }

    // Reading binds to a non-const reference, so T must match an overload exactly; a Short cannot
    // be passed where a Long is read.
    inline bool read_value(TAO_InputCDR& cdr, CORBA::Short& x)
    {
      return cdr.read_short(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::UShort& x)
    {
      return cdr.read_ushort(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::Long& x)
    {
      return cdr.read_long(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::ULong& x)
    {
      return cdr.read_ulong(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::LongLong& x)
    {
      return cdr.read_longlong(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::ULongLong& x)
    {
      return cdr.read_ulonglong(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::Float& x)
    {
      return cdr.read_float(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::Double& x)
    {
      return cdr.read_double(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::LongDouble& x)
    {
      return cdr.read_longdouble(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::Boolean& x)
    {
      return cdr.read_boolean(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::Char& x)
    {
      return cdr.read_char(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::Octet& x)
    {
      return cdr.read_octet(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::WChar& x)
    {
      return cdr.read_wchar(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, std::string& x)
    {
      return cdr.read_string(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, std::wstring& x)
    {
      return cdr.read_wstring(x);
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::Any& x)
    {
      return cdr >> x;
    }
    inline bool read_value(TAO_InputCDR& cdr, CORBA::TypeCode_var& x)
    {
      CORBA::TypeCode_ptr tc = nullptr;
      cdr >> tc;
      // The _var adopts the reference just read and releases the one it held, so no _duplicate is
      // needed here.
      x = tc;
      return true;
    }
  }

  template <typename T>
  class Any_Basic_Impl_T final : public Any_Impl
  {
  public:
    // Passes no destructor function to the base, since the value is a member and dies with this
    // object.
    Any_Basic_Impl_T(CORBA::TypeCode_ptr tc, T value) noexcept
      : Any_Impl(nullptr, tc), value_(std::move(value))
    {
    }

    // Takes the value by copy and moves it on, so the Any shares no storage with a caller's
    // string.
    static void insert(CORBA::Any& any, CORBA::TypeCode_ptr tc, T value) noexcept
    {
      detail::install(
        any, [&] { return new Any_Basic_Impl_T(tc, std::move(value)); }, [] {});
    }

    /// The held value when the Any's TypeCode is equivalent to @a tc, else null.
    static const T* extract(const CORBA::Any& any, CORBA::TypeCode_ptr tc) noexcept
    {
      // The second function makes a holder with an empty T{} under the given TypeCode, for a match
      // that has to be built rather than found.
      Any_Basic_Impl_T* held = detail::matching_impl<Any_Basic_Impl_T>(
        any, tc, [](CORBA::TypeCode_ptr type) { return new Any_Basic_Impl_T(type, T{}); });
      // The pointer refers into the implementation object, so the caller must not delete it, nor
      // use it once that object is gone, for instance after the last Any sharing it is replaced.
      return held == nullptr ? nullptr : &held->value_;
    }

    // Writes the value only; the TypeCode has already been written by the Any's operator<<. That
    // caller ignores any result here, so failure has to travel as an exception.
    void marshal_value(TAO_OutputCDR& cdr) const override
    {
      if (!detail::write_value(cdr, value_))
        throw CORBA::MARSHAL();
    }

    void demarshal_value(TAO_InputCDR& cdr)
    {
      if (!detail::read_value(cdr, value_))
        throw CORBA::MARSHAL();
    }

  private:
    // Copies of an Any share this object by reference count, which is why extract() hands it out
    // as const.
    T value_;
  };
}

#endif
