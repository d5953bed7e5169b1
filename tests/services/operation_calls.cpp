#include "operation_calls.h"

#include "tao/SystemException.h"

#include <cstdio>

namespace services_test
{
  namespace
  {
    using namespace eDORfm;
    using CORBA::Char;
    using CORBA::Long;
    using CORBA::UShort;
    using eDORcommon::AlmIdFdnSeq;
    using eDORcommon::BooleanSeq;
    using eDORcommon::LongSeq;

    constexpr Interface fm = Interface::FaultManager;
    constexpr Interface ao = Interface::AlarmOperation;
    constexpr Interface seq = Interface::ITAlarmSeqIterator;

    std::string hex(CORBA::ULong value)
    {
      char text[16];
      std::snprintf(text, sizeof text, "0x%08x", value);
      return text;
    }

    template <typename Interface_Type>
    typename Interface_Type::_var_type narrowed(const edor::test::Peer_Process& peer, CORBA::ORB_ptr orb,
                                                const std::string& key)
    {
      CORBA::Object_var object = orb->string_to_object(peer.value(key).c_str());
      return Interface_Type::_narrow(object.in());
    }
  }

  Targets targets_of(const edor::test::Peer_Process& peer, CORBA::ORB_ptr orb, Mode mode)
  {
    const std::string suffix = suffix_of(mode);
    return {narrowed<FaultManager>(peer, orb, peer_values::object_key(fm, suffix)),
            narrowed<AlarmOperation>(peer, orb, peer_values::object_key(ao, suffix)),
            narrowed<ITAlarmSeqIterator>(peer, orb, peer_values::object_key(seq, suffix))};
  }

