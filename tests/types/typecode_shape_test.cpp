// What particular TypeCodes refer to: aliases stay aliases where the IDL names one.
#include "eDORfmAlarmSeqIteratorC.h"
#include "eDORfmNeAlarmC.h"
#include "eDORfmTypesC.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
  // Keeps the addresses of the _tc_ variables instead of their values, so a table entry needs no
  // initialised TypeCode: the pointers are read only when a test or PrintTo dereferences them.
  // That frees the table from the order in which translation units run their static initialisers.
  struct Member
  {
    CORBA::TypeCode_ptr const* structure;
    // Zero-based position in the structure; inserting or reordering IDL members shifts it, and the
    // name check then fails first.
    CORBA::ULong index;
    const char* name;
    CORBA::TypeCode_ptr const* type;
  };

  // Shown as "ITAlmRecord.FDN" in test reports.
  void PrintTo(const Member& m, std::ostream* out)
  {
    *out << (*m.structure)->name() << '.' << m.name;
  }

  class Member_TypeCodes : public ::testing::TestWithParam<Member>
  {
  };
}

TEST_P(Member_TypeCodes, name_the_declared_type)
{
  // An index past the last member makes member_name raise CORBA::TypeCode::Bounds, which also
  // fails the test.
  const Member& m = GetParam();
  EXPECT_STREQ((*m.structure)->member_name(m.index), m.name);
  // Compares pointers, which is stricter than equal() or equivalent(): a member declared as CWFdn
  // must yield the very object _tc_CWFdn, while the plain wstring TypeCode would fail. member_type
  // returns a reference the caller owns, so the temporary _var releases it, but only after the
  // comparison has used it.
  EXPECT_EQ(CORBA::TypeCode_var((*m.structure)->member_type(m.index)).in(), *m.type);
}

// The rows set aliased and plain declarations against each other: ITAlmRecord.FDN must name CWFdn,
// while FdnFailInfo.objfdn must be the basic wstring. Others cross module borders, such as Token
// from eDORsm and the eDORcommon lists in NEFILTERCOND, where a local look-alike TypeCode would
// fail the pointer comparison.
INSTANTIATE_TEST_SUITE_P(
  Declared, Member_TypeCodes,
  ::testing::Values(Member{&eDORfm::_tc_ITAlmRecord, 2, "FDN", &eDORfm::_tc_CWFdn},
                    Member{&eDORfm::_tc_ITAlmRecord, 3, "NE", &eDORfm::_tc_stNeInfo},
                    Member{&eDORfm::_tc_ITAlmRecord, 10, "Operator", &CORBA::_tc_wstring},
                    Member{&eDORfm::_tc_ITAlmRecord, 13, "LinkFDN", &eDORfm::_tc_CWFdn},
                    Member{&eDORfm::_tc_ITAlmRecord, 18, "strExtParam", &eDORfm::_tc_WStrSeqSeq},
                    Member{&eDORfm::_tc_FdnFailInfo, 1, "objfdn", &CORBA::_tc_wstring},
                    Member{&eDORfm::_tc_ITOpInfo, 0, "Wsid", &CORBA::_tc_ulong},
                    Member{&eDORfm::_tc_ITOpInfo, 5, "Token", &eDORsm::_tc_SecurityToken},
                    Member{&eDORfm::_tc_StatFilter, 6, "FDNs", &eDORfm::_tc_WSSeq},
                    Member{&eDORfm::_tc_StatFilter, 13, "LinkFDNs", &eDORfm::_tc_CWFdnSeq},
                    Member{&eDORfm::_tc_AlarmRedefineAttr, 0, "m_RuleID", &CORBA::_tc_long},
                    Member{&eDORfm::_tc_AlarmRedefineAttr, 3, "m_AlarmInfo", &eDORfm::_tc_AlmInfo},
                    Member{&eDORfm::_tc_AlarmRedefineAttr, 13, "m_TimeCond", &eDORfm::_tc_NotifyDayAndTime},
                    Member{&eDORfm::_tc_stAutoDumpBySeverityAttr, 2, "Condition",
                           &eDORfm::_tc_DumpBySeverityCondtionSeq},
                    Member{&eDORfm::_tc_stAutoDumpBySeverityAttr, 0, "DumpCycDays", &CORBA::_tc_short},
                    Member{&eDORfm::_tc_AlarmFieldProp, 3, "type", &CORBA::_tc_long},
                    Member{&eDORfm::_tc_AlarmFieldProp, 4, "length", &CORBA::_tc_long},
                    Member{&eDORfm::_tc_FMScriptDataResult, 1, "failInfoSeq", &eDORfm::_tc_FMScriptResultSeq},
                    Member{&eDORfm::_tc_NEFILTERCOND, 0, "fdns", &eDORcommon::_tc_StringSeq},
                    Member{&eDORfm::_tc_NEFILTERCOND, 1, "almids", &eDORcommon::_tc_LongSeq},
                    Member{&eDORfm::_tc_NEFILTERCOND, 6, "categorys", &eDORcommon::_tc_OctetSeq},
                    Member{&eDORfm::_tc_NEALARMRECORD, 9, "paras", &eDORcommon::_tc_LongSeq},
                    Member{&eDORfm::_tc_NEALARMRECORD, 15, "alarmstate", &CORBA::_tc_char},
                    Member{&eDORfm::_tc_NEALARMRECORDEx, 19, "intExtParam", &eDORfm::_tc_IntSeqSeq},
                    Member{&eDORfm::_tc_NEALARMRECORDEx, 20, "strExtParam", &eDORfm::_tc_StrSeqSeq},
                    Member{&eDORfm::_tc_BoardAlarmInfo, 0, "fdn", &eDORfm::_tc_CWFdn},
                    Member{&eDORfm::_tc_BoardAlarmInfo, 1, "maxUncleardAlarmLevel", &CORBA::_tc_long}));

