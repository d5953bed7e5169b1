// The TypeCode operations on a family built statically the way generated code builds it.
#include "test_types.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
  // Indices follow the declaration order: 0 is x, 1 the wide string alias, 2 values.
  TEST(TypeCodeOperations, StructAnswersFromItsFieldTable)
  {
    CORBA::TypeCode_ptr tc = Sample::_tc_Point;
    EXPECT_EQ(tc->kind(), CORBA::tk_struct);
    EXPECT_STREQ(tc->id(), "IDL:Sample/Point:1.0");
    EXPECT_STREQ(tc->name(), "Point");
    ASSERT_EQ(tc->member_count(), 3u);
    EXPECT_STREQ(tc->member_name(0), "x");
    EXPECT_STREQ(tc->member_name(2), "values");
    // member_type and content_type return a reference the caller owns, so each result goes into a
    // _var that releases it.
    CORBA::TypeCode_var label = tc->member_type(1);
    // This compares addresses: the very object the field was declared with has to come back, not
    // an equal copy.
    EXPECT_EQ(label.in(), Sample::_tc_CWFdn) << "a field keeps the alias it was declared with";
    CORBA::TypeCode_var wide = label->content_type();
    EXPECT_EQ(wide.in(), CORBA::_tc_wstring);
  }

  TEST(TypeCodeOperations, SequenceAliasLeadsToElementAlias)
  {
    // PointSeq is an alias, so the walk takes three steps: alias to sequence, sequence to the
    // element alias stPoint, and that alias to the struct Point.
    CORBA::TypeCode_var seq = Sample::_tc_PointSeq->content_type();
    EXPECT_EQ(seq->kind(), CORBA::tk_sequence);
    // CORBA reports length 0 for an unbounded sequence or string.
    EXPECT_EQ(seq->length(), 0u);
    CORBA::TypeCode_var element = seq->content_type();
    EXPECT_EQ(element.in(), Sample::_tc_stPoint);
    CORBA::TypeCode_var target = element->content_type();
    EXPECT_EQ(target.in(), Sample::_tc_Point);
  }

  TEST(TypeCodeOperations, BasicConstantsAndObjref)
  {
    // The table holds plain pointers without references of their own, so nothing has to be
    // released when it goes.
    const std::vector<std::pair<CORBA::TypeCode_ptr, CORBA::TCKind>> table = {
      {CORBA::_tc_null, CORBA::tk_null},           {CORBA::_tc_void, CORBA::tk_void},
      {CORBA::_tc_short, CORBA::tk_short},         {CORBA::_tc_long, CORBA::tk_long},
      {CORBA::_tc_ushort, CORBA::tk_ushort},       {CORBA::_tc_ulong, CORBA::tk_ulong},
      {CORBA::_tc_float, CORBA::tk_float},         {CORBA::_tc_double, CORBA::tk_double},
      {CORBA::_tc_boolean, CORBA::tk_boolean},     {CORBA::_tc_char, CORBA::tk_char},
      {CORBA::_tc_octet, CORBA::tk_octet},         {CORBA::_tc_any, CORBA::tk_any},
      {CORBA::_tc_TypeCode, CORBA::tk_TypeCode},   {CORBA::_tc_longlong, CORBA::tk_longlong},
      {CORBA::_tc_ulonglong, CORBA::tk_ulonglong}, {CORBA::_tc_wchar, CORBA::tk_wchar},
      {CORBA::_tc_string, CORBA::tk_string},       {CORBA::_tc_wstring, CORBA::tk_wstring},
      {CORBA::_tc_Object, CORBA::tk_objref},       {Sample::_tc_Manager, CORBA::tk_objref}};
    for (const auto& [tc, kind] : table)
      EXPECT_EQ(tc->kind(), kind);
    EXPECT_EQ(CORBA::_tc_string->length(), 0u);
    EXPECT_STREQ(CORBA::_tc_Object->id(), "IDL:omg.org/CORBA/Object:1.0");
    EXPECT_STREQ(CORBA::_tc_Object->name(), "Object");
    EXPECT_STREQ(Sample::_tc_Manager->name(), "Manager");
  }

  TEST(TypeCodeOperations, BadKindAndBoundsWhereCorbaSaysSo)
  {
    using Call = std::function<void()>;
    // Each call is wrapped in a lambda so that it throws inside EXPECT_THROW and not while the
    // table is being built. The sequence is reached through its alias, because the alias itself
    // does have a name.
    const std::vector<std::pair<const char*, Call>> bad_kind = {
      {"id of long", [] { CORBA::_tc_long->id(); }},
      {"name of sequence", [] { Sample::_tc_PointSeq->content_type()->name(); }},
      {"member_count of alias", [] { Sample::_tc_stPoint->member_count(); }},
      {"member_type of objref", [] { Sample::_tc_Manager->member_type(0); }},
      {"content_type of struct", [] { Sample::_tc_Point->content_type(); }},
      {"length of struct", [] { Sample::_tc_Point->length(); }},
      {"length of alias", [] { Sample::_tc_CWFdn->length(); }}};
    // The alias rows show that operations do not look through an alias: stPoint names a struct
    // with three members, yet its member_count raises BadKind.
    for (const auto& [what, call] : bad_kind)
      EXPECT_THROW(call(), CORBA::TypeCode::BadKind) << what;
    // The kind is right here and only the index is wrong, hence Bounds instead of BadKind. Valid
    // indices are 0 to 2, so 3 is the first one outside.
    EXPECT_THROW(Sample::_tc_Point->member_name(3), CORBA::TypeCode::Bounds);
    // The largest ULong catches a check written as index + 1 > count: the sum would wrap to 0 and
    // let the index through.
    EXPECT_THROW(Sample::_tc_Point->member_type(0xffffffffu), CORBA::TypeCode::Bounds);
  }

  TEST(TypeCodeOperations, DuplicateAndReleaseOfStaticTypeCodesChangeNothing)
  {
    for (int i = 0; i < 3; ++i)
      CORBA::release(CORBA::TypeCode::_duplicate(Sample::_tc_Point));
    // This release has no matching _duplicate. A counted TypeCode would lose a reference it still
    // needs; a static one has to stay readable, as the next check shows.
    CORBA::release(Sample::_tc_Point);
    EXPECT_STREQ(Sample::_tc_Point->name(), "Point");
    EXPECT_TRUE(CORBA::is_nil(CORBA::TypeCode::_nil()));
  }

  TEST(TypeCodeEquality, AliasIsEquivalentToWhatItNamesButNotEqual)
  {
    // Both directions are tried because the alias has to be resolved whether it is the object or
    // the argument.
    EXPECT_TRUE(Sample::_tc_stPoint->equivalent(Sample::_tc_Point));
    EXPECT_TRUE(Sample::_tc_Point->equivalent(Sample::_tc_stPoint));
    EXPECT_TRUE(Sample::_tc_CWFdn->equivalent(CORBA::_tc_wstring));
    // equal, unlike equivalent, treats the alias as a type in its own right.
    EXPECT_FALSE(Sample::_tc_stPoint->equal(Sample::_tc_Point));
    EXPECT_FALSE(Sample::_tc_CWFdn->equal(CORBA::_tc_wstring));
    EXPECT_TRUE(Sample::_tc_stPoint->equal(Sample::_tc_stPoint));
  }

  TEST(TypeCodeEquality, SameFieldsDifferentIdsAreNeitherEqualNorEquivalent)
  {
    // Twin has Point's fields under another repository id. When both sides have an id, the ids
    // decide and matching fields do not help.
    EXPECT_FALSE(Sample::_tc_Twin->equivalent(Sample::_tc_Point));
    EXPECT_FALSE(Sample::_tc_Twin->equal(Sample::_tc_Point));
    EXPECT_FALSE(Sample::_tc_Point->equivalent(CORBA::_tc_null));
    // A null argument has to give false, not an exception or a crash.
    EXPECT_FALSE(Sample::_tc_Point->equivalent(nullptr));
  }

  TEST(TypeCodeEquality, WithoutIdsStructureDecidesEquivalence)
  {
    // Compact TypeCodes keep their ids; structural comparison is reached through the
    // anonymous sequences, which have none.
    CORBA::TypeCode_var longs = Sample::_tc_LongSeq->content_type();
    CORBA::TypeCode_var points = Sample::_tc_PointSeq->content_type();
    EXPECT_FALSE(longs->equivalent(points.in()));
    CORBA::TypeCode_var compact = points->get_compact_typecode();
    // The copy differs from its source in names only. equivalent ignores names and equal does not,
    // so the same pair passes here and fails below.
    EXPECT_TRUE(compact->equivalent(points.in()));
    EXPECT_FALSE(compact->equal(points.in())) << "the compact element alias has lost its name";
  }

  TEST(TypeCodeEquality, RecursiveTypeCodesCompareWithoutEndlessWalk)
  {
    // Node contains itself: its member 1 is a sequence whose element is Node again. A comparison
    // that kept no record of the pairs already entered would go round this loop for ever.
    CORBA::TypeCode_var compact = Sample::_tc_Node->get_compact_typecode();
    EXPECT_TRUE(compact->equivalent(Sample::_tc_Node));
    EXPECT_TRUE(Sample::_tc_Node->equal(Sample::_tc_Node));
    CORBA::TypeCode_var children = compact->member_type(1);
    CORBA::TypeCode_var element = children->content_type();
    // The element has to be the compact top level itself, neither the original Node nor a second
    // copy.
    EXPECT_EQ(element.in(), compact.in()) << "the copy keeps the cycle";
  }

  TEST(TypeCodeCompaction, StripsNamesKeepsIdsAndShape)
  {
    CORBA::TypeCode_var compact = Sample::_tc_Point->get_compact_typecode();
    EXPECT_STREQ(compact->id(), "IDL:Sample/Point:1.0");
    // Stripped names come back as empty strings; a null pointer would fail this check.
    EXPECT_STREQ(compact->name(), "");
    ASSERT_EQ(compact->member_count(), 3u);
    for (CORBA::ULong i = 0; i < 3; ++i)
      EXPECT_STREQ(compact->member_name(i), "");
    CORBA::TypeCode_var label = compact->member_type(1);
    // Compaction reaches into the members but does not unwrap them: the alias stays an alias and
    // loses only its name.
    EXPECT_EQ(label->kind(), CORBA::tk_alias);
    EXPECT_STREQ(label->name(), "");
    EXPECT_TRUE(compact->equivalent(Sample::_tc_Point));
    // A basic type has no names to strip and answers with itself.
    EXPECT_EQ(CORBA::_tc_long->get_compact_typecode(), CORBA::_tc_long);
  }

  TEST(TypeCodeCompaction, MemberReferencesKeepTheCopyAlive)
  {
    CORBA::TypeCode_var values;
    {
      CORBA::TypeCode_var compact = Sample::_tc_Point->get_compact_typecode();
      // After the inner block, values holds the only reference into the copy. If it did not keep
      // the whole copy's storage alive, the content_type call below would read freed memory.
      values = compact->member_type(2);
    }
    CORBA::TypeCode_var seq = values->content_type();
    EXPECT_EQ(seq->kind(), CORBA::tk_sequence);
  }

  std::vector<std::pair<bool, CORBA::TypeCode_ptr>> lifecycle_events;
  void record_lifecycle(bool constructed, CORBA::TypeCode_ptr tc)
  {
    // The address is stored and not followed, since the object may be gone by the time the log is
    // read.
    lifecycle_events.emplace_back(constructed, tc);
  }

  TEST(TypeCodeLifecycle, HookSeesConstructionAndDestructionInOrder)
  {
    lifecycle_events.clear();
    // The hook is set just before the block and removed just after it, so the log holds these two
    // objects and no TypeCodes of other tests.
    TAO::TypeCode::set_lifecycle_hook(record_lifecycle);
    CORBA::TypeCode_ptr first = nullptr;
    CORBA::TypeCode_ptr second = nullptr;
    {
      TAO::TypeCode::Objref<char const*, TAO::Null_RefCount_Policy> a(CORBA::tk_objref, "IDL:A:1.0", "A");
      TAO::TypeCode::Alias<char const*, CORBA::TypeCode_ptr const*, TAO::Null_RefCount_Policy> b(
        CORBA::tk_alias, "IDL:B:1.0", "B", &CORBA::_tc_long);
      first = &a;
      second = &b;
    }
    TAO::TypeCode::set_lifecycle_hook(nullptr);
    // Locals are destroyed in reverse order of construction, so b goes before a. Both are gone by
    // now and only their addresses are compared.
    const std::vector<std::pair<bool, CORBA::TypeCode_ptr>> expected = {
      {true, first}, {true, second}, {false, second}, {false, first}};
    EXPECT_EQ(lifecycle_events, expected);
  }
}
