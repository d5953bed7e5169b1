// TypeCodes of generated types: kinds, ids, names, members, contents, and which constant
// each field and element refers to.
#include "mappingC.h"
#include "zetaC.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
  // What the IDL says of each named type; members or content as their TypeCode constants.
  struct Named
  {
    // The address of the constant, not its value. The table can be built before the constant is
    // set, and the value is read when the test runs.
    CORBA::TypeCode_ptr const* tc;
    CORBA::TCKind kind;
    // Repository id: the scoped IDL name with slashes, then a version. Its last name part equals
    // the plain name, as in "IDL:mapping/Texts:1.0" and "Texts".
    const char* id;
    const char* name;
  };

  const Named named_types[] = {
    {&mapping::_tc_Extra, CORBA::tk_struct, "IDL:mapping/Extra:1.0", "Extra"},
    {&mapping::_tc_stExtra, CORBA::tk_alias, "IDL:mapping/stExtra:1.0", "stExtra"},
    {&mapping::_tc_Fdn, CORBA::tk_alias, "IDL:mapping/Fdn:1.0", "Fdn"},
    {&mapping::_tc_FdnSeq, CORBA::tk_alias, "IDL:mapping/FdnSeq:1.0", "FdnSeq"},
    {&mapping::_tc_WNames, CORBA::tk_alias, "IDL:mapping/WNames:1.0", "WNames"},
    {&mapping::_tc_Octets, CORBA::tk_alias, "IDL:mapping/Octets:1.0", "Octets"},
    {&mapping::_tc_WNamesSeq, CORBA::tk_alias, "IDL:mapping/WNamesSeq:1.0", "WNamesSeq"},
    {&mapping::_tc_Basics, CORBA::tk_struct, "IDL:mapping/Basics:1.0", "Basics"},
    {&mapping::_tc_Texts, CORBA::tk_struct, "IDL:mapping/Texts:1.0", "Texts"},
    {&mapping::_tc_stTexts, CORBA::tk_alias, "IDL:mapping/stTexts:1.0", "stTexts"},
    {&mapping::_tc_Nested, CORBA::tk_struct, "IDL:mapping/Nested:1.0", "Nested"},
    {&mapping::_tc_Holder, CORBA::tk_struct, "IDL:mapping/Holder:1.0", "Holder"},
    {&mapping::_tc_LabelSeq, CORBA::tk_alias, "IDL:mapping/LabelSeq:1.0", "LabelSeq"},
    {&shared::_tc_Stamp, CORBA::tk_struct, "IDL:shared/Stamp:1.0", "Stamp"},
  };

  struct Member
  {
    CORBA::TypeCode_ptr const* structure;
    // Counted from 0 in declaration order, so reordering the IDL members means changing this
    // table.
    CORBA::ULong index;
    const char* name;
    // The constant of the type as declared, with aliases left unresolved.
    CORBA::TypeCode_ptr const* type;
  };

  // Entries with an alias matter most. Member node is a wide string in C++ but must refer to Fdn,
  // not to the plain wide string constant, and inner must refer to stTexts, not to the structure
  // Texts behind it.
  const Member members[] = {
    {&mapping::_tc_Texts, 1, "w", &CORBA::_tc_wstring},
    {&mapping::_tc_Texts, 2, "node", &mapping::_tc_Fdn},
    {&mapping::_tc_Texts, 4, "flag", &CORBA::_tc_boolean},
    {&mapping::_tc_Basics, 0, "s", &CORBA::_tc_short},
    {&mapping::_tc_Basics, 5, "ull", &CORBA::_tc_ulonglong},
    {&mapping::_tc_Basics, 7, "wc", &CORBA::_tc_wchar},
    {&mapping::_tc_Basics, 9, "o", &CORBA::_tc_octet},
    {&mapping::_tc_Basics, 11, "d", &CORBA::_tc_double},
    {&mapping::_tc_Nested, 0, "inner", &mapping::_tc_stTexts},
    {&mapping::_tc_Nested, 2, "stamp", &shared::_tc_Stamp},
    {&mapping::_tc_Holder, 3, "stamps", &shared::_tc_StampSeq},
    {&mapping::_tc_Holder, 6, "imported_names", &shared::_tc_Names},
  };

  // Alias -> the anonymous sequence it names -> the element exactly as the IDL names it.
  struct Sequence_Alias
  {
    CORBA::TypeCode_ptr const* alias;
    CORBA::TypeCode_ptr const* element;
  };

  // TextsSeq refers to stTexts even though its C++ base is instantiated for Texts, and FdnSeq and
  // WNames refer to different elements though they share a C++ base. The names lost in C++ are
  // kept here.
  const Sequence_Alias sequences[] = {
    {&mapping::_tc_FdnSeq, &mapping::_tc_Fdn},       {&mapping::_tc_WNames, &CORBA::_tc_wstring},
    {&mapping::_tc_Octets, &CORBA::_tc_octet},       {&mapping::_tc_WNamesSeq, &mapping::_tc_WNames},
    {&mapping::_tc_TextsSeq, &mapping::_tc_stTexts}, {&mapping::_tc_NestedSeq, &mapping::_tc_Nested},
    {&mapping::_tc_LabelSeq, &shared::_tc_Label},    {&mapping::_tc_NamesSeq, &shared::_tc_Names},
  };
}

