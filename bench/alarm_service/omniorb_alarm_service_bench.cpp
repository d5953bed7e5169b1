// omniORB's side of the alarm-service benchmark: the same calls through omniORB's own client.
// Run by bench_alarm_service with the demo server's FaultManager IOR as the first argument.
#include "eDORfmFaultManager.hh"

#include "alarm_service_calls.h"

int main(int argc, char** argv)
{
  if (argc < 2)
    return 2;
  int orb_argc = 1;
  char name[] = "bench";
  char* orb_argv[] = {name, nullptr};
  CORBA::ORB_var orb = CORBA::ORB_init(orb_argc, orb_argv);
  CORBA::Object_var object = orb->string_to_object(argv[1]);
  eDORfm::FaultManager_var fm = eDORfm::FaultManager::_narrow(object);
  alarm_bench::register_benchmarks("omniORB", fm.in());

  // The IOR is ours, not a benchmark option.
  argv[1] = argv[0];
  ++argv;
  --argc;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  fm = eDORfm::FaultManager::_nil();
  orb->destroy();
  return 0;
}
