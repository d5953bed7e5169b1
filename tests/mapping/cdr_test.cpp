// The CDR pair of generated types: exact octets, round trips, structures decoded in place,
// sequences decoded all or nothing.
#include "mappingC.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
  using Octets = std::vector<unsigned char>;

  // Walks the whole chain of blocks, since a long encoding need not fit in the first.
  Octets written(const TAO_OutputCDR& out)
  {
    Octets bytes;
    for (const ACE_Message_Block* b = out.begin(); b != nullptr; b = b->cont())
      bytes.insert(bytes.end(), b->rd_ptr(), b->rd_ptr() + b->length());
    return bytes;
  }

  template <typename T>
  Octets encode(const T& value)
  {
    TAO_OutputCDR out;
    EXPECT_TRUE(out << value);
    return written(out);
  }

  // An input stream over the first @a size octets, in this machine's byte order (the
  // order the output stream wrote), from storage aligned as CDR alignment needs.
  class Input
  {
  public:
    // A size below that of the encoding simulates a message cut short; it must not exceed
    // bytes.size(), or the copy would read past the end.
    Input(const Octets& bytes, std::size_t size) : storage_(size / sizeof(std::max_align_t) + 1)
    {
      std::memcpy(storage_.data(), bytes.data(), size);
      // Built last, because the stream is given the address of storage that must already be
      // allocated and filled.
      in_ = std::make_unique<TAO_InputCDR>(reinterpret_cast<const char*>(storage_.data()), size);
    }
    TAO_InputCDR& stream() { return *in_; }

  private:
    std::vector<std::max_align_t> storage_;
    std::unique_ptr<TAO_InputCDR> in_;
  };

  // The wide text goes into both w and node, so a call yields three strings, then the long and the
  // boolean.
  mapping::Texts texts(const char* s, const CORBA::WChar* w, CORBA::Long n)
  {
    mapping::Texts t;
    t.s = s;
    t.w = w;
    t.node = w;
    t.n = n;
    t.flag = true;
    return t;
  }

  bool little_endian()
  {
    return ACE_CDR_BYTE_ORDER == 1;
  }
}

