#ifndef EDOR_TESTS_ANYTYPECODE_CDR_BYTES_H
#define EDOR_TESTS_ANYTYPECODE_CDR_BYTES_H

// Octets in and out of CDR streams for tests: streams over zeroed (so padding is
// predictable) or 8-aligned buffers, and a little-endian builder for hand-made input.
#include "tao/CDR.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test
{
  using Bytes = std::vector<unsigned char>;

  /// An output stream over zeroed memory, so padding octets read as 0.
  class Zeroed_Output
  {
  public:
    Zeroed_Output();
    TAO_OutputCDR& cdr() { return cdr_; }
    Bytes bytes() const;

  private:
    std::vector<std::uint64_t> storage_;
    TAO_OutputCDR cdr_;
  };

  /// An input stream over an 8-aligned copy of @a bytes.
  class Aligned_Input
  {
  public:
    explicit Aligned_Input(const Bytes& bytes, int byte_order = ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN);
    TAO_InputCDR& cdr() { return cdr_; }

  private:
    std::vector<std::uint64_t> storage_;
    TAO_InputCDR cdr_;
  };

  /// Little-endian CDR by hand, aligned relative to the first octet.
  class Bytes_Builder
  {
  public:
    Bytes_Builder& octet(unsigned char v);
    Bytes_Builder& ulong(std::uint32_t v);
    Bytes_Builder& string(const std::string& s);
    /// Length, byte-order octet 1, then @a body (aligned relative to its own start).
    Bytes_Builder& encapsulation(const Bytes_Builder& body);
    Bytes_Builder& raw(const Bytes& b);
    const Bytes& bytes() const { return bytes_; }

  private:
    void align(size_t n);
    Bytes bytes_;
  };

  /// A body for Bytes_Builder::encapsulation: starts with the byte-order octet.
  Bytes_Builder encapsulation_body();
}

#endif
