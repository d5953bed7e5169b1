// The fixed-size structures as plain data, and exact octets where alignment is the point.
#include "typecode_values.h"

#include "eDORfmNeAlarmC.h"
#include "eDORfmTypesC.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace types_test;

namespace
{
  // Together the traits mean that such a type can be copied bitwise, needs no destructor call and
  // gets no initial values: a local variable of it holds indeterminate members until they are set.
  template <typename T>
  constexpr bool plain_data = std::is_trivially_copyable_v<T>&& std::is_trivially_default_constructible_v<T>&&
    std::is_trivially_destructible_v<T>;

  static_assert(plain_data<eDORfm::stDumpBySeverityCondtion>);
  static_assert(plain_data<eDORfm::ITBufferInfo>);
  static_assert(plain_data<eDORfm::QueryRange>);
  static_assert(plain_data<eDORfm::QueryTimeCondition>);
  static_assert(plain_data<eDORfm::StatusNode>);
  static_assert(plain_data<eDORfm::FailInfo>);
  static_assert(plain_data<eDORfm::AlarmLogAttribute>);
  static_assert(plain_data<eDORfm::ExportAlarmInfo>);
  static_assert(plain_data<eDORfm::AlmInfo>, "holders copy AlmInfo bitwise");
  // The counterpart to the checks above: a type with members that manage storage must have a
  // constructor that runs.
  static_assert(!std::is_trivially_default_constructible_v<eDORfm::ReDefAlmLevel>,
                "a variable-size structure builds its members");

  // Alignment counts from the start of the stream, so the padding in the result is that of a value
  // placed at offset 0.
  template <typename T>
  std::string encoded(const T& value)
  {
    TAO_OutputCDR cdr;
    EXPECT_TRUE(cdr << value);
    return octets_of(cdr);
  }

  // If decoding fails, the test is marked as failed but the value is still returned, and the
  // members of a plain type may then be unset.
  template <typename T>
  T decoded(const std::string& octets)
  {
    T value;
    Input input(octets);
    EXPECT_TRUE(input.cdr() >> value);
    return value;
  }

  // The octets of the test machine's byte order, which output streams write.
  std::string le(std::initializer_list<int> octets)
  {
    // The list holds ints because 0xff in a list of signed chars would be a narrowing error. The
    // cast keeps the low eight bits, so 0xfe becomes the octet fe.
    std::string s;
    for (int o : octets)
      s += static_cast<char>(o);
    return s;
  }

  class Octets : public ::testing::Test
  {
  protected:
    void SetUp() override
    {
      // A skip in SetUp also keeps the test body from running. ACE defines the byte order as 1 on
      // little-endian machines.
      if (ACE_CDR_BYTE_ORDER != 1)
        GTEST_SKIP() << "the expected octets are written for a little-endian machine";
    }
  };
}

TEST_F(Octets, query_range_is_three_longs)
{
  const eDORfm::QueryRange range{1, -2, 0x01020304};
  EXPECT_EQ(encoded(range), le({1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 4, 3, 2, 1}));
}

TEST_F(Octets, auto_dump_attributes_align_each_short_and_long)
{
  // Condition is left empty. DumpCycDays takes octets 0 and 1, two padding octets bring
  // AutoDumpTime to 4, and the zero count of Condition sits at 8. DumpPercent at 12 is padded
  // again so that MaxCount starts at 16, and DataType ends the encoding at octet 20 without
  // trailing padding.
  eDORfm::stAutoDumpBySeverityAttr attr;
  attr.DumpCycDays = -2;
  attr.AutoDumpTime = 0x01020304;
  attr.DumpPercent = -3;
  attr.MaxCount = 5;
  attr.DataType = 'Z';
  const std::string empty_condition =
    le({0xfe, 0xff, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0, 0xfd, 0xff, 0, 0, 5, 0, 0, 0, 'Z'});
  EXPECT_EQ(encoded(attr), empty_condition);

  const auto back = decoded<eDORfm::stAutoDumpBySeverityAttr>(empty_condition);
  EXPECT_EQ(back.DumpCycDays, -2);
  EXPECT_EQ(back.DumpPercent, -3);

  // Encoded alone, the sequence starts with its count at offset 0. Each element then takes eight
  // octets: one for the character, three of padding and four for the number, 20 in all.
  attr.Condition.length(2);
  attr.Condition[0] = {'a', 7};
  attr.Condition[1] = {'b', -1};
  EXPECT_EQ(encoded(attr.Condition),
            le({2, 0, 0, 0, 'a', 0, 0, 0, 7, 0, 0, 0, 'b', 0, 0, 0, 0xff, 0xff, 0xff, 0xff}));
}

TEST_F(Octets, alarm_record_pads_after_category_and_not_after_the_four_codes)
{
  // Members not set here encode as four zero octets each, just a count of zero. An empty narrow
  // string would instead take a count of 1 and a terminating zero.
  eDORfm::ITAlmRecord record;
  record.Csn = 1;
  record.Category = 'C';
  record.NE.NEType = 2;
  record.DevCsn = 3;
  record.Id = 4;
  record.Type = 'T';
  record.Level = 'L';
  record.Restore = 'R';
  record.Confirm = 'F';
  record.LinkType = 5;
  record.ReasonId = 6;
  // One UTF-16 unit and the byte order mark make the octet count 4. The count covers no
  // terminator.
  record.FDN = L"\u00e9";
  const std::string expected = le({
    1,   0,   0,   0,                         // Csn
    'C', 0,   0,   0,                         // Category, three zero padding octets
    4,   0,   0,   0,   0xff, 0xfe, 0xe9, 0,  // FDN: octet count, byte order mark, one UTF-16 unit
    2,   0,   0,   0,   0,    0,    0,    0,  // NE: NEType, empty NEFdn
    3,   0,   0,   0,   4,    0,    0,    0,  // DevCsn, Id
    'T', 'L', 'R', 'F',                       // the four codes fill one aligned word
    0,   0,   0,   0,   0,    0,    0,    0,  // Operator, Paras
    0,   0,   0,   0,   0,    0,    0,    0,  // ExtendInfo, LinkFDN
    5,   0,   0,   0,   6,    0,    0,    0,  // LinkType, ReasonId
    0,   0,   0,   0,   0,    0,    0,    0,  // ClearOperator, intExtParam
    0,   0,   0,   0,                         // strExtParam
  });
  EXPECT_EQ(encoded(record), expected);
}

