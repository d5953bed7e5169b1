// Many threads calling mixed operations through one shared FaultManager proxy and one shared
// AlarmOperation proxy, whose iterators each thread calls through and destroys. The peer
// expects fixed in-values per operation, but every operation answers its own status and out
// values, so a reply given to the wrong call shows as a difference.
#include "services_fixture.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace services_test;

namespace
{
  using Shared_Proxy = Alarm_Service;

  constexpr int threads = 16;
  constexpr int calls_per_thread = 2000;
}

TEST_F(Shared_Proxy, every_call_of_sixteen_threads_gets_its_own_answer)
{
  const Targets objects = targets(Mode::plain);
  // The fixed ITAlarmSeqIterator keeps one position for all its callers, so it stays out.
  std::vector<const Call_Row*> rows;
  for (const Call_Row& row : call_rows())
    if (row.interface != Interface::ITAlarmSeqIterator)
      rows.push_back(&row);

  std::atomic<int> wrong{0};
  std::mutex first_lock;
  std::string first;
  std::vector<std::thread> callers;
  for (int t = 0; t < threads; ++t)
    callers.emplace_back(
      [&, t]
      {
        for (int i = 0; i < calls_per_thread; ++i)
        {
          const Call_Row& row = *rows[static_cast<std::size_t>(i * 7 + t * 13) % rows.size()];
          const std::string difference = checked_call(row, objects, Mode::plain);
          if (difference.empty())
            continue;
          ++wrong;
          std::lock_guard<std::mutex> guard(first_lock);
          if (first.empty())
            first = difference;
        }
      });
  for (std::thread& caller : callers)
    caller.join();
  EXPECT_EQ(wrong.load(), 0) << "first: " << first;
}
