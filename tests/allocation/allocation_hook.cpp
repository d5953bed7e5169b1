#include "allocation_hook.h"

#include "sanitizers.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if EDOR_TEST_THREAD_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace
{
  std::atomic<edor::test::Allocation_Hook> installed{nullptr};
}

namespace edor::test
{
  void set_allocation_hook(Allocation_Hook hook)
  {
    installed.store(hook, std::memory_order_release);
  }
}

#if EDOR_TEST_THREAD_SANITIZER
// ThreadSanitizer owns operator new: its allocation hook calls ours, for malloc and operator
// new alike, which may count an allocation but not refuse it.
namespace
{
  void on_allocation(const volatile void*, std::size_t)
  {
    if (const edor::test::Allocation_Hook hook = installed.load(std::memory_order_acquire))
      hook();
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
    const edor::test::Allocation_Hook hook = installed.load(std::memory_order_acquire);
    if (hook != nullptr && !hook())
      return nullptr;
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
