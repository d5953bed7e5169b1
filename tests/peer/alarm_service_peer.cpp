// The omniORB peer of the module's five interfaces, built from the project's own IDL: every
// operation checks its in-arguments and answers as operation_table.h says. Serves
// FaultManager, AlarmOperation and ITAlarmSeqIterator under their object keys in the three
// modes of the table, prints "<key> <IOR>" for each and then "ready", and serves until killed.
#include "eDORfmAlarmSeqIterator.hh"
#include "eDORfmFaultManager.hh"
#include "eDORfmNeAlarm.hh"
#include "omniorb_values.h"
#include "operation_table.h"

#include <atomic>
#include <iostream>
#include <memory>
#include <mutex>

using peer_values::Interface;
using peer_values::Mode;

namespace
{
  template <typename T>
  CORBA::Any any_of(const T& value)
  {
    CORBA::Any any;
    any <<= value;
    return any;
  }

  // One call of one operation: checks the in-arguments in parameter order, then makes the
  // answer of the mode, parameter by parameter.
  class Call
  {
  public:
    Call(Interface interface, const char* name, Mode mode)
      : index_(peer_values::operation_index(interface, name)), operation_(peer_values::operations()[index_]),
        mode_(mode)
    {
    }

    /// Checks the in-arguments, given as Anys in parameter order, then raises the failing
    /// mode's exception.
    template <typename... Anys>
    void in(const Anys&... arguments)
    {
      (check(arguments), ...);
      if (mode_ == Mode::failing)
        throw CORBA::NO_RESOURCES(peer_values::failure_minor(index_), CORBA::COMPLETED_YES);
    }

    /// The next out-argument, a structure or sequence.
    template <typename T>
    T* out(CORBA::TypeCode_ptr tc)
    {
      const unsigned position = next_parameter(peer_omniorb::type_name(tc));
      if (mode_ == Mode::empty)
        return peer_omniorb::emptied<T>(tc);
      return peer_omniorb::filled<T>(tc, peer_values::seed_of(index_, position));
    }

    /// The next out-argument, a fixed-size structure written in place.
    template <typename T>
    void out_fixed(CORBA::TypeCode_ptr tc, T& target)
    {
      std::unique_ptr<T> value(out<T>(tc));
      target = *value;
    }

    CORBA::Long out_long()
    {
      const unsigned position = next_parameter("long");
      if (mode_ == Mode::empty)
        return 0;
      return peer_values::long_leaf(peer_values::Leaf_Numbers(peer_values::seed_of(index_, position)).next());
    }

    /// The next out-argument, an object reference: whether to hand out a live one.
    bool out_reference(const std::string& interface)
    {
      next_parameter(interface);
      return mode_ == Mode::plain;
    }

    unsigned index() const { return index_; }

    CORBA::Long long_status() const
    {
      return mode_ == Mode::empty ? peer_values::empty_long_status : peer_values::status_of(index_);
    }

    CORBA::Short short_status() const
    {
      return mode_ == Mode::empty ? peer_values::empty_short_status
                                  : static_cast<CORBA::Short>(peer_values::status_of(index_));
    }

  private:
    unsigned next_parameter(const std::string& type)
    {
      const unsigned position = ++position_;
      if (position > operation_.parameters.size() || type != operation_.parameters[position - 1].type)
      {
        std::cerr << "peer: " << operation_.name << " parameter " << position << " is " << type
                  << ", which the table does not say\n";
        throw CORBA::INTERNAL(0, CORBA::COMPLETED_NO);
      }
      return position;
    }

    void check(const CORBA::Any& argument)
    {
      CORBA::TypeCode_var tc = argument.type();
      const unsigned position = next_parameter(peer_omniorb::type_name(tc));
      const std::string difference =
        peer_omniorb::difference(argument, peer_values::seed_of(index_, position));
      if (difference.empty())
        return;
      std::cerr << "peer: " << operation_.name << " parameter " << position << " ("
                << operation_.parameters[position - 1].type << "): " << difference << '\n';
      throw CORBA::BAD_PARAM(peer_values::mismatch_minor(index_, position), CORBA::COMPLETED_NO);
    }

