#ifndef TAO_SEQUENCE_CDR_T_H
#define TAO_SEQUENCE_CDR_T_H

// CDR encoding of unbounded sequences: the element count, then the elements.
//
// Decoding is all or nothing: the count is checked against the remaining input before
// anything is allocated (at most one element per cdr_min_size<T> octets left), the
// elements are read into a temporary with a buffer of exactly that many, and only a
// complete read is swapped into the target; a failure leaves the target unchanged and
// turns the stream's good bit off.
#include "tao/CDR.h"
#include "tao/CDR_Min_Size.h"
#include "tao/Unbounded_Basic_String_Sequence_T.h"
#include "tao/Unbounded_Value_Sequence_T.h"

#include <type_traits>

namespace TAO
{
  /// The fewest octets one element of type T takes on the wire (alignment padding not
  /// counted), used to bound an incoming count. The IDL compiler specialises it for every
  /// generated type; 1 is always safe.
  template <typename T>
  struct cdr_min_size : std::integral_constant<CORBA::ULong, 1>
  {
  };

  template <>
  struct cdr_min_size<CORBA::Short> : std::integral_constant<CORBA::ULong, 2>
  {
  };
  template <>
  struct cdr_min_size<CORBA::UShort> : std::integral_constant<CORBA::ULong, 2>
  {
  };
  template <>
  struct cdr_min_size<CORBA::Long> : std::integral_constant<CORBA::ULong, 4>
  {
  };
  template <>
  struct cdr_min_size<CORBA::ULong> : std::integral_constant<CORBA::ULong, 4>
  {
  };
  template <>
  struct cdr_min_size<CORBA::Float> : std::integral_constant<CORBA::ULong, 4>
  {
  };
  template <>
  struct cdr_min_size<CORBA::LongLong> : std::integral_constant<CORBA::ULong, 8>
  {
  };
  template <>
  struct cdr_min_size<CORBA::ULongLong> : std::integral_constant<CORBA::ULong, 8>
  {
  };
  template <>
  struct cdr_min_size<CORBA::Double> : std::integral_constant<CORBA::ULong, 8>
  {
  };
  template <>
  struct cdr_min_size<CORBA::WChar> : std::integral_constant<CORBA::ULong, cdr_min_sizes::wchar>
  {
  };
  template <>
  struct cdr_min_size<CORBA::Char*> : std::integral_constant<CORBA::ULong, cdr_min_sizes::string>
  {
  };
  template <>
  struct cdr_min_size<CORBA::WChar*> : std::integral_constant<CORBA::ULong, cdr_min_sizes::wstring>
  {
  };
  template <typename T>
  struct cdr_min_size<unbounded_value_sequence<T>>
    : std::integral_constant<CORBA::ULong, cdr_min_sizes::sequence>
  {
  };
  template <typename CharT>
  struct cdr_min_size<unbounded_basic_string_sequence<CharT>>
    : std::integral_constant<CORBA::ULong, cdr_min_sizes::sequence>
  {
  };

  namespace details
  {
    /// Reads the count of a sequence of T and checks it against the input.
    template <typename T>
    bool read_sequence_count(TAO_InputCDR& strm, CORBA::ULong& count)
    {
      if (!strm.read_ulong(count))
        return false;
      return strm.count_fits(count, cdr_min_size<T>::value) || strm.mark_failed();
    }

    inline bool write_sequence_count(TAO_OutputCDR& strm, CORBA::ULong count)
    {
      return strm.fragment_stream(4, 4) == 0 && strm.write_ulong(count);
    }

    /// Sequences of the basic kinds travel as arrays, in one go.
    template <typename T>
    struct basic_array_io : std::false_type
    {
    };

#define TAO_BASIC_ARRAY_IO(TYPE, KIND, ALIGN)                                                                \
  template <>                                                                                                \
  struct basic_array_io<TYPE> : std::true_type                                                               \
  {                                                                                                          \
    static bool write(TAO_OutputCDR& strm, const TYPE* x, CORBA::ULong n)                                    \
    {                                                                                                        \
      return strm.align_write_ptr(ALIGN) == 0 && strm.write_##KIND##_array(x, n);                            \
    }                                                                                                        \
    static bool read(TAO_InputCDR& strm, TYPE* x, CORBA::ULong n) { return strm.read_##KIND##_array(x, n); } \
  };

