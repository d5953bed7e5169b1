/*
 * Builds a repeatable set of alarms in memory and answers queries, confirmations and filtered
 * reads from it. The constructor is the one place that adds records, and none is removed, so the
 * alarm with serial number n stays at index n - 1. Open queries rely on this: they keep indexes,
 * and each page copies the records as they are at that moment. The member functions take mutex_
 * before touching shared state, while the helpers above them work on their arguments alone and
 * take no lock.
 */
#include "alarm_store.h"

#include "statuses.h"

#include <algorithm>
#include <string>

namespace demo
{
  namespace
  {
    constexpr unsigned ne_count = 24;
    constexpr unsigned boards_per_ne = 40;

    std::wstring ne_fdn(unsigned ne)
    {
      return L"NE=" + std::to_wstring(ne);
    }

    // The text must not be null. NE alarm records and their filters use narrow strings while the
    // stored alarms use wide ones, so both passes and ne_record convert through here.
    std::string narrow(const CORBA::WChar* text)
    {
      std::string out;
      for (; *text != 0; ++text)
        out += *text < 0x80 ? static_cast<char>(*text) : '?';
      return out;
    }

    // Every field follows from k alone, so the same count gives the same alarms on each run. For k
    // = 29 the result is serial number 30 on NE=5, board 29 / 24 % 40 + 1 = 2, with id 1029, type
    // 'S' and level '2', neither cleared nor confirmed.
    eDORfm::ITAlmRecord synthetic_alarm(unsigned k)
    {
      const unsigned ne = k % ne_count;
      const unsigned board = k / ne_count % boards_per_ne + 1;
      eDORfm::ITAlmRecord a;
      a.Csn = static_cast<CORBA::Long>(k + 1);
      a.Category = "AE"[k % 2];
      // c_str() gives a pointer to const, which makes the CORBA string member copy the text; the
      // temporary wstring may therefore die at the end of the statement.
      a.FDN = (ne_fdn(ne) + L",Board=" + std::to_wstring(board)).c_str();
      a.NE.NEType = static_cast<CORBA::Long>(100 + ne % 4);
      a.NE.NEFdn = ne_fdn(ne).c_str();
      a.DevCsn = static_cast<CORBA::Long>(board);
      a.Id = static_cast<CORBA::Long>(1000 + k % 37);
      a.Type = "CEPQS"[k % 5];
      a.Level = static_cast<CORBA::Char>('1' + k % 4);
      // Type is picked by the same k % 5, so the cleared alarms are exactly those of type 'C', and
      // active_ne_alarms never returns that type.
      a.Restore = k % 5 == 0 ? '1' : '0';
      a.Confirm = k % 7 == 0 ? '1' : '0';
      a.Operator = k % 7 == 0 ? L"admin" : L"";
      a.Paras.length(2);
      a.Paras[0] = static_cast<CORBA::Long>(k % 10);
      a.Paras[1] = static_cast<CORBA::Long>(k % 3);
      a.ExtendInfo =
        (L"board " + std::to_wstring(board) + L" temperature " + std::to_wstring(40 + k % 30)).c_str();
      a.LinkFDN = L"";
      a.LinkType = 0;
      a.ReasonId = static_cast<CORBA::Long>(k % 11);
      a.ClearOperator = a.Restore == '1' ? L"auto" : L"";
      return a;
    }

    // An empty list places no restriction, which is why a condition left blank matches every
    // alarm.
    template <typename Sequence, typename T>
    bool any_or_contains(const Sequence& allowed, T value)
    {
      if (allowed.length() == 0)
        return true;
      for (CORBA::ULong i = 0; i < allowed.length(); ++i)
        if (allowed[i] == value)
          return true;
      return false;
    }

    // Compares the whole name of the NE, not the alarm's own FDN with its board part, so "NE=5"
    // finds all boards of that NE but nothing of NE=15. Each entry can narrow its NE to certain
    // alarm ids.
    bool ne_matches(const eDORfm::CFdnQrySeq& fdns, const eDORfm::ITAlmRecord& a)
    {
      if (fdns.length() == 0)
        return true;
      for (CORBA::ULong i = 0; i < fdns.length(); ++i)
        if (std::wstring(fdns[i].FDN.in()) == a.NE.NEFdn.in() && any_or_contains(fdns[i].AlmId, a.Id))
          return true;
      return false;
    }