    unsigned index_;
    const peer_values::Operation& operation_;
    Mode mode_;
    unsigned position_ = 0;
  };

  PortableServer::POA_ptr root_poa()
  {
    static PortableServer::POA_var poa = []
    {
      int argc = 0;
      CORBA::ORB_var orb = CORBA::ORB_init(argc, nullptr);
      CORBA::Object_var object = orb->resolve_initial_references("RootPOA");
      return PortableServer::POA::_narrow(object);
    }();
    return poa.in();
  }

  // Batches of filled lists, then empty ones; destroy deactivates the iterator.
  template <typename List>
  class Batches
  {
  public:
    explicit Batches(unsigned origin) : origin_(origin) {}

    List* next(Call& call, CORBA::TypeCode_ptr tc, CORBA::Long& status)
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (batch_ == peer_values::iterator_batches)
      {
        status = peer_values::end_of_batches;
        return peer_omniorb::emptied<List>(tc);
      }
      status = call.long_status();
      return peer_omniorb::filled<List>(tc, peer_values::batch_seed(origin_, batch_++));
    }

    void rewind()
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      batch_ = 0;
    }

  private:
    std::mutex mutex_;  // omniORB may serve two calls on one iterator at once
    unsigned origin_;
    unsigned batch_ = 0;
  };

  // Whether an iterator's destroy has run. omniORB completes a deactivation only after the
  // destroy call that asked for it has returned, so a call that arrives on another thread
  // right after the destroy reply can still reach the servant; it is refused here as the POA
  // refuses it later.
  class Lifetime
  {
  public:
    void check_alive() const
    {
      if (ended_)
        throw CORBA::OBJECT_NOT_EXIST(0, CORBA::COMPLETED_NO);
    }

    void end(PortableServer::ServantBase* servant)
    {
      if (ended_.exchange(true))
        throw CORBA::OBJECT_NOT_EXIST(0, CORBA::COMPLETED_NO);
      PortableServer::POA_var poa = servant->_default_POA();
      PortableServer::ObjectId_var id = poa->servant_to_id(servant);
      poa->deactivate_object(id);
    }

  private:
    std::atomic<bool> ended_{false};
  };

  // A servant that lives in the POA it was activated in.
  class In_Poa
  {
  public:
    explicit In_Poa(PortableServer::POA_ptr poa) : poa_(PortableServer::POA::_duplicate(poa)) {}
    PortableServer::POA_ptr poa() const { return PortableServer::POA::_duplicate(poa_); }

  private:
    PortableServer::POA_var poa_;
  };

  template <typename Skeleton, typename Reference_Type, typename List, typename List_Out, Interface Kind,
            const CORBA::TypeCode_ptr* List_Tc>
  class Record_Iterator : public Skeleton
  {
  public:
    using Reference = Reference_Type;
    static constexpr Interface kind = Kind;

    explicit Record_Iterator(unsigned origin) : batches_(origin) {}

    CORBA::Long getNext(CORBA::UShort count, List_Out records) override
    {
      lifetime_.check_alive();
      Call call(Kind, "getNext", Mode::plain);
      call.in(any_of(count));
      CORBA::Long status = 0;
      records = batches_.next(call, *List_Tc, status);
      return status;
    }

    CORBA::Long destroy() override
    {
      lifetime_.check_alive();
      Call call(Kind, "destroy", Mode::plain);
      call.in();
      lifetime_.end(this);
      return call.long_status();
    }

    PortableServer::POA_ptr _default_POA() override { return PortableServer::POA::_duplicate(root_poa()); }

  private:
    Batches<List> batches_;
    Lifetime lifetime_;
  };

  using Alarm_Record_Iterator =
    Record_Iterator<POA_eDORfm::AlarmRecordIterator, eDORfm::AlarmRecordIterator, eDORfm::NEALARMRECORDLIST,
                    eDORfm::NEALARMRECORDLIST_out, Interface::AlarmRecordIterator,
                    &eDORfm::_tc_NEALARMRECORDLIST>;
  using Alarm_Record_Iterator_Ex =
    Record_Iterator<POA_eDORfm::AlarmRecordIteratorEx, eDORfm::AlarmRecordIteratorEx,
                    eDORfm::NEALARMRECORDLISTEx, eDORfm::NEALARMRECORDLISTEx_out,
                    Interface::AlarmRecordIteratorEx, &eDORfm::_tc_NEALARMRECORDLISTEx>;

  // A new iterator, owned by the root POA from now on.
  template <typename Iterator>
  auto hand_out(unsigned origin)
  {
    PortableServer::Servant_var<Iterator> servant = new Iterator(origin);
    PortableServer::ObjectId_var id = root_poa()->activate_object(servant);
    return servant->_this();
  }

  class Alarm_Seq_Iterator : public POA_eDORfm::ITAlarmSeqIterator, private In_Poa
  {
  public:
    Alarm_Seq_Iterator(PortableServer::POA_ptr poa, Mode mode)
      : In_Poa(poa), mode_(mode),
        batches_(peer_values::operation_index(Interface::ITAlarmSeqIterator, "getNext"))
    {
    }

    PortableServer::POA_ptr _default_POA() override { return poa(); }

    CORBA::Long getNext(CORBA::UShort count, eDORfm::ITAlmRecordSeq_out records) override
    {
      lifetime_.check_alive();
      Call call(Interface::ITAlarmSeqIterator, "getNext", mode_);
      call.in(any_of(count));
      CORBA::TypeCode_ptr tc = eDORfm::_tc_ITAlmRecordSeq;
      if (mode_ == Mode::empty)
      {
        records = call.out<eDORfm::ITAlmRecordSeq>(tc);
        return call.long_status();
      }
      CORBA::Long status = 0;
      records = batches_.next(call, tc, status);
      return status;
    }

    void reset() override
    {
      lifetime_.check_alive();
      Call call(Interface::ITAlarmSeqIterator, "reset", mode_);
      call.in();
      batches_.rewind();
    }

    void destroy() override
    {
      lifetime_.check_alive();
      Call call(Interface::ITAlarmSeqIterator, "destroy", mode_);
      call.in();
      lifetime_.end(this);
    }

  private:
    Mode mode_;
    Batches<eDORfm::ITAlmRecordSeq> batches_;
    Lifetime lifetime_;
  };

  class Fault_Manager : public POA_eDORfm::FaultManager
  {
  public:
    explicit Fault_Manager(Mode mode) : mode_(mode) {}

    CORBA::Long setAlarmExp(const eDORfm::ITOpInfo& opInfo, const eDORfm::AlmExpSeq& exps) override
    {
      Call call(fm, "setAlarmExp", mode_);
      call.in(any_of(opInfo), any_of(exps));
      return call.long_status();
    }

    CORBA::Long addAlarmExp(const eDORfm::ITOpInfo& opInfo, const eDORfm::AlmExpSeq& exps,
                            eDORfm::FailInfoSeq_out failures) override
    {
      return with_failures("addAlarmExp", opInfo, exps, failures);
    }

    CORBA::Long deleteAlarmExp(const eDORfm::ITOpInfo& opInfo, const eDORfm::AlmExpSeq& exps,
                               eDORfm::FailInfoSeq_out failures) override
    {
      return with_failures("deleteAlarmExp", opInfo, exps, failures);
    }

    CORBA::Long cleanDeletedAlarmExp(const eDORfm::ITOpInfo& opInfo, CORBA::Long before) override
    {
      Call call(fm, "cleanDeletedAlarmExp", mode_);
      call.in(any_of(opInfo), any_of(before));
      return call.long_status();
    }

    CORBA::Long updateAlarmExp(const eDORfm::ITOpInfo& opInfo, const eDORfm::AlmExpSeq& exps,
                               eDORfm::FailInfoSeq_out failures) override
    {
      return with_failures("updateAlarmExp", opInfo, exps, failures);
    }

    CORBA::Long queryAlarmExp(const eDORfm::ITOpInfo& opInfo, const eDORfm::AlmInfoSeq& alarms,
                              eDORfm::AlmExpSeq_out exps) override
    {
      Call call(fm, "queryAlarmExp", mode_);
      call.in(any_of(opInfo), any_of(alarms));
      exps = call.out<eDORfm::AlmExpSeq>(eDORfm::_tc_AlmExpSeq);
      return call.long_status();
    }

    CORBA::Long queryAlarmExpByTimeStamp(const eDORfm::ITOpInfo& opInfo, CORBA::Long timeStamp,
                                         eDORfm::AlmExpSeq_out exps) override
    {
      Call call(fm, "queryAlarmExpByTimeStamp", mode_);
      call.in(any_of(opInfo), any_of(timeStamp));
      exps = call.out<eDORfm::AlmExpSeq>(eDORfm::_tc_AlmExpSeq);
      return call.long_status();
    }

    CORBA::Long queryAlarm(const eDORfm::ITOpInfo& opInfo, CORBA::Char queryType, CORBA::Char history,
                           CORBA::Char sortOrder, const eDORfm::ITQueryCond& cond,
                           CORBA::Long& count) override
    {
      Call call(fm, "queryAlarm", mode_);
      call.in(any_of(opInfo), char_any(queryType), char_any(history), char_any(sortOrder), any_of(cond));
      count = call.out_long();
      return call.long_status();
    }

    CORBA::Long queryAlarmEx(const eDORfm::ITOpInfo& opInfo, CORBA::Char queryType, CORBA::Char history,
                             const eDORfm::ITFieldSortItemSeq& sortItems, const eDORfm::FieldCondSeq& conds,
                             CORBA::Long& count) override
    {
      Call call(fm, "queryAlarmEx", mode_);
      call.in(any_of(opInfo), char_any(queryType), char_any(history), any_of(sortItems), any_of(conds));
      count = call.out_long();
      return call.long_status();
    }

    CORBA::Long getQueryData(const eDORfm::ITOpInfo& opInfo, CORBA::Char queryType, CORBA::Long start,
                             CORBA::Long pageSize, eDORfm::ITAlmRecordSeq_out records,
                             eDORfm::ITBufferInfo& bufferInfo) override
    {
      Call call(fm, "getQueryData", mode_);
      call.in(any_of(opInfo), char_any(queryType), any_of(start), any_of(pageSize));
      records = call.out<eDORfm::ITAlmRecordSeq>(eDORfm::_tc_ITAlmRecordSeq);
      call.out_fixed(eDORfm::_tc_ITBufferInfo, bufferInfo);
      return call.long_status();
    }

    CORBA::Long queryAlarmEnd(const eDORfm::ITOpInfo& opInfo, CORBA::Char queryType) override
    {
      Call call(fm, "queryAlarmEnd", mode_);
      call.in(any_of(opInfo), char_any(queryType));
      return call.long_status();
    }

    CORBA::Long confirmAlarm(const eDORfm::ITOpInfo& opInfo, const eDORfm::LGSeq& csns, CORBA::Long ackTime,
                             eDORfm::AlarmOperateErrInfoSeq_out errors) override
    {
      return with_errors("confirmAlarm", opInfo, csns, ackTime, errors);
    }

    CORBA::Long unConfirmAlarm(const eDORfm::ITOpInfo& opInfo, const eDORfm::LGSeq& csns, CORBA::Long ackTime,
                               eDORfm::AlarmOperateErrInfoSeq_out errors) override
    {
      return with_errors("unConfirmAlarm", opInfo, csns, ackTime, errors);
    }

    CORBA::Long recoveryAlarm(const eDORfm::ITOpInfo& opInfo, const eDORfm::LGSeq& csns,
                              eDORfm::AlarmOperateErrInfoSeq_out errors) override
    {
      Call call(fm, "recoveryAlarm", mode_);
      call.in(any_of(opInfo), any_of(csns));
      errors = call.out<eDORfm::AlarmOperateErrInfoSeq>(eDORfm::_tc_AlarmOperateErrInfoSeq);
      return call.long_status();
    }

    CORBA::Long clientRegister(const eDORfm::ITOpInfo& opInfo, const eDORfm::ITAlmEfdCond& cond) override
    {
      Call call(fm, "clientRegister", mode_);
      call.in(any_of(opInfo), any_of(cond));
      return call.long_status();
    }

    CORBA::Long clientWriteoff(const eDORfm::ITOpInfo& opInfo) override
    {
      Call call(fm, "clientWriteoff", mode_);
      call.in(any_of(opInfo));
      return call.long_status();
    }

    CORBA::Long neRenew(const eDORfm::ITOpInfo& opInfo, const CORBA::WChar* neFdn) override
    {
      Call call(fm, "neRenew", mode_);
      call.in(any_of(opInfo), any_of(neFdn));
      return call.long_status();
    }

    CORBA::Long neSynchronize(const eDORfm::ITOpInfo& opInfo, const eDORfm::CWFdnSeq& neFdns) override
    {
      Call call(fm, "neSynchronize", mode_);
      call.in(any_of(opInfo), any_of(neFdns));
      return call.long_status();
    }

    CORBA::Long getAlmsByNefdnDevcsns(const eDORfm::ITOpInfo& opInfo, const CORBA::WChar* neFdn,
                                      const eDORfm::LGSeq& devCsns, eDORfm::ITAlmRecordSeq_out records,
                                      eDORfm::LGSeq_out missing) override
    {
      Call call(fm, "getAlmsByNefdnDevcsns", mode_);
      call.in(any_of(opInfo), any_of(neFdn), any_of(devCsns));
      records = call.out<eDORfm::ITAlmRecordSeq>(eDORfm::_tc_ITAlmRecordSeq);
      missing = call.out<eDORfm::LGSeq>(eDORfm::_tc_LGSeq);
      return call.long_status();
    }

    CORBA::Long pushAlarms(const eDORfm::ITOpInfo& opInfo, const eDORfm::AlarmInfoStructSeq& alarms,
                           CORBA::Long source) override
    {
      Call call(fm, "pushAlarms", mode_);
      call.in(any_of(opInfo), any_of(alarms), any_of(source));
      return call.long_status();
    }

    CORBA::Long deleteNE(const eDORfm::ITOpInfo& opInfo, const CORBA::WChar* neFdn,
                         const eDORfm::ExportAlarmInfo& exportInfo) override
    {
      Call call(fm, "deleteNE", mode_);
      call.in(any_of(opInfo), any_of(neFdn), any_of(exportInfo));
      return call.long_status();
    }

    CORBA::Long statisticAlarm(const eDORfm::ITOpInfo& opInfo, const eDORfm::StatFilter& filter,
                               const eDORfm::LGSeq& items, eDORfm::ItemResult_out result,
                               eDORfm::LGSeq_out totals) override
    {
      Call call(fm, "statisticAlarm", mode_);
      call.in(any_of(opInfo), any_of(filter), any_of(items));
      result = call.out<eDORfm::ItemResult>(eDORfm::_tc_ItemResult);
      totals = call.out<eDORfm::LGSeq>(eDORfm::_tc_LGSeq);
      return call.long_status();
    }

    CORBA::Long getAlmTime(const eDORfm::ITOpInfo& opInfo, CORBA::Long csn, CORBA::Long neType,
                           CORBA::Long alarmId, CORBA::Long& raised, CORBA::Long& cleared) override
    {
      Call call(fm, "getAlmTime", mode_);
      call.in(any_of(opInfo), any_of(csn), any_of(neType), any_of(alarmId));
      raised = call.out_long();
      cleared = call.out_long();
      return call.long_status();
    }

    CORBA::Long queryAlarmClearType(const eDORfm::ITOpInfo& opInfo, const eDORfm::AlmInfoSeq& alarms,
                                    eDORfm::LGSeq_out clearTypes) override
    {
      Call call(fm, "queryAlarmClearType", mode_);
      call.in(any_of(opInfo), any_of(alarms));
      clearTypes = call.out<eDORfm::LGSeq>(eDORfm::_tc_LGSeq);
      return call.long_status();
    }

    CORBA::Long statisticAlarmAPI(const eDORfm::ITOpInfo& opInfo, const eDORfm::FieldCondSeq& conds,
                                  const eDORfm::StatItem& item, CORBA::Long flags,
                                  eDORfm::StatResult_out result) override
    {
      Call call(fm, "statisticAlarmAPI", mode_);
      call.in(any_of(opInfo), any_of(conds), any_of(item), any_of(flags));
      result = call.out<eDORfm::StatResult>(eDORfm::_tc_StatResult);
      return call.long_status();
    }

    CORBA::Long excuteRule(const eDORfm::ITOpInfo& opInfo, const eDORfm::OperationCmdSeq& commands,
                           CORBA::Long ruleId, const eDORfm::FieldCondSeq& conds) override
    {
      Call call(fm, "excuteRule", mode_);
      call.in(any_of(opInfo), any_of(commands), any_of(ruleId), any_of(conds));
      return call.long_status();
    }

    CORBA::Long setAlarmAttribute(const eDORfm::ITOpInfo& opInfo, CORBA::Char attrType,
                                  const eDORfm::AlarmAttributeSeq& attrs,
                                  eDORfm::AlarmOperateErrInfoSeq_out errors) override
    {
      Call call(fm, "setAlarmAttribute", mode_);
      call.in(any_of(opInfo), char_any(attrType), any_of(attrs));
      errors = call.out<eDORfm::AlarmOperateErrInfoSeq>(eDORfm::_tc_AlarmOperateErrInfoSeq);
      return call.long_status();
    }

    CORBA::Long getAlarmGroupAttrs(const eDORfm::ITOpInfo& opInfo,
                                   eDORfm::WstrNameValueSeqSeq_out groups) override
    {
      Call call(fm, "getAlarmGroupAttrs", mode_);
      call.in(any_of(opInfo));
      groups = call.out<eDORfm::WstrNameValueSeqSeq>(eDORfm::_tc_WstrNameValueSeqSeq);
      return call.long_status();
    }

    CORBA::Long setAlarmGroupAttr(const eDORfm::ITOpInfo& opInfo, CORBA::Long groupId,
                                  const eDORfm::WstrNameValueSeqSeq& groups) override
    {
      Call call(fm, "setAlarmGroupAttr", mode_);
      call.in(any_of(opInfo), any_of(groupId), any_of(groups));
      return call.long_status();
    }

    CORBA::Long operateScriptData(const eDORfm::ITOpInfo& opInfo, const eDORfm::FMScriptDataReq& request,
                                  eDORfm::FMScriptDataResult_out result) override
    {
      Call call(fm, "operateScriptData", mode_);
      call.in(any_of(opInfo), any_of(request));
      result = call.out<eDORfm::FMScriptDataResult>(eDORfm::_tc_FMScriptDataResult);
      return call.long_status();
    }

  private:
    static constexpr Interface fm = Interface::FaultManager;

    static CORBA::Any char_any(CORBA::Char c) { return any_of(CORBA::Any::from_char(c)); }

    CORBA::Long with_failures(const char* name, const eDORfm::ITOpInfo& opInfo, const eDORfm::AlmExpSeq& exps,
                              eDORfm::FailInfoSeq_out failures)
    {
      Call call(fm, name, mode_);
      call.in(any_of(opInfo), any_of(exps));
      failures = call.out<eDORfm::FailInfoSeq>(eDORfm::_tc_FailInfoSeq);
      return call.long_status();
    }

    CORBA::Long with_errors(const char* name, const eDORfm::ITOpInfo& opInfo, const eDORfm::LGSeq& csns,
                            CORBA::Long ackTime, eDORfm::AlarmOperateErrInfoSeq_out errors)
    {
      Call call(fm, name, mode_);
      call.in(any_of(opInfo), any_of(csns), any_of(ackTime));
      errors = call.out<eDORfm::AlarmOperateErrInfoSeq>(eDORfm::_tc_AlarmOperateErrInfoSeq);
      return call.long_status();
    }

    Mode mode_;
  };

  class Alarm_Operation : public POA_eDORfm::AlarmOperation
  {
  public:
    explicit Alarm_Operation(Mode mode) : mode_(mode) {}

    CORBA::Short GetNeActiveAlarm(const eDORfm::ITOpInfo& opInfo,
                                  eDORfm::AlarmRecordIterator_out iterator) override
    {
      return with_iterator<Alarm_Record_Iterator>("GetNeActiveAlarm", opInfo, iterator);
    }

    CORBA::Short GetNeCurrentAlarm(const eDORfm::ITOpInfo& opInfo,
                                   eDORfm::AlarmRecordIterator_out iterator) override
    {
      return with_iterator<Alarm_Record_Iterator>("GetNeCurrentAlarm", opInfo, iterator);
    }

    CORBA::Short CheckAlarm(const eDORfm::ITOpInfo& opInfo, const eDORcommon::LongSeq& alarmIds,
                            eDORcommon::BooleanSeq_out present) override
    {
      return with_flags("CheckAlarm", opInfo, alarmIds, present);
    }

    CORBA::Short CheckCurrentAlarm(const eDORfm::ITOpInfo& opInfo, const eDORcommon::LongSeq& alarmIds,
                                   eDORcommon::LongSeq_out current) override
    {
      Call call(ao, "CheckCurrentAlarm", mode_);
      call.in(any_of(opInfo), any_of(alarmIds));
      current = call.out<eDORcommon::LongSeq>(eDORcommon::_tc_LongSeq);
      return call.short_status();
    }

    CORBA::Short DeleteAlarm(const eDORfm::ITOpInfo& opInfo, const eDORcommon::LongSeq& alarmIds,
                             eDORcommon::BooleanSeq_out deleted) override
    {
      return with_flags("DeleteAlarm", opInfo, alarmIds, deleted);
    }

    CORBA::Short DeleteAlarmByAlmIdFDN(const eDORfm::ITOpInfo& opInfo, const eDORcommon::AlmIdFdnSeq& alarms,
                                       eDORcommon::BooleanSeq_out deleted) override
    {
      Call call(ao, "DeleteAlarmByAlmIdFDN", mode_);
      call.in(any_of(opInfo), any_of(alarms));
      deleted = call.out<eDORcommon::BooleanSeq>(eDORcommon::_tc_BooleanSeq);
      return call.short_status();
    }

    CORBA::Short SetNeAlmFilter(const eDORfm::ITOpInfo& opInfo, const eDORfm::NEFILTERCOND& filter) override
    {
      Call call(ao, "SetNeAlmFilter", mode_);
      call.in(any_of(opInfo), any_of(filter));
      return call.short_status();
    }

    CORBA::Short ConfirmAlarm(const eDORfm::ITOpInfo& opInfo, const eDORcommon::LongSeq& alarmIds,
                              const char* note, eDORcommon::BooleanSeq_out confirmed) override
    {
      Call call(ao, "ConfirmAlarm", mode_);
      call.in(any_of(opInfo), any_of(alarmIds), any_of(note));
      confirmed = call.out<eDORcommon::BooleanSeq>(eDORcommon::_tc_BooleanSeq);
      return call.short_status();
    }

    CORBA::Short SetAlarmCountUpdate(const eDORfm::ITOpInfo& opInfo,
                                     const eDORcommon::LongSeq& counts) override
    {
      Call call(ao, "SetAlarmCountUpdate", mode_);
      call.in(any_of(opInfo), any_of(counts));
      return call.short_status();
    }

    CORBA::Short GetNeActiveAlarmEx(const eDORfm::ITOpInfo& opInfo,
                                    eDORfm::AlarmRecordIteratorEx_out iterator) override
    {
      return with_iterator<Alarm_Record_Iterator_Ex>("GetNeActiveAlarmEx", opInfo, iterator);
    }

    CORBA::Short GetNeCurrentAlarmEx(const eDORfm::ITOpInfo& opInfo,
                                     eDORfm::AlarmRecordIteratorEx_out iterator) override
    {
      return with_iterator<Alarm_Record_Iterator_Ex>("GetNeCurrentAlarmEx", opInfo, iterator);
    }

    CORBA::Short GetLinkActiveAlarmEx(const eDORfm::ITOpInfo& opInfo,
                                      eDORfm::AlarmRecordIteratorEx_out iterator) override
    {
      return with_iterator<Alarm_Record_Iterator_Ex>("GetLinkActiveAlarmEx", opInfo, iterator);
    }

    CORBA::Short GetLinkCurrentAlarmEx(const eDORfm::ITOpInfo& opInfo,
                                       eDORfm::AlarmRecordIteratorEx_out iterator) override
    {
      return with_iterator<Alarm_Record_Iterator_Ex>("GetLinkCurrentAlarmEx", opInfo, iterator);
    }

  private:
    static constexpr Interface ao = Interface::AlarmOperation;

    template <typename Iterator, typename Out>
    CORBA::Short with_iterator(const char* name, const eDORfm::ITOpInfo& opInfo, Out iterator)
    {
      Call call(ao, name, mode_);
      call.in(any_of(opInfo));
      if (call.out_reference(peer_values::object_key(Iterator::kind)))
        iterator = hand_out<Iterator>(call.index());
      else
        iterator = Iterator::Reference::_nil();
      return call.short_status();
    }

    CORBA::Short with_flags(const char* name, const eDORfm::ITOpInfo& opInfo,
                            const eDORcommon::LongSeq& alarmIds, eDORcommon::BooleanSeq_out flags)
    {
      Call call(ao, name, mode_);
      call.in(any_of(opInfo), any_of(alarmIds));
      flags = call.out<eDORcommon::BooleanSeq>(eDORcommon::_tc_BooleanSeq);
      return call.short_status();
    }

    Mode mode_;
  };

  template <typename Servant>
  void serve(PortableServer::POA_ptr poa, CORBA::ORB_ptr orb, Interface interface, Mode mode,
             Servant* servant)
  {
    PortableServer::Servant_var<Servant> owned = servant;
    const std::string key = peer_values::object_key(interface, suffix_of(mode));
    PortableServer::ObjectId_var id = PortableServer::string_to_ObjectId(key.c_str());
    poa->activate_object_with_id(id, servant);
    CORBA::Object_var reference = poa->id_to_reference(id);
    CORBA::String_var ior = orb->object_to_string(reference);
    std::cout << key << ' ' << ior.in() << '\n';
  }
}

int main(int argc, char** argv)
{
  try
  {
    CORBA::ORB_var orb = CORBA::ORB_init(argc, argv);
    CORBA::Object_var ins = orb->resolve_initial_references("omniINSPOA");
    PortableServer::POA_var ins_poa = PortableServer::POA::_narrow(ins);
    for (Mode mode : {Mode::plain, Mode::empty, Mode::failing})
    {
      serve(ins_poa, orb, Interface::FaultManager, mode, new Fault_Manager(mode));
      serve(ins_poa, orb, Interface::AlarmOperation, mode, new Alarm_Operation(mode));
      serve(ins_poa, orb, Interface::ITAlarmSeqIterator, mode, new Alarm_Seq_Iterator(ins_poa, mode));
    }
    PortableServer::POAManager_var(ins_poa->the_POAManager())->activate();
    PortableServer::POAManager_var(root_poa()->the_POAManager())->activate();
    std::cout << "ready" << std::endl;
    orb->run();
  }
  catch (const CORBA::Exception& e)
  {
    std::cerr << "alarm_service_peer: " << e._name() << std::endl;
    return 1;
  }
  return 0;
}
