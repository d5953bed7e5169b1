// Wide characters and strings in their GIOP 1.2 form, UTF-16 code units, converted to
// and from CORBA::WChar (UTF-32 on this platform) without loss.
//
// Output: a wide string is its octet count, a byte order mark in the stream's (native)
// order, then the units in that order; the empty string is the count 0 alone. A wide
// character is the octet 2 and its unit big-endian.
// Input: a mark FE FF (big-endian) or FF FE (little-endian) is honoured and dropped; no
// mark means big-endian. An odd octet count or an unpaired surrogate fails the read.
// Streams of GIOP 1.0 and 1.1 refuse wide characters: 1.0 has none, and this ORB speaks
// 1.1's wide forms with no peer.
#include "tao/CDR.h"

#include "tao/CORBA_String.h"

#include <cstdint>
#include <cstring>

static_assert(sizeof(CORBA::WChar) == 4, "CORBA::WChar holds one UTF-32 code point");

namespace
{
  constexpr std::uint32_t max_code_point = 0x10FFFF;
  constexpr std::uint16_t byte_order_mark = 0xFEFF;

  bool is_high_surrogate(std::uint32_t u)
  {
    return u >= 0xD800 && u <= 0xDBFF;
  }
  bool is_low_surrogate(std::uint32_t u)
  {
    return u >= 0xDC00 && u <= 0xDFFF;
  }
  bool is_surrogate(std::uint32_t u)
  {
    return u >= 0xD800 && u <= 0xDFFF;
  }

  std::uint32_t code_point(CORBA::WChar c)
  {
    return static_cast<std::uint32_t>(c);
  }

  // Wide strings are converted in runs of this many characters: loops of a fixed trip
  // count are vectorised even at -O2, and the short tail goes one by one.
  constexpr size_t run = 8;

  struct Unit_Tally
  {
    std::uint32_t invalid = 0;
    size_t beyond_bmp = 0;

    void add(std::uint32_t c)
    {
      invalid |= static_cast<std::uint32_t>(c > max_code_point) |
                 static_cast<std::uint32_t>((c & 0xFFFFF800) == 0xD800);
      beyond_bmp += c > 0xFFFF;
    }
  };

  /// UTF-16 units that @a length characters need; false for a value that is not a
  /// Unicode scalar value. No branch per character, so that it vectorises.
  bool count_units(const CORBA::WChar* x, size_t length, std::uint64_t& units)
  {
    Unit_Tally tally;
    size_t i = 0;
    for (; i + run <= length; i += run)
    {
      Unit_Tally part;
      for (size_t k = 0; k != run; ++k)
        part.add(code_point(x[i + k]));
      tally.invalid |= part.invalid;
      tally.beyond_bmp += part.beyond_bmp;
    }
    for (; i != length; ++i)
      tally.add(code_point(x[i]));
    units = length + tally.beyond_bmp;
    return tally.invalid == 0;
  }

  void put_native_unit(char*& out, std::uint16_t unit)
  {
    std::memcpy(out, &unit, sizeof unit);
    out += sizeof unit;
  }

  /// Characters that are all in the Basic Multilingual Plane, one unit each.
  void put_bmp_units(const CORBA::WChar* x, size_t length, char* out)
  {
    size_t i = 0;
    for (; i + run <= length; i += run)
    {
      std::uint16_t units[run];
      for (size_t k = 0; k != run; ++k)
        units[k] = static_cast<std::uint16_t>(x[i + k]);
      std::memcpy(out + 2 * i, units, sizeof units);
    }
    for (out += 2 * i; i != length; ++i)
      put_native_unit(out, static_cast<std::uint16_t>(x[i]));
  }

