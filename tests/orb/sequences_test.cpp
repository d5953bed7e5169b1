/*
 * Checks who owns what when sequences are built, copied, resized, orphaned and swapped in memory,
 * with no stream involved. The visible state is reduced to maximum, length, presence of a buffer
 * and release flag, and compared as a whole. Tests on buffers lent by a caller look at the lent
 * memory again after the sequence has moved on, since growing or assigning must switch to a new,
 * owned buffer. The closing fixture covers octet sequences over a message block, which share a
 * single block but copy out of a chain.
 */
#include "sequence_types.h"

#include <ace/Message_Block.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace test_types;

namespace
{
  // has_buffer is separate from maximum because the two can differ: a sequence built with maximum
  // 0 still has a buffer. release is true when the sequence owns its buffer.
  struct State
  {
    CORBA::ULong maximum;
    CORBA::ULong length;
    bool has_buffer;
    bool release;
  };

  template <typename S>
  State state_of(const S& s)
  {
    return {s.maximum(), s.length(), s.get_buffer() != nullptr, s.release()};
  }

  void expect_state(const State& actual, const State& expected)
  {
    EXPECT_EQ(actual.maximum, expected.maximum);
    EXPECT_EQ(actual.length, expected.length);
    EXPECT_EQ(actual.has_buffer, expected.has_buffer);
    EXPECT_EQ(actual.release, expected.release);
  }

  /// A caller-provided buffer of three records that outlives the sequences borrowing it.
  class BorrowedBuffer : public ::testing::Test
  {
  protected:
    BorrowedBuffer()
    {
      for (CORBA::ULong i = 0; i != 3; ++i)
      {
        // Assigning a const char* copies the text, so the temporary std::string may die at the end
        // of this statement.
        buffer[i].name = std::to_string(i).c_str();
        buffer[i].value = static_cast<CORBA::Long>(i);
      }
    }
    void expect_untouched() const
    {
      for (CORBA::ULong i = 0; i != 3; ++i)
      {
        EXPECT_STREQ(buffer[i].name.in(), std::to_string(i).c_str());
        EXPECT_EQ(buffer[i].value, static_cast<CORBA::Long>(i));
      }
    }
    Record buffer[3];
  };

  TEST(SequenceOwnership, ConstructorsGiveTheirStates)
  {
    // The "owned buffer" row passes this on with release true, so its make function may run only
    // once; a second run would free the buffer twice.
    Record* given = RecordSeq::allocbuf(4);
    const struct
    {
      const char* name;
      std::function<RecordSeq()> make;
      State expected;
    } rows[] = {
      {"default", [] { return RecordSeq(); }, {0, 0, false, false}},
      {"maximum 0", [] { return RecordSeq(0); }, {0, 0, true, true}},
      {"maximum 5", [] { return RecordSeq(5); }, {5, 0, true, true}},
      {"owned buffer", [given] { return RecordSeq(4, 2, given, true); }, {4, 2, true, true}},
    };
    for (const auto& row : rows)
    {
      SCOPED_TRACE(row.name);
      expect_state(state_of(row.make()), row.expected);
    }
  }

  TEST(SequenceOwnership, CopiesFollowTheSourceMaximum)
  {
    RecordSeq with_maximum_zero(0);
    RecordSeq ten_three(10);
    ten_three.length(3);
    const struct
    {
      const char* name;
      // Brace initialization of this aggregate extends the life of the temporary RecordSeq() in
      // the first row to that of rows.
      const RecordSeq& source;
      State expected;
    } rows[] = {
      {"from default", RecordSeq(), {0, 0, false, false}},
      {"from maximum 0 with a buffer", with_maximum_zero, {0, 0, false, false}},
      {"from maximum 10 length 3", ten_three, {10, 3, true, true}},
    };
    for (const auto& row : rows)
    {
      SCOPED_TRACE(row.name);
      RecordSeq copy(row.source);
      expect_state(state_of(copy), row.expected);
      // Starting from 7 shows that assignment takes the source's maximum, even a smaller one such
      // as 0, and does not keep the larger buffer.
      RecordSeq assigned(7);
      assigned = row.source;
      expect_state(state_of(assigned), row.expected);
    }
  }

