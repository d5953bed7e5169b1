/*
 * Keeps a value in its encoded form, copied at the same offset modulo the maximum alignment as it
 * had in its source buffer. Reading builds a stream over that copy and skips to the value, while
 * marshalling copies the octets directly if the target stream lays them out alike, and otherwise
 * reads and re-encodes them. The constructor and destructor pair one reference on the ORB core.
 */
#include "anytypecode/Any_Encoded_Impl.h"

#include "anytypecode/Value_Walker.h"
#include "tao/ORB_Core.h"

#include <cstring>

namespace
{
  constexpr size_t max_alignment = ACE_CDR::MAX_ALIGNMENT;

  // Rounds up to whole 64-bit words, which give the storage its alignment: 18 octets need (18 + 7)
  // / 8 = 3 words.
  size_t words_for(size_t octets) noexcept
  {
    return (octets + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t);
  }
}

namespace TAO
{
  Any_Encoded_Impl::Any_Encoded_Impl(CORBA::TypeCode_ptr tc, const char* value, size_t length, int byte_order,
                                     TAO_ORB_Core* orb_core)
    : Any_Impl(nullptr, tc), storage_(new std::uint64_t[words_for(max_alignment + length)]),
      offset_(reinterpret_cast<std::uintptr_t>(value) % max_alignment), length_(length),
      byte_order_(byte_order), orb_core_(orb_core)
  {
    // The offset is below max_alignment, so offset plus length fits the allocation. A zero length
    // skips the copy, since memcpy must not be given a null source.
    if (length_ != 0)
      std::memcpy(reinterpret_cast<char*>(storage_.get()) + offset_, value, length_);
    if (orb_core_ != nullptr)
      orb_core_->_incr_refcnt();
  }

  Any_Encoded_Impl::~Any_Encoded_Impl()
  {
    if (orb_core_ != nullptr)
      orb_core_->_decr_refcnt();
  }

  TAO_InputCDR Any_Encoded_Impl::encoded_value() const
  {
    // The stream starts at the aligned storage so that it sees the value's alignment
    // however it positions its buffer.
    TAO_InputCDR value(reinterpret_cast<const char*>(storage_.get()), offset_ + length_, byte_order_);
    value.orb_core(orb_core_);
    value.skip_bytes(offset_);
    return value;
  }

  void Any_Encoded_Impl::marshal_value(TAO_OutputCDR& cdr) const
  {
    // Padding depends on position, so equal byte order is not enough. With offset 4, a stream at
    // 12 matches (12 % 8 = 4), but one at 16 does not and takes the slow path.
    if (cdr.byte_order() == byte_order_ && cdr.current_alignment() % max_alignment == offset_)
    {
      cdr.write_octet_array(reinterpret_cast<const CORBA::Octet*>(storage_.get()) + offset_,
                            static_cast<ACE_CDR::ULong>(length_));
      return;
    }
    TAO_InputCDR value = encoded_value();
    TypeCode::walk_value(type(), value, &cdr);
  }
}