  /// Characters of any plane, a surrogate pair for those beyond the first.
  void put_any_units(const CORBA::WChar* x, size_t length, char* out)
  {
    for (size_t i = 0; i != length; ++i)
    {
      std::uint32_t const c = code_point(x[i]);
      if (c <= 0xFFFF)
        put_native_unit(out, static_cast<std::uint16_t>(c));
      else
      {
        std::uint32_t const v = c - 0x10000;
        put_native_unit(out, static_cast<std::uint16_t>(0xD800 | (v >> 10)));
        put_native_unit(out, static_cast<std::uint16_t>(0xDC00 | (v & 0x3FF)));
      }
    }
  }

  /// The mark and the @a units units of @a length characters.
  void encode_native(const CORBA::WChar* x, size_t length, std::uint64_t units, char* out)
  {
    put_native_unit(out, byte_order_mark);
    if (units == length)
      put_bmp_units(x, length, out);
    else
      put_any_units(x, length, out);
  }

  std::uint16_t unit_at(const unsigned char* p, bool big_endian)
  {
    return big_endian ? static_cast<std::uint16_t>(p[0] << 8 | p[1])
                      : static_cast<std::uint16_t>(p[1] << 8 | p[0]);
  }

  /// Widens every unit to one character; true when none was a surrogate (then the
  /// characters are the string). No branch per unit, so the compiler vectorises it.
  template <bool BigEndian>
  bool widen_units(const unsigned char* bytes, size_t units, CORBA::WChar* out)
  {
    std::uint32_t surrogates = 0;
    for (size_t i = 0; i != units; ++i)
    {
      std::uint32_t const u = unit_at(bytes + 2 * i, BigEndian);
      surrogates |= (u & 0xF800) == 0xD800;
      out[i] = static_cast<CORBA::WChar>(u);
    }
    return surrogates == 0;
  }

  /// Decodes @a units units of one byte order into @a out; false on an unpaired surrogate.
  /// The byte order is a template argument so that the loop carries no test of it.
  template <bool BigEndian>
  bool decode_units(const unsigned char* bytes, size_t units, CORBA::WChar* out, size_t& produced)
  {
    produced = units;
    if (widen_units<BigEndian>(bytes, units, out))
      return true;
    produced = 0;
    for (size_t i = 0; i != units; ++i)
    {
      std::uint32_t const u = unit_at(bytes + 2 * i, BigEndian);
      if (!is_surrogate(u))
      {
        out[produced++] = static_cast<CORBA::WChar>(u);
        continue;
      }
      if (!is_high_surrogate(u) || i + 1 == units)
        return false;
      std::uint32_t const low = unit_at(bytes + 2 * (i + 1), BigEndian);
      if (!is_low_surrogate(low))
        return false;
      out[produced++] = static_cast<CORBA::WChar>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
      ++i;
    }
    return true;
  }

  /// Decodes @a units units at @a bytes (mark included, if any) into @a out, which has
  /// room for @a units characters; false on an unpaired surrogate.
  bool decode(const unsigned char* bytes, size_t units, CORBA::WChar* out, size_t& produced)
  {
    std::uint16_t const first = units == 0 ? 0 : unit_at(bytes, true);
    if (first == 0xFFFE)
      return decode_units<false>(bytes + 2, units - 1, out, produced);
    if (first == 0xFEFF)
      return decode_units<true>(bytes + 2, units - 1, out, produced);
    return decode_units<true>(bytes, units, out, produced);
  }

  template <typename Stream>
  bool carries_wide_forms(Stream& cdr)
  {
    ACE_CDR::Octet major = 0;
    ACE_CDR::Octet minor = 0;
    cdr.get_version(major, minor);
    return major > 1 || (major == 1 && minor >= 2);
  }

  bool read_count(ACE_InputCDR& cdr, ACE_CDR::ULong& count)
  {
    char* buf = nullptr;
    if (cdr.adjust(4, 4, buf) != 0)
      return false;
    std::memcpy(&count, buf, 4);
    if (cdr.do_byte_swap())
      count = TAO::details::byte_swapped(count);
    return true;
  }