  TEST(SequenceOwnership, CopyHoldsDefaultsPastTheLength)
  {
    PointSeq points(10);
    points.length(10);
    for (CORBA::ULong i = 0; i != 10; ++i)
      points[i] = {7, 7};
    // Slots 3 to 9 held {7, 7} before this shrink. Point has no initializers, so the copy must set
    // these slots to zero itself; they are read through the raw buffer because they lie past the
    // length.
    points.length(3);
    PointSeq point_copy(points);
    const Point* raw = point_copy.get_buffer();
    for (CORBA::ULong i = 3; i != 10; ++i)
      EXPECT_EQ(raw[i].x, 0) << i;

    NamesList lists(10);
    lists.length(3);
    lists[0].length(2);
    lists[0][1] = L"x";
    NamesList list_copy(lists);
    EXPECT_EQ(list_copy[0].length(), 2U);
    EXPECT_STREQ(list_copy[0][1].in(), L"x");
    for (CORBA::ULong i = 3; i != 10; ++i)
      EXPECT_EQ(list_copy.get_buffer()[i].length(), 0U) << i;
  }

  TEST(SequenceOwnership, CopiesShareNothingDownToNestedWideStrings)
  {
    NamesList source(1);
    source.length(1);
    source[0].length(1);
    source[0][0] = L"\U0001F600";
    // The copy has to be deep at three levels: the outer buffer, the inner list's buffer and the
    // string itself.
    NamesList copy(source);
    copy[0][0] = L"changed";
    EXPECT_STREQ(source[0][0].in(), L"\U0001F600");
    EXPECT_NE(copy[0].get_buffer(), source[0].get_buffer());
  }

  TEST(SequenceOwnership, SelfAssignmentKeepsTheContents)
  {
    RecordSeq s(4);
    s.length(2);
    s[1].name = "kept";
    RecordSeq& self = s;
    // An assignment that freed its old buffer before copying would read freed strings here.
    s = self;
    EXPECT_EQ(s.length(), 2U);
    EXPECT_EQ(s.maximum(), 4U);
    EXPECT_STREQ(s[1].name.in(), "kept");
  }

  TEST_F(BorrowedBuffer, AssignmentLeavesTheBorrowedBufferAndOwnsANewOne)
  {
    RecordSeq borrowing(3, 3, buffer, false);
    RecordSeq source(5);
    source.length(1);
    source[0].name = "new";
    borrowing = source;
    expect_state(state_of(borrowing), {5, 1, true, true});
    EXPECT_NE(borrowing.get_buffer(), buffer);
    EXPECT_STREQ(borrowing[0].name.in(), "new");
    expect_untouched();

    RecordSeq again(3, 3, buffer, false);
    // A source without a buffer leaves the target without one too; the borrowed buffer is dropped,
    // not freed.
    again = RecordSeq();
    expect_state(state_of(again), {0, 0, false, false});
    expect_untouched();
  }

  TEST_F(BorrowedBuffer, GrowingPastTheMaximumCopiesOutOfTheBorrowedBuffer)
  {
    RecordSeq borrowing(3, 3, buffer, false);
    // Growing from 3 to 5 copies the three borrowed records and gives the two new ones default
    // values.
    borrowing.length(5);
    expect_state(state_of(borrowing), {5, 5, true, true});
    EXPECT_STREQ(borrowing[2].name.in(), "2");
    EXPECT_STREQ(borrowing[4].name.in(), "");
    expect_untouched();
  }

