#include "cdr_bytes.h"

#include <cstring>

namespace test
{
  namespace
  {
    constexpr size_t zeroed_size = 1 << 16;

    std::vector<std::uint64_t> copied(const Bytes& bytes)
    {
      std::vector<std::uint64_t> words(bytes.size() / sizeof(std::uint64_t) + 1);
      if (!bytes.empty())
        std::memcpy(words.data(), bytes.data(), bytes.size());
      return words;
    }
  }

  Zeroed_Output::Zeroed_Output()
    : storage_(zeroed_size / sizeof(std::uint64_t)),
      cdr_(reinterpret_cast<char*>(storage_.data()), zeroed_size)
  {
  }

  Bytes Zeroed_Output::bytes() const
  {
    Bytes out;
    for (const ACE_Message_Block* mb = cdr_.begin(); mb != nullptr; mb = mb->cont())
      out.insert(out.end(), mb->rd_ptr(), mb->wr_ptr());
    return out;
  }

  Aligned_Input::Aligned_Input(const Bytes& bytes, int byte_order)
    : storage_(copied(bytes)), cdr_(reinterpret_cast<const char*>(storage_.data()), bytes.size(), byte_order)
  {
  }

  Bytes_Builder& Bytes_Builder::octet(unsigned char v)
  {
    bytes_.push_back(v);
    return *this;
  }

  Bytes_Builder& Bytes_Builder::ulong(std::uint32_t v)
  {
    align(4);
    for (int i = 0; i < 4; ++i)
      bytes_.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }

  Bytes_Builder& Bytes_Builder::string(const std::string& s)
  {
    ulong(static_cast<std::uint32_t>(s.size() + 1));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    bytes_.push_back(0);
    return *this;
  }

  Bytes_Builder& Bytes_Builder::encapsulation(const Bytes_Builder& body)
  {
    ulong(static_cast<std::uint32_t>(body.bytes_.size()));
    return raw(body.bytes_);
  }

  Bytes_Builder& Bytes_Builder::raw(const Bytes& b)
  {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }

  void Bytes_Builder::align(size_t n)
  {
    while (bytes_.size() % n != 0)
      bytes_.push_back(0);
  }

  Bytes_Builder encapsulation_body()
  {
    return Bytes_Builder().octet(1);
  }
}
