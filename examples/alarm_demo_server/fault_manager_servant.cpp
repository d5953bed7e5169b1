/*
 * Turns each CORBA request into either one call on the alarm store or a fixed refusal, and returns
 * the resulting status. queryAlarm opens a result under the caller's Wsid and query type,
 * getQueryData reads pages of it and queryAlarmEnd closes it, so a client has to send the same
 * pair in all three. Sequence and structure results are allocated with empty_value before the
 * store is called or a refusal returned, because the C++ mapping lets no null pointer leave a
 * servant. Nothing is remembered here between calls; what lasts is in the store.
 */
#include "fault_manager_servant.h"

#include "empty_value.h"
#include "statuses.h"

namespace demo
{
  // Of opInfo only Wsid goes on; with queryType it names the query for the later calls. count is a
  // plain reference, so the store writes straight into the reply value.
  CORBA::Long Fault_Manager_Servant::queryAlarm(const eDORfm::ITOpInfo& opInfo, CORBA::Char queryType,
                                                CORBA::Char history, CORBA::Char sortOrder,
                                                const eDORfm::ITQueryCond& cond, CORBA::Long& count)
  {
    return store_.start_query(opInfo.Wsid, queryType, history, sortOrder, cond, count);
  }

  // start and pageSize go through as they came, so a range check belongs in the store, with
  // bad_page as its status.
  CORBA::Long Fault_Manager_Servant::getQueryData(const eDORfm::ITOpInfo& opInfo, CORBA::Char queryType,
                                                  CORBA::Long start, CORBA::Long pageSize,
                                                  eDORfm::ITAlmRecordSeq_out records,
                                                  eDORfm::ITBufferInfo& bufferInfo)
  {
    // The out argument takes ownership of the new sequence, and the ORB frees it once the reply is
    // marshalled. It has to exist first, since query_page fills it by reference.
    records = empty_value<eDORfm::ITAlmRecordSeq>();
    return store_.query_page(opInfo.Wsid, queryType, start, pageSize, *records.ptr(), bufferInfo);
  }

  CORBA::Long Fault_Manager_Servant::queryAlarmEnd(const eDORfm::ITOpInfo& opInfo, CORBA::Char queryType)
  {
    return store_.end_query(opInfo.Wsid, queryType);
  }

  // The unnamed third argument, ackTime in the header, is not used: the store gets the alarm
  // numbers and the Username. With some_alarms_failed as the status, the reasons are in errors.
  CORBA::Long Fault_Manager_Servant::confirmAlarm(const eDORfm::ITOpInfo& opInfo, const eDORfm::LGSeq& csns,
                                                  CORBA::Long, eDORfm::AlarmOperateErrInfoSeq_out errors)
  {
    errors = empty_value<eDORfm::AlarmOperateErrInfoSeq>();
    return store_.confirm(csns, opInfo.Username, *errors.ptr());
  }

  // Needs no open query: opInfo is ignored, and the lookup goes by neFdn and devCsns alone.
  CORBA::Long Fault_Manager_Servant::getAlmsByNefdnDevcsns(const eDORfm::ITOpInfo&, const CORBA::WChar* neFdn,
                                                           const eDORfm::LGSeq& devCsns,
                                                           eDORfm::ITAlmRecordSeq_out records,
                                                           eDORfm::LGSeq_out missing)
  {
    records = empty_value<eDORfm::ITAlmRecordSeq>();
    missing = empty_value<eDORfm::LGSeq>();
    return store_.by_ne_and_devices(neFdn, devCsns, *records.ptr(), *missing.ptr());
  }