  TEST(BorrowedStrings, LengthChangesLeaveTheCallersStringsToTheCaller)
  {
    CORBA::WString_var kept[2] = {CORBA::wstring_dup(L"a"), CORBA::wstring_dup(L"b")};
    // slots and kept point at the same strings, and kept frees them at the end. If a sequence
    // freed one through slots, it would be freed twice.
    CORBA::WChar* slots[2] = {kept[0].inout(), kept[1].inout()};
    {
      Names borrowing(2, 2, slots, false);
      // Length 3 exceeds the maximum of 2, so the strings are duplicated into an owned buffer and
      // slot 1 holds a different pointer.
      borrowing.length(3);
      EXPECT_STREQ(borrowing[1].in(), L"b");
      EXPECT_NE(borrowing.get_buffer()[1], slots[1]);
    }
    EXPECT_EQ(slots[0], kept[0].in());
    EXPECT_STREQ(kept[1].in(), L"b");

    {
      Names borrowing(2, 2, slots, false);
      // Shrinking an owned sequence resets the dropped element, but here the dropped string is the
      // caller's and its slot must keep the pointer.
      borrowing.length(1);
      borrowing.length(2);
    }
    EXPECT_EQ(slots[1], kept[1].in()) << "a shrink frees no string of a borrowed buffer";
    EXPECT_STREQ(kept[1].in(), L"b");
  }

  TEST_F(BorrowedBuffer, OrphaningIsRefusedForABorrowedBuffer)
  {
    RecordSeq borrowing(3, 3, buffer, false);
    // Passing true asks to take the buffer over. The sequence cannot give away what it does not
    // own, so it returns null and goes on borrowing.
    EXPECT_EQ(borrowing.get_buffer(true), nullptr);
    EXPECT_EQ(borrowing.get_buffer(false), buffer);
  }

  TEST(SequenceLength, ShrinkingResetsAndGrowingKeepsElements)
  {
    RecordSeq s(2);
    s.length(2);
    s[0].name = "a";
    s[1].name = "b";
    s[1].value = 9;
    // Shrinking resets element 1 at once, so growing back within the maximum of 2 shows an empty
    // name and not the old "b".
    s.length(1);
    s.length(2);
    EXPECT_STREQ(s[1].name.in(), "") << "an element past the length holds a default value";
    EXPECT_EQ(s.maximum(), 2U);

    s.length(40);
    EXPECT_EQ(s.maximum(), 40U);
    EXPECT_STREQ(s[0].name.in(), "a");
    EXPECT_STREQ(s[39].name.in(), "");

    RecordSeq without_buffer;
    // Even a length of 0 gives a sequence without a buffer an owned one.
    without_buffer.length(0);
    expect_state(state_of(without_buffer), {0, 0, true, true});
  }

  TEST(SequenceBuffer, OrphanReplaceAndSwap)
  {
    RecordSeq s(3);
    s.length(1);
    // Orphaning makes the caller the owner and returns the sequence to its default state; the
    // replace below hands the same buffer back.
    Record* orphan = s.get_buffer(true);
    ASSERT_NE(orphan, nullptr);
    expect_state(state_of(s), {0, 0, false, false});

    s.replace(3, 1, orphan, true);
    expect_state(state_of(s), {3, 1, true, true});
    // Both buffers were passed with release true, so the test itself frees neither.
    s.replace(2, 0, RecordSeq::allocbuf(2), true);
    EXPECT_EQ(s.maximum(), 2U);

    RecordSeq other(8);
    s.swap(other);
    EXPECT_EQ(s.maximum(), 8U);
    EXPECT_EQ(other.maximum(), 2U);

    // A request for 0 elements still returns a real pointer, which has to go back through freebuf.
    // A null pointer is accepted there as well.
    Record* none = RecordSeq::allocbuf(0);
    EXPECT_NE(none, nullptr);
    RecordSeq::freebuf(none);
    RecordSeq::freebuf(nullptr);
  }