TEST(TypeCode_Shapes, cwfdn_is_an_alias_of_wstring_equivalent_but_not_equal)
{
  EXPECT_EQ(eDORfm::_tc_CWFdn->kind(), CORBA::tk_alias);
  EXPECT_STREQ(eDORfm::_tc_CWFdn->id(), "IDL:eDORfm/CWFdn:1.0");
  EXPECT_EQ(CORBA::TypeCode_var(eDORfm::_tc_CWFdn->content_type()).in(), CORBA::_tc_wstring);
  // equivalent() strips aliases before comparing, whereas equal() also compares the kind and the
  // repository id, so the same pair gives true here and false below.
  EXPECT_TRUE(eDORfm::_tc_CWFdn->equivalent(CORBA::_tc_wstring));
  EXPECT_FALSE(eDORfm::_tc_CWFdn->equal(CORBA::_tc_wstring));

  // A named sequence takes two steps to open: the first content_type() goes from the alias to the
  // anonymous sequence, the second from the sequence to its element.
  CORBA::TypeCode_var sequence = eDORfm::_tc_CWFdnSeq->content_type();
  EXPECT_EQ(CORBA::TypeCode_var(sequence->content_type()).in(), eDORfm::_tc_CWFdn);
}

TEST(TypeCode_Shapes, a_sequence_of_an_alias_names_the_alias_which_names_the_structure)
{
  // The full chain here is NELevelRedefineSeq, sequence, stNELevelRedefine, NELevelRedefine. Each
  // link is checked by pointer, so a TypeCode that skipped the middle alias would be caught
  // although it encodes the same values.
  CORBA::TypeCode_var sequence = eDORfm::_tc_NELevelRedefineSeq->content_type();
  EXPECT_EQ(sequence->kind(), CORBA::tk_sequence);
  // A length of 0 in a sequence TypeCode means unbounded, not empty.
  EXPECT_EQ(sequence->length(), 0u);
  CORBA::TypeCode_var element = sequence->content_type();
  EXPECT_EQ(element.in(), eDORfm::_tc_stNELevelRedefine);
  EXPECT_EQ(element->kind(), CORBA::tk_alias);
  EXPECT_EQ(CORBA::TypeCode_var(element->content_type()).in(), eDORfm::_tc_NELevelRedefine);

  // These two lists name their structure directly, with no alias between the sequence and the
  // element.
  CORBA::TypeCode_var direct = eDORfm::_tc_AlarmRedefineAttrSeq->content_type();
  EXPECT_EQ(CORBA::TypeCode_var(direct->content_type()).in(), eDORfm::_tc_AlarmRedefineAttr);
  CORBA::TypeCode_var boards = eDORfm::_tc_BoardAlarmInfoSeq->content_type();
  EXPECT_EQ(CORBA::TypeCode_var(boards->content_type()).in(), eDORfm::_tc_BoardAlarmInfo);

  // The pairs hold borrowed copies of the global pointers, so nothing is released for them; only
  // the results of content_type() go into a _var.
  for (auto [list, element] : {std::pair{eDORfm::_tc_NEALARMRECORDLIST, eDORfm::_tc_stNEALARMRECORD},
                               std::pair{eDORfm::_tc_NEALARMRECORDLISTEx, eDORfm::_tc_stNEALARMRECORDEx}})
  {
    CORBA::TypeCode_var records = list->content_type();
    EXPECT_EQ(CORBA::TypeCode_var(records->content_type()).in(), element) << list->name();
  }
  // An alias has a repository id of its own, distinct from that of the structure it names.
  EXPECT_STREQ(eDORfm::_tc_stNEFILTERCOND->id(), "IDL:eDORfm/stNEFILTERCOND:1.0");
  EXPECT_EQ(CORBA::TypeCode_var(eDORfm::_tc_stNEFILTERCOND->content_type()).in(), eDORfm::_tc_NEFILTERCOND);
}

