#ifndef TAO_ANYTYPECODE_TYPECODE_H
#define TAO_ANYTYPECODE_TYPECODE_H

// CORBA::TypeCode: the description of an IDL type that travels with every Any. The
// public operations check that the kind has the asked-for property (BadKind) and that
// member indexes are in range (Bounds); the concrete classes only answer from their data.
#include "tao/Basic_Types.h"
#include "tao/Exception.h"

namespace CORBA
{
  enum TCKind : ULong
  {
    tk_null,
    tk_void,
    tk_short,
    tk_long,
    tk_ushort,
    tk_ulong,
    tk_float,
    tk_double,
    tk_boolean,
    tk_char,
    tk_octet,
    tk_any,
    tk_TypeCode,
    tk_Principal,
    tk_objref,
    tk_struct,
    tk_union,
    tk_enum,
    tk_string,
    tk_sequence,
    tk_array,
    tk_alias,
    tk_except,
    tk_longlong,
    tk_ulonglong,
    tk_longdouble,
    tk_wchar,
    tk_wstring,
    tk_fixed,
    tk_value,
    tk_value_box,
    tk_native,
    tk_abstract_interface,
    tk_local_interface,
    tk_component,
    tk_home,
    tk_event
  };

  class TypeCode;
  using TypeCode_ptr = TypeCode*;
  class TypeCode_var;

  class TypeCode
  {
  public:
    /// Raised when an operation does not apply to the TypeCode's kind.
    class BadKind : public UserException
    {
    public:
      static constexpr const char* repository_id = "IDL:omg.org/CORBA/TypeCode/BadKind:1.0";
      BadKind() noexcept : UserException(repository_id, "BadKind") {}
      void _raise() const override { throw *this; }
      BadKind* _tao_duplicate() const override { return new BadKind(*this); }
      void _tao_encode(TAO_OutputCDR& cdr) const override;
      void _tao_decode(TAO_InputCDR&) override {}
    };

    /// Raised when a member index is not below member_count().
    class Bounds : public UserException
    {
    public:
      static constexpr const char* repository_id = "IDL:omg.org/CORBA/TypeCode/Bounds:1.0";
      Bounds() noexcept : UserException(repository_id, "Bounds") {}
      void _raise() const override { throw *this; }
      Bounds* _tao_duplicate() const override { return new Bounds(*this); }
      void _tao_encode(TAO_OutputCDR& cdr) const override;
      void _tao_decode(TAO_InputCDR&) override {}
    };

    static TypeCode_ptr _duplicate(TypeCode_ptr tc);
    static TypeCode_ptr _nil() noexcept { return nullptr; }

    TCKind kind() const noexcept { return kind_; }

    /// Same kind, ids, names, members and parameters.
    Boolean equal(TypeCode_ptr tc) const;
    /// The CORBA type equivalence: aliases resolved, ids decide where both have one,
    /// names ignored.
    Boolean equivalent(TypeCode_ptr tc) const;
    /// The same type with every name and member name removed (ids kept).
    TypeCode_ptr get_compact_typecode() const;

    const char* id() const;
    const char* name() const;
    ULong member_count() const;
    const char* member_name(ULong index) const;
    /// The member's TypeCode, duplicated: the caller releases it.
    TypeCode_ptr member_type(ULong index) const;
    /// The aliased, element or boxed TypeCode, duplicated: the caller releases it.
    TypeCode_ptr content_type() const;
    /// The bound of a string or sequence (0: unbounded), the length of an array.
    ULong length() const;

    /// The members' TypeCodes and the content without duplication, for the runtime's
    /// own walks over a TypeCode that it already holds.
    TypeCode_ptr tao_member_type(ULong index) const;
    TypeCode_ptr tao_content_type() const;

    virtual void tao_duplicate() noexcept = 0;
    virtual void tao_release() noexcept = 0;

  protected:
    constexpr explicit TypeCode(TCKind kind) noexcept : kind_(kind) {}
    virtual ~TypeCode() = default;
    TypeCode(const TypeCode&) = delete;
    TypeCode& operator=(const TypeCode&) = delete;

    // What each concrete class answers from its data; called only for kinds that have
    // the property and, for members, with an index below member_count_i().
    virtual const char* id_i() const noexcept { return ""; }
    virtual const char* name_i() const noexcept { return ""; }
    virtual ULong member_count_i() const noexcept { return 0; }
    virtual const char* member_name_i(ULong) const noexcept { return ""; }
    virtual TypeCode_ptr member_type_i(ULong) const noexcept { return nullptr; }
    virtual TypeCode_ptr content_type_i() const noexcept { return nullptr; }
    virtual ULong length_i() const noexcept { return 0; }

  private:
    const TCKind kind_;
  };

  inline Boolean is_nil(TypeCode_ptr tc) noexcept
  {
    return tc == nullptr;
  }
  void release(TypeCode_ptr tc) noexcept;

  /// Owns one reference to a TypeCode.
  class TypeCode_var
  {
  public:
    TypeCode_var() noexcept = default;
    TypeCode_var(TypeCode_ptr tc) noexcept : ptr_(tc) {}
    TypeCode_var(const TypeCode_var& other) : ptr_(TypeCode::_duplicate(other.ptr_)) {}
    TypeCode_var(TypeCode_var&& other) noexcept : ptr_(other._retn()) {}
    ~TypeCode_var() { release(ptr_); }

    TypeCode_var& operator=(TypeCode_ptr tc) noexcept
    {
      release(ptr_);
      ptr_ = tc;
      return *this;
    }
    TypeCode_var& operator=(const TypeCode_var& other)
    {
      if (this != &other)
        *this = TypeCode::_duplicate(other.ptr_);
      return *this;
    }
    TypeCode_var& operator=(TypeCode_var&& other) noexcept
    {
      if (this != &other)
        *this = other._retn();
      return *this;
    }

    TypeCode_ptr operator->() const noexcept { return ptr_; }
    operator TypeCode_ptr() const noexcept { return ptr_; }

    TypeCode_ptr in() const noexcept { return ptr_; }
    TypeCode_ptr& inout() noexcept { return ptr_; }
    TypeCode_ptr& out() noexcept
    {
      release(ptr_);
      ptr_ = nullptr;
      return ptr_;
    }
    TypeCode_ptr _retn() noexcept
    {
      TypeCode_ptr tc = ptr_;
      ptr_ = nullptr;
      return tc;
    }
    TypeCode_ptr ptr() const noexcept { return ptr_; }

  private:
    TypeCode_ptr ptr_ = nullptr;
  };

  using TypeCode_out = TypeCode_ptr&;
}

#endif
