// Structure classes: plain data when fixed size, zeroed basics and owned strings when not,
// deep copies, self-assignment.
#include "mappingC.h"
#include "zetaC.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <type_traits>

// Checked at compile time: adding a constructor or an owning member to such a structure stops the
// build.
static_assert(std::is_trivially_default_constructible_v<mapping::Basics> &&
                std::is_trivially_copyable_v<mapping::Basics>,
              "fixed-size structures are plain data");
static_assert(std::is_trivially_copyable_v<shared::Stamp> && std::is_trivially_copyable_v<mapping::Extra>,
              "imported and second-file fixed-size structures are plain data");
static_assert(!std::is_trivially_default_constructible_v<mapping::Texts>,
              "variable-size structures have their own default constructor");
static_assert(std::is_same_v<mapping::stTexts, mapping::Texts> && std::is_same_v<mapping::Fdn, CORBA::WChar*>,
              "aliases are plain typedefs");
// A fixed-size structure can be filled in place through a plain reference; a variable-size one
// goes through the out wrapper.
static_assert(std::is_same_v<mapping::Basics_out, mapping::Basics&> &&
                std::is_same_v<mapping::Texts_out, TAO_Out_T<mapping::Texts>>,
              "out forms follow the size class");

TEST(Structures, DefaultConstructionOwnsEmptyStringsAndZeroesBasics)
{
  // Basics and Stamp have no constructor that sets their members, so the zeros checked below can
  // only come from the constructor of the enclosing Nested.
  const mapping::Nested n;
  // The pointer is asserted first, since the string comparison and wcslen() that follow need a
  // real string.
  ASSERT_NE(n.inner.s.in(), nullptr);
  EXPECT_STREQ(n.inner.s.in(), "");
  ASSERT_NE(n.inner.w.in(), nullptr);
  EXPECT_EQ(std::wcslen(n.inner.w.in()), 0u);
  ASSERT_NE(n.inner.node.in(), nullptr);
  EXPECT_EQ(n.inner.n, 0);
  EXPECT_FALSE(n.inner.flag);
  EXPECT_EQ(n.numbers.l, 0);
  EXPECT_EQ(n.numbers.d, 0.0);
  EXPECT_EQ(n.stamp.seconds, 0);
  EXPECT_EQ(n.tail, 0);

  // Sequence members start in the default state: no room, no buffer, nothing owned.
  const mapping::Holder h;
  EXPECT_EQ(h.names.length(), 0u);
  EXPECT_EQ(h.names.maximum(), 0u);
  EXPECT_FALSE(h.names.release());
  EXPECT_EQ(h.data.get_buffer(), nullptr);
  EXPECT_EQ(h.stamps.length(), 0u);
}

namespace
{
  // Gives the copy tests a value at each depth. The deepest is names[1][0], a wide string inside a
  // sequence inside a sequence inside the structure. Every length is set before its elements are
  // assigned, as an index must be below the length.
  mapping::Holder filled_holder()
  {
    mapping::Holder h;
    h.names.length(2);
    h.names[1].length(1);
    h.names[1][0] = L"deep";
    h.fdns.length(1);
    h.fdns[0] = L"NE=1";
    h.texts.length(1);
    h.texts[0] = "text";
    h.numbers.length(1);
    h.numbers[0] = 42;
    h.stamps.length(1);
    h.stamps[0].seconds = 7;
    return h;
  }
}

TEST(Structures, CopiesAreDeepDownToAWideStringInANestedSequence)
{
  const mapping::Holder original = filled_holder();
  mapping::Holder copy(original);
  mapping::Holder assigned;
  assigned = original;
  // The copy is changed first. When the second pass still finds "deep" in the assigned one, the
  // two are shown to be independent of each other as well as of the original.
  for (mapping::Holder* changed : {&copy, &assigned})
  {
    EXPECT_STREQ(changed->names[1][0], L"deep");
    // The cast turns the element into a raw pointer, so that addresses are compared and not text:
    // equal text at the same address would mean a shallow copy.
    EXPECT_NE(static_cast<const CORBA::WChar*>(changed->names[1][0]), original.names[1][0])
      << "no shared storage";
    changed->names[1][0] = L"changed";
    changed->fdns[0] = L"NE=2";
    changed->texts[0] = "other";
    changed->numbers[0] = 1;
    changed->stamps[0].seconds = 0;
  }
  // Read only after both copies have been overwritten, so a write that reached shared storage
  // would show here.
  EXPECT_STREQ(original.names[1][0], L"deep");
  EXPECT_STREQ(original.fdns[0], L"NE=1");
  EXPECT_STREQ(original.texts[0], "text");
  EXPECT_EQ(original.numbers[0], 42);
  EXPECT_EQ(original.stamps[0].seconds, 7);
}

TEST(Structures, SelfAssignmentKeepsTheValue)
{
  mapping::Texts t;
  t.s = "keep";
  t.w = L"wide";
  t.n = 5;
  // The reference keeps compilers from warning about a plain t = t. An assignment that freed the
  // old strings before copying would read freed memory here.
  mapping::Texts& same = t;
  t = same;
  EXPECT_STREQ(t.s.in(), "keep");
  EXPECT_STREQ(t.w.in(), L"wide");
  EXPECT_EQ(t.n, 5);

  mapping::Holder h = filled_holder();
  mapping::Holder& alias = h;
  // The same for a structure of sequences, where the nested buffers must survive too.
  h = alias;
  EXPECT_STREQ(h.names[1][0], L"deep");
}

TEST(Structures, AnyDestructorDeletesHeapValuesAndIgnoresNull)
{
  // Null has to be accepted both for a variable-size and for a fixed-size structure.
  mapping::Holder::_tao_any_destructor(nullptr);
  mapping::Basics::_tao_any_destructor(nullptr);
  // The sanitizer build reports a leak or a wrong delete if these do not free everything.
  mapping::Holder::_tao_any_destructor(new mapping::Holder(filled_holder()));
  mapping::Basics::_tao_any_destructor(new mapping::Basics());
  // The temporary holder dies at the end of the statement; the heap sequence is a deep copy that
  // the destructor function must free whole, inner strings included.
  mapping::WNamesSeq::_tao_any_destructor(new mapping::WNamesSeq(filled_holder().names));
}

TEST(Structures, CppKeywordsAreEscapedInCppOnly)
{
  mapping::Keywords k;
  k._cxx_class = 4;
  k._cxx_delete = "gone";
  const mapping::Keywords copy(k);
  EXPECT_EQ(copy._cxx_class, 4);
  EXPECT_STREQ(copy._cxx_delete.in(), "gone");
  // The prefix exists only in the C++ member names; the TypeCode describes the IDL, so it keeps
  // "class" and "delete".
  EXPECT_STREQ(mapping::_tc_Keywords->member_name(0), "class");
  EXPECT_STREQ(mapping::_tc_Keywords->member_name(1), "delete");
}
