// The example client of the alarm service: what an application does with the library's
// proxies against a real server. It pages through a query of one NE's alarms, acknowledges one
// of them, and reads that NE's active alarms through an iterator.
//
//   edor_alarm_client [ORB options] FAULT_MANAGER ALARM_OPERATION
//
// Each reference is an "IOR:..." or "corbaloc:..." string, or the name of a file holding an IOR.
// A CORBA system exception ends the program with one line on standard error (the endpoint and the
// exception with its minor code) and exit status 1; bad arguments give exit status 2.
#include "eDORfmFaultManagerC.h"
#include "eDORfmNeAlarmC.h"
#include "tao/corba.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{
  // What the example asks for: the alarms of type 'E' of one NE, ten to a page; and that NE's
  // active alarms of type 'P', ten to a batch.
  const CORBA::WChar* const queried_ne = L"NE=5";
  constexpr CORBA::Char queried_type = 'E';
  constexpr CORBA::Long page_size = 10;
  constexpr CORBA::Char active_type = 'P';
  constexpr CORBA::UShort batch_size = 10;

  // The meaning of the char arguments and of the statuses is the server's; these are the demo
  // alarm server's (examples/README.md).
  constexpr CORBA::Char query_type = 'Q';
  constexpr CORBA::Char current_alarms = '0';
  constexpr CORBA::Char ascending = '0';
  constexpr CORBA::Long ok = 0;
  constexpr CORBA::Long more_to_come = 1;

  // A status the example cannot go on from ends it like a failed call.
  std::runtime_error bad_status(const char* operation, CORBA::Long status)
  {
    return std::runtime_error(std::string(operation) + " answered status " + std::to_string(status));
  }

  void expect_ok(const char* operation, CORBA::Long status)
  {
    if (status != ok)
      throw bad_status(operation, status);
  }

  // Wide strings from the server, shown as ASCII (other characters as '?').
  std::string narrow(const CORBA::WChar* text)
  {
    std::string out;
    for (; *text != 0; ++text)
      out += *text < 0x80 ? static_cast<char>(*text) : '?';
    return out;
  }

  // An "IOR:" or "corbaloc:" argument as it stands; anything else names a file holding an IOR.
  std::string reference_text(const std::string& argument)
  {
    if (argument.rfind("IOR:", 0) == 0 || argument.rfind("corbaloc:", 0) == 0)
      return argument;
    std::ifstream file(argument);
    std::string ior;
    if (!(file >> ior))
      throw std::runtime_error("cannot read an IOR from " + argument);
    return ior;
  }

  // host:port of the reference's first IIOP profile, for the error line.
  std::string endpoint_of(CORBA::Object_ptr object)
  {
    const TAO_Stub::Profile_List profiles = object->_stubobj()->profiles();
    if (profiles.empty())
      return "(no IIOP endpoint)";
    return profiles.front().endpoint.host + ":" + std::to_string(profiles.front().endpoint.port);
  }

  eDORfm::ITOpInfo operator_context()
  {
    eDORfm::ITOpInfo me{};
    me.Wsid = 42;
    me.Username = L"example";
    me.Terminal = L"edor_alarm_client";
    return me;
  }

  // ---- FaultManager: the query in steps, then one acknowledgement

  void print_page_header(const eDORfm::ITBufferInfo& info, CORBA::ULong length)
  {
    std::printf("page: records %ld to %ld of %ld\n", static_cast<long>(info.Start),
                static_cast<long>(info.Start + static_cast<CORBA::Long>(length)) - 1,
                static_cast<long>(info.MaxCount));
  }

  void print_alarm(const eDORfm::ITAlmRecord& a)
  {
    std::printf("%6ld  %-16s %6ld  %c     %c     %c      %s     %s\n", static_cast<long>(a.Csn),
                narrow(a.FDN.in()).c_str(), static_cast<long>(a.Id), a.Category, a.Type, a.Level,
                a.Restore == '1' ? "yes" : "no ", a.Confirm == '1' ? "yes" : "no ");
  }

  // Pages through the query and prints it; gives the serial number of its first unconfirmed
  // alarm (0 if there is none).
  CORBA::Long query_alarms(eDORfm::FaultManager_ptr fm, const eDORfm::ITOpInfo& me)
  {
    eDORfm::ITQueryCond cond{};
    cond.FDNs.length(1);
    cond.FDNs[0].FDN = queried_ne;
    cond.AlarmTypes.length(1);
    cond.AlarmTypes[0] = queried_type;

    CORBA::Long count = 0;
    expect_ok("queryAlarm", fm->queryAlarm(me, query_type, current_alarms, ascending, cond, count));
    std::printf("queryAlarm: %ld alarms of type %c on %s\n", static_cast<long>(count), queried_type,
                narrow(queried_ne).c_str());
    std::printf("%6s  %-16s %6s  %-5s %-5s %-5s  %-7s %s\n", "csn", "fdn", "id", "cat", "type", "level",
                "cleared", "confirmed");

    CORBA::Long unconfirmed = 0;
    for (CORBA::Long start = 0; start < count; start += page_size)
    {
      eDORfm::ITAlmRecordSeq_var page;
      eDORfm::ITBufferInfo info{};
      expect_ok("getQueryData", fm->getQueryData(me, query_type, start, page_size, page.out(), info));
      print_page_header(info, page->length());
      for (CORBA::ULong i = 0; i < page->length(); ++i)
      {
        print_alarm(page[i]);
        if (unconfirmed == 0 && page[i].Confirm == '0')
          unconfirmed = page[i].Csn;
      }
    }
    expect_ok("queryAlarmEnd", fm->queryAlarmEnd(me, query_type));
    std::printf("queryAlarmEnd: query closed\n");
    return unconfirmed;
  }

  void confirm_alarm(eDORfm::FaultManager_ptr fm, const eDORfm::ITOpInfo& me, CORBA::Long csn)
  {
    eDORfm::LGSeq csns(1);
    csns.length(1);
    csns[0] = csn;
    eDORfm::AlarmOperateErrInfoSeq_var errors;
    const CORBA::Long status = fm->confirmAlarm(me, csns, 0, errors.out());
    if (status == ok)
      std::printf("confirmAlarm: alarm %ld confirmed by %s\n", static_cast<long>(csn),
                  narrow(me.Username).c_str());
    else
      std::printf("confirmAlarm: status %ld\n", static_cast<long>(status));
    // The alarms the server could not confirm, each with the server's reason.
    for (CORBA::ULong i = 0; i < errors->length(); ++i)
      std::printf("confirmAlarm: alarm %ld not confirmed, error code %ld\n", static_cast<long>(errors[i].Csn),
                  static_cast<long>(errors[i].ErrorCode));
  }

  // ---- AlarmOperation: one NE's active alarms through an iterator

  void print_ne_alarm(const eDORfm::NEALARMRECORD& r)
  {
    std::printf("  %-16s board %2ld  id %ld  severity %c  type %c  raised %08ld %06ld\n", r.fdn.in(),
                static_cast<long>(r.devcsn), static_cast<long>(r.alarmid), r.severity, r.alarmtype,
                static_cast<long>(r.date), static_cast<long>(r.time));
  }

  void read_active_alarms(eDORfm::AlarmOperation_ptr ops, const eDORfm::ITOpInfo& me)
  {
    eDORfm::NEFILTERCOND filter{};
    filter.fdns.length(1);
    filter.fdns[0] = narrow(queried_ne).c_str();
    filter.alarmtypes.length(1);
    filter.alarmtypes[0] = active_type;
    expect_ok("SetNeAlmFilter", ops->SetNeAlmFilter(me, filter));

    eDORfm::AlarmRecordIterator_var iterator;
    expect_ok("GetNeActiveAlarm", ops->GetNeActiveAlarm(me, iterator.out()));
    std::printf("GetNeActiveAlarm: active alarms of type %c on %s\n", active_type, filter.fdns[0].in());

    CORBA::Long status = more_to_come;
    while (status == more_to_come)
    {
      eDORfm::NEALARMRECORDLIST_var batch;
      status = iterator->getNext(batch_size, batch.out());
      if (status != ok && status != more_to_come)
        throw bad_status("getNext", status);
      std::printf("getNext: %lu records%s\n", static_cast<unsigned long>(batch->length()),
                  status == more_to_come ? ", more to come" : ", the last batch");
      for (CORBA::ULong i = 0; i < batch->length(); ++i)
        print_ne_alarm(batch[i]);
    }
    // The server keeps the iterator until it is destroyed.
    expect_ok("destroy", iterator->destroy());
    std::printf("destroy: iterator destroyed\n");
  }
}

