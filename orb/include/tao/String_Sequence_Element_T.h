#ifndef TAO_STRING_SEQUENCE_ELEMENT_T_H
#define TAO_STRING_SEQUENCE_ELEMENT_T_H

// What operator[] of a string sequence gives: a manager-like reference to one slot of the
// buffer that duplicates on copy, adopts a `CharT*`, and frees the old string only when
// the sequence owns its buffer.
#include "tao/String_Manager_T.h"

namespace TAO
{
  namespace details
  {
    template <typename CharT>
    class string_sequence_element
    {
    public:
      using traits = string_traits_base<CharT>;

      string_sequence_element(CharT*& slot, CORBA::Boolean release) noexcept : slot_(&slot), release_(release)
      {
      }
      string_sequence_element(const string_sequence_element&) noexcept = default;

      string_sequence_element& operator=(const string_sequence_element& rhs)
      {
        return *this = static_cast<const CharT*>(rhs);
      }
      string_sequence_element& operator=(const CharT* copied) { return *this = traits::duplicate(copied); }
      string_sequence_element& operator=(CharT* adopted) noexcept
      {
        if (*slot_ != adopted)
        {
          if (release_)
            traits::release(*slot_);
          *slot_ = adopted;
        }
        return *this;
      }
      string_sequence_element& operator=(const String_var<CharT>& copied) { return *this = copied.in(); }
      string_sequence_element& operator=(const String_Manager_T<CharT>& copied)
      {
        return *this = copied.in();
      }

      operator const CharT*() const noexcept { return *slot_; }
      const CharT* in() const noexcept { return *slot_; }
      /// The slot's string, one of its own first (see String_Manager_T::inout).
      CharT*& inout() { return writable(*slot_); }
      CharT*& out() noexcept
      {
        if (release_)
          traits::release(*slot_);
        *slot_ = nullptr;
        return *slot_;
      }
      /// Never the shared empty string (see String_Manager_T::_retn).
      CharT* _retn()
      {
        CharT* p = *slot_;
        *slot_ = nullptr;
        return owned(p);
      }

      CharT& operator[](CORBA::ULong i) { return inout()[i]; }
      CharT operator[](CORBA::ULong i) const { return (*slot_)[i]; }

    private:
      CharT** slot_;
      CORBA::Boolean release_;
    };
  }
}

#endif
