#ifndef TAO_ANYTYPECODE_ANY_H
#define TAO_ANYTYPECODE_ANY_H

// CORBA::Any: a value of any IDL type with its TypeCode. Copies of an Any share the held
// value; an Any read from CDR holds its value encoded until the first extraction that
// knows the type decodes it. Insertions never raise; extractions answer false for a
// value of another type and leave the caller's variable null or unchanged.
#include "tao/AnyTypeCode/Any_Impl.h"
#include "tao/AnyTypeCode/TypeCode_CDR.h"
#include "tao/AnyTypeCode/TypeCode_Constants.h"

namespace CORBA
{
  class Object;

  class Any
  {
  public:
    Any() noexcept = default;
    Any(const Any& other) noexcept;
    Any(Any&& other) noexcept : impl_(other.impl_) { other.impl_ = nullptr; }
    Any& operator=(const Any& other) noexcept;
    Any& operator=(Any&& other) noexcept;
    ~Any();

    /// The TypeCode of the content, duplicated (the null TypeCode when empty).
    TypeCode_ptr type() const;
    /// The same, not duplicated.
    TypeCode_ptr _tao_get_typecode() const noexcept;

    /// The held content, null when empty.
    TAO::Any_Impl* impl() const noexcept { return impl_; }
    /// Adopts @a impl (one reference) as the content and releases the previous one.
    void replace(TAO::Any_Impl* impl) noexcept;

    struct from_boolean
    {
      explicit from_boolean(Boolean b) noexcept : val_(b) {}
      Boolean val_;
    };
    struct from_octet
    {
      explicit from_octet(Octet o) noexcept : val_(o) {}
      Octet val_;
    };
    struct from_char
    {
      explicit from_char(Char c) noexcept : val_(c) {}
      Char val_;
    };
    struct from_wchar
    {
      explicit from_wchar(WChar wc) noexcept : val_(wc) {}
      WChar val_;
    };
    /// A string for a string TypeCode of bound @a b (0: unbounded); with @a nocopy the
    /// Any adopts @a s (allocated by CORBA::string_alloc/string_dup).
    struct from_string
    {
      from_string(char* s, ULong b, Boolean nocopy = false) noexcept : val_(s), bound_(b), nocopy_(nocopy) {}
      from_string(const char* s, ULong b) noexcept : val_(const_cast<char*>(s)), bound_(b), nocopy_(false) {}
      char* val_;
      ULong bound_;
      Boolean nocopy_;
    };
    struct from_wstring
    {
      from_wstring(WChar* s, ULong b, Boolean nocopy = false) noexcept : val_(s), bound_(b), nocopy_(nocopy)
      {
      }
      from_wstring(const WChar* s, ULong b) noexcept : val_(const_cast<WChar*>(s)), bound_(b), nocopy_(false)
      {
      }
      WChar* val_;
      ULong bound_;
      Boolean nocopy_;
    };

    struct to_boolean
    {
      explicit to_boolean(Boolean& b) noexcept : ref_(b) {}
      Boolean& ref_;
    };
    struct to_octet
    {
      explicit to_octet(Octet& o) noexcept : ref_(o) {}
      Octet& ref_;
    };
    struct to_char
    {
      explicit to_char(Char& c) noexcept : ref_(c) {}
      Char& ref_;
    };
    struct to_wchar
    {
      explicit to_wchar(WChar& wc) noexcept : ref_(wc) {}
      WChar& ref_;
    };
    /// The string stays the Any's.
    struct to_string
    {
      to_string(const char*& s, ULong b) noexcept : val_(s), bound_(b) {}
      const char*& val_;
      ULong bound_;
    };
    struct to_wstring
    {
      to_wstring(const WChar*& s, ULong b) noexcept : val_(s), bound_(b) {}
      const WChar*& val_;
      ULong bound_;
    };
    /// Any object reference, as a new CORBA::Object reference the caller releases.
    struct to_object
    {
      explicit to_object(Object*& obj) noexcept : ref_(obj) {}
      Object*& ref_;
    };

    void operator<<=(from_boolean x);
    void operator<<=(from_octet x);
    void operator<<=(from_char x);
    void operator<<=(from_wchar x);
    /// A string longer than a non-zero bound is not inserted; the Any stays as it was.
    void operator<<=(from_string x);
    void operator<<=(from_wstring x);

