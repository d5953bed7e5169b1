#include "tao/Sequence_CDR_T.h"

#include <ace/Message_Block.h>

namespace
{
  using octet_sequence = TAO::unbounded_value_sequence<CORBA::Octet>;

  /// The stream's block may be shared when its data block is heap memory that lives as
  /// long as a reference to it (not the caller's buffer) and its reference count is kept
  /// under a lock (the sequence may move to another thread).
  bool block_is_shareable(const ACE_Message_Block& block)
  {
    ACE_Data_Block* data = block.data_block();
    return data != nullptr && block.cont() == nullptr &&
           (data->flags() & ACE_Message_Block::DONT_DELETE) == 0 && data->locking_strategy() != nullptr;
  }

  bool take_over_octets(TAO_InputCDR& strm, CORBA::ULong count, octet_sequence& target)
  {
    ACE_Message_Block* view = strm.start()->duplicate();
    view->wr_ptr(view->rd_ptr() + count);
    octet_sequence shared(count, view);
    ACE_Message_Block::release(view);
    if (!strm.skip_bytes(count))
      return false;
    target.swap(shared);
    return true;
  }
}

bool TAO::marshal_sequence(TAO_OutputCDR& strm, const octet_sequence& source)
{
  CORBA::ULong const length = source.length();
  if (!details::write_sequence_count(strm, length))
    return false;
  if (length == 0)
    return true;
  const ACE_Message_Block* mb = source.mb();
  if (mb != nullptr && mb->length() == length)
    return strm.write_octet_array_mb(mb);
  const CORBA::Octet* octets = source.get_buffer();
  if (octets == nullptr)
    return strm.mark_failed();
  return strm.write_octet_array(octets, length);
}

bool TAO::demarshal_sequence(TAO_InputCDR& strm, octet_sequence& target)
{
  CORBA::ULong count = 0;
  if (!details::read_sequence_count<CORBA::Octet>(strm, count))
    return false;
  if (count >= zero_copy_threshold && block_is_shareable(*strm.start()))
    return take_over_octets(strm, count, target);
  octet_sequence tmp(count, count, octet_sequence::allocbuf(count), true);
  if (count != 0 && !strm.read_octet_array(tmp.get_buffer(false), count))
    return false;
  target.swap(tmp);
  return true;
}
