#ifndef EDOR_TESTS_PEER_LEAF_VALUES_H
#define EDOR_TESTS_PEER_LEAF_VALUES_H

// The filled value of a seed, for any type: a walk over the type's TypeCode in field order
// gives every basic leaf the next number of the seed, and every sequence `filled_length`
// elements. Here are only the numbers and what each basic kind makes of one, in plain C++,
// so that a writer on our runtime and a writer or checker on omniORB's give the same values.
#include <cstdint>
#include <string>

namespace peer_values
{
  inline constexpr std::uint32_t filled_length = 2;

  /// The numbers of the basic leaves of one filled value, in walking order.
  class Leaf_Numbers
  {
  public:
    explicit Leaf_Numbers(unsigned seed) : next_(seed * 1000u + 1u) {}
    std::uint32_t next() { return next_++; }

  private:
    std::uint32_t next_;
  };

  // Modular arithmetic throughout, so that large seeds stay defined.
  inline std::int32_t long_leaf(std::uint32_t n)
  {
    return static_cast<std::int32_t>(0u - n * 7919u);
  }
  inline std::uint32_t ulong_leaf(std::uint32_t n)
  {
    return 0x80000000u + n;
  }
  inline std::int16_t short_leaf(std::uint32_t n)
  {
    return static_cast<std::int16_t>(-static_cast<std::int32_t>(n % 30000u) - 1);
  }
  inline std::uint16_t ushort_leaf(std::uint32_t n)
  {
    return static_cast<std::uint16_t>(0x8000u + n % 0x7fffu);
  }
  inline char char_leaf(std::uint32_t n)
  {
    return static_cast<char>('A' + n % 26u);
  }
  inline bool boolean_leaf(std::uint32_t)
  {
    return true;
  }
  inline std::uint8_t octet_leaf(std::uint32_t n)
  {
    return static_cast<std::uint8_t>(n % 255u + 1u);
  }
  inline std::string string_leaf(std::uint32_t n)
  {
    return "text " + std::to_string(n);
  }

  /// Whether wide strings hold a character beyond the BMP (a UTF-16 surrogate pair), which
  /// omniORB refuses: values that travel to omniORB keep to the BMP.
  enum class Wide_Range
  {
    beyond_bmp,
    bmp
  };

  inline std::wstring wstring_leaf(std::uint32_t n, Wide_Range range)
  {
    return L"w\u00e9\u20ac" + std::to_wstring(n) +
           (range == Wide_Range::beyond_bmp ? L"\U0001F600" : L"\u2708");
  }
}

#endif