    Boolean operator>>=(to_boolean x) const;
    Boolean operator>>=(to_octet x) const;
    Boolean operator>>=(to_char x) const;
    Boolean operator>>=(to_wchar x) const;
    Boolean operator>>=(to_string x) const;
    Boolean operator>>=(to_wstring x) const;
    Boolean operator>>=(to_object x) const;

  private:
    TAO::Any_Impl* impl_ = nullptr;
  };

  using Any_ptr = Any*;
  using Any_out = Any*&;

  /// Owns one heap Any.
  class Any_var
  {
  public:
    Any_var() noexcept = default;
    Any_var(Any* p) noexcept : ptr_(p) {}
    Any_var(const Any_var& other) : ptr_(other.ptr_ == nullptr ? nullptr : new Any(*other.ptr_)) {}
    ~Any_var() { delete ptr_; }

    Any_var& operator=(Any* p) noexcept
    {
      if (p != ptr_)
      {
        delete ptr_;
        ptr_ = p;
      }
      return *this;
    }
    Any_var& operator=(const Any_var& other)
    {
      if (this != &other)
        *this = other.ptr_ == nullptr ? nullptr : new Any(*other.ptr_);
      return *this;
    }

    Any* operator->() const noexcept { return ptr_; }
    const Any& in() const noexcept { return *ptr_; }
    Any& inout() noexcept { return *ptr_; }
    Any*& out() noexcept
    {
      *this = nullptr;
      return ptr_;
    }
    Any* _retn() noexcept
    {
      Any* p = ptr_;
      ptr_ = nullptr;
      return p;
    }
    Any* ptr() const noexcept { return ptr_; }

  private:
    Any* ptr_ = nullptr;
  };
}

// Insertions of the basic types, copying.
void operator<<=(CORBA::Any& any, CORBA::Short x);
void operator<<=(CORBA::Any& any, CORBA::UShort x);
void operator<<=(CORBA::Any& any, CORBA::Long x);
void operator<<=(CORBA::Any& any, CORBA::ULong x);
void operator<<=(CORBA::Any& any, CORBA::LongLong x);
void operator<<=(CORBA::Any& any, CORBA::ULongLong x);
void operator<<=(CORBA::Any& any, CORBA::Float x);
void operator<<=(CORBA::Any& any, CORBA::Double x);
void operator<<=(CORBA::Any& any, const CORBA::LongDouble& x);
void operator<<=(CORBA::Any& any, const CORBA::Char* x);
void operator<<=(CORBA::Any& any, const CORBA::WChar* x);
/// An Any inside an Any: copying, and adopting a heap Any.
void operator<<=(CORBA::Any& any, const CORBA::Any& x);
void operator<<=(CORBA::Any& any, CORBA::Any* x);
/// A TypeCode as the value: duplicating, and adopting the caller's reference.
void operator<<=(CORBA::Any& any, CORBA::TypeCode_ptr x);
void operator<<=(CORBA::Any& any, CORBA::TypeCode_ptr* x);
/// A plain object reference: duplicating, and adopting the caller's reference.
void operator<<=(CORBA::Any& any, CORBA::Object* x);
void operator<<=(CORBA::Any& any, CORBA::Object** x);

// Extractions; pointers and references handed out stay owned by the Any.
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::Short& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::UShort& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::Long& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::ULong& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::LongLong& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::ULongLong& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::Float& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::Double& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::LongDouble& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, const CORBA::Char*& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, const CORBA::WChar*& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, const CORBA::Any*& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::TypeCode_ptr& x);
CORBA::Boolean operator>>=(const CORBA::Any& any, CORBA::Object*& x);

/// The TypeCode, then the value. A TypeCode without a value (a null value inserted)
/// raises CORBA::MARSHAL.
CORBA::Boolean operator<<(TAO_OutputCDR& cdr, const CORBA::Any& any);
/// Reads the TypeCode and keeps the value encoded (raising as the TypeCode decoding does,
/// and CORBA::MARSHAL for a value that does not fit its TypeCode). On failure @a any is
/// unchanged.
CORBA::Boolean operator>>(TAO_InputCDR& cdr, CORBA::Any& any);

#endif
