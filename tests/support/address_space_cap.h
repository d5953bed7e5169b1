#ifndef EDOR_TESTS_ADDRESS_SPACE_CAP_H
#define EDOR_TESTS_ADDRESS_SPACE_CAP_H

// Caps the test program's address space, so that an allocation the code under test must not
// make fails loudly instead of thrashing the machine. A program that caps itself runs apart
// from the other tests.
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace edor::test
{
  // ASan and TSan reserve their shadow memory as address space, which no cap leaves room for,
  // and bring their own malloc.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  constexpr bool sanitizer_manages_memory = true;
#elif defined(__has_feature)
  constexpr bool sanitizer_manages_memory =
    __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
  constexpr bool sanitizer_manages_memory = false;
#endif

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
