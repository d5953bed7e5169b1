#ifndef TAO_UNBOUNDED_OCTET_SEQUENCE_T_H
#define TAO_UNBOUNDED_OCTET_SEQUENCE_T_H

// The octet sequence: a value sequence of CORBA::Octet that can also be built over an
// ACE_Message_Block, reading the block's octets in place (the block is duplicated, so it
// stays alive as long as the sequence refers to it).
#include "tao/Unbounded_Value_Sequence_T.h"

class ACE_Message_Block;

namespace TAO
{
  template <>
  class unbounded_value_sequence<CORBA::Octet>
    : public details::generic_sequence<CORBA::Octet, details::value_traits<CORBA::Octet>>
  {
    using base = details::generic_sequence<CORBA::Octet, details::value_traits<CORBA::Octet>>;

  public:
    using element_type = CORBA::Octet;
    using subscript_type = CORBA::Octet&;
    using const_subscript_type = const CORBA::Octet&;

    unbounded_value_sequence() noexcept = default;
    explicit unbounded_value_sequence(CORBA::ULong maximum) : base(maximum) {}
    unbounded_value_sequence(CORBA::ULong maximum, CORBA::ULong length, CORBA::Octet* data,
                             CORBA::Boolean release = false) noexcept
      : base(maximum, length, data, release)
    {
    }

    /// The first @a length octets of @a mb. A single block that holds them is shared
    /// (duplicated, not copied); a chain, or a block shorter than @a length, is copied
    /// into an owned buffer, as far as it reaches. A null block gives an empty sequence.
    unbounded_value_sequence(CORBA::ULong length, const ACE_Message_Block* mb);

    /// An owned copy of the octets, whether they are in a buffer or a block.
    unbounded_value_sequence(const unbounded_value_sequence& rhs) : base(rhs) {}
    unbounded_value_sequence(unbounded_value_sequence&& rhs) noexcept { swap(rhs); }
    unbounded_value_sequence& operator=(const unbounded_value_sequence& rhs)
    {
      unbounded_value_sequence tmp(rhs);
      swap(tmp);
      return *this;
    }
    unbounded_value_sequence& operator=(unbounded_value_sequence&& rhs) noexcept
    {
      unbounded_value_sequence tmp(std::move(rhs));
      swap(tmp);
      return *this;
    }
    ~unbounded_value_sequence();

    using base::length;
    /// On a sequence over a block the octets are first copied into an owned buffer, so
    /// that the shared block is never changed by a length change.
    void length(CORBA::ULong new_length);

    void replace(CORBA::ULong maximum, CORBA::ULong length, CORBA::Octet* data,
                 CORBA::Boolean release = false);
    /// As the block constructor.
    void replace(CORBA::ULong length, const ACE_Message_Block* mb);

    /// The block the octets are read from, or null when they are in a buffer.
    const ACE_Message_Block* mb() const noexcept { return mb_; }

    void swap(unbounded_value_sequence& rhs) noexcept
    {
      base::swap(rhs);
      std::swap(mb_, rhs.mb_);
    }

  private:
    ACE_Message_Block* mb_ = nullptr;
  };
}

#endif
