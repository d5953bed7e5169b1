/*
 * Checks how wide strings and characters travel as UTF-16, against octets built by hand. Strings
 * are written as an octet count, a byte order mark and units in native order; single characters as
 * a length octet and one big-endian unit. The tests go from writing to round trips, then to
 * foreign byte orders, malformed input, values that cannot be encoded and streams of older GIOP
 * versions. Some cases repeat the call through the ACE base class and expect the same result.
 */
#include "allocation_counter.h"
#include "cdr_bytes.h"

#include "tao/CORBA_String.h"

#include <gtest/gtest.h>

using namespace test_bytes;

namespace
{
  /// A native-order byte order mark followed by UTF-16 units in native order.
  Bytes native_units(std::initializer_list<unsigned> units)
  {
    Bytes out;
    auto put = [&out](unsigned u)
    {
      // Only the low 16 bits of each value are kept, so callers must pass characters beyond U+FFFF
      // as two surrogates. On a little-endian machine the mark becomes FF FE and 'A' becomes 41
      // 00.
      Bytes unit = native({static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u & 0xFF)});
      out.insert(out.end(), unit.begin(), unit.end());
    };
    put(0xFEFF);
    for (unsigned u : units)
      put(u);
    return out;
  }

  Bytes big_endian_count(CORBA::ULong n)
  {
    // The casts keep the low octet of each shifted value: a count of 6 gives 00 00 00 06.
    return {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
            static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
  }

  TEST(CdrWideStrings, WriteCountMarkAndUnits)
  {
    const struct
    {
      const char* name;
      const CORBA::WChar* value;
      // The count is in octets and includes the mark: "Az" takes 2 for the mark and 4 for its
      // units, so 6. Empty and null strings are a bare zero count without a mark. U+1F600 less
      // 10000 is F600, whose upper ten bits give D83D and lower ten DE00.
      Bytes expected;
    } rows[] = {
      {"empty", L"", native({0, 0, 0, 0})},
      {"null", nullptr, native({0, 0, 0, 0})},
      {"ASCII", L"Az", native({0, 0, 0, 6}) + native_units({'A', 'z'})},
      {"BMP", L"\u00e9\u20ac", native({0, 0, 0, 6}) + native_units({0x00E9, 0x20AC})},
      {"non-BMP as a surrogate pair", L"a\U0001F600",
       native({0, 0, 0, 8}) + native_units({'a', 0xD83D, 0xDE00})},
      {"longer than a conversion run", L"abcdefgh\u20ac",
       native({0, 0, 0, 20}) + native_units({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x20AC})},
      {"non-BMP inside a run", L"abc\U0001F600defgh",
       native({0, 0, 0, 22}) + native_units({'a', 'b', 'c', 0xD83D, 0xDE00, 'd', 'e', 'f', 'g', 'h'})},
    };
    for (const auto& row : rows)
    {
      SCOPED_TRACE(row.name);
      TAO_OutputCDR ours;
      ASSERT_TRUE(ours << row.value);
      EXPECT_EQ(hex(written(ours)), hex(row.expected));

      // Plain ACE stream code reaches the same conversion.
      TAO_OutputCDR through_base;
      ASSERT_TRUE(static_cast<ACE_OutputCDR&>(through_base).write_wstring(row.value));
      EXPECT_EQ(hex(written(through_base)), hex(row.expected));
    }
  }

  TEST(CdrWideStrings, RoundTripWithoutLoss)
  {
    // The samples sit on the edges of the encoding: U+FFFF is the last single unit, U+10000 the
    // first surrogate pair and U+10FFFF the last. The final x shows that reading stays in step
    // after the pairs.
    const CORBA::WChar* values[] = {L"", L"plain", L"\u00e9\u4e2d\uffff", L"\U00010000\U0010FFFF\U0001F600x"};
    for (const CORBA::WChar* value : values)
    {
      TAO_OutputCDR out;
      ASSERT_TRUE(out << value);
      // A second string follows the first, so the first read must stop exactly at its own end.
      ASSERT_TRUE(out << std::wstring(value));
      TAO_InputCDR in(out);
      CORBA::WString_var read;
      ASSERT_TRUE(in >> read.out());
      EXPECT_STREQ(read.in(), value);
      std::wstring as_std;
      ASSERT_TRUE(in >> as_std);
      EXPECT_EQ(as_std, value);
      EXPECT_EQ(in.length(), 0U);
    }
  }

  TEST(CdrWideStrings, ReadHonoursMarksAndDefaultsToBigEndian)
  {
    const struct
    {
      const char* name;
      Bytes input;
      const CORBA::WChar* expected;
    } rows[] = {
      {"big-endian mark", big_endian_count(6) + Bytes{0xFE, 0xFF, 0x00, 'h', 0x20, 0xAC}, L"h\u20ac"},
      {"little-endian mark", big_endian_count(6) + Bytes{0xFF, 0xFE, 'h', 0x00, 0xAC, 0x20}, L"h\u20ac"},
      {"no mark", big_endian_count(4) + Bytes{0x00, 'h', 0x20, 0xAC}, L"h\u20ac"},
      {"surrogate pair, little-endian", big_endian_count(6) + Bytes{0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE},
       L"\U0001F600"},
      {"mark alone", big_endian_count(2) + Bytes{0xFE, 0xFF}, L""},
      {"empty", big_endian_count(0), L""},
    };
    for (const auto& row : rows)
    {
      SCOPED_TRACE(row.name);
      Input input(row.input, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
      CORBA::WString_var read;
      ASSERT_TRUE(input.strm() >> read.out());
      EXPECT_STREQ(read.in(), row.expected);
      EXPECT_EQ(input.strm().length(), 0U);

      // The first input has been read to its end, so the base class call needs its own.
      Input through_base(row.input, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
      CORBA::WString_var base_read;
      ASSERT_TRUE(static_cast<ACE_InputCDR&>(through_base.strm()).read_wstring(base_read.out()));
      EXPECT_STREQ(base_read.in(), row.expected);
    }
  }

  TEST(CdrWideStrings, MalformedInputFailsAndYieldsNoString)
  {
    const struct
    {
      const char* name;
      Bytes input;
    } rows[] = {
      {"odd octet count", big_endian_count(3) + Bytes{0x00, 'h', 0x00}},
      {"count past the end", big_endian_count(8) + Bytes{0x00, 'h'}},
      {"huge count", big_endian_count(0xFFFFFFFE) + Bytes{0x00, 'h'}},
      {"lone high surrogate at the end", big_endian_count(4) + Bytes{0x00, 'h', 0xD8, 0x3D}},
      {"high surrogate before a plain unit", big_endian_count(4) + Bytes{0xD8, 0x3D, 0x00, 'h'}},
      {"lone low surrogate", big_endian_count(2) + Bytes{0xDE, 0x00}},
      {"truncated count", Bytes{0, 0}},
    };
    for (const auto& row : rows)
    {
      SCOPED_TRACE(row.name);
      Input input(row.input, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
      CORBA::WChar* read = nullptr;
      EXPECT_FALSE(input.strm() >> read);
      EXPECT_EQ(read, nullptr);
      EXPECT_FALSE(input.strm().good_bit());
    }
  }

  TEST(CdrWideStrings, OversizedCountsAllocateNothing)
  {
    // The count is even and far larger than the two octets that follow. The input is built before
    // the counter, so its own buffer is not counted.
    Input input(big_endian_count(0x7FFFFFF0) + Bytes{0, 'h'}, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
    CORBA::WChar* read = nullptr;
    Allocation_Counter counter;
    EXPECT_FALSE(input.strm().read_wstring(read));
    EXPECT_EQ(counter.count(), 0U);
  }

  TEST(CdrWideStrings, ValuesThatAreNotCharactersFailToWrite)
  {
    const CORBA::WChar surrogate[] = {L'a', static_cast<CORBA::WChar>(0xD800), 0};
    // One past U+10FFFF, the last code point.
    const CORBA::WChar too_big[] = {static_cast<CORBA::WChar>(0x110000), 0};
    // Negative where wchar_t is signed and very large where it is not; it must be refused either
    // way.
    const CORBA::WChar negative[] = {static_cast<CORBA::WChar>(-1), 0};
    // Long strings are checked in runs and a tail: a bad value in either must be seen.
    const CORBA::WChar surrogate_in_run[] = {
      L'a', L'b', L'c', static_cast<CORBA::WChar>(0xDFFF), L'e', L'f', L'g', L'h', L'i', 0};
    // Eight good values come before the bad one here, while in the previous string it is the
    // fourth of nine.
    const CORBA::WChar too_big_in_tail[] = {
      L'a', L'b', L'c', L'd', L'e', L'f', L'g', L'h', static_cast<CORBA::WChar>(0x7FFFFFFF), 0};
    for (const CORBA::WChar* bad : {surrogate, too_big, negative, surrogate_in_run, too_big_in_tail})
    {
      TAO_OutputCDR out;
      EXPECT_FALSE(out.write_wstring(bad));
      EXPECT_FALSE(out.good_bit());
    }
  }

  TEST(CdrWideStrings, StringsThatOutgrowTheBlockArriveWhole)
  {
    // The string crosses the end of this buffer: one octet, three of padding and the length fill 8
    // octets, and the ten characters with their null reach 18. Two more of padding align the wide
    // count at 20.
    alignas(8) char buffer[16] = {};
    TAO_OutputCDR out(buffer, sizeof buffer);
    ASSERT_TRUE(out.write_octet(7));
    ASSERT_TRUE(out.write_string("ninechars"));
    ASSERT_TRUE(out.write_wstring(L"abcdefgh\u20ac"));
    Bytes const expected =
      Bytes{7, 0, 0, 0} + native({0, 0, 0, 10}) + Bytes{'n', 'i', 'n', 'e', 'c', 'h', 'a', 'r', 's', 0} +
      Bytes{0, 0} + native({0, 0, 0, 20}) + native_units({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x20AC});
    EXPECT_EQ(hex(written(out)), hex(expected));
  }

  TEST(CdrWideStrings, StreamsBeforeGiop12RefuseWideForms)
  {
    alignas(8) char buffer[16] = {};
    // The last two arguments set GIOP 1.1. The buffer has room for the string, so the refusal
    // comes from the version and not from a lack of space.
    TAO_OutputCDR out(buffer, sizeof buffer, ACE_CDR_BYTE_ORDER, nullptr, nullptr, nullptr,
                      ACE_DEFAULT_CDR_MEMCPY_TRADEOFF, 1, 1);
    EXPECT_FALSE(out.write_wstring(L"x"));
    EXPECT_FALSE(out.good_bit());

    TAO_InputCDR in(buffer, sizeof buffer, ACE_CDR_BYTE_ORDER, 1, 0);
    CORBA::WChar c = 0;
    EXPECT_FALSE(in.read_wchar(c));
    EXPECT_FALSE(in.good_bit());
  }

  TEST(CdrWideChars, OneBigEndianUnitWithItsLength)
  {
    TAO_OutputCDR out;
    // Puts the character at an odd position, where padding before a two-octet unit would be
    // visible.
    out << ACE_OutputCDR::from_octet(0);
    ASSERT_TRUE(out << ACE_OutputCDR::from_wchar(L'\u20ac'));
    EXPECT_EQ(hex(written(out)), hex({0x00, 0x02, 0x20, 0xAC})) << "no alignment, no mark";

    TAO_InputCDR in(out);
    CORBA::Octet skipped = 0;
    CORBA::WChar c = 0;
    ASSERT_TRUE(in >> ACE_InputCDR::to_octet(skipped));
    ASSERT_TRUE(in >> ACE_InputCDR::to_wchar(c));
    EXPECT_EQ(c, L'\u20ac');

    // DC00 is half of a surrogate pair, and 1F600 would need two units where this form carries
    // one.
    for (CORBA::WChar bad : {static_cast<CORBA::WChar>(0xDC00), static_cast<CORBA::WChar>(0x1F600)})
    {
      TAO_OutputCDR refused;
      EXPECT_FALSE(refused.write_wchar(bad));
      EXPECT_FALSE(refused.good_bit());
    }
  }

  TEST(CdrWideChars, ReadForms)
  {
    const struct
    {
      const char* name;
      Bytes input;
      bool ok;
      CORBA::WChar expected;
    } rows[] = {
      {"two octets", {2, 0x00, 'x'}, true, L'x'},
      {"U+FEFF as the character", {2, 0xFE, 0xFF}, true, static_cast<CORBA::WChar>(0xFEFF)},
      {"little-endian mark and unit", {4, 0xFF, 0xFE, 'x', 0x00}, true, L'x'},
      {"surrogate", {2, 0xD8, 0x00}, false, 0},
      {"surrogate pair", {4, 0xD8, 0x3D, 0xDE, 0x00}, false, 0},
      {"wrong length", {3, 0x00, 'x', 0}, false, 0},
      {"truncated", {2, 0x00}, false, 0},
    };
    for (const auto& row : rows)
    {
      SCOPED_TRACE(row.name);
      Input input(row.input, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
      CORBA::WChar c = 0;
      EXPECT_EQ(input.strm().read_wchar(c), row.ok);
      // The value is compared only after a successful read; the rows that must fail carry 0 merely
      // to fill the field.
      if (row.ok)
      {
        EXPECT_EQ(c, row.expected);
      }
    }
  }
}
