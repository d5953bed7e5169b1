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

    // The special members are defined apart from the class, so that a user that declares the
    // instantiation extern calls the instantiating library's rather than making its own.
    unbounded_value_sequence() noexcept;
    explicit unbounded_value_sequence(CORBA::ULong maximum) : base(maximum) {}
    unbounded_value_sequence(CORBA::ULong maximum, CORBA::ULong length, T* data,
                             CORBA::Boolean release = false) noexcept
      : base(maximum, length, data, release)
    {
    }
    unbounded_value_sequence(const unbounded_value_sequence& rhs);
    unbounded_value_sequence(unbounded_value_sequence&& rhs) noexcept;
    unbounded_value_sequence& operator=(const unbounded_value_sequence& rhs);
    unbounded_value_sequence& operator=(unbounded_value_sequence&& rhs) noexcept;
    ~unbounded_value_sequence();

    void swap(unbounded_value_sequence& rhs) noexcept { base::swap(rhs); }
  };

  template <typename T>
  unbounded_value_sequence<T>::unbounded_value_sequence() noexcept = default;
  template <typename T>
  unbounded_value_sequence<T>::unbounded_value_sequence(const unbounded_value_sequence&) = default;
  template <typename T>
  unbounded_value_sequence<T>::unbounded_value_sequence(unbounded_value_sequence&&) noexcept = default;
  template <typename T>
  unbounded_value_sequence<T>&
  unbounded_value_sequence<T>::operator=(const unbounded_value_sequence&) = default;
  template <typename T>
  unbounded_value_sequence<T>&
  unbounded_value_sequence<T>::operator=(unbounded_value_sequence&&) noexcept = default;
  template <typename T>
  unbounded_value_sequence<T>::~unbounded_value_sequence() = default;
}

#include "tao/Unbounded_Octet_Sequence_T.h"

#endif
