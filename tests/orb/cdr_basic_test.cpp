/*
 * Checks CDR streams in both directions against octets written out by hand. A table of basic
 * kinds, each with its own writer and reader, drives the alignment, byte order and truncation
 * tests. Further tests cover growth, block reuse across threads, copying, rereading and
 * fragmentation, then strings and booleans, including malformed input. Multi-octet values are
 * listed in big-endian order and turned to native order before comparison with output, because
 * output streams write in native order.
 */
#include "allocation_counter.h"
#include "cdr_bytes.h"

#include "tao/CORBA_String.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <thread>

using namespace test_bytes;

namespace
{
  constexpr unsigned char filler = 0xEE;
  const int opposite_order =
    native_is_little_endian() ? ACE_CDR::BYTE_ORDER_BIG_ENDIAN : ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN;

  /// One basic kind: how to write a sample value, how to read it back and check it, its
  /// alignment and its octets in big-endian order.
  struct Kind
  {
    const char* name;
    size_t alignment;
    // Its size is also the size of the value on the wire. Exactly one value may be listed, because
    // tests change its byte order by reversing the whole list.
    Bytes big_endian;
    std::function<bool(TAO_OutputCDR&)> write;
    std::function<bool(TAO_InputCDR&)> read_and_check;
    bool byte_ordered = true;
  };

  template <typename T>
  std::function<bool(TAO_InputCDR&)> reads(T expected)
  {
    // The expected value is captured by copy, since the returned function outlives this call.
    // Exact equality also works for the floating-point samples: 1.5 and -2.5 have exact binary
    // forms.
    return [expected](TAO_InputCDR& in)
    {
      T value{};
      return (in >> value) && value == expected;
    };
  }

  const std::vector<Kind>& kinds()
  {
    // Built on the first call and then shared, so the returned reference stays valid in later
    // tests.
    static const std::vector<Kind> all = {
      {"octet",
       1,
       {0xAB},
       [](TAO_OutputCDR& o) { return o << ACE_OutputCDR::from_octet(0xAB); },
       [](TAO_InputCDR& in)
       {
         CORBA::Octet v = 0;
         return (in >> ACE_InputCDR::to_octet(v)) && v == 0xAB;
       }},
      {"boolean",
       1,
       {0x01},
       [](TAO_OutputCDR& o) { return o << ACE_OutputCDR::from_boolean(true); },
       [](TAO_InputCDR& in)
       {
         CORBA::Boolean v = false;
         return (in >> ACE_InputCDR::to_boolean(v)) && v;
       }},
      {"char",
       1,
       {'z'},
       [](TAO_OutputCDR& o) { return o << ACE_OutputCDR::from_char('z'); },
       [](TAO_InputCDR& in)
       {
         CORBA::Char v = 0;
         return (in >> ACE_InputCDR::to_char(v)) && v == 'z';
       }},
      {"short",
       2,
       {0xFF, 0xFE},
       [](TAO_OutputCDR& o) { return o << CORBA::Short(-2); },
       reads(CORBA::Short(-2))},
      {"unsigned short",
       2,
       {0xBE, 0xEF},
       [](TAO_OutputCDR& o) { return o << CORBA::UShort(0xBEEF); },
       reads(CORBA::UShort(0xBEEF))},
      {"long",
       4,
       {0x80, 0x00, 0x00, 0x01},
       [](TAO_OutputCDR& o) { return o << CORBA::Long(-2147483647); },
       reads(CORBA::Long(-2147483647))},
      {"unsigned long",
       4,
       {0x01, 0x02, 0x03, 0x04},
       [](TAO_OutputCDR& o) { return o << CORBA::ULong(0x01020304); },
       reads(CORBA::ULong(0x01020304))},
      {"long long",
       8,
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD},
       [](TAO_OutputCDR& o) { return o << CORBA::LongLong(-3); },
       reads(CORBA::LongLong(-3))},
      {"unsigned long long",
       8,
       {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08},
       [](TAO_OutputCDR& o) { return o << CORBA::ULongLong(0x0102030405060708ULL); },
       reads(CORBA::ULongLong(0x0102030405060708ULL))},
      {"float",
       4,
       {0x3F, 0xC0, 0x00, 0x00},
       [](TAO_OutputCDR& o) { return o << CORBA::Float(1.5f); },
       reads(CORBA::Float(1.5f))},
      {"double",
       8,
       {0xC0, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
       [](TAO_OutputCDR& o) { return o << CORBA::Double(-2.5); },
       reads(CORBA::Double(-2.5))},
    };
    return all;
  }

