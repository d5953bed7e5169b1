// All 50 operations through our generated proxies against the omniORB peer, from the peer's
// own table: each in-argument arrives exactly (the peer raises BAD_PARAM naming the
// parameter otherwise), each out value and status comes back exactly, handed-out iterators
// give their batches and are gone after destroy, and in the peer's other modes the empty
// answers, the most negative statuses and a server-raised exception reach the caller.
#include "services_fixture.h"

#include "tao/SystemException.h"

using namespace services_test;

namespace
{
  using All_Operations = Alarm_Service;

  constexpr Interface fm = Interface::FaultManager;
}

TEST_F(All_Operations, every_operation_sends_its_in_arguments_exactly_and_receives_the_tables_answer)
{
  const Targets objects = targets(Mode::plain);
  for (const Call_Row& row : call_rows())
    EXPECT_EQ(checked_call(row, objects, Mode::plain), "");

  // The rows end with the fixed iterator's destroy.
  eDORfm::ITAlmRecordSeq_var records;
  EXPECT_THROW(objects.iterator->getNext(1, records.out()), CORBA::OBJECT_NOT_EXIST);
  // The record iterators' operations were called through the iterators handed out.
  EXPECT_EQ(Peer_Call::called().size(), peer_values::operations().size());
}

TEST_F(All_Operations, empty_answers_arrive_as_new_empty_values_nil_iterators_and_the_most_negative_statuses)
{
  const Targets objects = targets(Mode::empty);
  for (const Call_Row& row : call_rows())
    EXPECT_EQ(checked_call(row, objects, Mode::empty), "");
}

TEST_F(All_Operations, a_server_raised_exception_reaches_the_caller_with_its_out_variables_released)
{
  const Targets objects = targets(Mode::failing);
  for (const Call_Row& row : call_rows())
    EXPECT_EQ(checked_call(row, objects, Mode::failing), "");
}

TEST_F(All_Operations, the_peer_names_an_in_argument_that_differs)
{
  const Targets objects = targets(Mode::plain);
  Peer_Call call(fm, "queryAlarm", Mode::plain);
  const unsigned query = call.index();
  const CORBA::Long count_before = 5;
  CORBA::Long count = count_before;
  const struct
  {
    unsigned position;
    eDORfm::ITQueryCond cond;
    CORBA::Char history;
  } cases[] = {
    // A deep leaf of the condition: the filled value of another seed.
    {5, filled<eDORfm::ITQueryCond>(eDORfm::_tc_ITQueryCond, peer_values::seed_of(query, 4)),
     call.in<CORBA::Char>(3)},
    {3, call.in<eDORfm::ITQueryCond>(5), static_cast<CORBA::Char>(call.in<CORBA::Char>(3) + 1)},
  };
  for (const auto& c : cases)
  {
    try
    {
      objects.manager->queryAlarm(call.in<eDORfm::ITOpInfo>(1), call.in<CORBA::Char>(2), c.history,
                                  call.in<CORBA::Char>(4), c.cond, count);
      ADD_FAILURE() << "the peer accepted a differing parameter " << c.position;
    }
    catch (const CORBA::BAD_PARAM& e)
    {
      EXPECT_EQ(e.minor(), peer_values::mismatch_minor(query, c.position));
      EXPECT_EQ(e.completed(), CORBA::COMPLETED_NO);
    }
    catch (const CORBA::Exception& e)
    {
      ADD_FAILURE() << "raised " << e._info();
    }
    EXPECT_EQ(count, count_before);
  }
}
