/*
 * Lets an octet sequence either own its buffer or read straight from a message block on which it
 * holds a reference. Each replace builds the new state in a temporary and swaps it in, so the old
 * buffer or block goes with the temporary.
 */
#include "tao/Unbounded_Octet_Sequence_T.h"

#include <ace/CDR_Base.h>
#include <ace/Message_Block.h>

#include <algorithm>
#include <cstring>

namespace
{
  using octet_sequence = TAO::unbounded_value_sequence<CORBA::Octet>;

  /// The first @a length octets of a chain (or as many as it holds), in an owned buffer.
  octet_sequence copy_of_chain(CORBA::ULong length, const ACE_Message_Block* mb)
  {
    size_t const available = ACE_CDR::total_length(mb, nullptr);
    auto const n = static_cast<CORBA::ULong>(std::min<size_t>(length, available));
    octet_sequence copy(n, n, octet_sequence::allocbuf(n), true);
    CORBA::Octet* out = copy.get_buffer(false);
    for (CORBA::ULong done = 0; mb != nullptr && done != n; mb = mb->cont())
    {
      // Asked for 5 octets of blocks holding 4 and 3, this copies 4, then min(3, 1) = 1. Asked for
      // 10, n is already cut to 7.
      size_t const part = std::min<size_t>(mb->length(), n - done);
      std::memcpy(out + done, mb->rd_ptr(), part);
      done += static_cast<CORBA::ULong>(part);
    }
    return copy;
  }
}

TAO::unbounded_value_sequence<CORBA::Octet>::unbounded_value_sequence(CORBA::ULong length,
                                                                      const ACE_Message_Block* mb)
{
  replace(length, mb);
}

TAO::unbounded_value_sequence<CORBA::Octet>::~unbounded_value_sequence()
{
  ACE_Message_Block::release(mb_);
}

void TAO::unbounded_value_sequence<CORBA::Octet>::length(CORBA::ULong new_length)
{
  if (mb_ != nullptr)
  {
    // The block's octets may have other holders, so the sequence swaps itself for a copy before
    // its length changes.
    unbounded_value_sequence owned(*this);
    swap(owned);
  }
  base::length(new_length);
}

void TAO::unbounded_value_sequence<CORBA::Octet>::replace(CORBA::ULong maximum, CORBA::ULong length,
                                                          CORBA::Octet* data, CORBA::Boolean release)
{
  unbounded_value_sequence tmp(maximum, length, data, release);
  swap(tmp);
}

void TAO::unbounded_value_sequence<CORBA::Octet>::replace(CORBA::ULong length, const ACE_Message_Block* mb)
{
  if (mb == nullptr)
  {
    unbounded_value_sequence empty;
    swap(empty);
    return;
  }
  // Sharing needs all the octets contiguous in one block. A longer block is still shared: length 4
  // of 10 octets exposes the first 4.
  if (mb->cont() != nullptr || mb->length() < length)
  {
    unbounded_value_sequence copy = copy_of_chain(length, mb);
    swap(copy);
    return;
  }
  // Built with release false, as the octets belong to the block; the reference in mb_ keeps them
  // alive.
  unbounded_value_sequence shared(length, length, reinterpret_cast<CORBA::Octet*>(mb->rd_ptr()), false);
  shared.mb_ = mb->duplicate();
  swap(shared);
}
