#ifndef TAO_STRING_MANAGER_T_H
#define TAO_STRING_MANAGER_T_H

// The string member of a structure: owns one string and starts as the shared empty
// string, so that a default-constructed structure never holds null and costs no
// allocation. Ownership is that of a String_var; the start, the copies (the shared empty
// string stays shared), inout() and _retn (which never hand out the shared one) differ.
#include "tao/CORBA_String.h"

namespace TAO
{
  template <typename CharT>
  class String_Manager_T
  {
  public:
    using character_type = CharT;
    using traits = details::string_traits_base<CharT>;

    String_Manager_T() noexcept : value_(traits::default_initializer()) {}
    String_Manager_T(const CharT* copied) : value_(copied) {}
    String_Manager_T(const String_Manager_T& other) : value_(details::member_copy(other.in())) {}
    /// Leaves @a other holding the shared empty string, never null.
    String_Manager_T(String_Manager_T&& other) noexcept : String_Manager_T() { swap(other); }

    String_Manager_T& operator=(const String_Manager_T& other)
    {
      value_ = details::member_copy(other.in());
      return *this;
    }
    String_Manager_T& operator=(String_Manager_T&& other) noexcept
    {
      String_Manager_T taken(std::move(other));
      swap(taken);
      return *this;
    }

    /// Duplicates first, then frees the old string: safe for self-assignment.
    String_Manager_T& operator=(const CharT* copied)
    {
      value_ = copied;
      return *this;
    }
    /// Adopts @a adopted.
    String_Manager_T& operator=(CharT* adopted) noexcept
    {
      value_ = adopted;
      return *this;
    }
    String_Manager_T& operator=(const String_var<CharT>& copied)
    {
      value_ = copied;
      return *this;
    }

    operator const CharT*() const noexcept { return value_.in(); }
    const CharT* in() const noexcept { return value_.in(); }
    /// The string to write into or replace: one of its own, allocated now if the member
    /// still holds the shared empty string.
    CharT*& inout() { return details::writable(value_.inout()); }
    CharT*& out() noexcept { return value_.out(); }
    /// A string the caller owns outright, never the shared empty one.
    CharT* _retn() { return details::owned(value_._retn()); }

    void swap(String_Manager_T& other) noexcept { value_.swap(other.value_); }

  private:
    String_var<CharT> value_;
  };

  using String_Manager = String_Manager_T<char>;
  using WString_Manager = String_Manager_T<CORBA::WChar>;
}

#endif
