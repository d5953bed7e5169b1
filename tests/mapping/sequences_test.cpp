// Sequence classes: the base each one takes, its constructors and ownership states.
#include "mappingC.h"

#include <gtest/gtest.h>

#include <ace/Message_Block.h>

#include <cstring>
#include <type_traits>

// The element's C++ type decides, not its IDL name. Fdn is an alias of a wide string, so FdnSeq
// and WNames share a base, while WNamesSeq holds whole sequences and takes the value base.
static_assert(std::is_base_of_v<TAO::unbounded_basic_string_sequence<CORBA::WChar>, mapping::FdnSeq> &&
                std::is_base_of_v<TAO::unbounded_basic_string_sequence<CORBA::WChar>, mapping::WNames> &&
                std::is_base_of_v<TAO::unbounded_basic_string_sequence<char>, mapping::Strings> &&
                std::is_base_of_v<TAO::unbounded_value_sequence<CORBA::Octet>, mapping::Octets> &&
                std::is_base_of_v<TAO::unbounded_value_sequence<CORBA::Long>, mapping::Longs> &&
                std::is_base_of_v<TAO::unbounded_value_sequence<mapping::WNames>, mapping::WNamesSeq> &&
                std::is_base_of_v<TAO::unbounded_value_sequence<mapping::Texts>, mapping::TextsSeq> &&
                std::is_base_of_v<TAO::unbounded_value_sequence<shared::Label>, mapping::LabelSeq>,
              "each sequence derives from the base its element kind calls for; an alias names its structure");
// Needed wherever a sequence is deleted through a pointer to its base.
static_assert(std::has_virtual_destructor_v<mapping::TextsSeq>, "sequences have a virtual destructor");
static_assert(std::is_constructible_v<mapping::Octets, CORBA::ULong, const ACE_Message_Block*> &&
                !std::is_constructible_v<mapping::Longs, CORBA::ULong, const ACE_Message_Block*>,
              "only octet sequences have the message-block constructor");
// Texts adds up to 18 bytes: 5 for an empty string (a 4-byte length and its null), 4 each for the
// empty wide strings w and node, 4 for n and 1 for flag. An empty WNames is just its 4-byte count.
// With 36 bytes left in a message, a count above 2 Texts therefore cannot be genuine.
static_assert(TAO::cdr_min_size<mapping::Texts>::value == 5 + 4 + 4 + 4 + 1 &&
                TAO::cdr_min_size<mapping::WNames>::value == 4,
              "the smallest encodings bound sequence counts");

template <typename S>
class SequenceOwnership : public ::testing::Test
{
};

using Sequences = ::testing::Types<mapping::TextsSeq, mapping::NestedSeq, mapping::WNamesSeq, mapping::WNames,
                                   mapping::FdnSeq, mapping::Strings, mapping::Octets, mapping::Longs,
                                   mapping::LabelSeq, mapping::NamesSeq, shared::StampSeq>;
// Runs every TYPED_TEST below once per listed type, so the ownership rules are checked for string,
// value and imported element types alike.
TYPED_TEST_SUITE(SequenceOwnership, Sequences);

TYPED_TEST(SequenceOwnership, ConstructorsSetTheDocumentedState)
{
  // Const objects can only reach the const get_buffer(), so looking at the state cannot ask for a
  // writable buffer and change it.
  const TypeParam none;
  EXPECT_EQ(none.maximum(), 0u);
  EXPECT_EQ(none.length(), 0u);
  EXPECT_EQ(none.get_buffer(), nullptr);
  EXPECT_FALSE(none.release());

  // Both this and the default state have maximum 0. They differ in that an explicit 0 yields an
  // owned, non-null buffer.
  const TypeParam zero(0);
  EXPECT_EQ(zero.maximum(), 0u);
  EXPECT_NE(zero.get_buffer(), nullptr);
  EXPECT_TRUE(zero.release());

  const TypeParam room(10);
  EXPECT_EQ(room.maximum(), 10u);
  EXPECT_EQ(room.length(), 0u);
  EXPECT_TRUE(room.release());

  const TypeParam copy_of_none(none);
  EXPECT_EQ(copy_of_none.get_buffer(), nullptr);
  EXPECT_FALSE(copy_of_none.release());

  // The copy follows the maximum, not the buffer: with nothing to hold it falls back to the
  // default state, although its source owns a buffer.
  const TypeParam copy_of_zero(zero);
  EXPECT_EQ(copy_of_zero.get_buffer(), nullptr);
  EXPECT_FALSE(copy_of_zero.release());
}

TYPED_TEST(SequenceOwnership, CopyTakesRoomForTheSourceMaximum)
{
  TypeParam source(10);
  source.length(3);
  const TypeParam copy(source);
  // Room is taken for 10 elements although just 3 are in use, so the copy can grow as far as its
  // source without a new buffer.
  EXPECT_EQ(copy.maximum(), 10u);
  EXPECT_EQ(copy.length(), 3u);
  EXPECT_TRUE(copy.release());
  EXPECT_NE(copy.get_buffer(), source.get_buffer());
}

TYPED_TEST(SequenceOwnership, AssignmentToABorrowingSequenceLeavesTheBorrowedBuffer)
{
  auto* borrowed = TypeParam::allocbuf(4);
  {
    // Arguments are maximum 4, length 2, the buffer, and false for "do not free it".
    TypeParam borrowing(4, 2, borrowed, false);
    EXPECT_FALSE(borrowing.release());
    TypeParam source(5);
    source.length(1);
    // The borrowed buffer has 4 slots, but the target must take a buffer of its own with the
    // source's maximum of 5, and must leave the old one alone.
    borrowing = source;
    EXPECT_TRUE(borrowing.release());
    EXPECT_NE(borrowing.get_buffer(), borrowed);
    EXPECT_EQ(borrowing.maximum(), 5u);
  }
  TypeParam::freebuf(borrowed);  // still ours: the sanitizer build sees a double free otherwise
}

TYPED_TEST(SequenceOwnership, AnOwnedBufferIsReleasedWithTheSequence)
{
  // Passing true hands the buffer over, so there is no freebuf() here; calling it would free the
  // buffer twice.
  TypeParam owning(3, 3, TypeParam::allocbuf(3), true);
  EXPECT_TRUE(owning.release());
  // Leak-checked in the sanitizer build.
}

TEST(SequenceElements, CopyResetsTheElementsPastTheLength)
{
  mapping::WNamesSeq source(4);
  source.length(4);
  // Fills slot 3, then the length drops to 1, leaving a used slot behind the end. The copy has 4
  // slots but must take over only the first value.
  source[3].length(2);
  source.length(1);
  const mapping::WNamesSeq copy(source);
  ASSERT_EQ(copy.maximum(), 4u);
  // Read through the buffer because index 3 lies past the copy's length of 1.
  EXPECT_EQ(copy.get_buffer()[3].length(), 0u) << "elements past the length hold empty sequences";
}

TEST(SequenceElements, OctetSequenceOverAMessageBlock)
{
  ACE_Message_Block block(16);
  // copy() also moves the block's write pointer, so the block holds 3 bytes out of a capacity of
  // 16.
  block.copy("\x01\x02\x03", 3);
  // Declared after the block and so destroyed before it, which keeps the bytes available for as
  // long as the sequence exists.
  const mapping::Octets octets(3, &block);
  ASSERT_EQ(octets.length(), 3u);
  EXPECT_EQ(octets[0], 1);
  EXPECT_EQ(octets[2], 3);
}
