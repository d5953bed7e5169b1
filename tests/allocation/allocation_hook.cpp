/*
 * Replaces the global allocation functions so that a test can make chosen allocations fail. The
 * forms of new shown here ask the installed hook and then use malloc, which is why the matching
 * deletes call free. The hook pointer is atomic, so it can be changed while other threads
 * allocate.
 */
#include "allocation_hook.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
  std::atomic<edor::test::Allocation_Hook> installed{nullptr};

  void* allocate(std::size_t size)
  {
    // The hook runs inside operator new, so one that allocates with new would call itself again.
    const edor::test::Allocation_Hook hook = installed.load(std::memory_order_acquire);
    if (hook != nullptr && !hook())
      return nullptr;
    // malloc(0) may return null, which would be taken for a failed allocation.
    return std::malloc(size == 0 ? 1 : size);
  }

  void* allocate_or_throw(std::size_t size)
  {
    if (void* p = allocate(size))
      return p;
    throw std::bad_alloc();
  }
}

namespace edor::test
{
  void set_allocation_hook(Allocation_Hook hook)
  {
    installed.store(hook, std::memory_order_release);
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
// Called when a constructor throws in a nothrow new expression.
void operator delete(void* p, const std::nothrow_t&) noexcept
{
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
  std::free(p);
}
