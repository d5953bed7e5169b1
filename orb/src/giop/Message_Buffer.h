#ifndef EDOR_GIOP_MESSAGE_BUFFER_H
#define EDOR_GIOP_MESSAGE_BUFFER_H

// One whole GIOP message, header included, in storage aligned to 8 octets: ACE's input stream
// aligns by memory address, so decoding is right only when the message starts 8-aligned.
#include <ace/CDR_Base.h>

#include <cstddef>
#include <memory>
#include <utility>

namespace TAO::GIOP
{
  class Message_Buffer
  {
  public:
    Message_Buffer() = default;
    Message_Buffer(Message_Buffer&& other) noexcept { *this = std::move(other); }
    // A moved-from buffer is empty and owns nothing, ready to be filled again.
    Message_Buffer& operator=(Message_Buffer&& other) noexcept
    {
      storage_ = std::move(other.storage_);
      capacity_ = std::exchange(other.capacity_, 0);
      size_ = std::exchange(other.size_, 0);
      return *this;
    }

    char* data() { return storage_.get(); }
    const char* data() const { return storage_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }

    // Sets the size, keeping the first min(old, new) octets; grows geometrically. Raises
    // std::bad_alloc when memory runs out, the buffer unchanged.
    void resize(std::size_t size);

  private:
    struct Release
    {
      void operator()(void* storage) const noexcept;
    };
    std::unique_ptr<char, Release> storage_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
  };
}

#endif
