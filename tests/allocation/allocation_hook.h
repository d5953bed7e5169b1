#ifndef EDOR_TESTS_ALLOCATION_HOOK_H
#define EDOR_TESTS_ALLOCATION_HOOK_H

// A program that links edor_test_allocation allocates through the replaced global operator
// new, which asks the installed hook first: false makes the allocation fail (std::bad_alloc,
// or null from the nothrow forms).
namespace edor::test
{
  using Allocation_Hook = bool (*)();

  // Null removes the hook.
  void set_allocation_hook(Allocation_Hook hook);
}

#endif
