// The demo alarm server as examples/README.md describes it, through an omniORB client: the
// query in steps and its paging rules, acknowledgement, the lookup by NE and device, and an
// NE's active alarms through an iterator.
#include "eDORfmFaultManager.hh"
#include "eDORfmNeAlarm.hh"
#include "omniorb_peer_client.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
  // Statuses and error codes of the demo (examples/alarm_demo_server/statuses.h).
  constexpr CORBA::Long ok = 0, more_to_come = 1, no_such_query = 2, bad_page = 3, history_not_kept = 4,
                        some_alarms_failed = 5, not_served = -2;
  // These are the codes of single alarms in an error list. They overlap with the call statuses
  // above: 1 as a status is more_to_come, so the two sets must not be mixed.
  constexpr CORBA::Long no_such_alarm = 1, already_confirmed = 2;

  class Alarm_Demo_Server : public ::testing::Test
  {
  protected:
    // One server serves all tests of the suite, so what one test confirms stays confirmed for the
    // next. The tests keep their queries apart by using different Wsid values. The counts they
    // expect rest on the 3000 alarms asked for here.
    static void SetUpTestSuite()
    {
      server_ = std::make_unique<edor::test::Omniorb_Peer_Client>(
        ALARM_DEMO_SERVER, std::vector<std::string>{"--alarms", "3000"});
    }
    // Without this the static pointer would keep the client until the program exits.
    static void TearDownTestSuite() { server_.reset(); }

    template <typename Interface_Type>
    static typename Interface_Type::_var_type object(const char* key)
    {
      return server_->object<Interface_Type>(key);
    }

    // The server tells its clients apart by Wsid: a query opened under 1 is not found under 2.
    static eDORfm::ITOpInfo operator_context(CORBA::ULong wsid)
    {
      eDORfm::ITOpInfo info{};
      info.Wsid = wsid;
      info.Username = L"operator";
      return info;
    }

    static std::unique_ptr<edor::test::Omniorb_Peer_Client> server_;
  };

  std::unique_ptr<edor::test::Omniorb_Peer_Client> Alarm_Demo_Server::server_;
}

TEST_F(Alarm_Demo_Server, query_in_steps_pages_through_all_alarms_and_ends)
{
  eDORfm::FaultManager_var fm = object<eDORfm::FaultManager>("FaultManager");
  const eDORfm::ITOpInfo me = operator_context(1);
  const eDORfm::ITQueryCond everything{};
  CORBA::Long count = -1;
  ASSERT_EQ(fm->queryAlarm(me, 'Q', '0', '0', everything, count), ok);
  EXPECT_EQ(count, 3000);

  // The counter runs on across the pages, so a gap or a repeat at a page border shows up: the
  // pages have to hold 1 to 1000, 1001 to 2000 and 2001 to 3000.
  CORBA::Long next_csn = 1;
  for (CORBA::Long start = 0; start < count; start += 1000)
  {
    eDORfm::ITAlmRecordSeq_var page;
    eDORfm::ITBufferInfo info{};
    ASSERT_EQ(fm->getQueryData(me, 'Q', start, 1000, page.out(), info), ok);
    EXPECT_EQ(info.MaxCount, 3000);
    EXPECT_EQ(info.Start, start);
    ASSERT_EQ(page->length(), 1000u);
    for (CORBA::ULong i = 0; i < page->length(); ++i)
      EXPECT_EQ(page[i].Csn, next_csn++);
  }

  // One _var serves all the calls below; out() frees the sequence of the previous call before the
  // next one is stored.
  eDORfm::ITAlmRecordSeq_var page;
  eDORfm::ITBufferInfo info{};
  // A start equal to the count is still valid and gives an empty page; 3001 is the first start
  // refused. The page size has to be from 1 to 1000.
  EXPECT_EQ(fm->getQueryData(me, 'Q', 3000, 1000, page.out(), info), ok);
  EXPECT_EQ(page->length(), 0u);
  EXPECT_EQ(fm->getQueryData(me, 'Q', 3001, 10, page.out(), info), bad_page);
  EXPECT_EQ(fm->getQueryData(me, 'Q', 0, 1001, page.out(), info), bad_page);
  EXPECT_EQ(fm->getQueryData(me, 'Q', 0, 0, page.out(), info), bad_page);
  EXPECT_EQ(fm->getQueryData(operator_context(2), 'Q', 0, 10, page.out(), info), no_such_query)
    << "another client's query";

  EXPECT_EQ(fm->queryAlarmEnd(me, 'Q'), ok);
  // Ending the query removes it, so both reading it and ending it again report that there is none.
  EXPECT_EQ(fm->getQueryData(me, 'Q', 0, 10, page.out(), info), no_such_query);
  EXPECT_EQ(fm->queryAlarmEnd(me, 'Q'), no_such_query);
}

