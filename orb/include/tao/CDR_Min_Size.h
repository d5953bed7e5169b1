#ifndef TAO_CDR_MIN_SIZE_H
#define TAO_CDR_MIN_SIZE_H

// The fewest octets the GIOP 1.2 encodings of the runtime take (alignment padding not
// counted), where that is more than the size of the C++ type. The runtime bounds incoming
// sequence counts with them, and the IDL compiler, which includes this header alone, adds
// them up into the smallest encoding of each structure it generates, so that both hold
// the same rule. Nothing but the standard library is included.
#include <cstddef>
#include <cstdint>

namespace TAO
{
  namespace cdr_min_sizes
  {
    /// A wide character: its octet count, then one UTF-16 unit (two octets; four for a
    /// surrogate pair).
    constexpr std::uint32_t wchar = 1 + 2;
    /// A string: its length, then at least the terminating null.
    constexpr std::uint32_t string = 4 + 1;
    /// A wide string: its octet count (0 for the empty one) and no terminator.
    constexpr std::uint32_t wstring = 4;
    /// A sequence: its element count.
    constexpr std::uint32_t sequence = 4;
  }

  /// Whether `count` items of at least `min_size` octets each (0 counts as 1) can lie in
  /// `octets_left`: the bound put on every count read from the wire before anything is
  /// allocated for it, computed in 64 bits so that no count can overflow it.
  constexpr bool cdr_count_fits(std::uint32_t count, std::uint32_t min_size, std::size_t octets_left) noexcept
  {
    return std::uint64_t{count} * (min_size == 0 ? 1 : min_size) <= octets_left;
  }
}

#endif