  // Refuses without reading its arguments or touching the store. There is no out value, so
  // not_served (-2) is the whole answer.
  CORBA::Long Fault_Manager_Servant::setAlarmExp(const eDORfm::ITOpInfo&, const eDORfm::AlmExpSeq&)
  {
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::addAlarmExp(const eDORfm::ITOpInfo&, const eDORfm::AlmExpSeq&,
                                                 eDORfm::FailInfoSeq_out failures)
  {
    // Even a refusal needs a sequence here: the ORB marshals the out value on a normal return,
    // whatever the status says.
    failures = empty_value<eDORfm::FailInfoSeq>();
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::deleteAlarmExp(const eDORfm::ITOpInfo&, const eDORfm::AlmExpSeq&,
                                                    eDORfm::FailInfoSeq_out failures)
  {
    failures = empty_value<eDORfm::FailInfoSeq>();
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::cleanDeletedAlarmExp(const eDORfm::ITOpInfo&, CORBA::Long)
  {
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::updateAlarmExp(const eDORfm::ITOpInfo&, const eDORfm::AlmExpSeq&,
                                                    eDORfm::FailInfoSeq_out failures)
  {
    // Empty means here that nothing was tried, not that each update succeeded; the status tells
    // the two apart.
    failures = empty_value<eDORfm::FailInfoSeq>();
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::queryAlarmExp(const eDORfm::ITOpInfo&, const eDORfm::AlmInfoSeq&,
                                                   eDORfm::AlmExpSeq_out exps)
  {
    exps = empty_value<eDORfm::AlmExpSeq>();
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::queryAlarmExpByTimeStamp(const eDORfm::ITOpInfo&, CORBA::Long,
                                                              eDORfm::AlmExpSeq_out exps)
  {
    exps = empty_value<eDORfm::AlmExpSeq>();
    return not_served;
  }

  // Opens no query in the store, so it gives getQueryData nothing to page through afterwards.
  CORBA::Long Fault_Manager_Servant::queryAlarmEx(const eDORfm::ITOpInfo&, CORBA::Char, CORBA::Char,
                                                  const eDORfm::ITFieldSortItemSeq&,
                                                  const eDORfm::FieldCondSeq&, CORBA::Long& count)
  {
    // A CORBA long goes out by reference and needs no allocation, but it is still set so that the
    // reply carries a defined number.
    count = 0;
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::unConfirmAlarm(const eDORfm::ITOpInfo&, const eDORfm::LGSeq&,
                                                    CORBA::Long, eDORfm::AlarmOperateErrInfoSeq_out errors)
  {
    errors = empty_value<eDORfm::AlarmOperateErrInfoSeq>();
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::recoveryAlarm(const eDORfm::ITOpInfo&, const eDORfm::LGSeq&,
                                                   eDORfm::AlarmOperateErrInfoSeq_out errors)
  {
    errors = empty_value<eDORfm::AlarmOperateErrInfoSeq>();
    return not_served;
  }

  // Keeps no record of the client, so clientWriteoff has nothing to undo.
  CORBA::Long Fault_Manager_Servant::clientRegister(const eDORfm::ITOpInfo&, const eDORfm::ITAlmEfdCond&)
  {
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::clientWriteoff(const eDORfm::ITOpInfo&)
  {
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::neRenew(const eDORfm::ITOpInfo&, const CORBA::WChar*)
  {
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::neSynchronize(const eDORfm::ITOpInfo&, const eDORfm::CWFdnSeq&)
  {
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::pushAlarms(const eDORfm::ITOpInfo&, const eDORfm::AlarmInfoStructSeq&,
                                                CORBA::Long)
  {
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::deleteNE(const eDORfm::ITOpInfo&, const CORBA::WChar*,
                                              const eDORfm::ExportAlarmInfo&)
  {
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::statisticAlarm(const eDORfm::ITOpInfo&, const eDORfm::StatFilter&,
                                                    const eDORfm::LGSeq&, eDORfm::ItemResult_out result,
                                                    eDORfm::LGSeq_out totals)
  {
    // Each of the two out values gets its own allocation, since the ORB frees them separately.
    result = empty_value<eDORfm::ItemResult>();
    totals = empty_value<eDORfm::LGSeq>();
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::getAlmTime(const eDORfm::ITOpInfo&, CORBA::Long, CORBA::Long,
                                                CORBA::Long, CORBA::Long& raised, CORBA::Long& cleared)
  {
    // Zero is a filler here and not a time; the status says that no answer was worked out.
    raised = 0;
    cleared = 0;
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::queryAlarmClearType(const eDORfm::ITOpInfo&, const eDORfm::AlmInfoSeq&,
                                                         eDORfm::LGSeq_out clearTypes)
  {
    clearTypes = empty_value<eDORfm::LGSeq>();
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::statisticAlarmAPI(const eDORfm::ITOpInfo&, const eDORfm::FieldCondSeq&,
                                                       const eDORfm::StatItem&, CORBA::Long,
                                                       eDORfm::StatResult_out result)
  {
    result = empty_value<eDORfm::StatResult>();
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::excuteRule(const eDORfm::ITOpInfo&, const eDORfm::OperationCmdSeq&,
                                                CORBA::Long, const eDORfm::FieldCondSeq&)
  {
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::setAlarmAttribute(const eDORfm::ITOpInfo&, CORBA::Char,
                                                       const eDORfm::AlarmAttributeSeq&,
                                                       eDORfm::AlarmOperateErrInfoSeq_out errors)
  {
    errors = empty_value<eDORfm::AlarmOperateErrInfoSeq>();
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::getAlarmGroupAttrs(const eDORfm::ITOpInfo&,
                                                        eDORfm::WstrNameValueSeqSeq_out groups)
  {
    // The outer sequence is enough: with length zero it has no inner sequences to build.
    groups = empty_value<eDORfm::WstrNameValueSeqSeq>();
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::setAlarmGroupAttr(const eDORfm::ITOpInfo&, CORBA::Long,
                                                       const eDORfm::WstrNameValueSeqSeq&)
  {
    return not_served;
  }

  CORBA::Long Fault_Manager_Servant::operateScriptData(const eDORfm::ITOpInfo&,
                                                       const eDORfm::FMScriptDataReq&,
                                                       eDORfm::FMScriptDataResult_out result)
  {
    // The result is a heap value as well, so this last refusal follows the same rule as those with
    // sequences.
    result = empty_value<eDORfm::FMScriptDataResult>();
    return not_served;
  }
}
