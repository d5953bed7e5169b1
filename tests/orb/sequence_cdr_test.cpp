/*
 * Checks how sequences pass through CDR streams: the exact octets written, round trips, input in
 * big-endian order, and failures that must leave the target as it was. An encoded sequence is an
 * element count followed by the elements, and decoding weighs that count against the octets left
 * before it allocates. A table of decoders runs the same bad input against several element types
 * while allocations are counted. The closing tests deal with octet sequences, which can share the
 * message block they were read from.
 */
#include "allocation_counter.h"
#include "cdr_bytes.h"
#include "sequence_types.h"

#include <ace/Lock_Adapter_T.h>
#include <ace/Malloc_Base.h>
#include <ace/Message_Block.h>
#include <ace/Thread_Mutex.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace test_bytes;
using namespace test_types;

namespace
{
  using LongSeq = TAO::unbounded_value_sequence<CORBA::Long>;
  using ShortSeq = TAO::unbounded_value_sequence<CORBA::Short>;
  using BooleanSeq = TAO::unbounded_value_sequence<CORBA::Boolean>;
  using StringSeq = TAO::unbounded_basic_string_sequence<char>;

  // Splits n from its highest octet to its lowest and leaves the final order to native, so
  // count(13) is native({0, 0, 0, 13}). It also serves for Long elements, whose negative values
  // are passed as their two's complement.
  Bytes count(CORBA::ULong n)
  {
    return native({static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                   static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)});
  }

  template <typename S>
  Bytes encoded(const S& s)
  {
    TAO_OutputCDR out;
    // EXPECT is needed here: the ASSERT macros return without a value, which does not compile in a
    // function that returns Bytes.
    EXPECT_TRUE(TAO::marshal_sequence(out, s));
    return written(out);
  }

  // Values count up from 100, so records({"x"}) holds one record {"x", 100}. expect_records relies
  // on the same rule, and the two must change together.
  RecordSeq records(std::initializer_list<const char*> names)
  {
    RecordSeq s(static_cast<CORBA::ULong>(names.size()));
    s.length(static_cast<CORBA::ULong>(names.size()));
    CORBA::ULong i = 0;
    for (const char* name : names)
    {
      s[i].name = name;
      s[i].value = static_cast<CORBA::Long>(100 + i);
      ++i;
    }
    return s;
  }

  void expect_records(const RecordSeq& s, std::initializer_list<const char*> names)
  {
    // A length mismatch ends this helper before it can index past the end, but the calling test
    // carries on.
    ASSERT_EQ(s.length(), names.size());
    CORBA::ULong i = 0;
    for (const char* name : names)
    {
      EXPECT_STREQ(s[i].name.in(), name);
      EXPECT_EQ(s[i].value, static_cast<CORBA::Long>(100 + i));
      ++i;
    }
  }

  TEST(SequenceCdr, EncodesCountThenElements)
  {
    LongSeq longs(2);
    longs.length(2);
    longs[0] = 1;
    longs[1] = -1;
    BooleanSeq booleans(2);
    booleans.length(2);
    booleans[0] = true;
    booleans[1] = false;
    StringSeq strings(1);
    strings.length(1);
    strings[0] = "a";
    Octets octets(3);
    octets.length(3);
    octets[0] = 1;
    octets[1] = 2;
    octets[2] = 3;
    NamesList one_empty(1);
    one_empty.length(1);

    EXPECT_EQ(hex(encoded(RecordSeq())), hex(count(0)));
    EXPECT_EQ(hex(encoded(Names())), hex(count(0)));
    EXPECT_EQ(hex(encoded(Octets())), hex(count(0)));
    EXPECT_EQ(hex(encoded(NamesList())), hex(count(0)));
    EXPECT_EQ(hex(encoded(one_empty)), hex(count(1) + count(0)));
    EXPECT_EQ(hex(encoded(longs)), hex(count(2) + count(1) + count(0xFFFFFFFF)));
    EXPECT_EQ(hex(encoded(booleans)), hex(count(2) + Bytes{1, 0}));
    // The string's own count includes its terminating zero, so "a" is written as 2, 'a', 0.
    EXPECT_EQ(hex(encoded(strings)), hex(count(1) + count(2) + Bytes{'a', 0}));
    EXPECT_EQ(hex(encoded(octets)), hex(count(3) + Bytes{1, 2, 3}));
    // The string ends at offset 4 + 4 + 2 = 10, so two padding octets bring the value 100 to
    // offset 12.
    EXPECT_EQ(hex(encoded(records({"x"}))), hex(count(1) + count(2) + Bytes{'x', 0, 0, 0} + count(100)));

    ShortSeq shorts(1);
    shorts.length(1);
    shorts[0] = 7;
    TAO_OutputCDR after_octet;
    after_octet << ACE_OutputCDR::from_octet(9);
    ASSERT_TRUE(TAO::marshal_sequence(after_octet, shorts));
    // The leading octet shifts the sequence: three padding octets move the count to offset 4, and
    // the short at offset 8 needs none.
    EXPECT_EQ(hex(written(after_octet)), hex(Bytes{9, 0, 0, 0} + count(1) + native({0, 7})));
  }

  TEST(SequenceCdr, RoundTripsEveryElementKind)
  {
    TAO_OutputCDR out;
    Names names(3);
    names.length(3);
    // The three names cover an empty string, a character outside ASCII and one above U+FFFF, which
    // needs two units in UTF-16.
    names[0] = L"";
    names[1] = L"\u00e9";
    names[2] = L"\U0001F600";
    NamesList lists(2);
    lists.length(2);
    // lists[0] keeps length 0, so an empty inner list comes before a full one.
    lists[1] = names;
    PointSeq points(2);
    points.length(2);
    points[0] = {1, 2};
    points[1] = {-3, 4};
    LongSeq longs(1000);
    longs.length(1000);
    for (CORBA::ULong i = 0; i != 1000; ++i)
      longs[i] = static_cast<CORBA::Long>(i * 7919);
    ASSERT_TRUE(TAO::marshal_sequence(out, records({"a", "", "ccc"})));
    ASSERT_TRUE(TAO::marshal_sequence(out, lists));
    ASSERT_TRUE(TAO::marshal_sequence(out, points));
    ASSERT_TRUE(TAO::marshal_sequence(out, longs));

    // The four sequences lie back to back in one stream and must be read in the order they were
    // written. A remaining length of 0 then shows that together the decoders consumed exactly what
    // was encoded.
    TAO_InputCDR in(out);
    RecordSeq r;
    NamesList l;
    PointSeq p;
    LongSeq n;
    ASSERT_TRUE(TAO::demarshal_sequence(in, r));
    ASSERT_TRUE(TAO::demarshal_sequence(in, l));
    ASSERT_TRUE(TAO::demarshal_sequence(in, p));
    ASSERT_TRUE(TAO::demarshal_sequence(in, n));
    EXPECT_EQ(in.length(), 0U);

    expect_records(r, {"a", "", "ccc"});
    EXPECT_TRUE(r.release());
    // The decoded buffer is sized to the count read from the stream.
    EXPECT_EQ(r.maximum(), 3U);
    ASSERT_EQ(l.length(), 2U);
    EXPECT_EQ(l[0].length(), 0U);
    ASSERT_EQ(l[1].length(), 3U);
    EXPECT_STREQ(l[1][2].in(), L"\U0001F600");
    EXPECT_EQ(p[1].x, -3);
    EXPECT_EQ(n[999], static_cast<CORBA::Long>(999 * 7919));
  }

  TEST(SequenceCdr, ReadsBasicArraysInTheOppositeByteOrder)
  {
    // Count 2, then 1 and 0xFFFFFFFE, which is -2. On a little-endian machine both the count and
    // the elements need their octets reversed.
    Bytes big = {0, 0, 0, 2, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE};
    Input input(big, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
    LongSeq n;
    ASSERT_TRUE(TAO::demarshal_sequence(input.strm(), n));
    ASSERT_EQ(n.length(), 2U);
    EXPECT_EQ(n[0], 1);
    EXPECT_EQ(n[1], -2);
  }

  struct Outcome
  {
    bool decoded;
    std::size_t allocations;
    bool target_unchanged;
  };

  /// One decoder per sequence kind; each decodes into a target with old contents and
  /// reports what the decoding allocated and whether the target kept its contents.
  struct Decoder
  {
    const char* name;
    // std::function hides the sequence type, so decoders for different kinds fit in one vector.
    std::function<Outcome(TAO_InputCDR&)> run;
  };

  // S cannot be deduced from lambdas, so callers name it. The two functions are captured by copy
  // because the returned Decoder outlives these parameters.
  template <typename S>
  Decoder decoder(const char* name, std::function<S()> old_value, std::function<bool(const S&)> unchanged)
  {
    return {name, [old_value, unchanged](TAO_InputCDR& in)
            {
              S target = old_value();
              Outcome outcome{};
              {
                // The inner block limits counting to the decoding itself; building the old value
                // and comparing it afterwards may allocate freely.
                Allocation_Counter counter;
                outcome.decoded = TAO::demarshal_sequence(in, target);
                outcome.allocations = counter.count();
              }
              outcome.target_unchanged = unchanged(target);
              return outcome;
            }};
  }

  std::vector<Decoder> decoders()
  {
    return {
      decoder<RecordSeq>(
        "records", [] { return records({"old"}); },
        [](const RecordSeq& s) { return s.length() == 1 && std::string(s[0].name.in()) == "old"; }),
      decoder<Names>(
        "wide strings",
        []
        {
          Names n(1);
          n.length(1);
          n[0] = L"old";
          return n;
        },
        [](const Names& s) { return s.length() == 1 && std::wstring(s[0]) == L"old"; }),
      decoder<StringSeq>(
        "strings",
        []
        {
          StringSeq n(1);
          n.length(1);
          n[0] = "old";
          return n;
        },
        [](const StringSeq& s) { return s.length() == 1 && std::string(s[0]) == "old"; }),
      decoder<Octets>(
        "octets",
        []
        {
          Octets o(2);
          o.length(2);
          return o;
        },
        [](const Octets& s) { return s.length() == 2; }),
      decoder<LongSeq>(
        "longs",
        []
        {
          LongSeq o(1);
          o.length(1);
          o[0] = 5;
          return o;
        },
        [](const LongSeq& s) { return s.length() == 1 && s[0] == 5; }),
      decoder<NamesList>(
        "nested",
        []
        {
          NamesList o(4);
          o.length(4);
          return o;
        },
        [](const NamesList& s) { return s.length() == 4; }),
    };
  }

  TEST(SequenceCdr, CountsBeyondTheInputFailBeforeAnyAllocation)
  {
    // Twelve octets follow each count. Even at one octet per element, the smallest in the table,
    // 13 elements cannot fit, so both inputs are impossible for each decoder.
    const Bytes inputs[] = {count(0xFFFFFFFF) + Bytes(12, 0), count(13) + Bytes(12, 0)};
    for (const Decoder& d : decoders())
      for (const Bytes& bytes : inputs)
      {
        SCOPED_TRACE(d.name);
        Input input(bytes, ACE_CDR_BYTE_ORDER);
        Outcome const outcome = d.run(input.strm());
        EXPECT_FALSE(outcome.decoded);
        EXPECT_EQ(outcome.allocations, 0U);
        EXPECT_TRUE(outcome.target_unchanged);
        // The failure is also recorded in the stream, where a caller that looks only at the stream
        // can see it.
        EXPECT_FALSE(input.strm().good_bit());
      }
  }

  TEST(SequenceCdr, CountIsBoundedByTheSmallestElementSize)
  {
    // Three records need at least 27 octets; 20 remain.
    Input input(count(3) + Bytes(20, 0), ACE_CDR_BYTE_ORDER);
    // A check that assumed one octet per element would accept 3 against 20 and allocate; the bound
    // of 9 per Record is what refuses it here.
    RecordSeq target;
    Allocation_Counter counter;
    EXPECT_FALSE(TAO::demarshal_sequence(input.strm(), target));
    EXPECT_EQ(counter.count(), 0U);
  }

  TEST(SequenceCdr, ThirdElementCutOffLeavesTheTargetUnchanged)
  {
    TAO_OutputCDR out;
    ASSERT_TRUE(TAO::marshal_sequence(out, records({"first", "second", "third"})));
    Bytes all = written(out);
    // The full encoding is 52 octets. Dropping 6 leaves 46, which ends right after the zero of
    // "third": the third record has its name but no value. The 42 octets after the count still
    // exceed 3 * 9, so the count check passes and the failure comes late, with two records already
    // read.
    Input input(Bytes(all.begin(), all.end() - 6), ACE_CDR_BYTE_ORDER);

    RecordSeq target = records({"a", "b"});
    const Record* old_buffer = target.get_buffer();
    EXPECT_FALSE(TAO::demarshal_sequence(input.strm(), target));
    expect_records(target, {"a", "b"});
    // The same pointer shows that the old buffer itself stayed in place, not merely equal
    // contents.
    EXPECT_EQ(target.get_buffer(), old_buffer);
  }

  TEST(SequenceCdr, DecodingIntoABorrowedBufferLeavesItAndOwnsTheResult)
  {
    TAO_OutputCDR out;
    ASSERT_TRUE(TAO::marshal_sequence(out, records({"new"})));
    TAO_InputCDR in(out);
    Record callers[2];
    callers[0].name = "mine";
    // The final false means the sequence only borrows callers. It has room for the one incoming
    // record, yet decoding must not write into it.
    RecordSeq target(2, 2, callers, false);
    ASSERT_TRUE(TAO::demarshal_sequence(in, target));
    EXPECT_STREQ(callers[0].name.in(), "mine");
    EXPECT_TRUE(target.release());
    EXPECT_NE(target.get_buffer(), callers);
    EXPECT_STREQ(target[0].name.in(), "new");
  }

  TEST(SequenceCdr, AFragmentRefusalStopsTheEncoderBeforeTheCount)
  {
    struct Refusing : TAO_GIOP_Fragmentation_Strategy
    {
      // A nonzero result is a refusal. The encoder has to ask before it writes the count,
      // otherwise total_length below would be 4.
      int fragment(TAO_OutputCDR&, ACE_CDR::ULong, ACE_CDR::ULong) override { return -1; }
    } refusing;
    TAO_OutputCDR out;
    out.fragmentation_strategy(&refusing);
    EXPECT_FALSE(TAO::marshal_sequence(out, records({"x"})));
    EXPECT_EQ(out.total_length(), 0U);
  }

  /// An input stream over a reference-counted data block whose count is kept under a lock.
  class SharedBlockInput : public ::testing::Test
  {
  protected:
    std::unique_ptr<TAO_InputCDR> input_of(const Bytes& bytes)
    {
      // ACE gives a data block back through the allocator it names, as an array of chars: the
      // block must come from that allocator, not from a plain new.
      ACE_Allocator* allocator = ACE_Allocator::instance();
      // With a null base pointer the block allocates storage for its own octets, which the memcpy
      // below then fills.
      auto* data = new (allocator->malloc(sizeof(ACE_Data_Block)))
        ACE_Data_Block(bytes.size(), ACE_Message_Block::MB_DATA, nullptr, nullptr, &lock, 0, allocator);
      std::memcpy(data->base(), bytes.data(), bytes.size());
      return std::make_unique<TAO_InputCDR>(data, 0, 0, bytes.size(), ACE_CDR_BYTE_ORDER);
    }
    // The data blocks are given the address of this lock. As a fixture member it outlives the
    // streams and sequences local to a test body.
    ACE_Lock_Adapter<ACE_Thread_Mutex> lock;
  };

  TEST_F(SharedBlockInput, LargeOctetSequencesAreTakenOverWithoutCopying)
  {
    // Exactly the threshold, which pins down that this size is already shared and not copied.
    CORBA::ULong const n = TAO::zero_copy_threshold;
    Bytes payload(n);
    for (CORBA::ULong i = 0; i != n; ++i)
      payload[i] = static_cast<unsigned char>(i * 31);
    // Declared outside the inner block so that it outlives the stream it was decoded from.
    Octets shared;
    {
      std::unique_ptr<TAO_InputCDR> in = input_of(count(n) + payload + count(42));
      ASSERT_TRUE(TAO::demarshal_sequence(*in, shared));
      // Decoding moved the read pointer past the n octets, so they begin n before it.
      EXPECT_EQ(reinterpret_cast<const char*>(shared.get_buffer()), in->rd_ptr() - n) << "read in place";
      CORBA::ULong after = 0;
      // No padding is placed before this number, which holds only while the threshold is a
      // multiple of four.
      ASSERT_TRUE(*in >> after);
      EXPECT_EQ(after, 42U) << "the stream skipped the octets";
    }
    ASSERT_NE(shared.mb(), nullptr);
    // The stream is gone by now; the octets stay valid because the sequence holds on to the block.
    EXPECT_EQ(Bytes(shared.get_buffer(), shared.get_buffer() + n), payload) << "alive after the stream";

    Octets small;
    std::unique_ptr<TAO_InputCDR> in = input_of(count(4) + Bytes{1, 2, 3, 4});
    ASSERT_TRUE(TAO::demarshal_sequence(*in, small));
    EXPECT_EQ(small.mb(), nullptr) << "a short sequence is copied";
  }

  TEST(SequenceCdr, OctetsFromACallersBufferAreCopied)
  {
    // The payload is longer than the threshold, so the copy comes from the kind of storage behind
    // the stream and not from the length.
    Bytes payload(TAO::zero_copy_threshold + 8, 0x5A);
    Input input(count(static_cast<CORBA::ULong>(payload.size())) + payload, ACE_CDR_BYTE_ORDER);
    Octets target;
    ASSERT_TRUE(TAO::demarshal_sequence(input.strm(), target));
    EXPECT_EQ(target.mb(), nullptr);
    EXPECT_TRUE(target.release());
    EXPECT_EQ(Bytes(target.get_buffer(), target.get_buffer() + target.length()), payload);
  }

  TEST(SequenceCdr, OctetsOverABlockEncodeFromTheBlock)
  {
    ACE_Message_Block block(3);
    std::memcpy(block.wr_ptr(), "\x07\x08\x09", 3);
    // memcpy does not move the write pointer; without this step the block would count as empty.
    block.wr_ptr(3);
    EXPECT_EQ(hex(encoded(Octets(3, &block))), hex(count(3) + Bytes{7, 8, 9}));
    // The length given to the constructor limits what is encoded, even though the block holds a
    // third octet.
    EXPECT_EQ(hex(encoded(Octets(2, &block))), hex(count(2) + Bytes{7, 8}));
  }
}
