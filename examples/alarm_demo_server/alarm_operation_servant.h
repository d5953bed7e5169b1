/*
 * Declares the servant that puts the AlarmOperation interface in front of an Alarm_Store. The
 * servant keeps no client state itself: filters live in the store under the caller's Wsid, and the
 * position in a result lives in the iterator object made for that result. A client that wants a
 * filtered result calls SetNeAlmFilter before GetNeActiveAlarm, with the same Wsid in both calls.
 */
#ifndef EDOR_EXAMPLES_ALARM_DEMO_SERVER_ALARM_OPERATION_SERVANT_H
#define EDOR_EXAMPLES_ALARM_DEMO_SERVER_ALARM_OPERATION_SERVANT_H

// AlarmOperation over the demo's alarm store: each client's NE alarm filter, and its NE's
// active alarms through an AlarmRecordIterator of their own; every other operation
// answers not_served with empty out values and nil iterators.
#include "alarm_store.h"

namespace demo
{
  class Alarm_Operation_Servant : public POA_eDORfm::AlarmOperation
  {
  public:
    // The store is kept by reference and must outlive the servant. The POA reference is
    // duplicated, so the caller keeps its own.
    Alarm_Operation_Servant(Alarm_Store& store, PortableServer::POA_ptr iterator_poa);

    CORBA::Short SetNeAlmFilter(const eDORfm::ITOpInfo& opInfo, const eDORfm::NEFILTERCOND& filter) override;
    // Each call makes a new iterator, even for the same client, and the client ends it with the
    // iterator's destroy. A Wsid with no stored filter gets the active alarms of all NEs.
    CORBA::Short GetNeActiveAlarm(const eDORfm::ITOpInfo& opInfo,
                                  eDORfm::AlarmRecordIterator_out iterator) override;

    CORBA::Short GetNeCurrentAlarm(const eDORfm::ITOpInfo&,
                                   eDORfm::AlarmRecordIterator_out iterator) override;
    CORBA::Short CheckAlarm(const eDORfm::ITOpInfo&, const eDORcommon::LongSeq&,
                            eDORcommon::BooleanSeq_out present) override;
    CORBA::Short CheckCurrentAlarm(const eDORfm::ITOpInfo&, const eDORcommon::LongSeq&,
                                   eDORcommon::LongSeq_out current) override;
    CORBA::Short DeleteAlarm(const eDORfm::ITOpInfo&, const eDORcommon::LongSeq&,
                             eDORcommon::BooleanSeq_out deleted) override;
    CORBA::Short DeleteAlarmByAlmIdFDN(const eDORfm::ITOpInfo&, const eDORcommon::AlmIdFdnSeq&,
                                       eDORcommon::BooleanSeq_out deleted) override;
    CORBA::Short ConfirmAlarm(const eDORfm::ITOpInfo&, const eDORcommon::LongSeq&, const char*,
                              eDORcommon::BooleanSeq_out confirmed) override;
    CORBA::Short SetAlarmCountUpdate(const eDORfm::ITOpInfo&, const eDORcommon::LongSeq&) override;
    CORBA::Short GetNeActiveAlarmEx(const eDORfm::ITOpInfo&,
                                    eDORfm::AlarmRecordIteratorEx_out iterator) override;
    CORBA::Short GetNeCurrentAlarmEx(const eDORfm::ITOpInfo&,
                                     eDORfm::AlarmRecordIteratorEx_out iterator) override;
    CORBA::Short GetLinkActiveAlarmEx(const eDORfm::ITOpInfo&,
                                      eDORfm::AlarmRecordIteratorEx_out iterator) override;
    CORBA::Short GetLinkCurrentAlarmEx(const eDORfm::ITOpInfo&,
                                       eDORfm::AlarmRecordIteratorEx_out iterator) override;

  private:
    Alarm_Store& store_;
    // The POA in which the iterators are activated; each iterator holds a further reference to it
    // for its own deactivation.
    PortableServer::POA_var iterator_poa_;
  };
}

#endif