TEST(CdrOctets, GoldenEncodings)
{
  if (!little_endian())
    GTEST_SKIP() << "golden octets are written for a little-endian machine";
  // Fields left unset are zero, which makes their octets predictable: f, d and ull appear as
  // zeroes in the table.
  mapping::Basics b{};
  b.s = -2;
  b.us = 3;
  b.l = 0x01020304;
  b.c = 'x';
  b.b = true;
  b.o = 0xAB;
  b.ll = 1;
  // A string's count includes its terminator, while a wide string's is in octets without one.
  // Default Texts thus take 21 octets: count 1 and the terminator, 3 of padding, two zero wide
  // counts, the long and the boolean.
  const struct
  {
    const char* what;
    Octets bytes;
    Octets expected;
  } cases[] = {
    {"default Texts: empty string, two empty wide strings, zeroes",
     encode(mapping::Texts()),
     {1, 0, 0, 0, 0, /*pad*/ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Texts with a string and a boolean after a long",
     encode(texts("ab", L"", 7)),
     {3, 0, 0, 0, 'a', 'b', 0, /*pad*/ 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 1}},
    {"Basics: every basic kind at its alignment",
     encode(b),
     {0xFE,
      0xFF,
      3,
      0,
      4,
      3,
      2,
      1,
      0,
      0,
      0,
      0,
      /*pad to 8*/ 0,
      0,
      0,
      0,
      1,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      /*ull*/ 0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      'x',
      /*wchar: its length, then the unit*/ 2,
      0,
      0,
      1,
      0xAB,
      /*pad*/ 0,
      0,
      /*float*/ 0,
      0,
      0,
      0,
      /*pad*/ 0,
      0,
      0,
      0,
      /*double*/ 0,
      0,
      0,
      0,
      0,
      0,
      0,
      0}},
    {"WNamesSeq holding one empty WNames",
     encode(
       []
       {
         // Growing the sequence creates an empty element, so the outer count of 1 is followed by
         // an inner count of 0.
         mapping::WNamesSeq s;
         s.length(1);
         return s;
       }()),
     {1, 0, 0, 0, 0, 0, 0, 0}},
    {"empty sequences are a zero count", encode(mapping::Octets()), {0, 0, 0, 0}},
    {"octets follow their count in one block",
     encode(
       []
       {
         mapping::Octets s;
         s.length(3);
         s[0] = 1;
         s[1] = 2;
         s[2] = 3;
         return s;
       }()),
     {3, 0, 0, 0, 1, 2, 3}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.bytes, c.expected) << c.what;
}

TEST(CdrRoundTrip, EveryFieldOfANestedValueComesBack)
{
  mapping::Holder h;
  h.names.length(2);
  h.names[0].length(1);
  // U+1F600 does not fit one 16-bit unit, so this also covers wide text that has to be split for
  // the wire and joined again.
  h.names[0][0] = L"Grüße \U0001F600";
  h.data.length(2);
  h.data[1] = 0xFF;
  h.fdns.length(1);
  h.fdns[0] = L"NE=7";
  h.stamps.length(1);
  h.stamps[0].seconds = -9;
  h.stamps[0].millis = 999;
  h.numbers.length(1);
  h.numbers[0] = -1;
  h.texts.length(1);
  h.texts[0] = "t";
  h.imported_names.length(1);
  h.imported_names[0] = L"name";

  const Octets bytes = encode(h);
  Input in(bytes, bytes.size());
  mapping::Holder back;
  ASSERT_TRUE(in.stream() >> back);
  EXPECT_STREQ(back.names[0][0], L"Grüße \U0001F600");
  EXPECT_EQ(back.names[1].length(), 0u);
  EXPECT_EQ(back.data[1], 0xFF);
  EXPECT_STREQ(back.fdns[0], L"NE=7");
  EXPECT_EQ(back.stamps[0].seconds, -9);
  EXPECT_EQ(back.stamps[0].millis, 999);
  EXPECT_EQ(back.numbers[0], -1);
  EXPECT_STREQ(back.texts[0], "t");
  EXPECT_STREQ(back.imported_names[0], L"name");
  // Encoding the result again also covers what has no expectation of its own, such as data[0].
  EXPECT_EQ(encode(back), bytes);
}

TEST(CdrDecode, AStructureIsDecodedInPlaceUpToTheFailingField)
{
  const Octets bytes = encode(texts("new", L"x", 5));
  // n is the four octets before the final boolean: cut inside it.
  const std::size_t n_offset = bytes.size() - 1 - 4;
  // The encoding is 29 octets long and n starts at 24, so the stream ends at 26, halfway through
  // n.
  Input in(bytes, n_offset + 2);
  mapping::Texts target = texts("old", L"old", 99);
  // The encoded flag is true, so false has to be set here for an untouched field to be
  // recognizable.
  target.flag = false;
  EXPECT_FALSE(in.stream() >> target);
  EXPECT_STREQ(target.s.in(), "new");
  EXPECT_STREQ(target.w.in(), L"x");
  EXPECT_STREQ(target.node.in(), L"x");
  EXPECT_FALSE(target.flag) << "fields after the failing one keep their old values";
}

TEST(CdrDecode, AStringLeftWithoutValueStillEncodesCopiesAndDestroys)
{
  const Octets bytes = encode(texts("long enough", L"", 1));
  // Six octets hold the count, 12 with the terminator, and just the first two characters: the
  // string fails after its length has been read.
  Input in(bytes, 6);
  mapping::Texts target = texts("old", L"old", 99);
  EXPECT_FALSE(in.stream() >> target);
  // Copying and encoding must both cope with the string the failed decode left behind; leaving the
  // scope then destroys target and copy.
  const mapping::Texts copy(target);
  TAO_OutputCDR out;
  EXPECT_TRUE(out << target);
  const Octets again = written(out);
  ASSERT_GE(again.size(), 5u);
  EXPECT_EQ(Octets(again.begin(), again.begin() + 5), (Octets{1, 0, 0, 0, 0}))
    << "written as the empty string";
}

TEST(CdrDecode, ASequenceIsDecodedAllOrNothing)
{
  mapping::TextsSeq source;
  source.length(3);
  for (CORBA::ULong i = 0; i < 3; ++i)
    source[i] = texts("element", L"e", static_cast<CORBA::Long>(i));
  const Octets bytes = encode(source);

  mapping::TextsSeq target;
  target.length(2);
  target[0] = texts("keep", L"k", 10);
  target[1] = texts("keep", L"k", 11);
  // An unchanged address shows that the old buffer stayed in place, not merely that equal values
  // were put back.
  const mapping::Texts* buffer_before = target.get_buffer();
  // The cuts fall inside the sequence's count, inside the first element's string count, and just
  // before the last element's boolean, when almost everything has been decoded. The same target is
  // reused, so a partial change by one cut would show up in the checks.
  for (std::size_t cut : {std::size_t(2), std::size_t(6), bytes.size() - 1})
  {
    SCOPED_TRACE(cut);
    Input in(bytes, cut);
    EXPECT_FALSE(in.stream() >> target);
    ASSERT_EQ(target.length(), 2u);
    EXPECT_EQ(target.get_buffer(), buffer_before);
    EXPECT_EQ(target[1].n, 11);
    EXPECT_STREQ(target[0].s.in(), "keep");
  }
  Input whole(bytes, bytes.size());
  ASSERT_TRUE(whole.stream() >> target);
  EXPECT_EQ(target.length(), 3u);
  EXPECT_EQ(target[2].n, 2);
}

TEST(CdrDecode, CountsBeyondWhatTheRemainingOctetsCanHoldFail)
{
  // The counts are checked against real sizes: even a default Texts takes 21 octets, so 12 cannot
  // hold three. The one-element target must survive the refusal.
  const struct
  {
    const char* what;
    Octets bytes;
  } cases[] = {
    {"count 2^31 - 1 with nothing after it", {0xFF, 0xFF, 0xFF, 0x7F}},
    {"count 2^32 - 1", {0xFF, 0xFF, 0xFF, 0xFF}},
    {"count 3 with 12 octets left: less than three Texts", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  if (!little_endian())
    GTEST_SKIP() << "counts written little-endian";
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    mapping::TextsSeq target;
    target.length(1);
    target[0].n = 4;
    Input in(c.bytes, c.bytes.size());
    EXPECT_FALSE(in.stream() >> target);
    ASSERT_EQ(target.length(), 1u);
    EXPECT_EQ(target[0].n, 4);
  }
}

TEST(CdrDecode, DecodingIntoABorrowingSequenceLeavesTheCallersBuffer)
{
  mapping::Longs source;
  source.length(2);
  source[0] = 5;
  source[1] = 6;
  const Octets bytes = encode(source);
  CORBA::Long mine[3] = {1, 2, 3};
  // The last argument, false, leaves ownership of the array with the caller: the sequence borrows
  // it.
  mapping::Longs target(3, 3, mine, false);
  Input in(bytes, bytes.size());
  ASSERT_TRUE(in.stream() >> target);
  // Two elements would fit in the borrowed three, yet decoding must switch to a buffer the
  // sequence owns.
  EXPECT_TRUE(target.release());
  EXPECT_NE(target.get_buffer(), mine);
  EXPECT_EQ(target.length(), 2u);
  EXPECT_EQ(target[1], 6);
  EXPECT_EQ(mine[0], 1);
  EXPECT_EQ(mine[2], 3);
}

namespace
{
  // Records the fragment points a writer asks for; refuses the one at @a refuse_at.
  class Recording_Strategy : public TAO_GIOP_Fragmentation_Strategy
  {
  public:
    // The default index is never reached, so no point is refused.
    explicit Recording_Strategy(std::size_t refuse_at = SIZE_MAX) : refuse_at_(refuse_at) {}
    int fragment(TAO_OutputCDR&, ACE_CDR::ULong alignment, ACE_CDR::ULong size) override
    {
      points.push_back(std::to_string(alignment) + "," + std::to_string(size));
      // The request has already been recorded, so the index counts from zero: 3 refuses the
      // fourth. The -1 tells the stream that fragmentation failed.
      return points.size() - 1 == refuse_at_ ? -1 : 0;
    }
    std::vector<std::string> points;

  private:
    std::size_t refuse_at_;
  };
}

TEST(CdrEncode, FieldWritersAskForFragmentPointsExceptOneOctetKinds)
{
  mapping::Nested n;
  n.inner = texts("a", L"b", 1);
  // Declared before the stream that keeps a pointer to it, so it outlives that stream.
  Recording_Strategy strategy;
  TAO_OutputCDR out;
  out.fragmentation_strategy(&strategy);
  ASSERT_TRUE(out << n);
  // inner: string, wstring, Fdn, long, (boolean); numbers: short, ushort, long, ulong,
  // long long, unsigned long long, (char, wchar, boolean, octet), float, double;
  // stamp: long, short; (tail: char).
  const std::vector<std::string> expected = {"1,1", "2,2", "2,2", "4,4", "2,2", "2,2", "4,4",
                                             "4,4", "8,8", "8,8", "4,4", "8,8", "4,4", "2,2"};
  // The order matters as well as the values: one point before each field, except for the kinds in
  // parentheses above, which ask for none.
  EXPECT_EQ(strategy.points, expected);
}

TEST(CdrEncode, ARefusedFragmentPointEndsTheEncoderAndKeepsWhatWasWritten)
{
  if (!little_endian())
    GTEST_SKIP() << "golden octets are written for a little-endian machine";
  // Points 0, 1 and 2 belong to s, w and node.
  Recording_Strategy strategy(3);  // the point before Texts::n
  TAO_OutputCDR out;
  out.fragmentation_strategy(&strategy);
  EXPECT_FALSE(out << texts("a", L"", 7));
  const Octets bytes = written(out);
  // Eight octets for s with its padding, then two zero wide counts of four: neither n nor the
  // boolean after it was written.
  EXPECT_EQ(bytes, (Octets{2, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "s, w and node only";
}
