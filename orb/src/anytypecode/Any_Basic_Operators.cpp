// The Any insertions and extractions of the basic types, strings, TypeCodes, nested Anys
// and plain object references.
#include "anytypecode/Any_Basic_Impl_T.h"
#include "anytypecode/TypeCode_Graph.h"
#include "tao/AnyTypeCode/Any_Impl_T.h"
#include "tao/CORBA_String.h"

#include <cerrno>
#include <cstring>
#include <cwchar>

namespace
{
  // T is deduced from the value, so the caller's argument type picks the Any_Basic_Impl_T
  // instantiation. Running out of memory is reported only through errno, since the function is
  // noexcept; an exception of another type would end the program.
  template <typename T>
  void insert(CORBA::Any& any, CORBA::TypeCode_ptr tc, const T& value) noexcept
  {
    try
    {
      TAO::Any_Basic_Impl_T<T>::insert(any, tc, value);
    }
    catch (const std::bad_alloc&)
    {
      errno = ENOMEM;
    }
  }

  // Copies the held value out only on a match. On failure the caller's variable keeps its old
  // value, so the return value has to be checked before the variable is used.
  template <typename T>
  CORBA::Boolean extract(const CORBA::Any& any, CORBA::TypeCode_ptr tc, T& value) noexcept
  {
    const T* held = TAO::Any_Basic_Impl_T<T>::extract(any, tc);
    if (held != nullptr)
      value = *held;
    return held != nullptr;
  }

  /// The TypeCode of a string kind with @a bound (0: the basic constant); the caller owns it.
  CORBA::TypeCode_ptr string_typecode(CORBA::TCKind kind, CORBA::ULong bound)
  {
    if (bound == 0)
      return TAO::TypeCode::basic_constant(kind);
    // A non-zero bound builds a new one-node graph on each call, which is why the callers must
    // expect bad_alloc. With bound 10 the node has the string kind and length 10.
    auto graph = std::make_unique<TAO::TypeCode::TypeCode_Graph>();
    TAO::TypeCode::Graph_Node& node = graph->add(kind);
    node.length = bound;
    return TAO::TypeCode::TypeCode_Graph::publish(std::move(graph), node);
  }

  // Counts characters, not octets, so a bound of 5 admits five wide characters whatever their
  // size. The branch must be if constexpr, as strlen would not compile for a wide Char.
  template <typename Char>
  size_t text_length(const Char* s) noexcept
  {
    if constexpr (sizeof(Char) == 1)
      return std::strlen(s);
    else
      return std::wcslen(s);
  }

  /// A string or wide string for a TypeCode of @a bound; not inserted (and an adopted
  /// string freed) when it is longer than a non-zero bound.
  template <typename Char, typename Free>
  void insert_text(CORBA::Any& any, CORBA::TCKind kind, Char* s, CORBA::ULong bound, bool adopt,
                   Free free) noexcept
  {
    // A null string is inserted as an empty one. The array must outlive text, which may point at
    // it until the string has been built.
    const Char empty[1] = {0};
    const Char* text = s == nullptr ? empty : s;
    const size_t length = text_length(text);
    try
    {
      // Bound 3 admits "abc" (length 3) but not "abcd" (length 4). A string that is too long is
      // dropped without a sign to the caller: errno is not set, and the insertion is not
      // attempted.
      if (bound == 0 || length <= bound)
      {
        // The var gives back the reference that string_typecode returned. For the basic constants
        // that release does nothing.
        CORBA::TypeCode_var tc = string_typecode(kind, bound);
        TAO::Any_Basic_Impl_T<std::basic_string<Char>>::insert(any, tc.in(),
                                                               std::basic_string<Char>(text, length));
      }
    }
    catch (const std::bad_alloc&)
    {
      errno = ENOMEM;
    }
    // Placed after the try block so that an adopted string is freed on each path: inserted, too
    // long or out of memory. It frees s and not text, because text may be the local array.
    if (adopt)
      free(s);
  }

  // Hands out a pointer into the string the Any holds, not a copy, so the caller must not free it
  // and may use it only while the Any keeps that value. On failure s is left as it was.
  template <typename Char>
  CORBA::Boolean extract_text(const CORBA::Any& any, CORBA::TCKind kind, CORBA::ULong bound,
                              const Char*& s) noexcept
  {
    try
    {
      CORBA::TypeCode_var tc = string_typecode(kind, bound);
      const std::basic_string<Char>* held =
        TAO::Any_Basic_Impl_T<std::basic_string<Char>>::extract(any, tc.in());
      if (held != nullptr)
        s = held->c_str();
      return held != nullptr;
    }
    catch (const std::bad_alloc&)
    {
      errno = ENOMEM;
      return false;
    }
  }

