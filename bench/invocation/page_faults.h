#ifndef EDOR_BENCH_INVOCATION_PAGE_FAULTS_H
#define EDOR_BENCH_INVOCATION_PAGE_FAULTS_H

// The process's minor page faults so far: what a heap that grows and gives memory back from
// call to call costs, counted the same way for both clients.
#include <sys/resource.h>

inline long minor_page_faults()
{
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

#endif
