/*
 * Serves AlarmOperation calls by passing them to the shared Alarm_Store, and gives each
 * active-alarm request an iterator object of its own. SetNeAlmFilter stores a filter under the
 * caller's Wsid, and GetNeActiveAlarm later reads the store through that same Wsid. The iterator
 * owns a copy of the records found, so paging needs no further access to the store and later
 * confirmations do not show in it. The client calls getNext until the status is no longer
 * more_to_come, then destroy.
 */
#include "alarm_operation_servant.h"

#include "empty_value.h"
#include "statuses.h"

#include <algorithm>

namespace demo
{
  namespace
  {
    constexpr CORBA::UShort default_batch = 100;

    // The records that one GetNeActiveAlarm found, handed out in batches of at most the
    // size each getNext asks for (0 asks for default_batch).
    class Alarm_Record_Iterator_Servant : public POA_eDORfm::AlarmRecordIterator
    {
    public:
      // Takes the records by value and moves them in, so the iterator owns its snapshot. The POA
      // argument is only borrowed, hence the _duplicate for the reference that poa_ will release.
      Alarm_Record_Iterator_Servant(std::vector<eDORfm::NEALARMRECORD> records, PortableServer::POA_ptr poa)
        : records_(std::move(records)), poa_(PortableServer::POA::_duplicate(poa))
      {
      }

      // With 25 records and a count of 10, three calls give 10, 10 and 5 records with the statuses
      // more_to_come, more_to_come and ok. With 20 records the second call already answers ok, so
      // no empty batch follows. A call after the end gives an empty batch and ok.
      CORBA::Long getNext(CORBA::UShort count, eDORfm::NEALARMRECORDLIST_out batch) override
      {
        const std::size_t wanted = count == 0 ? default_batch : count;
        const std::size_t end = std::min(records_.size(), next_ + wanted);
        // The skeleton takes over this sequence and frees it after sending the reply. It is
        // allocated even for zero records, because an out sequence may not be a null pointer.
        batch = new eDORfm::NEALARMRECORDLIST(static_cast<CORBA::ULong>(end - next_));
        batch->length(static_cast<CORBA::ULong>(end - next_));
        for (std::size_t i = next_; i < end; ++i)
          (*batch)[static_cast<CORBA::ULong>(i - next_)] = records_[i];
        next_ = end;
        return next_ < records_.size() ? more_to_come : ok;
      }

      // Deactivation makes the POA drop its reference to the servant once the running requests,
      // this one included, have finished. GetNeActiveAlarm keeps no reference of its own, so that
      // release deletes the iterator and its records.
      CORBA::Long destroy() override
      {
        PortableServer::ObjectId_var id = poa_->servant_to_id(this);
        poa_->deactivate_object(id);
        return ok;
      }

      // _this() looks here for the POA to use. Without this override it would turn to the root POA
      // and activate the servant there as a second object, which destroy, working on poa_, would
      // not remove. The caller releases the result, so it gets a duplicate.
      PortableServer::POA_ptr _default_POA() override { return PortableServer::POA::_duplicate(poa_); }

    private:
      std::vector<eDORfm::NEALARMRECORD> records_;
      std::size_t next_ = 0;
      PortableServer::POA_var poa_;
    };
  }

  Alarm_Operation_Servant::Alarm_Operation_Servant(Alarm_Store& store, PortableServer::POA_ptr iterator_poa)
    : store_(store), iterator_poa_(PortableServer::POA::_duplicate(iterator_poa))
  {
  }

  // The filter replaces the one stored for this Wsid. It takes effect at the next
  // GetNeActiveAlarm; iterators already handed out keep their records.
  CORBA::Short Alarm_Operation_Servant::SetNeAlmFilter(const eDORfm::ITOpInfo& opInfo,
                                                       const eDORfm::NEFILTERCOND& filter)
  {
    store_.set_ne_filter(opInfo.Wsid, filter);
    return ok;
  }

