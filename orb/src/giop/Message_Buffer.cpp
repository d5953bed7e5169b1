#include "giop/Message_Buffer.h"

#include <algorithm>
#include <cstring>

namespace TAO::GIOP
{
  void Message_Buffer::resize(std::size_t size)
  {
    if (size > capacity_)
    {
      const std::size_t capacity = std::max(size, capacity_ * 2);
      const std::size_t words = (capacity + sizeof(ACE_CDR::ULongLong) - 1) / sizeof(ACE_CDR::ULongLong);
      // Left unset: every octet up to the size is written before it is read, and zeroing the
      // doubled capacity would touch pages that may never be used.
      std::unique_ptr<ACE_CDR::ULongLong[]> storage(new ACE_CDR::ULongLong[words]);
      if (size_ != 0)
        std::memcpy(storage.get(), storage_.get(), size_);
      storage_ = std::move(storage);
      capacity_ = words * sizeof(ACE_CDR::ULongLong);
    }
    size_ = size;
  }
}