  const std::vector<Call_Row>& call_rows()
  {
    using C = Peer_Call;
    using T = const Targets;
    // clang-format off
    static const std::vector<Call_Row> rows{
      {fm, "setAlarmExp", [](C& c, T& t) { return t.manager->setAlarmExp(c.in<ITOpInfo>(1), c.in<AlmExpSeq>(2)); }},
      {fm, "addAlarmExp", [](C& c, T& t) { return t.manager->addAlarmExp(c.in<ITOpInfo>(1), c.in<AlmExpSeq>(2), c.out<FailInfoSeq>(3)); }},
      {fm, "deleteAlarmExp", [](C& c, T& t) { return t.manager->deleteAlarmExp(c.in<ITOpInfo>(1), c.in<AlmExpSeq>(2), c.out<FailInfoSeq>(3)); }},
      {fm, "cleanDeletedAlarmExp", [](C& c, T& t) { return t.manager->cleanDeletedAlarmExp(c.in<ITOpInfo>(1), c.in<Long>(2)); }},
      {fm, "updateAlarmExp", [](C& c, T& t) { return t.manager->updateAlarmExp(c.in<ITOpInfo>(1), c.in<AlmExpSeq>(2), c.out<FailInfoSeq>(3)); }},
      {fm, "queryAlarmExp", [](C& c, T& t) { return t.manager->queryAlarmExp(c.in<ITOpInfo>(1), c.in<AlmInfoSeq>(2), c.out<AlmExpSeq>(3)); }},
      {fm, "queryAlarmExpByTimeStamp", [](C& c, T& t) { return t.manager->queryAlarmExpByTimeStamp(c.in<ITOpInfo>(1), c.in<Long>(2), c.out<AlmExpSeq>(3)); }},
      {fm, "queryAlarm", [](C& c, T& t) { return t.manager->queryAlarm(c.in<ITOpInfo>(1), c.in<Char>(2), c.in<Char>(3), c.in<Char>(4), c.in<ITQueryCond>(5), c.out_fixed<Long>(6)); }},
      {fm, "queryAlarmEx", [](C& c, T& t) { return t.manager->queryAlarmEx(c.in<ITOpInfo>(1), c.in<Char>(2), c.in<Char>(3), c.in<ITFieldSortItemSeq>(4), c.in<FieldCondSeq>(5), c.out_fixed<Long>(6)); }},
      {fm, "getQueryData", [](C& c, T& t) { return t.manager->getQueryData(c.in<ITOpInfo>(1), c.in<Char>(2), c.in<Long>(3), c.in<Long>(4), c.out<ITAlmRecordSeq>(5), c.out_fixed<ITBufferInfo>(6)); }},
      {fm, "queryAlarmEnd", [](C& c, T& t) { return t.manager->queryAlarmEnd(c.in<ITOpInfo>(1), c.in<Char>(2)); }},
      {fm, "confirmAlarm", [](C& c, T& t) { return t.manager->confirmAlarm(c.in<ITOpInfo>(1), c.in<LGSeq>(2), c.in<Long>(3), c.out<AlarmOperateErrInfoSeq>(4)); }},
      {fm, "unConfirmAlarm", [](C& c, T& t) { return t.manager->unConfirmAlarm(c.in<ITOpInfo>(1), c.in<LGSeq>(2), c.in<Long>(3), c.out<AlarmOperateErrInfoSeq>(4)); }},
      {fm, "recoveryAlarm", [](C& c, T& t) { return t.manager->recoveryAlarm(c.in<ITOpInfo>(1), c.in<LGSeq>(2), c.out<AlarmOperateErrInfoSeq>(3)); }},
      {fm, "clientRegister", [](C& c, T& t) { return t.manager->clientRegister(c.in<ITOpInfo>(1), c.in<ITAlmEfdCond>(2)); }},
      {fm, "clientWriteoff", [](C& c, T& t) { return t.manager->clientWriteoff(c.in<ITOpInfo>(1)); }},
      {fm, "neRenew", [](C& c, T& t) { return t.manager->neRenew(c.in<ITOpInfo>(1), c.in<std::wstring>(2).c_str()); }},
      {fm, "neSynchronize", [](C& c, T& t) { return t.manager->neSynchronize(c.in<ITOpInfo>(1), c.in<CWFdnSeq>(2)); }},
      {fm, "getAlmsByNefdnDevcsns", [](C& c, T& t) { return t.manager->getAlmsByNefdnDevcsns(c.in<ITOpInfo>(1), c.in<std::wstring>(2).c_str(), c.in<LGSeq>(3), c.out<ITAlmRecordSeq>(4), c.out<LGSeq>(5)); }},
      {fm, "pushAlarms", [](C& c, T& t) { return t.manager->pushAlarms(c.in<ITOpInfo>(1), c.in<AlarmInfoStructSeq>(2), c.in<Long>(3)); }},
      {fm, "deleteNE", [](C& c, T& t) { return t.manager->deleteNE(c.in<ITOpInfo>(1), c.in<std::wstring>(2).c_str(), c.in<ExportAlarmInfo>(3)); }},
      {fm, "statisticAlarm", [](C& c, T& t) { return t.manager->statisticAlarm(c.in<ITOpInfo>(1), c.in<StatFilter>(2), c.in<LGSeq>(3), c.out<ItemResult>(4), c.out<LGSeq>(5)); }},
      {fm, "getAlmTime", [](C& c, T& t) { return t.manager->getAlmTime(c.in<ITOpInfo>(1), c.in<Long>(2), c.in<Long>(3), c.in<Long>(4), c.out_fixed<Long>(5), c.out_fixed<Long>(6)); }},
      {fm, "queryAlarmClearType", [](C& c, T& t) { return t.manager->queryAlarmClearType(c.in<ITOpInfo>(1), c.in<AlmInfoSeq>(2), c.out<LGSeq>(3)); }},
      {fm, "statisticAlarmAPI", [](C& c, T& t) { return t.manager->statisticAlarmAPI(c.in<ITOpInfo>(1), c.in<FieldCondSeq>(2), c.in<StatItem>(3), c.in<Long>(4), c.out<StatResult>(5)); }},
      {fm, "excuteRule", [](C& c, T& t) { return t.manager->excuteRule(c.in<ITOpInfo>(1), c.in<OperationCmdSeq>(2), c.in<Long>(3), c.in<FieldCondSeq>(4)); }},
      {fm, "setAlarmAttribute", [](C& c, T& t) { return t.manager->setAlarmAttribute(c.in<ITOpInfo>(1), c.in<Char>(2), c.in<AlarmAttributeSeq>(3), c.out<AlarmOperateErrInfoSeq>(4)); }},
      {fm, "getAlarmGroupAttrs", [](C& c, T& t) { return t.manager->getAlarmGroupAttrs(c.in<ITOpInfo>(1), c.out<WstrNameValueSeqSeq>(2)); }},
      {fm, "setAlarmGroupAttr", [](C& c, T& t) { return t.manager->setAlarmGroupAttr(c.in<ITOpInfo>(1), c.in<Long>(2), c.in<WstrNameValueSeqSeq>(3)); }},
      {fm, "operateScriptData", [](C& c, T& t) { return t.manager->operateScriptData(c.in<ITOpInfo>(1), c.in<FMScriptDataReq>(2), c.out<FMScriptDataResult>(3)); }},
      {ao, "GetNeActiveAlarm", [](C& c, T& t) -> Long { return t.operation->GetNeActiveAlarm(c.in<ITOpInfo>(1), c.out_iterator<AlarmRecordIterator>(2)); }},
      {ao, "GetNeCurrentAlarm", [](C& c, T& t) -> Long { return t.operation->GetNeCurrentAlarm(c.in<ITOpInfo>(1), c.out_iterator<AlarmRecordIterator>(2)); }},
      {ao, "CheckAlarm", [](C& c, T& t) -> Long { return t.operation->CheckAlarm(c.in<ITOpInfo>(1), c.in<LongSeq>(2), c.out<BooleanSeq>(3)); }},
      {ao, "CheckCurrentAlarm", [](C& c, T& t) -> Long { return t.operation->CheckCurrentAlarm(c.in<ITOpInfo>(1), c.in<LongSeq>(2), c.out<LongSeq>(3)); }},
      {ao, "DeleteAlarm", [](C& c, T& t) -> Long { return t.operation->DeleteAlarm(c.in<ITOpInfo>(1), c.in<LongSeq>(2), c.out<BooleanSeq>(3)); }},
      {ao, "DeleteAlarmByAlmIdFDN", [](C& c, T& t) -> Long { return t.operation->DeleteAlarmByAlmIdFDN(c.in<ITOpInfo>(1), c.in<AlmIdFdnSeq>(2), c.out<BooleanSeq>(3)); }},
      {ao, "SetNeAlmFilter", [](C& c, T& t) -> Long { return t.operation->SetNeAlmFilter(c.in<ITOpInfo>(1), c.in<NEFILTERCOND>(2)); }},
      {ao, "ConfirmAlarm", [](C& c, T& t) -> Long { return t.operation->ConfirmAlarm(c.in<ITOpInfo>(1), c.in<LongSeq>(2), c.in<std::string>(3).c_str(), c.out<BooleanSeq>(4)); }},
      {ao, "SetAlarmCountUpdate", [](C& c, T& t) -> Long { return t.operation->SetAlarmCountUpdate(c.in<ITOpInfo>(1), c.in<LongSeq>(2)); }},
      {ao, "GetNeActiveAlarmEx", [](C& c, T& t) -> Long { return t.operation->GetNeActiveAlarmEx(c.in<ITOpInfo>(1), c.out_iterator<AlarmRecordIteratorEx>(2)); }},
      {ao, "GetNeCurrentAlarmEx", [](C& c, T& t) -> Long { return t.operation->GetNeCurrentAlarmEx(c.in<ITOpInfo>(1), c.out_iterator<AlarmRecordIteratorEx>(2)); }},
      {ao, "GetLinkActiveAlarmEx", [](C& c, T& t) -> Long { return t.operation->GetLinkActiveAlarmEx(c.in<ITOpInfo>(1), c.out_iterator<AlarmRecordIteratorEx>(2)); }},
      {ao, "GetLinkCurrentAlarmEx", [](C& c, T& t) -> Long { return t.operation->GetLinkCurrentAlarmEx(c.in<ITOpInfo>(1), c.out_iterator<AlarmRecordIteratorEx>(2)); }},
      {seq, "getNext", [](C& c, T& t) { return t.iterator->getNext(c.in<UShort>(1), c.out<ITAlmRecordSeq>(2)); }},
      {seq, "reset", [](C&, T& t) { t.iterator->reset(); return Long{0}; }},
      {seq, "destroy", [](C&, T& t) { t.iterator->destroy(); return Long{0}; }},
    };
    // clang-format on
    return rows;
  }

  std::string checked_call(const Call_Row& row, const Targets& targets, Mode mode)
  {
    Peer_Call call(row.interface, row.name, mode);
    try
    {
      const CORBA::Long status = row.invoke(call, targets);
      if (mode == Mode::failing)
        return std::string(row.name) + ": no exception";
      return call.difference(status);
    }
    catch (const CORBA::SystemException& raised)
    {
      if (mode == Mode::failing)
        return call.failure_difference(raised);
      return std::string(row.name) + ": raised " + raised._name() + " minor " + hex(raised.minor());
    }
  }
}