    // Type and id must agree within one entry; a type from one entry and an id from another do not
    // make a match.
    bool kind_matches(const eDORfm::AlmInfoSeq& kinds, const eDORfm::ITAlmRecord& a)
    {
      if (kinds.length() == 0)
        return true;
      for (CORBA::ULong i = 0; i < kinds.length(); ++i)
        if (kinds[i].NEType == a.NE.NEType && kinds[i].AlmId == a.Id)
          return true;
      return false;
    }

    // The lists are combined with "and", the values inside a list with "or".
    bool matches(const eDORfm::ITQueryCond& cond, const eDORfm::ITAlmRecord& a)
    {
      return any_or_contains(cond.Category, a.Category) && kind_matches(cond.Alms, a) &&
             any_or_contains(cond.NETypes, a.NE.NEType) && ne_matches(cond.FDNs, a) &&
             any_or_contains(cond.AlarmTypes, a.Type) && any_or_contains(cond.AlarmLevels, a.Level) &&
             any_or_contains(cond.Status, a.Confirm);
    }

    bool passes(const eDORfm::NEFILTERCOND& filter, const eDORfm::ITAlmRecord& a)
    {
      bool ne_listed = filter.fdns.length() == 0;
      for (CORBA::ULong i = 0; i < filter.fdns.length(); ++i)
        ne_listed = ne_listed || narrow(a.NE.NEFdn.in()) == filter.fdns[i].in();
      // The filter gives severities as numbers and the record holds a digit character, so level
      // '2' is compared as 2. Category and type are compared by their character codes.
      return ne_listed && any_or_contains(filter.almids, a.Id) &&
             any_or_contains(filter.categorys, static_cast<CORBA::Octet>(a.Category)) &&
             any_or_contains(filter.severities, static_cast<CORBA::Octet>(a.Level - '0')) &&
             any_or_contains(filter.alarmtypes, static_cast<CORBA::Octet>(a.Type));
    }

    eDORfm::NEALARMRECORD ne_record(const eDORfm::ITAlmRecord& a)
    {
      eDORfm::NEALARMRECORD r;
      r.fdn = narrow(a.FDN.in()).c_str();
      r.netype = a.NE.NEType;
      r.nefdn = narrow(a.NE.NEFdn.in()).c_str();
      r.devcsn = a.DevCsn;
      r.severity = a.Level;
      r.alarmtype = a.Type;
      r.date = 20270101;
      // Packs a time as HHMMSS derived from the serial number: 30 gives 6 * 10000 + 30 * 100 + 210
      // % 60 = 63030, or 06:30:30.
      r.time = a.Csn % 24 * 10000 + a.Csn % 60 * 100 + a.Csn * 7 % 60;
      r.alarmid = a.Id;
      r.paras.length(a.Paras.length());
      for (CORBA::ULong i = 0; i < a.Paras.length(); ++i)
        r.paras[i] = a.Paras[i];
      r.extendinfo = narrow(a.ExtendInfo.in()).c_str();
      r.cleardate = 0;
      r.cleartime = 0;
      // The store keeps no time of confirmation, so a confirmed alarm reports its raise date and
      // time here, and an unconfirmed one reports 0.
      r.ackdate = a.Confirm == '1' ? r.date : 0;
      r.acktime = a.Confirm == '1' ? r.time : 0;
      r.alarmstate = a.Confirm;
      r.linkfdn = "";
      r.linktype = a.LinkType;
      r.reasonid = a.ReasonId;
      return r;
    }
  }

  Alarm_Store::Alarm_Store(unsigned alarms)
  {
    alarms_.reserve(alarms);
    for (unsigned k = 0; k < alarms; ++k)
      alarms_.push_back(synthetic_alarm(k));
  }

