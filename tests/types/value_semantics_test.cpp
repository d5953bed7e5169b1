// Copies that share nothing, values declared through aliases, structures that encode
// alike but stay apart (their repository ids differ), and values left behind by a failed
// decode.
#include "type_cases.h"
#include "typecode_values.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace types_test;

namespace
{
  // The inner lists have different lengths, 2 and 1, and one text goes beyond the basic plane.
  // Each length is set before its elements are indexed, and each element takes ownership of its
  // duplicated string.
  eDORfm::WStrSeqSeq two_lists()
  {
    eDORfm::WStrSeqSeq lists;
    lists.length(2);
    lists[0].length(2);
    lists[0][0] = CORBA::wstring_dup(L"first");
    lists[0][1] = CORBA::wstring_dup(L"second \U0001F600");
    lists[1].length(1);
    lists[1][0] = CORBA::wstring_dup(L"third");
    return lists;
  }
}

TEST(Value_Semantics, copy_of_an_alarm_record_shares_no_wide_string)
{
  eDORfm::ITAlmRecord source;
  source.FDN = L"NE=1";
  source.strExtParam = two_lists();

  // Copy construction and assignment are separate operations, so both are exercised.
  eDORfm::ITAlmRecord copy(source);
  eDORfm::ITAlmRecord assigned;
  assigned = source;
  for (eDORfm::ITAlmRecord* changed : {&copy, &assigned})
  {
    // Assigning a duplicated string frees the element's previous one. If a copy shared storage
    // with the source, this would change or free the source's text too.
    changed->strExtParam[0][1] = CORBA::wstring_dup(L"changed");
    changed->FDN = L"NE=2";
  }
  EXPECT_STREQ(source.strExtParam[0][1], L"second \U0001F600");
  EXPECT_STREQ(source.FDN.in(), L"NE=1");
  // Looks at an element nobody changed: its text would match even when shared, so only the address
  // shows that it was duplicated.
  EXPECT_NE(copy.strExtParam[0][0].in(), source.strExtParam[0][0].in());
}

TEST(Value_Semantics, copy_of_an_ne_filter_shares_none_of_its_five_lists)
{
  eDORfm::NEFILTERCOND source;
  source.fdns.length(1);
  source.fdns[0] = CORBA::string_dup("NE=1");
  source.almids.length(1);
  source.almids[0] = 7;
  for (eDORcommon::OctetSeq* octets : {&source.categorys, &source.severities, &source.alarmtypes})
  {
    octets->length(1);
    (*octets)[0] = 1;
  }

  // Here the source changes after copying, the reverse of the alarm record test, and both copies
  // must keep the values from before: 7 and not 8, 1 and not 2.
  eDORfm::NEFILTERCOND copy(source);
  eDORfm::NEFILTERCOND assigned;
  assigned = source;
  source.fdns[0] = CORBA::string_dup("changed");
  source.almids[0] = 8;
  for (eDORcommon::OctetSeq* octets : {&source.categorys, &source.severities, &source.alarmtypes})
    (*octets)[0] = 2;
  for (const eDORfm::NEFILTERCOND* kept : {&copy, &assigned})
  {
    EXPECT_STREQ(kept->fdns[0], "NE=1");
    EXPECT_EQ(kept->almids[0], 7);
    for (const eDORcommon::OctetSeq* octets : {&kept->categorys, &kept->severities, &kept->alarmtypes})
      EXPECT_EQ((*octets)[0], 1);
  }
}

// What the NE alarm records and the operations of AlarmOperation need of pokett's lists:
// the mapping's out and var forms and a destructor that the ORB's out arguments can call.
static_assert(std::is_same_v<eDORcommon::LongSeq_out, TAO_Seq_Out_T<eDORcommon::LongSeq>>);
// These are settled at compile time, so a list lacking one of the forms stops the build.
static_assert(std::is_same_v<eDORcommon::BooleanSeq_out, TAO_Seq_Out_T<eDORcommon::BooleanSeq>>);
static_assert(std::is_same_v<eDORcommon::LongSeq::_var_type, eDORcommon::LongSeq_var>);
static_assert(std::has_virtual_destructor_v<eDORcommon::LongSeq>);
static_assert(std::has_virtual_destructor_v<eDORcommon::BooleanSeq>);
static_assert(std::has_virtual_destructor_v<eDORcommon::StringSeq>);
static_assert(std::has_virtual_destructor_v<eDORcommon::OctetSeq>);
static_assert(std::has_virtual_destructor_v<eDORcommon::AlmIdFdnSeq>);

TEST(Value_Semantics, copying_a_list_keeps_its_room_and_defaults_the_unused_part)
{
  // The constructor argument reserves room for 10 elements but leaves the length at 0; length(3)
  // then uses part of that room.
  eDORfm::WStrSeqSeq source(10);
  source.length(3);
  source[2].length(1);
  source[2][0] = CORBA::wstring_dup(L"x");
  const eDORfm::WStrSeqSeq copy(source);
  // The copy takes over the capacity, 10, and not just the 3 elements in use.
  EXPECT_EQ(copy.maximum(), 10u);
  EXPECT_EQ(copy.length(), 3u);
  // True means the copy owns its buffer and frees it; together with the differing buffer address
  // below, this rules out a borrowed view of the source.
  EXPECT_TRUE(copy.release());
  EXPECT_STREQ(copy[2][0], L"x");
  EXPECT_NE(copy.get_buffer(), source.get_buffer());
}

