#ifndef ORB_TESTS_CDR_BYTES_H
#define ORB_TESTS_CDR_BYTES_H

// Helpers to compare what a stream wrote with expected octets, and to read hand-built
// input from an 8-aligned buffer as the ORB's transport provides it.
#include "tao/CDR.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace test_bytes
{
  using Bytes = std::vector<unsigned char>;

  inline Bytes written(const TAO_OutputCDR& strm)
  {
    Bytes out;
    for (const ACE_Message_Block* mb = strm.begin(); mb != nullptr; mb = mb->cont())
      out.insert(out.end(), mb->rd_ptr(), mb->wr_ptr());
    return out;
  }

  inline bool native_is_little_endian()
  {
    return ACE_CDR_BYTE_ORDER == ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN;
  }

  /// @a big_endian in native order.
  inline Bytes native(Bytes big_endian)
  {
    if (native_is_little_endian())
      std::reverse(big_endian.begin(), big_endian.end());
    return big_endian;
  }

  inline std::string hex(const Bytes& b)
  {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b)
    {
      s += digits[c >> 4];
      s += digits[c & 15];
      s += ' ';
    }
    return s;
  }

  /// Input octets kept in an 8-aligned buffer for the stream's lifetime.
  class Input
  {
  public:
    Input(const Bytes& bytes, int byte_order)
      : storage_(bytes.size() / 8 + 1), strm_(copy_in(bytes), bytes.size(), byte_order)
    {
    }
    TAO_InputCDR& strm() { return strm_; }

  private:
    const char* copy_in(const Bytes& bytes)
    {
      if (!bytes.empty())
        std::memcpy(storage_.data(), bytes.data(), bytes.size());
      return reinterpret_cast<const char*>(storage_.data());
    }
    std::vector<unsigned long long> storage_;
    TAO_InputCDR strm_;
  };

  inline Bytes operator+(Bytes a, const Bytes& b)
  {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
}

#endif
