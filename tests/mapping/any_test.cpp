// The four Any operators of generated types: copy, adopt, wrong type, encoded Anys.
#include "mappingC.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
  mapping::Texts sample()
  {
    mapping::Texts t;
    t.s = "sample";
    t.w = L"wide";
    t.n = 3;
    return t;
  }

  // Sends @a any through CDR, so that the result holds its value in encoded form.
  struct Encoded_Any
  {
    // Goes through a whole encoding and back: the stream's octets are gathered, copied to aligned
    // storage and read into a fresh Any. A failure is recorded but does not stop the constructor.
    explicit Encoded_Any(const CORBA::Any& any)
    {
      TAO_OutputCDR out;
      EXPECT_TRUE(out << any);
      // The output may be spread over a chain of blocks, so the octets of the first one alone
      // could be incomplete.
      for (const ACE_Message_Block* b = out.begin(); b != nullptr; b = b->cont())
        bytes.insert(bytes.end(), b->rd_ptr(), b->rd_ptr() + b->length());
      // The division rounds down; the extra unit holds the remainder and keeps the storage from
      // being empty.
      storage.resize(bytes.size() / sizeof(std::max_align_t) + 1);
      std::memcpy(storage.data(), bytes.data(), bytes.size());
      TAO_InputCDR in(reinterpret_cast<const char*>(storage.data()), bytes.size());
      EXPECT_TRUE(in >> decoded);
    }
    std::vector<char> bytes;
    std::vector<std::max_align_t> storage;
    // Declared after the storage, so it is destroyed before the octets it was read from.
    CORBA::Any decoded;
  };
}

TEST(AnyOperators, CopyingInsertionHoldsAnIndependentCopy)
{
  CORBA::Any any;
  mapping::Texts mine = sample();
  any <<= mine;
  // Changing the source after the insertion tells a copy from a shared value.
  mine.s = "changed";
  const mapping::Texts* held = nullptr;
  ASSERT_TRUE(any >>= held);
  EXPECT_NE(held, &mine);
  EXPECT_STREQ(held->s.in(), "sample");
}

TEST(AnyOperators, NonCopyingInsertionAdoptsThePointer)
{
  CORBA::Any any;
  auto* adopted = new mapping::NestedSeq(2);
  adopted->length(1);
  // Inserting a pointer hands over ownership, so the test must not delete it.
  any <<= adopted;
  mapping::NestedSeq* held = nullptr;
  ASSERT_TRUE(any >>= held);
  EXPECT_EQ(held, adopted);  // the Any deletes it; the sanitizer build checks that
}

TEST(AnyOperators, ExtractionOfAnotherTypeFailsAndNullsThePointer)
{
  CORBA::Any any;
  any <<= sample();
  // The pointer starts out non-null, so that the failed extraction can be seen to reset it.
  const mapping::Lookalike before;
  const mapping::Lookalike* lookalike = &before;
  EXPECT_FALSE(any >>= lookalike) << "same fields, another repository id";
  EXPECT_EQ(lookalike, nullptr);
  const mapping::TextsSeq* sequence = nullptr;
  EXPECT_FALSE(any >>= sequence);

  const CORBA::Any empty;
  const mapping::Texts* none = nullptr;
  EXPECT_FALSE(empty >>= none);
  EXPECT_EQ(none, nullptr);
}

TEST(AnyOperators, AValueDeclaredThroughAnAliasCarriesTheStructureTypeCode)
{
  CORBA::Any any;
  const mapping::stTexts aliased = sample();
  any <<= aliased;
  // Compares the TypeCode references themselves: the alias is the same C++ type as the structure,
  // so the insertion operator cannot tell them apart.
  EXPECT_EQ(any._tao_get_typecode(), mapping::_tc_Texts);
  const mapping::Texts* held = nullptr;
  EXPECT_TRUE(any >>= held);
}

TEST(AnyOperators, AnEmptySequenceTravelsByCopy)
{
  CORBA::Any any;
  // The temporary is gone after this statement, so the extraction below depends on the Any's own
  // copy.
  any <<= mapping::WNamesSeq();
  const mapping::WNamesSeq* held = nullptr;
  ASSERT_TRUE(any >>= held);
  EXPECT_EQ(held->length(), 0u);
  EXPECT_EQ(any._tao_get_typecode(), mapping::_tc_WNamesSeq);
}

TEST(AnyOperators, AnEncodedAnyIsDecodedOnceThenReused)
{
  CORBA::Any original;
  mapping::Holder h;
  h.fdns.length(1);
  h.fdns[0] = L"NE=3";
  h.stamps.length(2);
  h.stamps[1].seconds = 12;
  original <<= h;
  Encoded_Any encoded(original);
  const mapping::Holder* first = nullptr;
  ASSERT_TRUE(encoded.decoded >>= first);
  EXPECT_STREQ(first->fdns[0], L"NE=3");
  EXPECT_EQ(first->stamps[1].seconds, 12);
  const mapping::Holder* second = nullptr;
  ASSERT_TRUE(encoded.decoded >>= second);
  // The same address twice means that the second extraction returned the value decoded by the
  // first.
  EXPECT_EQ(first, second);
  // A type mismatch must still be noticed once a decoded value is in place.
  const mapping::Texts* wrong = nullptr;
  EXPECT_FALSE(encoded.decoded >>= wrong);
}

TEST(AnyOperators, FixedSizeStructuresGoInAndOut)
{
  CORBA::Any any;
  // Value-initialized, so that the fields not set below are encoded as zeroes.
  mapping::Basics b{};
  b.d = 2.5;
  b.wc = L'\u00e9';
  any <<= b;
  Encoded_Any encoded(any);
  mapping::Basics* held = nullptr;
  ASSERT_TRUE(encoded.decoded >>= held);
  EXPECT_EQ(held->d, 2.5);
  EXPECT_EQ(held->wc, L'\u00e9');
}
