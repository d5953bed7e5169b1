#include "giop/Message_Buffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace TAO::GIOP
{
  void Message_Buffer::Release::operator()(void* storage) const noexcept
  {
    std::free(storage);
  }

  void Message_Buffer::resize(std::size_t size)
  {
    if (size > capacity_)
    {
      const std::size_t capacity = std::max(size, capacity_ * 2);
      // realloc keeps the octets, and moves a large block by remapping its pages rather than
      // copying them into new ones; the new room is left unset, as every octet up to the size
      // is written before it is read. malloc's alignment covers the 8 that decoding needs.
      void* grown = std::realloc(storage_.get(), capacity);
      if (grown == nullptr)
        throw std::bad_alloc();
      static_cast<void>(storage_.release());
      storage_.reset(static_cast<char*>(grown));
      capacity_ = capacity;
    }
    size_ = size;
  }
}
