#ifndef TAO_UNBOUNDED_BASIC_STRING_SEQUENCE_T_H
#define TAO_UNBOUNDED_BASIC_STRING_SEQUENCE_T_H

// The unbounded sequence of narrow or wide strings. Its buffer is an array of `CharT*`,
// each slot an allocated string or the shared empty string (never null once allocbuf
// made it). What the application can write through (an element's inout() and operator[],
// the buffer from the non-const get_buffer, a buffer from allocbuf) holds strings of its
// own; the sequence's own paths (length changes, copies, decoding) keep the shared one.
#include "tao/Generic_Sequence_T.h"
#include "tao/String_Sequence_Element_T.h"

namespace TAO
{
  namespace details
  {
    template <typename CharT>
    struct string_element_traits
    {
      using value_type = CharT*;
      using string_traits = string_traits_base<CharT>;
      /// The strings of a borrowed buffer are the caller's: a length change neither frees
      /// nor replaces them.
      static constexpr bool resets_borrowed_elements = false;

      /// @a n slots holding the shared empty string.
      static CharT** allocbuf(CORBA::ULong n)
      {
        CharT** buffer = allocbuf_null(n);
        std::fill(buffer, buffer + n, string_traits::default_initializer());
        return buffer;
      }
      /// @a n null slots, for a decoder that fills every one of them. The array has one
      /// hidden slot in front that records where it ends, so that freebuf can release
      /// every string without being told the length.
      static CharT** allocbuf_null(CORBA::ULong n)
      {
        CharT** block = new CharT*[static_cast<size_t>(n) + 1]();
        block[0] = reinterpret_cast<CharT*>(block + 1 + n);
        return block + 1;
      }
      /// Gives every slot in [@a begin, @a end) that holds the shared empty string one of its own.
      static void make_writable(CharT** begin, CharT** end)
      {
        for (; begin != end; ++begin)
          writable(*begin);
      }
      static void freebuf(CharT** buffer) noexcept
      {
        if (buffer == nullptr)
          return;
        CharT** block = buffer - 1;
        CharT** end = reinterpret_cast<CharT**>(block[0]);
        for (CharT** slot = buffer; slot != end; ++slot)
          string_traits::release(*slot);
        delete[] block;
      }
      static void initialize_range(CharT** begin, CharT** end)
      {
        for (; begin != end; ++begin)
        {
          CharT* fresh = string_traits::default_initializer();
          string_traits::release(*begin);
          *begin = fresh;
        }
      }
      static void copy_range(CharT* const* begin, CharT* const* end, CharT** dst)
      {
        for (; begin != end; ++begin, ++dst)
        {
          CharT* copy = member_copy(*begin);
          string_traits::release(*dst);
          *dst = copy;
        }
      }
      static void move_range(CharT** begin, CharT** end, CharT** dst) { std::swap_ranges(begin, end, dst); }
    };
  }

  template <typename CharT>
  class unbounded_basic_string_sequence
    : public details::generic_sequence<CharT*, details::string_element_traits<CharT>>
  {
    using base = details::generic_sequence<CharT*, details::string_element_traits<CharT>>;

  public:
    using element_type = details::string_sequence_element<CharT>;
    using const_element_type = const CharT*;
    using subscript_type = element_type;
    using const_subscript_type = const CharT*;

    unbounded_basic_string_sequence() noexcept = default;
    explicit unbounded_basic_string_sequence(CORBA::ULong maximum) : base(maximum) {}
    unbounded_basic_string_sequence(CORBA::ULong maximum, CORBA::ULong length, CharT** data,
                                    CORBA::Boolean release = false) noexcept
      : base(maximum, length, data, release)
    {
    }

    const CharT* operator[](CORBA::ULong i) const { return base::operator[](i); }
    element_type operator[](CORBA::ULong i) { return element_type(base::operator[](i), this->release()); }

    /// As generic_sequence::get_buffer; every slot up to the maximum of a buffer handed out
    /// holds a string of its own, which the caller may write into.
    CharT** get_buffer(CORBA::Boolean orphan = false)
    {
      if (!orphan || this->release())
      {
        CharT** buffer = base::get_buffer(false);
        details::string_element_traits<CharT>::make_writable(buffer, buffer + this->maximum());
      }
      return base::get_buffer(orphan);
    }
    const CharT* const* get_buffer() const noexcept { return base::get_buffer(); }

    void swap(unbounded_basic_string_sequence& rhs) noexcept { base::swap(rhs); }

    /// @a n slots holding empty strings of their own; release with freebuf.
    static CharT** allocbuf(CORBA::ULong n)
    {
      unbounded_basic_string_sequence owner(n);
      return owner.get_buffer(true);
    }
    static void freebuf(CharT** buffer) noexcept { base::freebuf(buffer); }
  };
}

#endif
