#ifndef TAO_STRING_MANAGER_T_H
#define TAO_STRING_MANAGER_T_H

// The string member of a structure: owns one string and starts as an allocated empty
// string, so that a default-constructed structure never holds null.
#include "tao/CORBA_String.h"

#include <utility>

namespace TAO
{
  template <typename CharT>
  class String_Manager_T
  {
  public:
    using character_type = CharT;
    using traits = details::string_traits_base<CharT>;

    String_Manager_T () : ptr_ (traits::default_initializer ()) {}
    String_Manager_T (const String_Manager_T &other) : ptr_ (traits::duplicate (other.ptr_)) {}
    String_Manager_T (String_Manager_T &&other) noexcept : ptr_ (other._retn ()) {}
    String_Manager_T (const CharT *copied) : ptr_ (traits::duplicate (copied)) {}
    ~String_Manager_T () { traits::release (ptr_); }

    /// Duplicates first, then frees the old string: safe for self-assignment.
    String_Manager_T &operator= (const String_Manager_T &other)
    {
      String_Manager_T tmp (other);
      swap (tmp);
      return *this;
    }
    String_Manager_T &operator= (String_Manager_T &&other) noexcept
    {
      String_Manager_T tmp (std::move (other));
      swap (tmp);
      return *this;
    }
    String_Manager_T &operator= (const CharT *copied)
    {
      String_Manager_T tmp (copied);
      swap (tmp);
      return *this;
    }
    /// Adopts @a adopted.
    String_Manager_T &operator= (CharT *adopted) noexcept
    {
      if (ptr_ != adopted)
        {
          traits::release (ptr_);
          ptr_ = adopted;
        }
      return *this;
    }
    String_Manager_T &operator= (const String_var<CharT> &copied)
    {
      return *this = copied.in ();
    }

    operator const CharT * () const noexcept { return ptr_; }
    const CharT *in () const noexcept { return ptr_; }
    CharT *&inout () noexcept { return ptr_; }
    CharT *&out () noexcept
    {
      traits::release (ptr_);
      ptr_ = nullptr;
      return ptr_;
    }
    CharT *_retn () noexcept
    {
      CharT *p = ptr_;
      ptr_ = nullptr;
      return p;
    }

    void swap (String_Manager_T &other) noexcept { std::swap (ptr_, other.ptr_); }

  private:
    CharT *ptr_;
  };

  using String_Manager = String_Manager_T<char>;
  using WString_Manager = String_Manager_T<CORBA::WChar>;
}

#endif