  /// Steps over the units of a wide string and hands them out; checks the count.
  bool take_units(ACE_InputCDR& cdr, const unsigned char*& bytes, size_t& units)
  {
    ACE_CDR::ULong octets = 0;
    if (!carries_wide_forms(cdr))
      return TAO::details::mark_failed(cdr);
    if (!read_count(cdr, octets))
      return false;
    if (octets > cdr.length() || octets % 2 != 0)
      return TAO::details::mark_failed(cdr);
    char* buf = nullptr;
    if (cdr.adjust(octets, 1, buf) != 0)
      return false;
    bytes = reinterpret_cast<const unsigned char*>(buf);
    units = octets / 2;
    return true;
  }

  class UTF16_Translator final : public ACE_WChar_Codeset_Translator
  {
  public:
    ACE_CDR::Boolean read_wchar(ACE_InputCDR& cdr, ACE_CDR::WChar& x) override
    {
      return TAO::details::read_utf16_wchar(cdr, x);
    }
    ACE_CDR::Boolean read_wstring(ACE_InputCDR& cdr, ACE_CDR::WChar*& x) override
    {
      return TAO::details::read_utf16_wstring(cdr, x);
    }
    ACE_CDR::Boolean read_wstring(ACE_InputCDR& cdr, std::wstring& x) override
    {
      return TAO::details::read_utf16_wstring(cdr, x);
    }
    ACE_CDR::Boolean read_wchar_array(ACE_InputCDR& cdr, ACE_CDR::WChar* x, ACE_CDR::ULong length) override
    {
      for (ACE_CDR::ULong i = 0; i != length; ++i)
        if (!TAO::details::read_utf16_wchar(cdr, x[i]))
          return false;
      return true;
    }
    ACE_CDR::Boolean write_wchar(ACE_OutputCDR& cdr, ACE_CDR::WChar x) override
    {
      return TAO::details::write_utf16_wchar(cdr, x);
    }
    ACE_CDR::Boolean write_wstring(ACE_OutputCDR& cdr, ACE_CDR::ULong length,
                                   const ACE_CDR::WChar* x) override
    {
      return TAO::details::write_utf16_wstring(cdr, x == nullptr ? 0 : length, x);
    }
    ACE_CDR::Boolean write_wchar_array(ACE_OutputCDR& cdr, const ACE_CDR::WChar* x,
                                       ACE_CDR::ULong length) override
    {
      for (ACE_CDR::ULong i = 0; i != length; ++i)
        if (!TAO::details::write_utf16_wchar(cdr, x[i]))
          return false;
      return true;
    }
    /// UTF-16, as the OSF code set registry numbers it.
    ACE_CDR::ULong ncs() override { return 0x00010109; }
    ACE_CDR::ULong tcs() override { return 0x00010109; }

    ACE_CDR::Boolean fail(ACE_OutputCDR& cdr)
    {
      good_bit(cdr, false);
      return false;
    }
  };

  /// Made on first use: streams may be built by other libraries' static initialisers.
  UTF16_Translator& translator()
  {
    static UTF16_Translator instance;
    return instance;
  }

  /// Reaches the good bit that ACE keeps for derived streams.
  struct Input_Fault : ACE_InputCDR
  {
    static void mark(ACE_InputCDR& cdr) { cdr.*(&Input_Fault::good_bit_) = false; }
  };
}

ACE_WChar_Codeset_Translator* TAO::details::utf16_translator() noexcept
{
  return &translator();
}

ACE_CDR::Boolean TAO::details::mark_failed(ACE_OutputCDR& cdr) noexcept
{
  return translator().fail(cdr);
}

ACE_CDR::Boolean TAO::details::mark_failed(ACE_InputCDR& cdr) noexcept
{
  Input_Fault::mark(cdr);
  return false;
}

