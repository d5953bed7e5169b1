// A sequence count that passes for the octets left but not for the smallest encoding of
// its elements must be refused before the element buffer is allocated: otherwise a few
// megabytes of input make the decoder build gigabytes of elements. The address space is
// capped here, so such an allocation fails loudly instead of thrashing the machine.
#include "type_cases.h"
#include "typecode_values.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <unistd.h>

using namespace types_test;

namespace
{
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool sanitized = true;
#elif defined(__has_feature)
  constexpr bool sanitized = __has_feature(address_sanitizer);
#else
  constexpr bool sanitized = false;
#endif

  constexpr CORBA::ULong claimed = 16u << 20;

  std::size_t address_space_in_use()
  {
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  }

  // Caps the address space at what is in use plus @a room for the fixture's lifetime.
  class Capped_Address_Space
  {
  public:
    explicit Capped_Address_Space(std::size_t room)
    {
      getrlimit(RLIMIT_AS, &saved_);
      rlimit capped = saved_;
      capped.rlim_cur = address_space_in_use() + room;
      setrlimit(RLIMIT_AS, &capped);
    }
    ~Capped_Address_Space() { setrlimit(RLIMIT_AS, &saved_); }
    Capped_Address_Space(const Capped_Address_Space&) = delete;
    Capped_Address_Space& operator=(const Capped_Address_Space&) = delete;

  private:
    rlimit saved_{};
  };

  class Count_Bound : public ::testing::TestWithParam<const char*>
  {
  };
}

TEST_P(Count_Bound, count_within_the_octets_but_beyond_the_smallest_elements_is_refused_at_once)
{
  if (sanitized)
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
