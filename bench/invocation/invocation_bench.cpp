// Our invocation path against the omniORB peer, with omniORB's own client measured first on
// the same peer in the same run: a small two-way call from 1, 4, 16 and 64 threads through one
// shared reference (with the heap allocations per call when alone), and a call returning
// 10,000 records of five strings each (a reply of about 1.2 MB in many fragments).
#include "allocation_counter.h"
#include "page_faults.h"
#include "echo_fixture.h"
#include "peer_process.h"
#include "run_omniorb_side.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
  std::unique_ptr<edor::test::Peer_Process> peer;
  std::unique_ptr<edor::test::Test_ORB> orb;
  EdorTest::Echo_var echo;

  void ours_small_call(benchmark::State& state)
  {
    CORBA::Long mixed = 0;
    // The counter counts every thread's allocations, so it is read only for a lone caller.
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
  BENCHMARK(ours_small_call)->Threads(1)->Threads(4)->Threads(16)->Threads(64)->UseRealTime();

  void ours_10000_records(benchmark::State& state)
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
  BENCHMARK(ours_10000_records)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
  peer = std::make_unique<edor::test::Peer_Process>(ECHO_PEER, edor::test::omni_loopback_args());
  edor::bench::run_omniorb_side(OMNIORB_CLIENT_BENCH, peer->value("echo"), argc, argv);
  orb = std::make_unique<edor::test::Test_ORB>("bench");
  echo = orb->echo(peer->value("echo"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  echo = EdorTest::Echo::_nil();
  orb.reset();
  peer.reset();
  return 0;
}