TEST(TypeCodes, NamedTypesHaveTheirKindIdAndName)
{
  for (const Named& n : named_types)
  {
    // Adds the type's name to a failure message, which would otherwise show only the line inside
    // the loop.
    SCOPED_TRACE(n.name);
    // Asserted, because the next checks dereference the constant. A failure ends the test, leaving
    // the remaining entries unchecked.
    ASSERT_NE(*n.tc, nullptr);
    EXPECT_EQ((*n.tc)->kind(), n.kind);
    EXPECT_STREQ((*n.tc)->id(), n.id);
    EXPECT_STREQ((*n.tc)->name(), n.name);
  }
  EXPECT_EQ(mapping::_tc_Texts->member_count(), 5u);
  EXPECT_EQ(mapping::_tc_Basics->member_count(), 12u);
  EXPECT_EQ(mapping::_tc_Holder->member_count(), 7u);
}

TEST(TypeCodes, MembersReferToTheConstantOfTheirDeclaredType)
{
  for (const Member& m : members)
  {
    SCOPED_TRACE(m.name);
    EXPECT_STREQ((*m.structure)->member_name(m.index), m.name);
    // member_type() returns a reference the caller must release; the _var does so at the end of
    // each pass.
    const CORBA::TypeCode_var type = (*m.structure)->member_type(m.index);
    // Compares pointers, which is stricter than equal(): a second TypeCode with the same
    // description would fail.
    EXPECT_EQ(type.in(), *m.type);
  }
}

TEST(TypeCodes, AliasesNameTheirContent)
{
  // One step only: content_type() gives what the alias directly names.
  const CORBA::TypeCode_var fdn = mapping::_tc_Fdn->content_type();
  EXPECT_EQ(fdn.in(), CORBA::_tc_wstring);
  const CORBA::TypeCode_var texts = mapping::_tc_stTexts->content_type();
  EXPECT_EQ(texts.in(), mapping::_tc_Texts);
  const CORBA::TypeCode_var extra = mapping::_tc_stExtra->content_type();
  EXPECT_EQ(extra.in(), mapping::_tc_Extra);
}

TEST(TypeCodes, SequenceAliasesNameAnUnboundedAnonymousSequence)
{
  for (const Sequence_Alias& s : sequences)
  {
    SCOPED_TRACE((*s.alias)->name());
    // Two steps are needed from the typedef to its element: the alias contains the anonymous
    // sequence, and the sequence contains the element.
    const CORBA::TypeCode_var sequence = (*s.alias)->content_type();
    // Asserted first because length() raises BadKind for kinds without a length.
    ASSERT_EQ(sequence->kind(), CORBA::tk_sequence);
    // A length of 0 is how a TypeCode says unbounded.
    EXPECT_EQ(sequence->length(), 0u);
    const CORBA::TypeCode_var element = sequence->content_type();
    EXPECT_EQ(element.in(), *s.element);
  }
  const CORBA::TypeCode_var names = mapping::_tc_WNames->content_type();
  const CORBA::TypeCode_var fdns = mapping::_tc_FdnSeq->content_type();
  // WNames and FdnSeq are both unbounded sequences of wide strings, yet their anonymous TypeCodes
  // must be separate objects.
  EXPECT_NE(names.in(), fdns.in()) << "every sequence typedef has its own anonymous TypeCode";
}

TEST(TypeCodes, EquivalenceLooksThroughAliasesButNotAcrossIds)
{
  // equivalent() strips aliases from both sides first, so stTexts counts as Texts. equal()
  // compares the alias itself, whose kind already differs from the structure's.
  EXPECT_TRUE(mapping::_tc_stTexts->equivalent(mapping::_tc_Texts));
  EXPECT_FALSE(mapping::_tc_stTexts->equal(mapping::_tc_Texts));
  // Lookalike has a repository id of its own, and the id decides before the members would be
  // compared.
  EXPECT_FALSE(mapping::_tc_Lookalike->equivalent(mapping::_tc_Texts));
}