  CORBA::Long Alarm_Store::start_query(CORBA::ULong client, CORBA::Char query_type, CORBA::Char history,
                                       CORBA::Char sort_order, const eDORfm::ITQueryCond& cond,
                                       CORBA::Long& count)
  {
    count = 0;
    // Refused before anything is stored, so a query the client already has open under this type
    // stays usable.
    if (history != '0')
      return history_not_kept;
    std::vector<std::size_t> found;
    const std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < alarms_.size(); ++i)
      if (matches(cond, alarms_[i]))
        found.push_back(i);
    // The indexes were collected in rising order, so reversing them gives falling serial numbers.
    // Any sort order other than '1' leaves them rising.
    if (sort_order == '1')
      std::reverse(found.begin(), found.end());
    count = static_cast<CORBA::Long>(found.size());
    // Replaces an earlier query of the same client and type. The selection is fixed from here on:
    // an alarm confirmed later stays in a query for unconfirmed ones, though its page shows the
    // new state.
    queries_[{client, query_type}] = std::move(found);
    return ok;
  }

  CORBA::Long Alarm_Store::query_page(CORBA::ULong client, CORBA::Char query_type, CORBA::Long start,
                                      CORBA::Long page_size, eDORfm::ITAlmRecordSeq& records,
                                      eDORfm::ITBufferInfo& info)
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto query = queries_.find({client, query_type});
    // The buffer info is filled in before the checks, so the caller gets the total and its own
    // start back with an error status too.
    info.MaxCount = query == queries_.end() ? 0 : static_cast<CORBA::Long>(query->second.size());
    info.Start = start;
    if (query == queries_.end())
      return no_such_query;
    // A start equal to the total is allowed and gives an empty page. With 25 alarms found, start
    // 20 and page size 10 give end = 25 and five records.
    if (start < 0 || start > info.MaxCount || page_size < 1 || page_size > max_page)
      return bad_page;
    const CORBA::Long end = std::min(info.MaxCount, start + page_size);
    records.length(static_cast<CORBA::ULong>(end - start));
    for (CORBA::Long i = start; i < end; ++i)
      records[static_cast<CORBA::ULong>(i - start)] = alarms_[query->second[static_cast<std::size_t>(i)]];
    return ok;
  }

  CORBA::Long Alarm_Store::end_query(CORBA::ULong client, CORBA::Char query_type)
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    return queries_.erase({client, query_type}) == 1 ? ok : no_such_query;
  }

  // Handles each serial number on its own, so some can be confirmed while others fail. The caller
  // passes errors in empty, because its final length decides the status. A number listed twice is
  // confirmed the first time and reported as already_confirmed the second.
  CORBA::Long Alarm_Store::confirm(const eDORfm::LGSeq& csns, const CORBA::WChar* user,
                                   eDORfm::AlarmOperateErrInfoSeq& errors)
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (CORBA::ULong i = 0; i < csns.length(); ++i)
    {
      const CORBA::Long csn = csns[i];
      CORBA::Long error = 0;
      if (csn < 1 || static_cast<std::size_t>(csn) > alarms_.size())
        error = no_such_alarm;
      else if (alarms_[static_cast<std::size_t>(csn - 1)].Confirm == '1')
        error = already_confirmed;
      else
      {
        alarms_[static_cast<std::size_t>(csn - 1)].Confirm = '1';
        alarms_[static_cast<std::size_t>(csn - 1)].Operator = user;
        continue;
      }
      const CORBA::ULong n = errors.length();
      errors.length(n + 1);
      errors[n].Csn = csn;
      errors[n].ErrorCode = error;
    }
    return errors.length() == 0 ? ok : some_alarms_failed;
  }

  // An empty device list takes every alarm of the NE and leaves missing empty. Both output
  // sequences are appended to, so they should come in empty.
  CORBA::Long Alarm_Store::by_ne_and_devices(const CORBA::WChar* ne_fdn, const eDORfm::LGSeq& dev_csns,
                                             eDORfm::ITAlmRecordSeq& records, eDORfm::LGSeq& missing)
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<CORBA::Long> seen;
    for (const eDORfm::ITAlmRecord& a : alarms_)
    {
      if (std::wstring(a.NE.NEFdn.in()) != ne_fdn || !any_or_contains(dev_csns, a.DevCsn))
        continue;
      const CORBA::ULong n = records.length();
      records.length(n + 1);
      records[n] = a;
      seen.push_back(a.DevCsn);
    }
    for (CORBA::ULong i = 0; i < dev_csns.length(); ++i)
      if (std::find(seen.begin(), seen.end(), dev_csns[i]) == seen.end())
      {
        const CORBA::ULong n = missing.length();
        missing.length(n + 1);
        missing[n] = dev_csns[i];
      }
    return ok;
  }

  void Alarm_Store::set_ne_filter(CORBA::ULong client, const eDORfm::NEFILTERCOND& filter)
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ne_filters_[client] = filter;
  }

  std::vector<eDORfm::NEALARMRECORD> Alarm_Store::active_ne_alarms(CORBA::ULong client)
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // operator[] creates an empty filter for a client that has set none, and an empty filter lets
    // every alarm through. The reference points into the shared map, so it is used only while the
    // lock is held.
    const eDORfm::NEFILTERCOND& filter = ne_filters_[client];
    std::vector<eDORfm::NEALARMRECORD> active;
    for (const eDORfm::ITAlmRecord& a : alarms_)
      if (a.Restore == '0' && passes(filter, a))
        active.push_back(ne_record(a));
    return active;
  }
}
