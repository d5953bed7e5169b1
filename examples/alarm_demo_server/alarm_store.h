#ifndef EDOR_EXAMPLES_ALARM_DEMO_SERVER_ALARM_STORE_H
#define EDOR_EXAMPLES_ALARM_DEMO_SERVER_ALARM_STORE_H

// The demo server's alarms and what its clients have asked of them: synthetic current
// alarms of a few dozen NEs, the open queries of each client and each client's NE alarm
// filter. Every member function may be called from any thread.
#include "eDORfmFaultManager.hh"
#include "eDORfmNeAlarm.hh"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace demo
{
  class Alarm_Store
  {
  public:
    explicit Alarm_Store(unsigned alarms);

    // ---- the query in steps; a client (its Wsid) may keep one query per query type
    CORBA::Long start_query(CORBA::ULong client, CORBA::Char query_type, CORBA::Char history,
                            CORBA::Char sort_order, const eDORfm::ITQueryCond& cond, CORBA::Long& count);
    CORBA::Long query_page(CORBA::ULong client, CORBA::Char query_type, CORBA::Long start,
                           CORBA::Long page_size, eDORfm::ITAlmRecordSeq& records,
                           eDORfm::ITBufferInfo& info);
    CORBA::Long end_query(CORBA::ULong client, CORBA::Char query_type);

    CORBA::Long confirm(const eDORfm::LGSeq& csns, const CORBA::WChar* user,
                        eDORfm::AlarmOperateErrInfoSeq& errors);

    /// The alarms of one NE with the given device serial numbers, and the numbers none has.
    CORBA::Long by_ne_and_devices(const CORBA::WChar* ne_fdn, const eDORfm::LGSeq& dev_csns,
                                  eDORfm::ITAlmRecordSeq& records, eDORfm::LGSeq& missing);

    void set_ne_filter(CORBA::ULong client, const eDORfm::NEFILTERCOND& filter);
    /// The active (not cleared) alarms that pass the client's NE filter, as NE alarm records.
    std::vector<eDORfm::NEALARMRECORD> active_ne_alarms(CORBA::ULong client);

  private:
    using Query_Key = std::pair<CORBA::ULong, CORBA::Char>;

    std::mutex mutex_;
    std::vector<eDORfm::ITAlmRecord> alarms_;                // by serial number, from 1
    std::map<Query_Key, std::vector<std::size_t>> queries_;  // indexes into alarms_
    std::map<CORBA::ULong, eDORfm::NEFILTERCOND> ne_filters_;
  };
}

#endif
