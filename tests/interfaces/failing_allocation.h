#ifndef EDOR_TESTS_FAILING_ALLOCATION_H
#define EDOR_TESTS_FAILING_ALLOCATION_H

// Makes one chosen allocation of the current thread fail while an instance is alive: the
// n-th call of operator new (1 for the first) throws std::bad_alloc, or returns null for the
// nothrow forms. Lets a test walk an operation through every allocation it makes.
#include <cstddef>

class Failing_Allocation
{
public:
  explicit Failing_Allocation(std::size_t nth);
  ~Failing_Allocation();
  Failing_Allocation(const Failing_Allocation&) = delete;
  Failing_Allocation& operator=(const Failing_Allocation&) = delete;

  // Whether the chosen allocation was reached (and failed).
  bool failed() const;
};

#endif