  // The release function given to each Any_Impl_T<CORBA::Object> here. It gets an untyped pointer,
  // so the cast is right only if the stored pointer was a CORBA::Object*.
  void release_object(void* p)
  {
    CORBA::release(static_cast<CORBA::Object*>(p));
  }
}

namespace CORBA
{
  // The wrapper types name the IDL type, as boolean, octet and char need not be distinct C++ types
  // for overloading. Each wrapper therefore selects its TypeCode constant explicitly.
  void Any::operator<<=(from_boolean x)
  {
    insert(*this, _tc_boolean, x.val_);
  }
  void Any::operator<<=(from_octet x)
  {
    insert(*this, _tc_octet, x.val_);
  }
  void Any::operator<<=(from_char x)
  {
    insert(*this, _tc_char, x.val_);
  }
  void Any::operator<<=(from_wchar x)
  {
    insert(*this, _tc_wchar, x.val_);
  }
  // The nocopy flag becomes adopt: when it is set, insert_text frees the string with the matching
  // function once the content has been copied, so the caller must not use it afterwards.
  void Any::operator<<=(from_string x)
  {
    insert_text(*this, tk_string, x.val_, x.bound_, x.nocopy_, [](char* s) { string_free(s); });
  }
  void Any::operator<<=(from_wstring x)
  {
    insert_text(*this, tk_wstring, x.val_, x.bound_, x.nocopy_, [](WChar* s) { wstring_free(s); });
  }

  Boolean Any::operator>>=(to_boolean x) const
  {
    return extract(*this, _tc_boolean, x.ref_);
  }
  Boolean Any::operator>>=(to_octet x) const
  {
    return extract(*this, _tc_octet, x.ref_);
  }
  Boolean Any::operator>>=(to_char x) const
  {
    return extract(*this, _tc_char, x.ref_);
  }
  Boolean Any::operator>>=(to_wchar x) const
  {
    return extract(*this, _tc_wchar, x.ref_);
  }
  Boolean Any::operator>>=(to_string x) const
  {
    return extract_text(*this, tk_string, x.bound_, x.val_);
  }
  Boolean Any::operator>>=(to_wstring x) const
  {
    return extract_text(*this, tk_wstring, x.bound_, x.val_);
  }

  Boolean Any::operator>>=(to_object x) const
  {
    // Cleared first, so that the early return below leaves the caller a null reference and not a
    // stale one.
    x.ref_ = nullptr;
    if (impl_ != nullptr && impl_->encoded() && impl_->type()->kind() == tk_objref)
    {
      // A reference of any interface decodes as a plain object reference.
      Object* decoded = nullptr;
      // Passing the Any's own TypeCode, not _tc_Object, lets a reference with any interface id be
      // asked for. The local result is not used: the reference returned comes from to_object on
      // the content present after this call.
      if (!TAO::Any_Impl_T<Object>::extract(*this, release_object, impl_->type(), decoded))
        return false;
    }
    return impl_ != nullptr && impl_->to_object(x.ref_);
  }
}

