#include "allocation_counter.h"

#include "sanitizers.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if EDOR_TEST_SANITIZER_MALLOC
#include <sanitizer/allocator_interface.h>
#endif

namespace
{
  std::atomic<bool> counting{false};
  std::atomic<std::size_t> allocations{0};

  void count_allocation()
  {
    if (counting.load(std::memory_order_relaxed))
      allocations.fetch_add(1, std::memory_order_relaxed);
  }
}

#if EDOR_TEST_SANITIZER_MALLOC
// The sanitizer owns operator new (TSan's cannot be replaced): its allocation hook counts,
// for malloc and operator new alike.
namespace
{
  void on_allocation(const volatile void*, std::size_t)
  {
    count_allocation();
  }

  void on_free(const volatile void*) {}

  [[maybe_unused]] const int hooks_installed =
    __sanitizer_install_malloc_and_free_hooks(on_allocation, on_free);
}
#else
namespace
{
  void* allocate(std::size_t size)
  {
    count_allocation();
    return std::malloc(size == 0 ? 1 : size);
  }

  void* allocate_or_throw(std::size_t size)
  {
    if (void* p = allocate(size))
      return p;
    throw std::bad_alloc();
  }
}

void* operator new(std::size_t size)
{
  return allocate_or_throw(size);
}
void* operator new[](std::size_t size)
{
  return allocate_or_throw(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  return allocate(size);
}
void operator delete(void* p) noexcept
{
  std::free(p);
}
void operator delete[](void* p) noexcept
{
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
  std::free(p);
}
#endif

Allocation_Counter::Allocation_Counter()
{
  allocations = 0;
  counting = true;
}

Allocation_Counter::~Allocation_Counter()
{
  counting = false;
}

std::size_t Allocation_Counter::count() const
{
  return allocations.load();
}