TEST(Value_Semantics, a_value_declared_through_an_alias_carries_the_structures_typecode)
{
  // A C++ alias is the same type, so the insertion operator cannot know which name the variable
  // was declared with; the Any can only carry the structure's own TypeCode.
  static_assert(std::is_same_v<eDORfm::stReason, eDORfm::Reason>);
  eDORfm::stReason reason;
  reason.ExpTimeStamp = 5;
  reason.OperationType = 'A';
  reason.ReasonId = 9;
  reason.Exp = L"exp";
  CORBA::Any any;
  any <<= reason;
  EXPECT_EQ(CORBA::TypeCode_var(any.type()).in(), eDORfm::_tc_Reason);
  // Extraction to a const pointer lends the value held by the Any: it is not to be deleted and is
  // valid only while the Any keeps it.
  const eDORfm::Reason* held = nullptr;
  ASSERT_TRUE(any >>= held);
  EXPECT_STREQ(held->Exp.in(), L"exp");
}

namespace
{
  // Both strings are looked up with case_named, so they must match registered case names exactly.
  struct Same_Shape
  {
    const char* held;
    const char* asked;
  };

  void PrintTo(const Same_Shape& s, std::ostream* out)
  {
    *out << s.held << " asked as " << s.asked;
  }

  class Same_Shapes : public ::testing::TestWithParam<Same_Shape>
  {
  };
}

TEST_P(Same_Shapes, encode_alike_yet_do_not_extract_as_each_other)
{
  const Type_Case& held = case_named(GetParam().held);
  const Type_Case& asked = case_named(GetParam().asked);
  // Guards the premise: if the two encodings differed, a refused extraction would prove nothing
  // about types that look alike.
  ASSERT_EQ(filled_octets(*held.tc, 3), filled_octets(*asked.tc, 3)) << "not the same shape";

  std::unique_ptr<Value> value = held.make();
  Input input(filled_octets(*held.tc, 3));
  ASSERT_TRUE(value->decode(input.cdr()));
  CORBA::Any any;
  value->insert_copy(any);
  // Extraction has to go by the type's identity, since the octets cannot tell the two apart. The
  // check after it shows that the Any does hold an extractable value, so the null here is a real
  // refusal.
  EXPECT_EQ(asked.make()->extract(any), nullptr);
  EXPECT_NE(held.make()->extract(any), nullptr);
}

// The first name of a pair is the type inserted and the second the type asked for; LockInfo with
// TaskInfo and QueryRange with AlarmLogAttribute run in both directions.
INSTANTIATE_TEST_SUITE_P(
  Pairs, Same_Shapes,
  ::testing::Values(Same_Shape{"LockInfo", "TaskInfo"}, Same_Shape{"TaskInfo", "LockInfo"},
                    Same_Shape{"FMTemplateName", "WstrNameValue"}, Same_Shape{"CorbaProperty", "FMNameValue"},
                    Same_Shape{"FMNameValue", "NotifyDayAndTime"},
                    Same_Shape{"QueryRange", "AlarmLogAttribute"},
                    Same_Shape{"AlarmLogAttribute", "QueryRange"},
                    Same_Shape{"FdnFailInfo", "CommonFailInfo"}, Same_Shape{"ITBufferInfo", "AlmInfo"}));

TEST(Value_Semantics, a_string_left_without_text_by_a_failed_decode_is_still_a_usable_value)
{
  eDORfm::TaskBuffSize buffer;
  // Both fields start with recognisable values, so what the failed decode touched can be told from
  // what it left alone.
  buffer.BuffName = "old name";
  buffer.BuffSize = 7;
  TAO_OutputCDR out;
  out.write_ulong(100);  // a name of 100 octets, of which the input holds none
  Input input(octets_of(out));
  ASSERT_FALSE(input.cdr() >> buffer);

  // Decoding stops at the name, the first field, so the size after it keeps its old 7.
  EXPECT_EQ(buffer.BuffSize, 7);
  // Copying, assigning and encoding each have to cope with the name as the failure left it.
  eDORfm::TaskBuffSize copy(buffer);
  eDORfm::TaskBuffSize assigned;
  assigned = buffer;
  TAO_OutputCDR again;
  ASSERT_TRUE(again << copy);
  // The explicit 12 is needed because the literal contains NULs. It reads as length 1, which
  // counts the terminator, then the terminator itself, three octets of padding up to offset 8, and
  // 7 in four octets, lowest first.
  const std::string empty_name("\1\0\0\0\0\0\0\0\7\0\0\0", 12);
  EXPECT_EQ(octets_of(again), empty_name) << "the name did not encode as the empty string";
}
