// omniORB's side of the invocation benchmark: the same calls through omniORB's own client.
// Run by bench_invocation with the peer's IOR as the first argument.
#include "Echo.hh"
#include "allocation_counter.h"
#include "page_faults.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace
{
  EdorTest::Echo_var echo;

  void omniORB_small_call(benchmark::State& state)
  {
    CORBA::Long mixed = 0;
    std::optional<Allocation_Counter> allocations;
    if (state.threads() == 1)
      allocations.emplace();
    for (auto _ : state)
      benchmark::DoNotOptimize(echo->basics(7, 42, 'x', mixed));
    state.SetItemsProcessed(state.iterations());
    if (allocations)
      state.counters["allocs_per_call"] =
        static_cast<double>(allocations->count()) / static_cast<double>(state.iterations());
  }
  BENCHMARK(omniORB_small_call)->Threads(1)->Threads(4)->Threads(16)->Threads(64)->UseRealTime();

  void omniORB_10000_records(benchmark::State& state)
  {
    const long faults_before = minor_page_faults();
    for (auto _ : state)
    {
      EdorTest::RecordSeq_var rs;
      benchmark::DoNotOptimize(echo->records(10000, rs.out()));
    }
    state.counters["minor_faults_per_call"] =
      static_cast<double>(minor_page_faults() - faults_before) / static_cast<double>(state.iterations());
  }
  BENCHMARK(omniORB_10000_records)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
  if (argc < 2)
    return 2;
  const std::string ior = argv[1];
  int orb_argc = 3;
  char name[] = "bench";
  char option[] = "-ORBgiopMaxMsgSize";
  char size[] = "67108864";
  char* orb_argv[] = {name, option, size, nullptr};
  CORBA::ORB_var orb = CORBA::ORB_init(orb_argc, orb_argv);
  CORBA::Object_var obj = orb->string_to_object(ior.c_str());
  echo = EdorTest::Echo::_narrow(obj);
  argv[1] = argv[0];
  ++argv;
  --argc;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  echo = EdorTest::Echo::_nil();
  orb->destroy();
  return 0;
}
