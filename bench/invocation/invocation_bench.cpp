// Our invocation path against the omniORB peer, with omniORB's own client measured first on
// the same peer in the same run: the benchmarks of invocation_calls.h.
#include "echo_fixture.h"
#include "peer_process.h"
#include "run_omniorb_side.h"

#include "invocation_calls.h"

#include <memory>

int main(int argc, char** argv)
{
  const edor::test::Peer_Process peer(ECHO_PEER, edor::test::omni_loopback_args());
  if (!edor::bench::run_omniorb_side(OMNIORB_CLIENT_BENCH, {peer.value("echo")}, argc, argv))
    return 1;
  auto orb = std::make_unique<edor::test::Test_ORB>("bench");
  EdorTest::Echo_var echo = orb->echo(peer.value("echo"));
  invocation_bench::register_benchmarks("ours", echo.in());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  echo = EdorTest::Echo::_nil();
  orb.reset();
  return 0;
}
