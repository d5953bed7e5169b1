/*
 * Declares the servant that the ORB calls for requests on the FaultManager object. It overrides
 * the operations of the skeleton POA_eDORfm::FaultManager, and its only member is a reference to
 * an Alarm_Store made elsewhere. main gives the same store to the AlarmOperation servant, so both
 * objects work on one set of alarms. The parameter types show who allocates: an _out type takes a
 * heap value from the servant, while a plain reference is written in place.
 */
#ifndef EDOR_EXAMPLES_ALARM_DEMO_SERVER_FAULT_MANAGER_SERVANT_H
#define EDOR_EXAMPLES_ALARM_DEMO_SERVER_FAULT_MANAGER_SERVANT_H

// FaultManager over the demo's alarm store: the query in steps, acknowledgement and the
// lookup by NE and device; every other operation answers not_served with empty out values.
#include "alarm_store.h"

namespace demo
{
  // Parameters without a name in these declarations belong to operations that don't read them. An
  // operation that starts to be served needs a call on store_ in place of its fixed status.
  class Fault_Manager_Servant : public POA_eDORfm::FaultManager
  {
  public:
    // Stores the reference without taking ownership, so the store has to be built before the
    // servant and outlive it.
    explicit Fault_Manager_Servant(Alarm_Store& store) : store_(store) {}

    // First step of a query. The Wsid in opInfo and queryType together are the key, so one client
    // can tell its queries apart by type.
    CORBA::Long queryAlarm(const eDORfm::ITOpInfo& opInfo, CORBA::Char queryType, CORBA::Char history,
                           CORBA::Char sortOrder, const eDORfm::ITQueryCond& cond,
                           CORBA::Long& count) override;
    // May be called repeatedly between queryAlarm and queryAlarmEnd, with the same Wsid and
    // queryType and a new start for each page.
    CORBA::Long getQueryData(const eDORfm::ITOpInfo& opInfo, CORBA::Char queryType, CORBA::Long start,
                             CORBA::Long pageSize, eDORfm::ITAlmRecordSeq_out records,
                             eDORfm::ITBufferInfo& bufferInfo) override;
    // Last step; a client that is done with its pages calls it so that the store can drop the
    // query.
    CORBA::Long queryAlarmEnd(const eDORfm::ITOpInfo& opInfo, CORBA::Char queryType) override;
    // ackTime is part of the IDL signature but has no effect on the confirmation.
    CORBA::Long confirmAlarm(const eDORfm::ITOpInfo& opInfo, const eDORfm::LGSeq& csns, CORBA::Long ackTime,
                             eDORfm::AlarmOperateErrInfoSeq_out errors) override;
    // Stands apart from the three query steps: one call gives the whole answer.
    CORBA::Long getAlmsByNefdnDevcsns(const eDORfm::ITOpInfo& opInfo, const CORBA::WChar* neFdn,
                                      const eDORfm::LGSeq& devCsns, eDORfm::ITAlmRecordSeq_out records,
                                      eDORfm::LGSeq_out missing) override;