    TAO_BASIC_ARRAY_IO(CORBA::Boolean, boolean, 1)
    TAO_BASIC_ARRAY_IO(CORBA::Char, char, 1)
    TAO_BASIC_ARRAY_IO(CORBA::WChar, wchar, 1)
    TAO_BASIC_ARRAY_IO(CORBA::Short, short, 2)
    TAO_BASIC_ARRAY_IO(CORBA::UShort, ushort, 2)
    TAO_BASIC_ARRAY_IO(CORBA::Long, long, 4)
    TAO_BASIC_ARRAY_IO(CORBA::ULong, ulong, 4)
    TAO_BASIC_ARRAY_IO(CORBA::LongLong, longlong, 8)
    TAO_BASIC_ARRAY_IO(CORBA::ULongLong, ulonglong, 8)
    TAO_BASIC_ARRAY_IO(CORBA::Float, float, 4)
    TAO_BASIC_ARRAY_IO(CORBA::Double, double, 8)

#undef TAO_BASIC_ARRAY_IO

    inline bool write_string_element(TAO_OutputCDR& strm, const CORBA::Char* x)
    {
      return strm.fragment_stream(1, 1) == 0 && strm.write_string(x);
    }
    inline bool write_string_element(TAO_OutputCDR& strm, const CORBA::WChar* x)
    {
      return strm.fragment_stream(2, 2) == 0 && strm.write_wstring(x);
    }
  }

  template <typename T>
  bool marshal_sequence(TAO_OutputCDR& strm, const unbounded_value_sequence<T>& source)
  {
    CORBA::ULong const length = source.length();
    if (!details::write_sequence_count(strm, length))
      return false;
    if (length == 0)
      return true;
    const T* elements = source.get_buffer();
    if (elements == nullptr)
      return strm.mark_failed();
    if constexpr (details::basic_array_io<T>::value)
      return details::basic_array_io<T>::write(strm, elements, length);
    else
    {
      for (CORBA::ULong i = 0; i != length; ++i)
        if (!(strm << elements[i]))
          return false;
      return true;
    }
  }

  template <typename T>
  bool demarshal_sequence(TAO_InputCDR& strm, unbounded_value_sequence<T>& target)
  {
    using sequence = unbounded_value_sequence<T>;
    CORBA::ULong count = 0;
    if (!details::read_sequence_count<T>(strm, count))
      return false;
    sequence tmp(count, count, sequence::allocbuf(count), true);
    T* elements = tmp.get_buffer(false);
    if constexpr (details::basic_array_io<T>::value)
    {
      if (count != 0 && !details::basic_array_io<T>::read(strm, elements, count))
        return false;
    }
    else
    {
      for (CORBA::ULong i = 0; i != count; ++i)
        if (!(strm >> elements[i]))
          return strm.mark_failed();
    }
    target.swap(tmp);
    return true;
  }

  template <typename CharT>
  bool marshal_sequence(TAO_OutputCDR& strm, const unbounded_basic_string_sequence<CharT>& source)
  {
    CORBA::ULong const length = source.length();
    if (!details::write_sequence_count(strm, length))
      return false;
    if (length == 0)
      return true;
    const CharT* const* elements = source.get_buffer();
    if (elements == nullptr)
      return strm.mark_failed();
    for (CORBA::ULong i = 0; i != length; ++i)
      if (!details::write_string_element(strm, elements[i]))
        return false;
    return true;
  }

  template <typename CharT>
  bool demarshal_sequence(TAO_InputCDR& strm, unbounded_basic_string_sequence<CharT>& target)
  {
    using sequence = unbounded_basic_string_sequence<CharT>;
    using traits = details::string_element_traits<CharT>;
    CORBA::ULong count = 0;
    if (!details::read_sequence_count<CharT*>(strm, count))
      return false;
    // Every slot is filled by the reads below, so no empty strings are made first.
    CharT** const elements = traits::allocbuf_null(count);
    sequence tmp(count, count, elements, true);
    for (CORBA::ULong i = 0; i != count; ++i)
      if (!(strm >> elements[i]))
        return false;
    target.swap(tmp);
    return true;
  }

  /// The octets in one block, from the sequence's buffer or its message block.
  bool marshal_sequence(TAO_OutputCDR& strm, const unbounded_value_sequence<CORBA::Octet>& source);

  /// The octets in one block. When the count is at least zero_copy_threshold and the
  /// stream's data block is reference-counted under a lock (not the caller's buffer, and
  /// safe to share between threads), the sequence takes over the octets from the stream's
  /// block without copying and the stream skips them; otherwise they are copied.
  bool demarshal_sequence(TAO_InputCDR& strm, unbounded_value_sequence<CORBA::Octet>& target);

  /// Below this many octets a copy is cheaper than sharing the block.
  constexpr CORBA::ULong zero_copy_threshold = 1024;
}

#endif