ACE_CDR::Boolean TAO::details::write_utf16_wchar(ACE_OutputCDR& cdr, CORBA::WChar x)
{
  std::uint32_t const c = code_point(x);
  if (c > 0xFFFF || is_surrogate(c) || !carries_wide_forms(cdr))
    return mark_failed(cdr);
  char* buf = nullptr;
  if (cdr.adjust(3, 1, buf) != 0)
    return false;
  buf[0] = 2;
  buf[1] = static_cast<char>(c >> 8);
  buf[2] = static_cast<char>(c & 0xFF);
  return true;
}

ACE_CDR::Boolean TAO::details::write_utf16_wstring(ACE_OutputCDR& cdr, size_t length, const CORBA::WChar* x)
{
  std::uint64_t units = 0;
  if (!carries_wide_forms(cdr) || !count_units(x, length, units))
    return mark_failed(cdr);
  std::uint64_t const octets = length == 0 ? 0 : (units + 1) * 2;
  if (octets > ACE_UINT32_MAX)
    return mark_failed(cdr);
  // The count and the units in one step: one bounds check and at most one new block.
  auto const count = static_cast<ACE_CDR::ULong>(octets);
  char* buf = nullptr;
  if (zero_padded_adjust(cdr, 4 + static_cast<size_t>(count), 4, buf) != 0)
    return false;
  std::memcpy(buf, &count, 4);
  if (octets != 0)
    encode_native(x, length, units, buf + 4);
  return true;
}

ACE_CDR::Boolean TAO::details::read_utf16_wchar(ACE_InputCDR& cdr, CORBA::WChar& x)
{
  if (!carries_wide_forms(cdr))
    return mark_failed(cdr);
  char* len = nullptr;
  if (cdr.adjust(1, 1, len) != 0)
    return false;
  auto const octets = static_cast<unsigned char>(*len);
  if ((octets != 2 && octets != 4) || octets > cdr.length())
    return mark_failed(cdr);
  char* buf = nullptr;
  if (cdr.adjust(octets, 1, buf) != 0)
    return false;
  auto const* bytes = reinterpret_cast<const unsigned char*>(buf);
  if (octets == 2)
  {
    // One unit, big-endian: no room for a mark, so FE FF is the character U+FEFF.
    std::uint32_t const u = unit_at(bytes, true);
    if (is_surrogate(u))
      return mark_failed(cdr);
    x = static_cast<CORBA::WChar>(u);
    return true;
  }
  CORBA::WChar decoded[2];
  size_t produced = 0;
  // A wide character is one UTF-16 unit: a surrogate pair is no character here.
  if (!decode(bytes, 2, decoded, produced) || produced != 1 || code_point(decoded[0]) > 0xFFFF)
    return mark_failed(cdr);
  x = decoded[0];
  return true;
}

ACE_CDR::Boolean TAO::details::read_utf16_wstring(ACE_InputCDR& cdr, CORBA::WChar*& x)
{
  x = nullptr;
  const unsigned char* bytes = nullptr;
  size_t units = 0;
  if (!take_units(cdr, bytes, units))
    return false;
  CORBA::WString_var s = CORBA::wstring_alloc(static_cast<CORBA::ULong>(units));
  size_t produced = 0;
  if (!decode(bytes, units, s.inout(), produced))
    return mark_failed(cdr);
  s[static_cast<CORBA::ULong>(produced)] = L'\0';
  x = s._retn();
  return true;
}

ACE_CDR::Boolean TAO::details::read_utf16_wstring(ACE_InputCDR& cdr, std::wstring& x)
{
  const unsigned char* bytes = nullptr;
  size_t units = 0;
  if (!take_units(cdr, bytes, units))
    return false;
  std::wstring s(units, L'\0');
  size_t produced = 0;
  if (!decode(bytes, units, s.data(), produced))
    return mark_failed(cdr);
  s.resize(produced);
  x.swap(s);
  return true;
}

ACE_CDR::Boolean TAO::details::skip_utf16_wstring(ACE_InputCDR& cdr)
{
  const unsigned char* bytes = nullptr;
  size_t units = 0;
  return take_units(cdr, bytes, units);
}
