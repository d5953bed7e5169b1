#ifndef EDOR_EXAMPLES_ALARM_DEMO_SERVER_STATUSES_H
#define EDOR_EXAMPLES_ALARM_DEMO_SERVER_STATUSES_H

// The statuses the demo alarm server answers (examples/README.md explains them).
#include <cstdint>

namespace demo
{
  enum Status : std::int32_t
  {
    ok = 0,
    more_to_come = 1,        // an iterator batch after which records remain
    no_such_query = 2,       // getQueryData or queryAlarmEnd without an open query
    bad_page = 3,            // a page that starts outside the result or is not 1 to 1000 records long
    history_not_kept = 4,    // the demo keeps current alarms only
    some_alarms_failed = 5,  // confirmAlarm: see the error list
    not_served = -2          // an operation the demo does not serve
  };

  // Per-alarm error codes of confirmAlarm.
  enum Alarm_Error : std::int32_t
  {
    no_such_alarm = 1,
    already_confirmed = 2
  };

  inline constexpr std::int32_t max_page = 1000;
}

#endif