  Bytes expected_at(size_t offset, const Bytes& value, size_t alignment)
  {
    // Padding depends on the position in the stream, not on the value. With offset 5 and alignment
    // 4 the result is five fillers, three zeros, then the value; with offset 4 no zeros are added.
    Bytes out(offset, filler);
    while (out.size() % alignment != 0)
      out.push_back(0);
    return out + value;
  }

  TEST(CdrBasicKinds, WriteExactOctetsAtEveryAlignment)
  {
    for (const Kind& kind : kinds())
      for (size_t offset = 0; offset != 8; ++offset)
      {
        SCOPED_TRACE(std::string(kind.name) + " after " + std::to_string(offset) + " octets");
        // A caller buffer full of stale octets shows that padding is zeroed.
        alignas(8) char stale[64];
        std::memset(stale, 0xCC, sizeof stale);
        // The 64 octets hold the longest case, so the stream need not grow: offset 7, one octet of
        // padding and an eight-octet value make 16.
        TAO_OutputCDR out(stale, sizeof stale);
        for (size_t i = 0; i != offset; ++i)
          ASSERT_TRUE(out.write_octet(filler));
        ASSERT_TRUE(kind.write(out));
        EXPECT_EQ(hex(written(out)), hex(expected_at(offset, native(kind.big_endian), kind.alignment)));
      }
  }

  TEST(CdrBasicKinds, ReadBothByteOrdersAtEveryAlignment)
  {
    for (const Kind& kind : kinds())
      for (int order : {int(ACE_CDR_BYTE_ORDER), opposite_order})
        for (size_t offset = 0; offset != 8; ++offset)
        {
          SCOPED_TRACE(std::string(kind.name) + " after " + std::to_string(offset) + " octets, order " +
                       std::to_string(order));
          // Reversal gives the little-endian form, for example BE EF becomes EF BE. One-octet
          // kinds stay the same, so they must read alike in both orders.
          Bytes value = order == ACE_CDR::BYTE_ORDER_BIG_ENDIAN
                          ? kind.big_endian
                          : Bytes(kind.big_endian.rbegin(), kind.big_endian.rend());
          Input input(expected_at(offset, value, kind.alignment), order);
          TAO_InputCDR& in = input.strm();
          CORBA::Octet skipped = 0;
          for (size_t i = 0; i != offset; ++i)
            ASSERT_TRUE(in.read_octet(skipped));
          // The reader has to skip the padding by itself. Together with the zero length checked
          // next, this shows that it consumed the padding and the value and nothing more.
          EXPECT_TRUE(kind.read_and_check(in));
          EXPECT_EQ(in.length(), 0U);
        }
  }

