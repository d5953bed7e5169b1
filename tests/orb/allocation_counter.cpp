/*
 * Counts through a hook into one file-wide counter, so instances must not overlap: construction
 * zeroes the count and destruction removes the hook.
 */
#include "allocation_counter.h"

#include "allocation_hook.h"

#include <atomic>

namespace
{
  std::atomic<std::size_t> allocations{0};

  bool count_allocation()
  {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return true;
  }
}

Allocation_Counter::Allocation_Counter()
{
  allocations = 0;
  edor::test::set_allocation_hook(&count_allocation);
}

Allocation_Counter::~Allocation_Counter()
{
  edor::test::set_allocation_hook(nullptr);
}

std::size_t Allocation_Counter::count() const
{
  return allocations.load();
}
