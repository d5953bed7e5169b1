#ifndef EDOR_BENCH_INVOCATION_PROCESS_USAGE_H
#define EDOR_BENCH_INVOCATION_PROCESS_USAGE_H

// What the client process has used so far, all its threads together, counted the same way for
// both clients (each server runs in a process of its own, so none of this is the server's).
#include <sys/resource.h>

struct Process_Usage
{
  double cpu_microseconds;  // user and system
  long context_switches;    // voluntary and involuntary
  long minor_page_faults;   // what a heap that grows and gives memory back from call to call costs

  static Process_Usage now()
  {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto microseconds = [](const timeval& t)
    { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); };
    return {microseconds(usage.ru_utime) + microseconds(usage.ru_stime), usage.ru_nvcsw + usage.ru_nivcsw,
            usage.ru_minflt};
  }
};

#endif
