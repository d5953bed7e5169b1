#ifndef TAO_CORBA_STRING_H
#define TAO_CORBA_STRING_H

// Narrow and wide strings as the CORBA mapping hands them around: allocated with
// CORBA::string_alloc/string_dup, released with CORBA::string_free, and held by
// TAO::String_var (owning) or passed out through TAO::String_out.
#include "tao/Basic_Types.h"

#include <utility>

namespace CORBA
{
  /// A buffer for a string of @a len characters plus the terminating null (set to "").
  char* string_alloc(ULong len);
  /// A copy of @a str, or null when @a str is null.
  char* string_dup(const char* str);
  /// Releases a string from string_alloc/string_dup; null is ignored.
  void string_free(char* str);

  WChar* wstring_alloc(ULong len);
  WChar* wstring_dup(const WChar* str);
  void wstring_free(WChar* str);
}

namespace TAO
{
  namespace details
  {
    /// The allocation functions of one character type, so that the string templates
    /// serve narrow and wide strings alike.
    template <typename CharT>
    struct string_traits_base;

    /// The empty strings that string members and the slots of string sequences start
    /// with: one of each, shared and read-only, so that making a structure or a sequence
    /// buffer allocates no string, and a decoder's out() has no block to release.
    /// CORBA::string_free and wstring_free ignore them.
    extern const char shared_empty_string[1];
    extern const CORBA::WChar shared_empty_wstring[1];

    template <>
    struct string_traits_base<char>
    {
      using char_type = char;
      static char* allocate(CORBA::ULong len) { return CORBA::string_alloc(len); }
      static char* duplicate(const char* s) { return CORBA::string_dup(s); }
      /// Inline test first: releasing a member that still holds the shared empty string
      /// is the common case of a decoder and costs no call.
      static void release(char* s) noexcept
      {
        if (s != shared_empty())
          CORBA::string_free(s);
      }
      static char* shared_empty() noexcept { return const_cast<char*>(shared_empty_string); }
      static char* default_initializer() noexcept { return shared_empty(); }
    };

    template <>
    struct string_traits_base<CORBA::WChar>
    {
      using char_type = CORBA::WChar;
      static CORBA::WChar* allocate(CORBA::ULong len) { return CORBA::wstring_alloc(len); }
      static CORBA::WChar* duplicate(const CORBA::WChar* s) { return CORBA::wstring_dup(s); }
      static void release(CORBA::WChar* s) noexcept
      {
        if (s != shared_empty())
          CORBA::wstring_free(s);
      }
      static CORBA::WChar* shared_empty() noexcept { return const_cast<CORBA::WChar*>(shared_empty_wstring); }
      static CORBA::WChar* default_initializer() noexcept { return shared_empty(); }
    };

    /// What a member copies from @a s: the shared empty string stays shared.
    template <typename CharT>
    CharT* member_copy(const CharT* s)
    {
      using traits = string_traits_base<CharT>;
      return s == traits::shared_empty() ? traits::shared_empty() : traits::duplicate(s);
    }

    /// @a s as a string its receiver owns: the shared empty string becomes one of its own,
    /// which the receiver may also write into.
    template <typename CharT>
    CharT* owned(CharT* s)
    {
      using traits = string_traits_base<CharT>;
      return s == traits::shared_empty() ? traits::allocate(0) : s;
    }

    /// @a s, given an empty string of its own first if it holds the shared one: every path
    /// by which the application may write into a string goes through here, while the
    /// decoders, which only replace a string, keep the shared one and allocate nothing.
    template <typename CharT>
    CharT*& writable(CharT*& s)
    {
      s = owned(s);
      return s;
    }
  }

  /// Owns one string (or null). Assigning a `CharT*` adopts it; assigning a
  /// `const CharT*` or another String_var duplicates.
  template <typename CharT>
  class String_var
  {
  public:
    using traits = details::string_traits_base<CharT>;

    String_var() noexcept = default;
    String_var(CharT* adopted) noexcept : ptr_(adopted) {}
    String_var(const CharT* copied) : ptr_(traits::duplicate(copied)) {}
    String_var(const String_var& other) : ptr_(traits::duplicate(other.ptr_)) {}
    String_var(String_var&& other) noexcept : ptr_(other._retn()) {}
    ~String_var() { traits::release(ptr_); }

    String_var& operator=(CharT* adopted) noexcept
    {
      if (ptr_ != adopted)
      {
        traits::release(ptr_);
        ptr_ = adopted;
      }
      return *this;
    }
    String_var& operator=(const CharT* copied)
    {
      String_var tmp(copied);
      swap(tmp);
      return *this;
    }
    String_var& operator=(const String_var& other)
    {
      String_var tmp(other);
      swap(tmp);
      return *this;
    }
    String_var& operator=(String_var&& other) noexcept
    {
      String_var tmp(std::move(other));
      swap(tmp);
      return *this;
    }

    operator CharT*&() noexcept { return ptr_; }
    operator const CharT*() const noexcept { return ptr_; }

    CharT& operator[](CORBA::ULong index) { return ptr_[index]; }
    CharT operator[](CORBA::ULong index) const { return ptr_[index]; }

    const CharT* in() const noexcept { return ptr_; }
    CharT*& inout() noexcept { return ptr_; }
    CharT*& out() noexcept
    {
      traits::release(ptr_);
      ptr_ = nullptr;
      return ptr_;
    }
    CharT* _retn() noexcept
    {
      CharT* p = ptr_;
      ptr_ = nullptr;
      return p;
    }
    CharT* ptr() const noexcept { return ptr_; }

    void swap(String_var& other) noexcept { std::swap(ptr_, other.ptr_); }

  private:
    CharT* ptr_ = nullptr;
  };

  /// The out-parameter form: refers to the caller's pointer and nulls it on construction
  /// (releasing what a String_var held), so that the callee can store a new string.
  template <typename CharT>
  class String_out
  {
  public:
    using traits = details::string_traits_base<CharT>;

    String_out(CharT*& p) noexcept : ptr_(p) { ptr_ = nullptr; }
    String_out(String_var<CharT>& v) noexcept : ptr_(v.out()) {}
    String_out(const String_out& other) noexcept = default;

    String_out& operator=(const String_out& other) noexcept
    {
      ptr_ = other.ptr_;
      return *this;
    }
    String_out& operator=(CharT* adopted) noexcept
    {
      ptr_ = adopted;
      return *this;
    }
    String_out& operator=(const CharT* copied)
    {
      ptr_ = traits::duplicate(copied);
      return *this;
    }

    operator CharT*&() noexcept { return ptr_; }
    CharT*& ptr() noexcept { return ptr_; }

  private:
    CharT*& ptr_;
  };
}

namespace CORBA
{
  using String_var = TAO::String_var<char>;
  using WString_var = TAO::String_var<WChar>;
  using String_out = TAO::String_out<char>;
  using WString_out = TAO::String_out<WChar>;
}

#endif
