// The alarm service through our proxies against the demo alarm server, with omniORB's own
// client measured first on the same server in the same run: a query in steps of 10,000 alarm
// records in pages of 1,000, and a small call from 1, 4 and 16 threads through one proxy.
#include "eDORfmFaultManagerC.h"
#include "peer_process.h"
#include "run_omniorb_side.h"
#include "tao/corba.h"

#include "alarm_service_calls.h"

#include <string>

int main(int argc, char** argv)
{
  const edor::test::Peer_Process server(ALARM_DEMO_SERVER,
                                        {"--alarms", std::to_string(alarm_bench::alarm_count)});
  if (!edor::bench::run_omniorb_side(OMNIORB_CLIENT_BENCH, {server.value("FaultManager")}, argc, argv))
    return 1;

  int orb_argc = 1;
  char name[] = "bench";
  char* orb_argv[] = {name, nullptr};
  CORBA::ORB_var orb = CORBA::ORB_init(orb_argc, orb_argv);
  CORBA::Object_var object = orb->string_to_object(server.value("FaultManager").c_str());
  eDORfm::FaultManager_var fm = eDORfm::FaultManager::_narrow(object.in());
  alarm_bench::register_benchmarks("ours", fm.in());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  fm = eDORfm::FaultManager::_nil();
  orb->destroy();
  return 0;
}
