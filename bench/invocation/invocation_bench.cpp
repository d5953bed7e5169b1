// Our invocation path against the omniORB peer, with omniORB's own client measured first on
// the same peer in the same run: the benchmarks of invocation_calls.h.
// With --peer=REFERENCE it measures ours alone against an echo peer started apart, so that a
// tool that follows every process it starts (strace -f, perf stat) sees our client only.
#include "echo_fixture.h"
#include "peer_process.h"
#include "run_omniorb_side.h"

#include "invocation_calls.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace
{
  // Takes --peer=REFERENCE out of argv.
  std::optional<std::string> take_peer(int& argc, char** argv)
  {
    static const char flag[] = "--peer=";
    std::optional<std::string> peer;
    int kept = 1;
    for (int i = 1; i < argc; ++i)
      if (std::strncmp(argv[i], flag, sizeof flag - 1) == 0)
        peer = argv[i] + sizeof flag - 1;
      else
        argv[kept++] = argv[i];
    argc = kept;
    return peer;
  }
}

int main(int argc, char** argv)
{
  std::optional<std::string> reference = take_peer(argc, argv);
  std::optional<edor::test::Peer_Process> peer;
  if (!reference)
  {
    peer.emplace(ECHO_PEER, edor::test::omni_loopback_args());
    reference = peer->value("echo");
    if (!edor::bench::run_omniorb_side(OMNIORB_CLIENT_BENCH, {*reference}, argc, argv))
      return 1;
  }
  auto orb = std::make_unique<edor::test::Test_ORB>("bench");
  EdorTest::Echo_var echo = orb->echo(*reference);
  invocation_bench::register_benchmarks("ours", echo.in());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  echo = EdorTest::Echo::_nil();
  orb.reset();
  return 0;
}
