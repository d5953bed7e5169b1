// omniORB's side of the invocation benchmark: the same calls through omniORB's own client.
// Run by bench_invocation with the peer's IOR as the first argument.
#include "Echo.hh"

#include "invocation_calls.h"

int main(int argc, char** argv)
{
  if (argc < 2)
    return 2;
  int orb_argc = 3;
  char name[] = "bench";
  char option[] = "-ORBgiopMaxMsgSize";
  char size[] = "67108864";
  char* orb_argv[] = {name, option, size, nullptr};
  CORBA::ORB_var orb = CORBA::ORB_init(orb_argc, orb_argv);
  CORBA::Object_var obj = orb->string_to_object(argv[1]);
  EdorTest::Echo_var echo = EdorTest::Echo::_narrow(obj);
  invocation_bench::register_benchmarks("omniORB", echo.in());
  // The IOR is ours, not a benchmark option.
  argv[1] = argv[0];
  ++argv;
  --argc;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  echo = EdorTest::Echo::_nil();
  orb->destroy();
  return 0;
}