TEST(TypeCode_Shapes, st_prefixed_structures_are_structures)
{
  // Unlike stNELevelRedefine, which is an alias, these names belong to the structures themselves,
  // so kind() is tk_struct with no unwrapping. The prefix alone does not tell which of the two a
  // name is.
  for (CORBA::TypeCode_ptr tc : {eDORfm::_tc_stDumpBySeverityCondtion, eDORfm::_tc_stAutoDumpBySeverityAttr})
    EXPECT_EQ(tc->kind(), CORBA::tk_struct) << tc->name();
  CORBA::TypeCode_var sequence = eDORfm::_tc_DumpBySeverityCondtionSeq->content_type();
  EXPECT_EQ(CORBA::TypeCode_var(sequence->content_type()).in(), eDORfm::_tc_stDumpBySeverityCondtion);
}

TEST(TypeCode_Shapes, the_two_wide_string_lists_have_separate_typecodes_of_one_type)
{
  // Removes the alias from each list, leaving two anonymous sequences of wide strings.
  CORBA::TypeCode_var ws = eDORfm::_tc_WSSeq->content_type();
  CORBA::TypeCode_var wstr = eDORfm::_tc_WStrSeq->content_type();
  // Two distinct objects describe one type: the pointers differ while equal() holds. A pointer
  // comparison would therefore wrongly tell these sequences apart.
  EXPECT_NE(ws.in(), wstr.in());
  EXPECT_TRUE(ws->equal(wstr.in()));
  // Equivalence looks through aliases, so only the alias names tell the two apart.
  EXPECT_TRUE(eDORfm::_tc_WSSeq->equivalent(eDORfm::_tc_WStrSeq));
  // equal() sees the differing alias ids before it ever reaches the shared sequence type.
  EXPECT_FALSE(eDORfm::_tc_WSSeq->equal(eDORfm::_tc_WStrSeq));
}