int main(int argc, char* argv[])
{
  // What the program talks to at the moment, for the error line.
  std::string talking_to = "ORB_init";
  try
  {
    CORBA::ORB_var orb = CORBA::ORB_init(argc, argv);
    if (argc != 3)
    {
      std::fprintf(stderr, "usage: edor_alarm_client [ORB options] FAULT_MANAGER ALARM_OPERATION\n");
      return 2;
    }
    const eDORfm::ITOpInfo me = operator_context();

    talking_to = argv[1];
    CORBA::Object_var object = orb->string_to_object(reference_text(argv[1]).c_str());
    talking_to = "FaultManager at " + endpoint_of(object.in());
    eDORfm::FaultManager_var fm = eDORfm::FaultManager::_narrow(object.in());
    if (CORBA::is_nil(fm.in()))
      throw std::runtime_error(talking_to + " is not a FaultManager");
    const CORBA::Long unconfirmed = query_alarms(fm.in(), me);
    if (unconfirmed != 0)
      confirm_alarm(fm.in(), me, unconfirmed);

    talking_to = argv[2];
    object = orb->string_to_object(reference_text(argv[2]).c_str());
    talking_to = "AlarmOperation at " + endpoint_of(object.in());
    eDORfm::AlarmOperation_var ops = eDORfm::AlarmOperation::_narrow(object.in());
    if (CORBA::is_nil(ops.in()))
      throw std::runtime_error(talking_to + " is not an AlarmOperation");
    read_active_alarms(ops.in(), me);

    orb->destroy();
    return 0;
  }
  catch (const CORBA::Exception& e)
  {
    std::fprintf(stderr, "edor_alarm_client: %s: %s\n", talking_to.c_str(), e._info().c_str());
  }
  catch (const std::exception& e)
  {
    std::fprintf(stderr, "edor_alarm_client: %s\n", e.what());
  }
  return 1;
}
