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
      auto storage = std::make_unique<ACE_CDR::ULongLong[]>(words);
      if (size_ != 0)
        std::memcpy(storage.get(), storage_.get(), size_);
      storage_ = std::move(storage);
      capacity_ = words * sizeof(ACE_CDR::ULongLong);
    }
    size_ = size;
  }
}