  TEST(CdrBasicKinds, ReadPastTheEndFails)
  {
    for (const Kind& kind : kinds())
    {
      SCOPED_TRACE(kind.name);
      // One octet is missing from the end. For the one-octet kinds this leaves an empty input,
      // which must fail in the same way.
      Bytes cut(kind.big_endian.begin(), kind.big_endian.end() - 1);
      Input input(cut, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
      EXPECT_FALSE(kind.read_and_check(input.strm()));
      EXPECT_FALSE(input.strm().good_bit());
    }
  }

  TEST(CdrStreams, OutputStreamWritesAndReportsNativeOrder)
  {
    // The opposite order is asked for on purpose: the stream must still report native order and
    // write in it.
    TAO_OutputCDR out(size_t(0), opposite_order);
    EXPECT_EQ(out.byte_order(), ACE_CDR_BYTE_ORDER);
    out << CORBA::ULong(1);
    EXPECT_EQ(hex(written(out)), hex(native({0, 0, 0, 1})));
    CORBA::Octet major = 0;
    CORBA::Octet minor = 0;
    out.get_version(major, minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 2);
  }

  TEST(CdrStreams, InputFromOutputReadsEverythingAcrossGrownBlocks)
  {
    // Each pass below writes 16 octets: one octet, seven of padding, then the eight-octet value.
    // The 3000 passes give 48000 octets, far beyond the initial size of 16, so alignment must also
    // hold across block boundaries.
    TAO_OutputCDR out(16);
    for (CORBA::ULong i = 0; i != 3000; ++i)
    {
      ASSERT_TRUE(out << ACE_OutputCDR::from_octet(static_cast<CORBA::Octet>(i)));
      ASSERT_TRUE(out << CORBA::ULongLong(i));
    }
    ASSERT_NE(out.begin()->cont(), nullptr) << "the stream grew into more blocks";
    TAO_InputCDR in(out);
    for (CORBA::ULong i = 0; i != 3000; ++i)
    {
      CORBA::Octet o = 0;
      CORBA::ULongLong v = 0;
      ASSERT_TRUE(in >> ACE_InputCDR::to_octet(o));
      ASSERT_TRUE(in >> v);
      ASSERT_EQ(v, i);
    }
    EXPECT_EQ(in.length(), 0U);
    Bytes all = written(out);
    // The padding of each 16-octet group lies at positions 1 to 7, so the scan starts at 1 and
    // moves on by 16. The last group starts at 47984, which keeps the range inside the 48000
    // octets.
    for (size_t at = 1; at < all.size(); at += 16)
      ASSERT_EQ(hex(Bytes(all.begin() + at, all.begin() + at + 7)), hex(Bytes(7, 0))) << "padding at " << at;
  }

  /// A stream of @a count ULongLongs, each @a seed plus its index: large enough that its
  /// grown blocks are the kind a thread keeps for later streams.
  std::unique_ptr<TAO_OutputCDR> large_stream(CORBA::ULongLong seed, CORBA::ULong count)
  {
    auto out = std::make_unique<TAO_OutputCDR>();
    // EXPECT is used because ASSERT returns without a value and so compiles only in functions
    // returning void.
    for (CORBA::ULong i = 0; i != count; ++i)
      EXPECT_TRUE(*out << CORBA::ULongLong(seed + i));
    return out;
  }

  // A failed ASSERT leaves only this helper; the calling test carries on with its next statement.
  void expect_large_stream(const TAO_OutputCDR& out, CORBA::ULongLong seed, CORBA::ULong count)
  {
    TAO_InputCDR in(out);
    for (CORBA::ULong i = 0; i != count; ++i)
    {
      CORBA::ULongLong v = 0;
      ASSERT_TRUE(in >> v);
      ASSERT_EQ(v, seed + i) << "seed " << seed << ", value " << i;
    }
    EXPECT_EQ(in.length(), 0U);
  }

  // Large streams leave their blocks with the thread that frees them for the next ones: no
  // two live streams may share a block, whichever thread made or freed it.
  TEST(CdrStreams, LargeStreamsReuseBlocksWithoutSharingThem)
  {
    // Each stream holds 1.6 million octets of values. The seeds lie at least 999999 apart, more
    // than the count, so no two streams contain the same value and an overwritten block shows up
    // as a mismatch.
    constexpr CORBA::ULong count = 200000;
    auto first = large_stream(1, count);
    auto second = large_stream(1000000, count);
    // Freed while second is still alive, so that third and fourth may take over these blocks.
    // Reading second afterwards shows that its own were left alone.
    first.reset();
    auto third = large_stream(2000000, count);
    auto fourth = large_stream(3000000, count);
    expect_large_stream(*second, 1000000, count);
    expect_large_stream(*third, 2000000, count);
    expect_large_stream(*fourth, 3000000, count);

    // Here the blocks are freed by a thread that did not make them and that then ends. Joining
    // before going on keeps the steps in a fixed order, so the streams are never used by two
    // threads at once.
    std::thread([&second] { second.reset(); }).join();
    std::thread(
      []
      {
        auto made_here = large_stream(4000000, count);
        expect_large_stream(*made_here, 4000000, count);
      })
      .join();
    // Made after both threads have ended, while third is still alive; both are then read in full
    // to show that they share nothing.
    auto fifth = large_stream(5000000, count);
    expect_large_stream(*third, 2000000, count);
    expect_large_stream(*fifth, 5000000, count);
  }

  TEST(CdrStreams, CopiedInputHasItsOwnReadPosition)
  {
    TAO_OutputCDR out;
    out << CORBA::Long(1);
    out << CORBA::Long(2);
    TAO_InputCDR in(out);
    CORBA::Long first = 0;
    ASSERT_TRUE(in >> first);
    // Copied after the first value was read, so the copy starts at octet 4 and its next value is
    // 2.
    TAO_InputCDR copy(in);
    CORBA::Long second = 0;
    ASSERT_TRUE(copy >> second);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(in.length(), 4U) << "the original did not move";
    // The copy has read four octets more than the original. Stepping back by four gives the same
    // address only if both streams use the same memory.
    EXPECT_EQ(copy.rd_ptr() - 4, in.rd_ptr()) << "both read the same octets";
  }

  // A stream kept for many messages is pointed at each one: it must then read as a new stream
  // would, whatever the last message left (a failure, the other byte order, a read position).
  TEST(CdrStreams, RereadReadsOtherOctetsAsANewStreamWould)
  {
    alignas(8) const unsigned char big[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04};
    alignas(8) const unsigned char little[4] = {0x04, 0x03, 0x02, 0x01};
    // Only two of the four octets are offered. This leaves the stream failed and set to the
    // opposite order, the state that the next reread must clear.
    TAO_InputCDR in(reinterpret_cast<const char*>(little), 2, opposite_order);
    CORBA::ULong value = 0;
    ASSERT_FALSE(in >> value) << "two octets hold no ulong";

    // The third argument is the starting position: the four FF octets are skipped, leaving a
    // length of 4 and the value 01020304.
    in.reread(reinterpret_cast<const char*>(big), sizeof big, 4, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
    EXPECT_TRUE(in.good_bit());
    EXPECT_EQ(in.length(), 4U);
    ASSERT_TRUE(in >> value);
    EXPECT_EQ(value, 0x01020304U);
    // This failure also sets up the next step, which again rereads from a failed stream and now in
    // the other byte order.
    EXPECT_FALSE(in >> value) << "the stream ends where the octets do";

    in.reread(reinterpret_cast<const char*>(little), sizeof little, 0, ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN);
    ASSERT_TRUE(in >> value);
    EXPECT_EQ(value, 0x01020304U);
  }

  TEST(CdrStreams, FragmentPointIsFreeWithoutStrategyAndAsksOneWhenSet)
  {
    TAO_OutputCDR out;
    EXPECT_EQ(out.fragment_stream(4, 4), 0);
    EXPECT_EQ(out.total_length(), 0U);

    // Records what the stream asks for and returns -1, a result that differs from the 0 given
    // without a strategy, so the test can tell that the strategy's answer is passed on.
    struct Recording : TAO_GIOP_Fragmentation_Strategy
    {
      int fragment(TAO_OutputCDR&, ACE_CDR::ULong alignment, ACE_CDR::ULong length) override
      {
        calls.push_back({alignment, length});
        return -1;
      }
      std::vector<std::pair<ACE_CDR::ULong, ACE_CDR::ULong>> calls;
    } strategy;
    out.fragmentation_strategy(&strategy);
    EXPECT_EQ(out.fragment_stream(2, 2), -1);
    ASSERT_EQ(strategy.calls.size(), 1U);
    EXPECT_EQ(strategy.calls[0].first, 2U);
  }

  TEST(CdrStrings, WriteLengthCharactersAndNull)
  {
    TAO_OutputCDR out;
    out << "ab";
    out << static_cast<const char*>(nullptr);
    out << std::string();
    // "ab" has length 3 because the terminating null counts, and one zero then aligns the next
    // length. The null pointer is written like an empty string: length 1 and a null, followed by
    // three octets of padding. The last string has no padding, as nothing follows it.
    EXPECT_EQ(hex(written(out)), hex(native({0, 0, 0, 3}) + Bytes{'a', 'b', 0, 0} + native({0, 0, 0, 1}) +
                                     Bytes{0, 0, 0, 0} + native({0, 0, 0, 1}) + Bytes{0}));
  }

  TEST(CdrStrings, MalformedStringsFailWithoutAllocating)
  {
    const struct
    {
      const char* name;
      Bytes input;
    } rows[] = {
      {"zero length", {0, 0, 0, 0}},
      {"length past the end", {0, 0, 0, 9, 'a', 'b', 0}},
      {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}},
      {"no terminating null", {0, 0, 0, 2, 'a', 'b'}},
      {"truncated length", {0, 0, 0}},
    };
    for (const auto& row : rows)
    {
      SCOPED_TRACE(row.name);
      Input input(row.input, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
      char* s = CORBA::string_dup("old");
      // The failed read sets s to null without freeing the old string, so this second pointer is
      // needed to free it afterwards.
      char* keep = s;
      {
        // The inner scope limits counting to the extraction; string_dup and the input buffer have
        // allocated before it.
        Allocation_Counter counter;
        EXPECT_FALSE(input.strm() >> s);
        EXPECT_EQ(counter.count(), 0U);
      }
      EXPECT_EQ(s, nullptr);
      EXPECT_FALSE(input.strm().good_bit());
      CORBA::string_free(keep);

      // A new stream is needed, because the first has already failed and would refuse whatever
      // came next.
      Input again(row.input, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
      EXPECT_FALSE(again.strm().skip_string());
    }
  }

  TEST(CdrStrings, BoundedStringsRespectTheirBound)
  {
    TAO_OutputCDR out;
    // The bound counts characters without the terminating null: "abc" fits a bound of 3 although
    // its length on the wire is 4.
    EXPECT_TRUE(out << ACE_OutputCDR::from_string("abc", 3));
    EXPECT_FALSE(out << ACE_OutputCDR::from_string("abcd", 3));
    EXPECT_FALSE(out.good_bit());

    // Written unbounded to a new stream, since the earlier one has failed. The bound of 3 must now
    // be enforced by the reader.
    TAO_OutputCDR ok;
    ok << "abcd";
    TAO_InputCDR in(ok);
    const char* s = nullptr;
    EXPECT_FALSE(in >> ACE_InputCDR::to_string(s, 3));
    EXPECT_EQ(s, nullptr);
  }

  TEST(CdrArrays, BooleansAreZeroAndOneOnTheWireAndAnyNonZeroOnInput)
  {
    const CORBA::Boolean values[] = {true, false, true};
    TAO_OutputCDR out;
    ASSERT_TRUE(out.write_boolean_array(values, 3));
    EXPECT_EQ(hex(written(out)), hex({1, 0, 1}));

    Input input({0, 7, 1}, ACE_CDR_BYTE_ORDER);
    // Each element starts as the opposite of what is expected, so one that the read left untouched
    // would be noticed.
    CORBA::Boolean read[3] = {true, false, false};
    ASSERT_TRUE(input.strm().read_boolean_array(read, 3));
    EXPECT_FALSE(read[0]);
    EXPECT_TRUE(read[1]);
    EXPECT_TRUE(read[2]);
    // The three octets are used up, so asking for even one more must fail.
    EXPECT_FALSE(input.strm().read_boolean_array(read, 1));
  }
}
