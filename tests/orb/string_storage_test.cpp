// The small-string blocks are reused across strings, size classes and threads: these
// cases look for overlapping storage, lost characters and frees on the wrong thread.
#include "tao/CORBA_String.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace
{
  template <typename CharT>
  struct Functions;
  template <>
  struct Functions<char>
  {
    static char* alloc(CORBA::ULong len) { return CORBA::string_alloc(len); }
    static void free(char* s) { CORBA::string_free(s); }
  };
  template <>
  struct Functions<CORBA::WChar>
  {
    static CORBA::WChar* alloc(CORBA::ULong len) { return CORBA::wstring_alloc(len); }
    static void free(CORBA::WChar* s) { CORBA::wstring_free(s); }
  };

  /// Strings of every length from 0 to past the largest cached block, each filled with
  /// a pattern of its own, so that two strings sharing octets show up as a wrong character.
  template <typename CharT>
  class StringStorage : public ::testing::Test
  {
  protected:
    using functions = Functions<CharT>;
    static constexpr CORBA::ULong longest = 300;

    static CharT pattern(CORBA::ULong len, CORBA::ULong i)
    {
      return static_cast<CharT>('!' + (len * 7 + i) % 90);
    }

    static std::vector<CharT*> filled_strings()
    {
      std::vector<CharT*> strings;
      for (CORBA::ULong len = 0; len <= longest; ++len)
      {
        CharT* s = functions::alloc(len);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s) % alignof(CharT), 0U);
        for (CORBA::ULong i = 0; i != len; ++i)
          s[i] = pattern(len, i);
        s[len] = CharT();
        strings.push_back(s);
      }
      return strings;
    }

    static void expect_intact(const std::vector<CharT*>& strings)
    {
      for (CORBA::ULong len = 0; len != strings.size(); ++len)
      {
        for (CORBA::ULong i = 0; i != len; ++i)
          ASSERT_EQ(strings[len][i], pattern(len, i)) << "length " << len << ", character " << i;
        ASSERT_EQ(strings[len][len], CharT()) << "length " << len;
      }
    }

    static void free_all(std::vector<CharT*>& strings)
    {
      for (CharT* s : strings)
        functions::free(s);
      strings.clear();
    }
  };

  using CharTypes = ::testing::Types<char, CORBA::WChar>;
  TYPED_TEST_SUITE(StringStorage, CharTypes);

  TYPED_TEST(StringStorage, ReusedBlocksKeepEveryStringApart)
  {
    auto strings = TestFixture::filled_strings();
    TestFixture::expect_intact(strings);
    // Free every other string, then refill: the freed blocks come back under new lengths.
    std::vector<TypeParam*> kept;
    for (size_t i = 0; i != strings.size(); ++i)
      if (i % 2 == 0)
        TestFixture::functions::free(strings[i]);
      else
        kept.push_back(strings[i]);
    auto refilled = TestFixture::filled_strings();
    TestFixture::expect_intact(refilled);
    for (size_t i = 0; i != kept.size(); ++i)
      for (CORBA::ULong c = 0; c != 2 * i + 1; ++c)
        ASSERT_EQ(kept[i][c], TestFixture::pattern(static_cast<CORBA::ULong>(2 * i + 1), c));
    TestFixture::free_all(refilled);
    TestFixture::free_all(kept);
  }

  TYPED_TEST(StringStorage, StringsMadeOnOneThreadAreFreedOnAnother)
  {
    auto strings = TestFixture::filled_strings();
    std::thread([&strings] { TestFixture::free_all(strings); }).join();

    std::vector<TypeParam*> from_worker;
    std::thread(
      [&from_worker]
      {
        from_worker = TestFixture::filled_strings();
        // Leaves cached blocks behind at its exit.
        TypeParam* scratch = TestFixture::functions::alloc(8);
        TestFixture::functions::free(scratch);
      })
      .join();
    TestFixture::expect_intact(from_worker);
    TestFixture::free_all(from_worker);

    auto again = TestFixture::filled_strings();
    TestFixture::expect_intact(again);
    TestFixture::free_all(again);
  }

  TEST(StringStorage, StringFreedAfterItsThreadsCacheIsGone)
  {
    std::thread(
      []
      {
        // Constructed before the cache's exit hook, so destroyed after it has run.
        thread_local CORBA::String_var late(CORBA::string_dup("outlives the cache"));
        CORBA::string_free(CORBA::string_dup("registers the cache"));
        EXPECT_STREQ(late.in(), "outlives the cache");
      })
      .join();
    CORBA::String_var after(CORBA::string_dup("still served"));
    EXPECT_STREQ(after.in(), "still served");
  }

  // A large reply's strings, once freed, go back to malloc but for a bounded rest that
  // the thread keeps for the next strings.
  TEST(StringStorage, FreedStringsBeyondTheBudgetGoBackToMalloc)
  {
    constexpr std::size_t count = 200000;
    std::vector<char*> strings;
    strings.reserve(count);
    std::size_t const before = mallinfo2().uordblks;
    for (std::size_t i = 0; i != count; ++i)
      strings.push_back(CORBA::string_dup("a string of some thirty characters"));
    std::size_t const held = mallinfo2().uordblks - before;
    for (char* s : strings)
      CORBA::string_free(s);
    std::size_t const kept = mallinfo2().uordblks - before;
    if (held == 0)
      GTEST_SKIP() << "malloc reports no statistics here";
    EXPECT_GT(held, std::size_t{8} << 20);
    EXPECT_LE(kept, std::size_t{2} << 20) << "of " << held << " octets held";
  }
}
