#ifndef EDOR_BENCH_ALARM_SERVICE_ALARM_SERVICE_CALLS_H
#define EDOR_BENCH_ALARM_SERVICE_ALARM_SERVICE_CALLS_H

// The benchmarks that both clients of the alarm service run against the demo alarm server, in
// the standard C++ mapping. Included after a mapping's headers (ours or omniORB's), so that one
// text measures both: each program registers them under its own name.
#include <benchmark/benchmark.h>

#include <string>

namespace alarm_bench
{
  // The demo server holds exactly this many alarms; the query selects them all.
  constexpr CORBA::Long alarm_count = 10000;
  constexpr CORBA::Long page_size = 1000;

  inline eDORfm::ITOpInfo operator_context(CORBA::ULong wsid)
  {
    eDORfm::ITOpInfo me{};
    me.Wsid = wsid;
    me.Username = L"bench";
    me.Terminal = L"bench_alarm_service";
    return me;
  }

  // One query in steps over every alarm: queryAlarm, the getQueryData pages, queryAlarmEnd.
  // Gives the number of records read, or -1 when a status is not 0.
  inline CORBA::Long paged_query(eDORfm::FaultManager_ptr fm, const eDORfm::ITOpInfo& me)
  {
    const eDORfm::ITQueryCond everything{};
    CORBA::Long count = 0;
    if (fm->queryAlarm(me, 'Q', '0', '0', everything, count) != 0)
      return -1;
    CORBA::Long read = 0;
    for (CORBA::Long start = 0; start < count; start += page_size)
    {
      eDORfm::ITAlmRecordSeq_var page;
      eDORfm::ITBufferInfo info{};
      if (fm->getQueryData(me, 'Q', start, page_size, page.out(), info) != 0)
        return -1;
      read += static_cast<CORBA::Long>(page->length());
    }
    return fm->queryAlarmEnd(me, 'Q') == 0 ? read : -1;
  }

  // Registers "<side>_paged_query_10000" and "<side>_small_call" (1, 4 and 16 threads, all
  // through the one proxy `fm`, which must outlive the run).
  inline void register_benchmarks(const std::string& side, eDORfm::FaultManager_ptr fm)
  {
    benchmark::RegisterBenchmark((side + "_paged_query_10000").c_str(),
                                 [fm](benchmark::State& state)
                                 {
                                   const eDORfm::ITOpInfo me = operator_context(1);
                                   for (auto _ : state)
                                     if (paged_query(fm, me) != alarm_count)
                                       state.SkipWithError("the query did not read every alarm");
                                 })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();

    // getAlmTime: three longs in, two longs and the status out; the demo answers it at once.
    benchmark::RegisterBenchmark(
      (side + "_small_call").c_str(),
      [fm](benchmark::State& state)
      {
        const eDORfm::ITOpInfo me = operator_context(100 + static_cast<CORBA::ULong>(state.thread_index()));
        CORBA::Long raised = 0, cleared = 0;
        for (auto _ : state)
          benchmark::DoNotOptimize(fm->getAlmTime(me, 1, 100, 1000, raised, cleared));
        state.SetItemsProcessed(state.iterations());
      })
      ->Threads(1)
      ->Threads(4)
      ->Threads(16)
      ->UseRealTime();
  }
}

#endif