TEST_F(Octets, status_nodes_pad_each_num_to_four)
{
  // After the count, the first node starts at 4 and its two characters are followed by two padding
  // octets, so its number lands at 8. The second node starts at 12 and repeats the pattern.
  eDORfm::StatusNodeSeq nodes;
  nodes.length(2);
  nodes[0] = {'s', 'l', 9};
  nodes[1] = {'t', 'm', 10};
  EXPECT_EQ(encoded(nodes), le({2, 0, 0, 0, 's', 'l', 0, 0, 9, 0, 0, 0, 't', 'm', 0, 0, 10, 0, 0, 0}));
}

namespace
{
  // A template because both record types share these member names. The numbers differ from one
  // another, so two swapped members would show in the octets. extendinfo and linkfdn keep their
  // default, the empty string, and so do the extension lists of the larger type.
  template <typename Record>
  Record ne_alarm_record()
  {
    Record record;
    record.fdn = "F";
    record.netype = 1;
    record.nefdn = "N";
    record.devcsn = 2;
    record.severity = 'S';
    record.alarmtype = 'A';
    record.date = 3;
    record.time = 4;
    record.alarmid = 5;
    record.paras.length(1);
    record.paras[0] = 6;
    record.cleardate = 7;
    record.cleartime = 8;
    record.ackdate = 9;
    record.acktime = 10;
    record.alarmstate = 'C';
    record.linktype = 11;
    record.reasonid = 12;
    return record;
  }

  // The total is 92 octets, a multiple of four, so what the extended record adds can be appended
  // without padding in between.
  const std::string ne_alarm_record_octets = le({
    2,   0,   0, 0, 'F', 0, 0, 0,  // fdn, two padding octets
    1,   0,   0, 0,                // netype
    2,   0,   0, 0, 'N', 0, 0, 0,  // nefdn, two padding octets
    2,   0,   0, 0,                // devcsn
    'S', 'A', 0, 0,                // severity, alarmtype, two padding octets before date
    3,   0,   0, 0, 4,   0, 0, 0,  // date, time
    5,   0,   0, 0,                // alarmid
    1,   0,   0, 0, 6,   0, 0, 0,  // paras
    1,   0,   0, 0, 0,   0, 0, 0,  // extendinfo (empty), three padding octets
    7,   0,   0, 0, 8,   0, 0, 0,  // cleardate, cleartime
    9,   0,   0, 0, 10,  0, 0, 0,  // ackdate, acktime
    'C', 0,   0, 0,                // alarmstate, three padding octets before linkfdn
    1,   0,   0, 0, 0,   0, 0, 0,  // linkfdn (empty), three padding octets
    11,  0,   0, 0, 12,  0, 0, 0,  // linktype, reasonid
  });
}

TEST_F(Octets, ne_alarm_record_pads_after_alarmtype_and_after_alarmstate)
{
  const auto record = ne_alarm_record<eDORfm::NEALARMRECORD>();
  EXPECT_EQ(encoded(record), ne_alarm_record_octets);

  // Padding is skipped, whatever it holds.
  std::string dirty = ne_alarm_record_octets;
  // Offsets into the octets above: severity and alarmtype are at 24 and 25, so 26 and 27 pad up to
  // date at 28. alarmstate is at 72, so 73 to 75 pad up to linkfdn at 76.
  for (std::size_t padding : {26, 27, 73, 74, 75})
    dirty[padding] = '\xee';
  const auto back = decoded<eDORfm::NEALARMRECORD>(dirty);
  EXPECT_EQ(back.alarmtype, 'A');
  EXPECT_EQ(back.date, 3);
  EXPECT_EQ(back.alarmstate, 'C');
  EXPECT_STREQ(back.linkfdn.in(), "");
  // Encoding again gives zeros in the padding, so the result equals the original octets and not
  // the changed ones.
  EXPECT_EQ(encoded(back), ne_alarm_record_octets);
}

TEST_F(Octets, extended_ne_alarm_record_is_the_record_then_its_two_extension_lists)
{
  auto record = ne_alarm_record<eDORfm::NEALARMRECORDEx>();
  EXPECT_EQ(encoded(record), ne_alarm_record_octets + le({0, 0, 0, 0, 0, 0, 0, 0}));

  // Each list is a sequence of sequences, so a single entry costs two counts, outer and inner,
  // before its data.
  record.intExtParam.length(1);
  record.intExtParam[0].length(1);
  record.intExtParam[0][0] = -1;
  record.strExtParam.length(1);
  record.strExtParam[0].length(1);
  // The string element takes ownership of the pointer and frees it later, so it needs a copy from
  // the CORBA allocator and not the literal itself. It is encoded with length 2, for the x and its
  // terminating zero.
  record.strExtParam[0][0] = CORBA::string_dup("x");
  EXPECT_EQ(encoded(record),
            ne_alarm_record_octets + le({1, 0, 0, 0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1,
                                         0, 0, 0, 1, 0, 0, 0, 2, 0,    0,    0,    'x',  0}));
}
