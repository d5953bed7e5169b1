#ifndef ORB_TESTS_ALLOCATION_COUNTER_H
#define ORB_TESTS_ALLOCATION_COUNTER_H

// Counts the allocations made while an instance is alive, so that a test can
// show a decoder refused bad input without allocating.
#include <cstddef>

class Allocation_Counter
{
public:
  Allocation_Counter();
  ~Allocation_Counter();
  Allocation_Counter(const Allocation_Counter&) = delete;
  Allocation_Counter& operator=(const Allocation_Counter&) = delete;

  std::size_t count() const;
};

#endif