TEST_F(Alarm_Demo_Server, query_condition_selects_and_sort_order_reverses)
{
  eDORfm::FaultManager_var fm = object<eDORfm::FaultManager>("FaultManager");
  const eDORfm::ITOpInfo me = operator_context(3);
  eDORfm::ITQueryCond cond{};
  cond.FDNs.length(1);
  cond.FDNs[0].FDN = L"NE=3";
  cond.AlarmLevels.length(1);
  cond.AlarmLevels[0] = '4';
  CORBA::Long count = -1;
  // The fourth argument sets the order: '1' gives descending serial numbers, where '0' in the test
  // above gave ascending ones.
  ASSERT_EQ(fm->queryAlarm(me, 'Q', '0', '1', cond, count), ok);
  // 3000 alarms spread over 24 NEs make 125 for each, so asking for level '4' leaves out none of
  // NE=3's.
  EXPECT_EQ(count, 125);
  eDORfm::ITAlmRecordSeq_var page;
  eDORfm::ITBufferInfo info{};
  ASSERT_EQ(fm->getQueryData(me, 'Q', 0, 1000, page.out(), info), ok);
  ASSERT_EQ(page->length(), 125u);
  EXPECT_GT(page[0].Csn, page[1].Csn);
  for (CORBA::ULong i = 0; i < page->length(); ++i)
    EXPECT_STREQ(page[i].NE.NEFdn.in(), L"NE=3");

  cond.AlarmLevels[0] = '1';
  // The same client may query again without ending the first query. A condition that selects
  // nothing is no error: the status is ok and the count 0.
  ASSERT_EQ(fm->queryAlarm(me, 'Q', '0', '0', cond, count), ok);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(fm->queryAlarm(me, 'H', '1', '0', cond, count), history_not_kept);
  // The refused history query has left the open 'Q' query in place, so there is still one to end.
  EXPECT_EQ(fm->queryAlarmEnd(me, 'Q'), ok);
}

TEST_F(Alarm_Demo_Server, confirm_reports_each_alarm_it_could_not_confirm)
{
  eDORfm::FaultManager_var fm = object<eDORfm::FaultManager>("FaultManager");
  eDORfm::LGSeq csns;
  csns.length(3);
  csns[0] = 2;      // unconfirmed
  csns[1] = 1;      // confirmed from the start
  csns[2] = 99999;  // no such alarm
  eDORfm::AlarmOperateErrInfoSeq_var errors;
  // A failing alarm does not stop the others. Only the failures are listed, in the order of the
  // request, so errors[0] belongs to csns[1].
  ASSERT_EQ(fm->confirmAlarm(operator_context(4), csns, 0, errors.out()), some_alarms_failed);
  ASSERT_EQ(errors->length(), 2u);
  EXPECT_EQ(errors[0].Csn, 1);
  EXPECT_EQ(errors[0].ErrorCode, already_confirmed);
  EXPECT_EQ(errors[1].Csn, 99999);
  EXPECT_EQ(errors[1].ErrorCode, no_such_alarm);

  csns.length(1);
  csns[0] = 3;
  EXPECT_EQ(fm->confirmAlarm(operator_context(4), csns, 0, errors.out()), ok);
  EXPECT_EQ(errors->length(), 0u);
  csns[0] = 2;
  // Alarm 2 was confirmed by the first call although that call returned some_alarms_failed, so
  // asking again has to fail.
  EXPECT_EQ(fm->confirmAlarm(operator_context(4), csns, 0, errors.out()), some_alarms_failed);
}

TEST_F(Alarm_Demo_Server, lookup_by_ne_and_devices_names_the_devices_without_alarms)
{
  eDORfm::FaultManager_var fm = object<eDORfm::FaultManager>("FaultManager");
  eDORfm::LGSeq devices;
  devices.length(3);
  devices[0] = 1;
  devices[1] = 2;
  devices[2] = 41;
  eDORfm::ITAlmRecordSeq_var records;
  eDORfm::LGSeq_var missing;
  ASSERT_EQ(fm->getAlmsByNefdnDevcsns(operator_context(5), L"NE=5", devices, records.out(), missing.out()),
            ok);
  EXPECT_EQ(records->length(), 8u);
  for (CORBA::ULong i = 0; i < records->length(); ++i)
  {
    EXPECT_STREQ(records[i].NE.NEFdn.in(), L"NE=5");
    EXPECT_TRUE(records[i].DevCsn == 1 || records[i].DevCsn == 2);
  }
  // A device without alarms does not make the call fail: the status is ok and its number comes
  // back in this list.
  ASSERT_EQ(missing->length(), 1u);
  EXPECT_EQ(missing[0], 41);
  EXPECT_EQ(fm->clientWriteoff(operator_context(5)), not_served);
}

TEST_F(Alarm_Demo_Server, active_alarms_of_the_filtered_ne_come_in_batches_until_destroy)
{
  eDORfm::AlarmOperation_var ao = object<eDORfm::AlarmOperation>("AlarmOperation");
  const eDORfm::ITOpInfo me = operator_context(77);
  eDORfm::NEFILTERCOND filter{};
  filter.fdns.length(1);
  filter.fdns[0] = "NE=7";
  // GetNeActiveAlarm takes no filter of its own. The server remembers this one for the Wsid, so it
  // has to be set first and by the same client.
  ASSERT_EQ(ao->SetNeAlmFilter(me, filter), ok);

  eDORfm::AlarmRecordIterator_var iterator;
  ASSERT_EQ(ao->GetNeActiveAlarm(me, iterator.out()), ok);
  ASSERT_FALSE(CORBA::is_nil(iterator));
  eDORfm::NEALARMRECORDLIST_var batch;
  // With 100 alarms and batches of 60, the first call leaves 40 and says there is more; the second
  // returns those 40 with ok. A call after the end gives an empty batch, again with ok.
  EXPECT_EQ(iterator->getNext(60, batch.out()), more_to_come);
  EXPECT_EQ(batch->length(), 60u);
  EXPECT_STREQ(batch[0].nefdn.in(), "NE=7");
  EXPECT_EQ(iterator->getNext(60, batch.out()), ok);
  EXPECT_EQ(batch->length(), 40u) << "NE=7 has 100 active alarms";
  EXPECT_EQ(iterator->getNext(60, batch.out()), ok);
  EXPECT_EQ(batch->length(), 0u);

  EXPECT_EQ(iterator->destroy(), ok);
  // destroy ends the object in the server, while the client's _var still holds a reference to it;
  // a call through that reference has to raise the exception.
  EXPECT_THROW(iterator->getNext(60, batch.out()), CORBA::OBJECT_NOT_EXIST);
}
