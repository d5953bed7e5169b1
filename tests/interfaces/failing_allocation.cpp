/*
 * Fails one allocation through a hook that is asked before each one: the constructor sets the
 * thread's count before installing the hook, and the destructor removes the hook before clearing
 * the count.
 */
#include "failing_allocation.h"

#include "allocation_hook.h"

namespace
{
  // Per thread, so that the ORB's other threads allocate as usual.
  thread_local std::size_t countdown = 0;
  thread_local bool reached = false;

  bool allow_allocation()
  {
    // With a count of 2, the first call leaves 1 and passes, the second reaches 0 and fails, and
    // later ones find 0 and pass.
    if (countdown == 0 || --countdown != 0)
      return true;
    reached = true;
    return false;
  }
}

Failing_Allocation::Failing_Allocation(std::size_t nth)
{
  reached = false;
  countdown = nth;
  edor::test::set_allocation_hook(&allow_allocation);
}

Failing_Allocation::~Failing_Allocation()
{
  edor::test::set_allocation_hook(nullptr);
  countdown = 0;
}

bool Failing_Allocation::failed() const
{
  return reached;
}
