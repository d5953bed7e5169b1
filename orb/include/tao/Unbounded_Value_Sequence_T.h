#ifndef TAO_UNBOUNDED_VALUE_SEQUENCE_T_H
#define TAO_UNBOUNDED_VALUE_SEQUENCE_T_H

// The unbounded sequence of elements held by value (structures, nested sequences, basic
// kinds). The octet sequence is a specialisation that can also read a message block.
#include "tao/Generic_Sequence_T.h"

namespace TAO
{
  template <typename T>
  class unbounded_value_sequence : public details::generic_sequence<T, details::value_traits<T>>
  {
    using base = details::generic_sequence<T, details::value_traits<T>>;

  public:
    using element_type = T;
    using subscript_type = T&;
    using const_subscript_type = const T&;

    unbounded_value_sequence() noexcept = default;
    explicit unbounded_value_sequence(CORBA::ULong maximum) : base(maximum) {}
    unbounded_value_sequence(CORBA::ULong maximum, CORBA::ULong length, T* data,
                             CORBA::Boolean release = false) noexcept
      : base(maximum, length, data, release)
    {
    }

    void swap(unbounded_value_sequence& rhs) noexcept { base::swap(rhs); }
  };
}

#include "tao/Unbounded_Octet_Sequence_T.h"

#endif
