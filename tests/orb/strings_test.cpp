#include "tao/CORBA_String.h"
#include "tao/String_Manager_T.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <utility>

namespace
{
  // Narrow and wide strings follow the same rules; each test runs for both.
  template <typename CharT>
  struct Text;
  template <>
  struct Text<char>
  {
    static const char* hello() { return "hello"; }
    static const char* other() { return "other"; }
    static char* dup(const char* s) { return CORBA::string_dup(s); }
    static void free(char* s) { CORBA::string_free(s); }
    static int compare(const char* a, const char* b) { return std::strcmp(a, b); }
  };
  template <>
  struct Text<CORBA::WChar>
  {
    static const CORBA::WChar* hello() { return L"h\u00e9llo"; }
    static const CORBA::WChar* other() { return L"\U0001F600"; }
    static CORBA::WChar* dup(const CORBA::WChar* s) { return CORBA::wstring_dup(s); }
    static void free(CORBA::WChar* s) { CORBA::wstring_free(s); }
    static int compare(const CORBA::WChar* a, const CORBA::WChar* b) { return std::wcscmp(a, b); }
  };

  template <typename CharT>
  class StringOwnership : public ::testing::Test
  {
  protected:
    using text = Text<CharT>;
    using manager = TAO::String_Manager_T<CharT>;
    using var = TAO::String_var<CharT>;
    using out = TAO::String_out<CharT>;

    static bool equal(const CharT* a, const CharT* b) { return text::compare(a, b) == 0; }
  };

  using CharTypes = ::testing::Types<char, CORBA::WChar>;
  TYPED_TEST_SUITE(StringOwnership, CharTypes);

  // Members start empty without a block of their own; whatever leaves them through
  // _retn is the caller's to write into and free.
  TYPED_TEST(StringOwnership, ManagerStartsEmptyAndHandsOutOnlyOwnedStrings)
  {
    using T = TestFixture;
    typename T::manager m;
    ASSERT_NE(m.in(), nullptr);
    EXPECT_EQ(m.in()[0], TypeParam());
    typename T::manager copy(m);
    ASSERT_NE(copy.in(), nullptr);
    EXPECT_EQ(copy.in()[0], TypeParam());

    TypeParam* taken = m._retn();
    ASSERT_NE(taken, nullptr);
    taken[0] = TypeParam();
    T::text::free(taken);

    typename T::manager moved(std::move(copy));
    EXPECT_EQ(moved.in()[0], TypeParam());
    ASSERT_NE(copy.in(), nullptr) << "a moved-from member is empty, not null";
    copy = std::move(moved);
    ASSERT_NE(moved.in(), nullptr);
    EXPECT_EQ(copy.in()[0], TypeParam());

    // Code that frees a member's string itself and stores another.
    T::text::free(copy.inout());
    copy.inout() = T::text::dup(T::text::hello());
    EXPECT_TRUE(T::equal(copy.in(), T::text::hello()));
  }

  TYPED_TEST(StringOwnership, ManagerCopiesDuplicateAndAdoptionTakesThePointer)
  {
    using T = TestFixture;
    typename T::manager m;
    m = T::text::hello();
    EXPECT_NE(m.in(), T::text::hello()) << "a const string is duplicated";
    EXPECT_TRUE(T::equal(m.in(), T::text::hello()));

    typename T::manager copy(m);
    EXPECT_NE(copy.in(), m.in());
    EXPECT_TRUE(T::equal(copy.in(), m.in()));

    TypeParam* adopted = T::text::dup(T::text::other());
    m = adopted;
    EXPECT_EQ(m.in(), adopted);

    typename T::manager& self = m;
    m = self;
    EXPECT_TRUE(T::equal(m.in(), T::text::other())) << "self-assignment keeps the value";
    m = static_cast<const TypeParam*>(m.in());
    EXPECT_TRUE(T::equal(m.in(), T::text::other())) << "assigning its own string keeps the value";
  }

  TYPED_TEST(StringOwnership, ManagerHandsOverItsString)
  {
    using T = TestFixture;
    typename T::manager m(T::text::hello());
    typename T::var taken(m._retn());
    EXPECT_EQ(m.in(), nullptr);
    EXPECT_TRUE(T::equal(taken.in(), T::text::hello()));

    m = taken;
    EXPECT_NE(m.in(), taken.in()) << "a String_var is duplicated";
    TypeParam*& slot = m.out();
    EXPECT_EQ(slot, nullptr);
    slot = T::text::dup(T::text::other());
    EXPECT_TRUE(T::equal(m.in(), T::text::other()));
  }

  TYPED_TEST(StringOwnership, VarAdoptsDuplicatesAndReleases)
  {
    using T = TestFixture;
    typename T::var empty;
    EXPECT_EQ(empty.in(), nullptr);

    TypeParam* raw = T::text::dup(T::text::hello());
    typename T::var adopted(raw);
    EXPECT_EQ(adopted.in(), raw);

    typename T::var copied(static_cast<const TypeParam*>(raw));
    EXPECT_NE(copied.in(), raw);

    typename T::var& self = adopted;
    adopted = self;
    EXPECT_TRUE(T::equal(adopted.in(), T::text::hello()));

    copied = adopted;
    EXPECT_NE(copied.in(), adopted.in());
    EXPECT_TRUE(T::equal(copied.in(), adopted.in()));

    TypeParam* released = adopted._retn();
    EXPECT_EQ(adopted.in(), nullptr);
    T::var::traits::release(released);
  }

  TYPED_TEST(StringOwnership, OutNullsTheCallersPointer)
  {
    using T = TestFixture;
    typename T::var v(T::text::hello());
    {
      typename T::out o(v);
      EXPECT_EQ(v.in(), nullptr) << "the held string was released";
      o = T::text::other();
    }
    EXPECT_TRUE(T::equal(v.in(), T::text::other()));

    TypeParam* raw = T::text::dup(T::text::hello());
    TypeParam* keep = raw;
    typename T::out o(raw);
    EXPECT_EQ(raw, nullptr);
    T::var::traits::release(keep);
  }

  TEST(StringFunctions, AllocDupAndFree)
  {
    char* s = CORBA::string_alloc(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s[0], '\0');
    CORBA::string_free(s);
    EXPECT_EQ(CORBA::string_dup(nullptr), nullptr);
    EXPECT_EQ(CORBA::wstring_dup(nullptr), nullptr);
    CORBA::string_free(nullptr);
    CORBA::wstring_free(nullptr);

    CORBA::WString_var w = CORBA::wstring_alloc(3);
    EXPECT_EQ(w[0U], L'\0');
  }
}