  TEST(StringSequence, ElementsDuplicateAdoptAndReleaseByOwnership)
  {
    Names owned(2);
    owned.length(2);
    EXPECT_STREQ(owned[0].in(), L"") << "allocbuf fills every slot with an empty string";
    const CORBA::WChar* text = L"text";
    // The pointer's constness decides ownership: a const pointer is duplicated, while the
    // non-const one below is adopted and must not be freed by the test.
    owned[0] = text;
    EXPECT_NE(owned[0].in(), text);
    CORBA::WChar* adopted = CORBA::wstring_dup(L"adopted");
    owned[1] = adopted;
    EXPECT_EQ(owned[1].in(), adopted);
    // Element-to-element assignment must duplicate; with a shared pointer both slots would free
    // the same string.
    owned[0] = owned[1];
    EXPECT_NE(owned[0].in(), owned[1].in());
    EXPECT_STREQ(owned[0].in(), L"adopted");

    // A borrowed buffer's strings belong to the caller: replacing one must not free it.
    CORBA::WChar* callers[1] = {CORBA::wstring_dup(L"caller's")};
    // The assignment below overwrites callers[0] with null, so this second pointer is what the
    // caller still has to free the string.
    CORBA::WChar* keep = callers[0];
    {
      Names borrowing(1, 1, callers, false);
      // The cast selects the adopting overload, so the slot simply becomes null.
      borrowing[0] = static_cast<CORBA::WChar*>(nullptr);
    }
    CORBA::wstring_free(keep);
  }

  class OctetsOverBlock : public ::testing::Test
  {
  protected:
    OctetsOverBlock() : block(16)
    {
      std::memcpy(block.wr_ptr(), "0123456789abcdef", 16);
      block.wr_ptr(16);
    }
    ACE_Message_Block block;
  };

  TEST_F(OctetsOverBlock, SharesASingleBlock)
  {
    Octets shared(10, &block);
    EXPECT_EQ(shared.length(), 10U);
    ASSERT_NE(shared.mb(), nullptr);
    EXPECT_EQ(reinterpret_cast<const char*>(shared.get_buffer()), block.rd_ptr());
    // release is false although the octets stay reachable: the block holds them, not a buffer
    // owned by the sequence.
    EXPECT_FALSE(shared.release());

    // Copying does not carry the sharing over; the copy gets an owned buffer and no block.
    Octets copy(shared);
    EXPECT_EQ(copy.mb(), nullptr);
    EXPECT_TRUE(copy.release());
    EXPECT_EQ(std::memcmp(copy.get_buffer(), "0123456789", 10), 0);

    shared.length(4);
    EXPECT_EQ(shared.mb(), nullptr) << "a length change works on an owned copy";
    EXPECT_EQ(std::memcmp(block.rd_ptr(), "0123456789abcdef", 16), 0);
  }

  TEST_F(OctetsOverBlock, CopiesAChainOrAShortBlock)
  {
    ACE_Message_Block tail(4);
    std::memcpy(tail.wr_ptr(), "WXYZ", 4);
    tail.wr_ptr(4);
    block.cont(&tail);
    // Eighteen octets take all 16 of the first block and "WX" from the tail. They are not
    // contiguous, so they have to be gathered into one buffer.
    Octets chained(18, &block);
    // Unlinking matters for the next case: with the tail still attached, 20 octets would be
    // available instead of 16.
    block.cont(nullptr);
    EXPECT_EQ(chained.mb(), nullptr);
    ASSERT_EQ(chained.length(), 18U);
    EXPECT_EQ(std::memcmp(chained.get_buffer(), "0123456789abcdefWX", 18), 0);

    Octets short_block(100, &block);
    EXPECT_EQ(short_block.length(), 16U) << "only the octets the block holds";

    // A null block gives an empty sequence, whatever length was asked for.
    Octets none(5, nullptr);
    EXPECT_EQ(none.length(), 0U);
  }
}
