// A sequence count that passes for the octets left but not for the smallest encoding of
// its elements must be refused before the element buffer is allocated: otherwise a few
// megabytes of input make the decoder build gigabytes of elements. The address space is
// capped here, so such an allocation fails loudly instead of thrashing the machine.
#include "address_space_cap.h"
#include "type_cases.h"
#include "typecode_values.h"

#include <gtest/gtest.h>

using namespace types_test;

namespace
{
  using edor::test::Capped_Address_Space;

  constexpr CORBA::ULong claimed = 16u << 20;

  class Count_Bound : public ::testing::TestWithParam<const char*>
  {
  };
}

TEST_P(Count_Bound, count_within_the_octets_but_beyond_the_smallest_elements_is_refused_at_once)
{
  if (edor::test::sanitizer_manages_memory)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space cap";

  TAO_OutputCDR out;
  out.write_ulong(claimed);
  std::string octets = octets_of(out);
  octets.append(claimed, '\0');  // zero octets read as empty elements of any of these types
  Input input(octets);
  std::unique_ptr<Value> value = case_named(GetParam()).make();

  Capped_Address_Space cap(256u << 20);
  EXPECT_FALSE(value->decode(input.cdr()));
}

INSTANTIATE_TEST_SUITE_P(Sequences, Count_Bound,
                         ::testing::Values("ITAlmRecordSeq", "WstrNameValueSeqSeq", "StatisticResultSeq",
                                           "AlarmInfoStructSeq", "NEStatusSeq"),
                         [](const ::testing::TestParamInfo<const char*>& info)
                         { return std::string(info.param); });
