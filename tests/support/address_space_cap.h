#ifndef EDOR_TESTS_ADDRESS_SPACE_CAP_H
#define EDOR_TESTS_ADDRESS_SPACE_CAP_H

// Caps the test program's address space, so that an allocation the code under test must not
// make fails loudly instead of thrashing the machine. A program that caps itself runs apart
// from the other tests; under a sanitizer that manages memory no cap leaves room for it.
#include "sanitizers.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace edor::test
{
  inline std::size_t address_space_in_use()
  {
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  }

  // Caps the address space at what is in use plus `room` for the object's lifetime.
  class Capped_Address_Space
  {
  public:
    explicit Capped_Address_Space(std::size_t room)
    {
      // A thread's first allocation can make it a malloc arena, which reserves 64 MiB of address
      // space at once: with one arena for all, a thread started earlier cannot use up the room.
      mallopt(M_ARENA_MAX, 1);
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
}

#endif