// T is deduced as CORBA::Short here and in the matching extraction, so both use the same
// Any_Basic_Impl_T. The parameter types of such a pair must be changed together.
void operator<<=(CORBA::Any& any, CORBA::Short x)
{
  insert(any, CORBA::_tc_short, x);
}
void operator<<=(CORBA::Any& any, CORBA::UShort x)
{
  insert(any, CORBA::_tc_ushort, x);
}
void operator<<=(CORBA::Any& any, CORBA::Long x)
{
  insert(any, CORBA::_tc_long, x);
}
void operator<<=(CORBA::Any& any, CORBA::ULong x)
{
  insert(any, CORBA::_tc_ulong, x);
}
void operator<<=(CORBA::Any& any, CORBA::LongLong x)
{
  insert(any, CORBA::_tc_longlong, x);
}
void operator<<=(CORBA::Any& any, CORBA::ULongLong x)
{
  insert(any, CORBA::_tc_ulonglong, x);
}
void operator<<=(CORBA::Any& any, CORBA::Float x)
{
  insert(any, CORBA::_tc_float, x);
}
void operator<<=(CORBA::Any& any, CORBA::Double x)
{
  insert(any, CORBA::_tc_double, x);
}
void operator<<=(CORBA::Any& any, const CORBA::LongDouble& x)
{
  insert(any, CORBA::_tc_longdouble, x);
}
void operator<<=(CORBA::Any& any, const CORBA::Char* x)
{
  any <<= CORBA::Any::from_string(x, 0);
}
void operator<<=(CORBA::Any& any, const CORBA::WChar* x)
{
  any <<= CORBA::Any::from_wstring(x, 0);
}
void operator<<=(CORBA::Any& any, const CORBA::Any& x)
{
  insert(any, CORBA::_tc_any, x);
}
// Takes ownership of x. The nested Any is moved out and the emptied object deleted; a null x
// inserts an empty Any. As insert does not throw, the delete is reached even when memory runs out.
void operator<<=(CORBA::Any& any, CORBA::Any* x)
{
  insert(any, CORBA::_tc_any, x == nullptr ? CORBA::Any() : std::move(*x));
  delete x;
}
// The caller keeps its own reference: the temporary var owns the duplicate and releases it at the
// end of the statement.
void operator<<=(CORBA::Any& any, CORBA::TypeCode_ptr x)
{
  insert(any, CORBA::_tc_TypeCode, CORBA::TypeCode_var(CORBA::TypeCode::_duplicate(x)));
}
void operator<<=(CORBA::Any& any, CORBA::TypeCode_ptr* x)
{
  // The var takes over the caller's reference, so it is released even if the insertion runs out of
  // memory. The caller's pointer is then nulled so that it cannot be released twice.
  insert(any, CORBA::_tc_TypeCode, CORBA::TypeCode_var(*x));
  *x = nullptr;
}
// Inserts a duplicate, so the caller still has to release its own reference; the overload taking
// Object** passes the caller's reference on instead.
void operator<<=(CORBA::Any& any, CORBA::Object* x)
{
  TAO::Any_Impl_T<CORBA::Object>::insert(any, release_object, CORBA::_tc_Object,
                                         CORBA::Object::_duplicate(x));
}
void operator<<=(CORBA::Any& any, CORBA::Object** x)
{
  TAO::Any_Impl_T<CORBA::Object>::insert(any, release_object, CORBA::_tc_Object, *x);
  *x = nullptr;
}

CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::Short& x)
{
  return extract(any, CORBA::_tc_short, x);
}
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::UShort& x)
{
  return extract(any, CORBA::_tc_ushort, x);
}
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::Long& x)
{
  return extract(any, CORBA::_tc_long, x);
}
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::ULong& x)
{
  return extract(any, CORBA::_tc_ulong, x);
}
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::LongLong& x)
{
  return extract(any, CORBA::_tc_longlong, x);
}
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::ULongLong& x)
{
  return extract(any, CORBA::_tc_ulonglong, x);
}
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::Float& x)
{
  return extract(any, CORBA::_tc_float, x);
}
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::Double& x)
{
  return extract(any, CORBA::_tc_double, x);
}
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::LongDouble& x)
{
  return extract(any, CORBA::_tc_longdouble, x);
}
// Bound 0 asks with the unbounded string constant; a caller expecting a bounded string has to use
// to_string with its bound.
CORBA::Boolean operator>>=(const CORBA::Any& any, const CORBA::Char*& x)
{
  return any >>= CORBA::Any::to_string(x, 0);
}
CORBA::Boolean operator>>=(const CORBA::Any& any, const CORBA::WChar*& x)
{
  return any >>= CORBA::Any::to_wstring(x, 0);
}
// The result points at the nested Any inside the outer one and must not be deleted. Unlike the
// numeric extractions, a failure overwrites x, with null.
CORBA::Boolean operator>>=(const CORBA::Any& any, const CORBA::Any*& x)
{
  x = TAO::Any_Basic_Impl_T<CORBA::Any>::extract(any, CORBA::_tc_any);
  return x != nullptr;
}
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::TypeCode_ptr& x)
{
  const CORBA::TypeCode_var* held =
    TAO::Any_Basic_Impl_T<CORBA::TypeCode_var>::extract(any, CORBA::_tc_TypeCode);
  // Lends the held reference without duplicating it, so the caller must not release it, and has to
  // duplicate it to keep it longer than the Any's content.
  x = held == nullptr ? nullptr : held->in();
  return held != nullptr;
}
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::Object*& x)
{
  return TAO::Any_Impl_T<CORBA::Object>::extract(any, release_object, CORBA::_tc_Object, x);
}
