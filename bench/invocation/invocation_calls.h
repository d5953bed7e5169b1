#ifndef EDOR_BENCH_INVOCATION_INVOCATION_CALLS_H
#define EDOR_BENCH_INVOCATION_INVOCATION_CALLS_H

// The benchmarks that both clients run against the omniORB peer, in the standard C++ mapping.
// Included after a mapping's Echo header (ours or omniORB's), so that one text measures both:
// each program registers them under its own name.
#include "allocation_counter.h"
#include "process_usage.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace invocation_bench
{
  // The first thread reads the process's usage around the timed loop, which all threads enter
  // and leave together, and gives it per call of all threads. It also gives the small calls the
  // process has made so far, the runs that find the number of iterations included: what a count
  // taken from outside over the whole process (futex calls, instructions) is divided by.
  class Usage_Per_Call
  {
  public:
    explicit Usage_Per_Call(const benchmark::State& state)
    {
      if (state.thread_index() == 0)
        before_ = Process_Usage::now();
    }

    void report(benchmark::State& state) const
    {
      if (!before_)
        return;
      const Process_Usage after = Process_Usage::now();
      const double calls = static_cast<double>(state.iterations()) * state.threads();
      state.counters["cpu_us_per_call"] = (after.cpu_microseconds - before_->cpu_microseconds) / calls;
      state.counters["context_switches_per_call"] =
        static_cast<double>(after.context_switches - before_->context_switches) / calls;
      calls_in_process_ += calls;
      state.counters["calls_in_process"] = calls_in_process_;
    }

  private:
    // Runs follow one another and their first thread is always the main one.
    inline static double calls_in_process_ = 0;
    std::optional<Process_Usage> before_;
  };

  // Registers "<side>_small_call" (1, 4, 16 and 64 threads, all through the one reference
  // `echo`, which must outlive the run; with the heap allocations per call when alone) and
  // "<side>_10000_records" (a reply of about 1.2 MB in many fragments).
  inline void register_benchmarks(const std::string& side, EdorTest::Echo_ptr echo)
  {
    benchmark::RegisterBenchmark((side + "_small_call").c_str(),
                                 [echo](benchmark::State& state)
                                 {
                                   CORBA::Long mixed = 0;
                                   // The counter counts every thread's allocations, so it is read
                                   // only for a lone caller.
                                   std::optional<Allocation_Counter> allocations;
                                   if (state.threads() == 1)
                                     allocations.emplace();
                                   const Usage_Per_Call usage(state);
                                   for (auto _ : state)
                                     benchmark::DoNotOptimize(echo->basics(7, 42, 'x', mixed));
                                   usage.report(state);
                                   state.SetItemsProcessed(state.iterations());
                                   if (allocations)
                                     state.counters["allocs_per_call"] =
                                       static_cast<double>(allocations->count()) /
                                       static_cast<double>(state.iterations());
                                 })
      ->Threads(1)
      ->Threads(4)
      ->Threads(16)
      ->Threads(64)
      ->UseRealTime();

    benchmark::RegisterBenchmark((side + "_10000_records").c_str(),
                                 [echo](benchmark::State& state)
                                 {
                                   const long faults_before = Process_Usage::now().minor_page_faults;
                                   for (auto _ : state)
                                   {
                                     EdorTest::RecordSeq_var rs;
                                     benchmark::DoNotOptimize(echo->records(10000, rs.out()));
                                   }
                                   state.counters["minor_faults_per_call"] =
                                     static_cast<double>(Process_Usage::now().minor_page_faults -
                                                         faults_before) /
                                     static_cast<double>(state.iterations());
                                 })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  }
}

#endif