    // From here on the operations are refusals. They are still declared because the skeleton's
    // operations are pure virtual, and the class could not be instantiated without them.
    CORBA::Long setAlarmExp(const eDORfm::ITOpInfo&, const eDORfm::AlmExpSeq&) override;
    CORBA::Long addAlarmExp(const eDORfm::ITOpInfo&, const eDORfm::AlmExpSeq&,
                            eDORfm::FailInfoSeq_out) override;
    CORBA::Long deleteAlarmExp(const eDORfm::ITOpInfo&, const eDORfm::AlmExpSeq&,
                               eDORfm::FailInfoSeq_out) override;
    CORBA::Long cleanDeletedAlarmExp(const eDORfm::ITOpInfo&, CORBA::Long) override;
    CORBA::Long updateAlarmExp(const eDORfm::ITOpInfo&, const eDORfm::AlmExpSeq&,
                               eDORfm::FailInfoSeq_out) override;
    CORBA::Long queryAlarmExp(const eDORfm::ITOpInfo&, const eDORfm::AlmInfoSeq&,
                              eDORfm::AlmExpSeq_out) override;
    CORBA::Long queryAlarmExpByTimeStamp(const eDORfm::ITOpInfo&, CORBA::Long,
                                         eDORfm::AlmExpSeq_out) override;
    CORBA::Long queryAlarmEx(const eDORfm::ITOpInfo&, CORBA::Char, CORBA::Char,
                             const eDORfm::ITFieldSortItemSeq&, const eDORfm::FieldCondSeq&,
                             CORBA::Long& count) override;
    CORBA::Long unConfirmAlarm(const eDORfm::ITOpInfo&, const eDORfm::LGSeq&, CORBA::Long,
                               eDORfm::AlarmOperateErrInfoSeq_out) override;
    CORBA::Long recoveryAlarm(const eDORfm::ITOpInfo&, const eDORfm::LGSeq&,
                              eDORfm::AlarmOperateErrInfoSeq_out) override;
    CORBA::Long clientRegister(const eDORfm::ITOpInfo&, const eDORfm::ITAlmEfdCond&) override;
    CORBA::Long clientWriteoff(const eDORfm::ITOpInfo&) override;
    CORBA::Long neRenew(const eDORfm::ITOpInfo&, const CORBA::WChar*) override;
    CORBA::Long neSynchronize(const eDORfm::ITOpInfo&, const eDORfm::CWFdnSeq&) override;
    CORBA::Long pushAlarms(const eDORfm::ITOpInfo&, const eDORfm::AlarmInfoStructSeq&, CORBA::Long) override;
    CORBA::Long deleteNE(const eDORfm::ITOpInfo&, const CORBA::WChar*,
                         const eDORfm::ExportAlarmInfo&) override;
    CORBA::Long statisticAlarm(const eDORfm::ITOpInfo&, const eDORfm::StatFilter&, const eDORfm::LGSeq&,
                               eDORfm::ItemResult_out result, eDORfm::LGSeq_out totals) override;
    // raised and cleared are out values passed by reference; both are set to 0.
    CORBA::Long getAlmTime(const eDORfm::ITOpInfo&, CORBA::Long, CORBA::Long, CORBA::Long,
                           CORBA::Long& raised, CORBA::Long& cleared) override;
    CORBA::Long queryAlarmClearType(const eDORfm::ITOpInfo&, const eDORfm::AlmInfoSeq&,
                                    eDORfm::LGSeq_out clearTypes) override;
    CORBA::Long statisticAlarmAPI(const eDORfm::ITOpInfo&, const eDORfm::FieldCondSeq&,
                                  const eDORfm::StatItem&, CORBA::Long,
                                  eDORfm::StatResult_out result) override;
    CORBA::Long excuteRule(const eDORfm::ITOpInfo&, const eDORfm::OperationCmdSeq&, CORBA::Long,
                           const eDORfm::FieldCondSeq&) override;
    CORBA::Long setAlarmAttribute(const eDORfm::ITOpInfo&, CORBA::Char, const eDORfm::AlarmAttributeSeq&,
                                  eDORfm::AlarmOperateErrInfoSeq_out errors) override;
    CORBA::Long getAlarmGroupAttrs(const eDORfm::ITOpInfo&, eDORfm::WstrNameValueSeqSeq_out groups) override;
    CORBA::Long setAlarmGroupAttr(const eDORfm::ITOpInfo&, CORBA::Long,
                                  const eDORfm::WstrNameValueSeqSeq&) override;
    CORBA::Long operateScriptData(const eDORfm::ITOpInfo&, const eDORfm::FMScriptDataReq&,
                                  eDORfm::FMScriptDataResult_out result) override;

  private:
    // A reference and not a copy, so a confirmation made here is made in the store that the other
    // servant uses as well. The class adds no locking of its own.
    Alarm_Store& store_;
  };
}

#endif