  CORBA::Short Alarm_Operation_Servant::GetNeActiveAlarm(const eDORfm::ITOpInfo& opInfo,
                                                         eDORfm::AlarmRecordIterator_out iterator)
  {
    // The Servant_var holds the creation reference, so the servant is freed if activation throws.
    // After a successful activation the POA has its own reference, which keeps the servant alive
    // when this one goes at the end of the function.
    PortableServer::Servant_var<Alarm_Record_Iterator_Servant> servant =
      new Alarm_Record_Iterator_Servant(store_.active_ne_alarms(opInfo.Wsid), iterator_poa_);
    // Activation has to come before _this(), which then finds the servant active in this POA and
    // returns a reference to that object. The variable id is there to free the returned ObjectId.
    PortableServer::ObjectId_var id = iterator_poa_->activate_object(servant);
    iterator = servant->_this();
    return ok;
  }

  CORBA::Short Alarm_Operation_Servant::GetNeCurrentAlarm(const eDORfm::ITOpInfo&,
                                                          eDORfm::AlarmRecordIterator_out iterator)
  {
    // An out reference must be set before returning, and nil is a value the ORB can send. Callers
    // should look at the status before they use the iterator.
    iterator = eDORfm::AlarmRecordIterator::_nil();
    return not_served;
  }

  CORBA::Short Alarm_Operation_Servant::CheckAlarm(const eDORfm::ITOpInfo&, const eDORcommon::LongSeq&,
                                                   eDORcommon::BooleanSeq_out present)
  {
    // A sequence out value needs a real object even when the operation is not served, since the
    // skeleton marshals it whatever the status is.
    present = empty_value<eDORcommon::BooleanSeq>();
    return not_served;
  }

  CORBA::Short Alarm_Operation_Servant::CheckCurrentAlarm(const eDORfm::ITOpInfo&, const eDORcommon::LongSeq&,
                                                          eDORcommon::LongSeq_out current)
  {
    current = empty_value<eDORcommon::LongSeq>();
    return not_served;
  }

  CORBA::Short Alarm_Operation_Servant::DeleteAlarm(const eDORfm::ITOpInfo&, const eDORcommon::LongSeq&,
                                                    eDORcommon::BooleanSeq_out deleted)
  {
    deleted = empty_value<eDORcommon::BooleanSeq>();
    return not_served;
  }

  CORBA::Short Alarm_Operation_Servant::DeleteAlarmByAlmIdFDN(const eDORfm::ITOpInfo&,
                                                              const eDORcommon::AlmIdFdnSeq&,
                                                              eDORcommon::BooleanSeq_out deleted)
  {
    deleted = empty_value<eDORcommon::BooleanSeq>();
    return not_served;
  }

  CORBA::Short Alarm_Operation_Servant::ConfirmAlarm(const eDORfm::ITOpInfo&, const eDORcommon::LongSeq&,
                                                     const char*, eDORcommon::BooleanSeq_out confirmed)
  {
    confirmed = empty_value<eDORcommon::BooleanSeq>();
    return not_served;
  }

  CORBA::Short Alarm_Operation_Servant::SetAlarmCountUpdate(const eDORfm::ITOpInfo&,
                                                            const eDORcommon::LongSeq&)
  {
    return not_served;
  }

  CORBA::Short Alarm_Operation_Servant::GetNeActiveAlarmEx(const eDORfm::ITOpInfo&,
                                                           eDORfm::AlarmRecordIteratorEx_out iterator)
  {
    iterator = eDORfm::AlarmRecordIteratorEx::_nil();
    return not_served;
  }

  CORBA::Short Alarm_Operation_Servant::GetNeCurrentAlarmEx(const eDORfm::ITOpInfo&,
                                                            eDORfm::AlarmRecordIteratorEx_out iterator)
  {
    iterator = eDORfm::AlarmRecordIteratorEx::_nil();
    return not_served;
  }

  CORBA::Short Alarm_Operation_Servant::GetLinkActiveAlarmEx(const eDORfm::ITOpInfo&,
                                                             eDORfm::AlarmRecordIteratorEx_out iterator)
  {
    iterator = eDORfm::AlarmRecordIteratorEx::_nil();
    return not_served;
  }

  CORBA::Short Alarm_Operation_Servant::GetLinkCurrentAlarmEx(const eDORfm::ITOpInfo&,
                                                              eDORfm::AlarmRecordIteratorEx_out iterator)
  {
    iterator = eDORfm::AlarmRecordIteratorEx::_nil();
    return not_served;
  }
}
