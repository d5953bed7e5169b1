// The alarm service peer called by an omniORB client built from the same table: what it
// checks, what it answers in each mode, and the iterators it hands out. The peer is the
// reference that our proxies are tested against, so it is shown right on its own first.
#include "eDORfmAlarmSeqIterator.hh"
#include "eDORfmFaultManager.hh"
#include "eDORfmNeAlarm.hh"
#include "omniorb_values.h"
#include "operation_table.h"
#include "omniorb_peer_client.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

using namespace peer_values;

namespace
{
  // Puts a typed value into an Any, because peer_omniorb::difference takes its value in that form.
  template <typename T>
  CORBA::Any any_of(const T& value)
  {
    CORBA::Any any;
    any <<= value;
    return any;
  }

  class Alarm_Service_Peer : public ::testing::Test
  {
  protected:
    // One client serves the whole suite, so state that the peer keeps in a fixed object carries
    // over from one test to the next.
    static void SetUpTestSuite()
    {
      peer_ = std::make_unique<edor::test::Omniorb_Peer_Client>(ALARM_SERVICE_PEER,
                                                                edor::test::omni_loopback_args());
    }
    // Ends the client with the suite; left to the static pointer, it would live on until static
    // destruction, after main.
    static void TearDownTestSuite() { peer_.reset(); }

    // The mode goes into the object key: the tests use "" for the plain object, ".empty" and
    // ".failing". The returned _var owns the reference.
    template <typename Interface_Type>
    static typename Interface_Type::_var_type object(Interface interface, const std::string& mode = "")
    {
      return peer_->object<Interface_Type>(object_key(interface, mode));
    }

    // The in-argument at @a position of @a operation, as the table has it.
    template <typename T>
    static T* argument(const char* operation, Interface interface, unsigned position, CORBA::TypeCode_ptr tc)
    {
      // The caller owns the result, which is why the tests put it in a unique_ptr. T must be the
      // C++ type that tc describes; the signature does not tie the two together. Positions count
      // from 1.
      return peer_omniorb::filled<T>(tc, seed_of(operation_index(interface, operation), position));
    }

    // A plain long is a single leaf, so it takes only the first number of its seed. Seed 5 would
    // start at 5 * 1000 + 1 = 5001 and give -(5001 * 7919) = -39602919.
    static CORBA::Long long_argument(const char* operation, Interface interface, unsigned position)
    {
      return long_leaf(Leaf_Numbers(seed_of(operation_index(interface, operation), position)).next());
    }

    // Works like long_argument with a letter as the leaf: for seed 5 the number is 5001, 5001 % 26
    // is 9, and 'A' + 9 is 'J'.
    static CORBA::Char char_argument(const char* operation, Interface interface, unsigned position)
    {
      return char_leaf(Leaf_Numbers(seed_of(operation_index(interface, operation), position)).next());
    }

    // Compares an out-argument with the value its position's seed stands for. An empty string
    // means that they agree, so the tests expect "" and a failure prints the difference.
    template <typename T>
    static std::string out_difference(const T& value, const char* operation, Interface interface,
                                      unsigned position)
    {
      return peer_omniorb::difference(any_of(value),
                                      seed_of(operation_index(interface, operation), position));
    }

    // The operation info is parameter 1 wherever this is used. In a call such as *op_info(...) the
    // temporary unique_ptr lives until the full expression ends, so the argument stays valid for
    // the whole remote call.
    static std::unique_ptr<eDORfm::ITOpInfo> op_info(const char* operation, Interface interface)
    {
      return std::unique_ptr<eDORfm::ITOpInfo>(
        argument<eDORfm::ITOpInfo>(operation, interface, 1, eDORfm::_tc_ITOpInfo));
    }

    static std::unique_ptr<edor::test::Omniorb_Peer_Client> peer_;
  };

  std::unique_ptr<edor::test::Omniorb_Peer_Client> Alarm_Service_Peer::peer_;

  constexpr Interface fm = Interface::FaultManager;
  constexpr Interface ao = Interface::AlarmOperation;
}

TEST_F(Alarm_Service_Peer, answers_the_tables_values_when_every_argument_is_right)
{
  eDORfm::FaultManager_var manager = object<eDORfm::FaultManager>(fm);
  std::unique_ptr<eDORfm::ITQueryCond> cond(
    argument<eDORfm::ITQueryCond>("queryAlarm", fm, 5, eDORfm::_tc_ITQueryCond));
  // The expected long can't be 0: a first leaf number is seed * 1000 + 1, which is odd, and it
  // stays odd when multiplied by 7919. The starting 0 therefore never passes for an answer.
  CORBA::Long count = 0;
  EXPECT_EQ(manager->queryAlarm(*op_info("queryAlarm", fm), char_argument("queryAlarm", fm, 2),
                                char_argument("queryAlarm", fm, 3), char_argument("queryAlarm", fm, 4), *cond,
                                count),
            status_of(operation_index(fm, "queryAlarm")));
  EXPECT_EQ(count, long_argument("queryAlarm", fm, 6));

  // The two out-arguments differ in mapping: the sequence is allocated by the stub and owned by
  // the _var, while the buffer info has a fixed length and is filled in place.
  eDORfm::ITAlmRecordSeq_var records;
  eDORfm::ITBufferInfo buffer{};
  EXPECT_EQ(manager->getQueryData(*op_info("getQueryData", fm), char_argument("getQueryData", fm, 2),
                                  long_argument("getQueryData", fm, 3), long_argument("getQueryData", fm, 4),
                                  records.out(), buffer),
            status_of(operation_index(fm, "getQueryData")));
  EXPECT_EQ(out_difference(records.in(), "getQueryData", fm, 5), "");
  EXPECT_EQ(out_difference(buffer, "getQueryData", fm, 6), "");

  // A lone wide string is also a single leaf. The bmp range ends it with U+2708 instead of a
  // surrogate pair, which omniORB would refuse to send.
  const std::wstring ne =
    wstring_leaf(Leaf_Numbers(seed_of(operation_index(fm, "deleteNE"), 2)).next(), Wide_Range::bmp);
  std::unique_ptr<eDORfm::ExportAlarmInfo> export_info(
    argument<eDORfm::ExportAlarmInfo>("deleteNE", fm, 3, eDORfm::_tc_ExportAlarmInfo));
  EXPECT_EQ(manager->deleteNE(*op_info("deleteNE", fm), ne.c_str(), *export_info),
            status_of(operation_index(fm, "deleteNE")));

  // Here positions 2 and 3 go in and 4 and 5 come back; each has its own seed, so a mix-up between
  // the out-arguments would show as a difference.
  std::unique_ptr<eDORfm::StatFilter> filter(
    argument<eDORfm::StatFilter>("statisticAlarm", fm, 2, eDORfm::_tc_StatFilter));
  std::unique_ptr<eDORfm::LGSeq> items(argument<eDORfm::LGSeq>("statisticAlarm", fm, 3, eDORfm::_tc_LGSeq));
  eDORfm::ItemResult_var result;
  eDORfm::LGSeq_var totals;
  EXPECT_EQ(
    manager->statisticAlarm(*op_info("statisticAlarm", fm), *filter, *items, result.out(), totals.out()),
    status_of(operation_index(fm, "statisticAlarm")));
  EXPECT_EQ(out_difference(result.in(), "statisticAlarm", fm, 4), "");
  EXPECT_EQ(out_difference(totals.in(), "statisticAlarm", fm, 5), "");

  eDORfm::AlarmOperation_var operation = object<eDORfm::AlarmOperation>(ao);
  std::unique_ptr<eDORcommon::LongSeq> ids(
    argument<eDORcommon::LongSeq>("ConfirmAlarm", ao, 2, eDORcommon::_tc_LongSeq));
  const std::string note = string_leaf(Leaf_Numbers(seed_of(operation_index(ao, "ConfirmAlarm"), 3)).next());
  eDORcommon::BooleanSeq_var confirmed;
  EXPECT_EQ(operation->ConfirmAlarm(*op_info("ConfirmAlarm", ao), *ids, note.c_str(), confirmed.out()),
            status_of(operation_index(ao, "ConfirmAlarm")));
  // The expected value is two trues: a filled sequence has filled_length elements and boolean_leaf
  // gives true for each number.
  EXPECT_EQ(out_difference(confirmed.in(), "ConfirmAlarm", ao, 4), "");
}

TEST_F(Alarm_Service_Peer, names_the_operation_and_parameter_of_a_wrong_argument)
{
  eDORfm::FaultManager_var manager = object<eDORfm::FaultManager>(fm);
  std::unique_ptr<eDORfm::ITQueryCond> cond(
    argument<eDORfm::ITQueryCond>("queryAlarm", fm, 5, eDORfm::_tc_ITQueryCond));
  CORBA::Long count = 0;
  const unsigned query = operation_index(fm, "queryAlarm");

  // The second and third chars swapped: the first of them is the one named.
  try
  {
    // The swap is visible only while positions 3 and 4 give different letters. Small seeds that
    // lie 13 apart would give the same one, since 13 * 1000 is a multiple of 26.
    manager->queryAlarm(*op_info("queryAlarm", fm), char_argument("queryAlarm", fm, 2),
                        char_argument("queryAlarm", fm, 4), char_argument("queryAlarm", fm, 3), *cond, count);
    ADD_FAILURE() << "the peer accepted swapped arguments";
  }
  catch (const CORBA::BAD_PARAM& e)
  {
    EXPECT_EQ(e.minor(), mismatch_minor(query, 3));
    // COMPLETED_NO tells the client that the call was turned down at the argument check, unlike
    // the table's own failure, which reports COMPLETED_YES.
    EXPECT_EQ(e.completed(), CORBA::COMPLETED_NO);
  }

  // One leaf deep inside the condition differs.
  cond->FDNs[1].FDN = L"another NE";
  try
  {
    // The chars are back in their right places, so only parameter 5 is wrong. Element 1 of FDNs
    // exists because filled sequences have two elements; changing the last one shows that the
    // comparison goes past the first.
    manager->queryAlarm(*op_info("queryAlarm", fm), char_argument("queryAlarm", fm, 2),
                        char_argument("queryAlarm", fm, 3), char_argument("queryAlarm", fm, 4), *cond, count);
    ADD_FAILURE() << "the peer accepted a changed condition";
  }
  catch (const CORBA::BAD_PARAM& e)
  {
    EXPECT_EQ(e.minor(), mismatch_minor(query, 5));
  }
}

TEST_F(Alarm_Service_Peer, empty_objects_answer_empty_values_nil_iterators_and_the_most_negative_status)
{
  eDORfm::FaultManager_var manager = object<eDORfm::FaultManager>(fm, ".empty");
  eDORfm::FMScriptDataResult_var result;
  std::unique_ptr<eDORfm::FMScriptDataReq> request(
    argument<eDORfm::FMScriptDataReq>("operateScriptData", fm, 2, eDORfm::_tc_FMScriptDataReq));
  // Even in this mode the out-structure itself arrives, with an empty string and an empty sequence
  // inside, so the result can be dereferenced below.
  EXPECT_EQ(manager->operateScriptData(*op_info("operateScriptData", fm), *request, result.out()), INT_MIN);
  EXPECT_STREQ(result->errorDetail.in(), L"");
  EXPECT_EQ(result->failInfoSeq.length(), 0u);

  eDORfm::AlarmOperation_var operation = object<eDORfm::AlarmOperation>(ao, ".empty");
  eDORfm::AlarmRecordIterator_var iterator;
  // The expected status depends on the operation: INT_MIN for the call above, -1 for this one. Nil
  // is a legal value for an object out-argument, so the call still returns normally.
  EXPECT_EQ(operation->GetNeActiveAlarm(*op_info("GetNeActiveAlarm", ao), iterator.out()), -1);
  EXPECT_TRUE(CORBA::is_nil(iterator));
}

TEST_F(Alarm_Service_Peer, failing_objects_raise_the_tables_exception_after_checking_the_arguments)
{
  eDORfm::FaultManager_var manager = object<eDORfm::FaultManager>(fm, ".failing");
  try
  {
    // The argument is the right one here, so the call gets past the check and reaches the failure
    // itself.
    manager->clientWriteoff(*op_info("clientWriteoff", fm));
    ADD_FAILURE() << "no exception";
  }
  catch (const CORBA::NO_RESOURCES& e)
  {
    // The catch clause fixes the exception type in C++, and this line ties the name in
    // failure_exception to that same type.
    EXPECT_STREQ(e._name(), failure_exception);
    EXPECT_EQ(e.minor(), failure_minor(operation_index(fm, "clientWriteoff")));
    EXPECT_EQ(e.completed(), CORBA::COMPLETED_YES);
  }
  // The operation info of clientRegister has the right type but another seed. BAD_PARAM from an
  // object that otherwise raises NO_RESOURCES shows that the arguments are checked before the
  // failure is raised.
  EXPECT_THROW(manager->clientWriteoff(*op_info("clientRegister", fm)), CORBA::BAD_PARAM);
}

TEST_F(Alarm_Service_Peer, handed_out_iterators_give_their_batches_then_end_and_are_gone_after_destroy)
{
  eDORfm::AlarmOperation_var operation = object<eDORfm::AlarmOperation>(ao);
  // Two indexes are at work in this test: the batches are seeded by the operation that handed the
  // iterator out, while count and status belong to the iterator's own getNext.
  const unsigned origin = operation_index(ao, "GetNeActiveAlarmEx");
  eDORfm::AlarmRecordIteratorEx_var iterator;
  // These checks are ASSERTs because everything below calls through the iterator.
  ASSERT_EQ(operation->GetNeActiveAlarmEx(*op_info("GetNeActiveAlarmEx", ao), iterator.out()),
            status_of(origin));
  ASSERT_FALSE(CORBA::is_nil(iterator));

  const unsigned get_next = operation_index(Interface::AlarmRecordIteratorEx, "getNext");
  // The count is parameter 1, since getNext takes no operation info. With seed 5 it would be
  // 0x8000 + 5001 = 37769, too large for a signed short, so a signed conversion on the way would
  // be noticed.
  const CORBA::UShort count = ushort_leaf(Leaf_Numbers(seed_of(get_next, 1)).next());
  for (unsigned batch = 0; batch < iterator_batches; ++batch)
  {
    eDORfm::NEALARMRECORDLISTEx_var records;
    EXPECT_EQ(iterator->getNext(count, records.out()), status_of(get_next));
    EXPECT_EQ(peer_omniorb::difference(any_of(records.in()), batch_seed(origin, batch)), "")
      << "batch " << batch;
  }
  eDORfm::NEALARMRECORDLISTEx_var end;
  // One call after the last batch gives the end status together with an empty sequence, not a null
  // one.
  EXPECT_EQ(iterator->getNext(count, end.out()), end_of_batches);
  EXPECT_EQ(end->length(), 0u);
  // ushort_leaf gives at most 0x8000 + 0x7ffe = 0xfffe, so count + 1 can't wrap to 0 and is always
  // a different, wrong argument. This must come before destroy, after which the object no longer
  // answers.
  EXPECT_THROW(iterator->getNext(static_cast<CORBA::UShort>(count + 1), end.out()), CORBA::BAD_PARAM);

  EXPECT_EQ(iterator->destroy(), status_of(operation_index(Interface::AlarmRecordIteratorEx, "destroy")));
  // The client still holds a reference that is not nil; only the object behind it has gone, so the
  // call itself has to fail.
  EXPECT_THROW(iterator->destroy(), CORBA::OBJECT_NOT_EXIST);
}

TEST_F(Alarm_Service_Peer, the_fixed_alarm_sequence_iterator_starts_again_on_reset)
{
  // This iterator is reached by its own key instead of being handed out, so its batches are seeded
  // by the index of its own getNext.
  eDORfm::ITAlarmSeqIterator_var iterator = object<eDORfm::ITAlarmSeqIterator>(Interface::ITAlarmSeqIterator);
  const unsigned get_next = operation_index(Interface::ITAlarmSeqIterator, "getNext");
  const CORBA::UShort count = ushort_leaf(Leaf_Numbers(seed_of(get_next, 1)).next());
  eDORfm::ITAlmRecordSeq_var records;
  for (int round = 0; round < 2; ++round)
  {
    EXPECT_EQ(iterator->getNext(count, records.out()), status_of(get_next));
    EXPECT_EQ(peer_omniorb::difference(any_of(records.in()), batch_seed(get_next, 0)), "")
      << "round " << round;
    // Both rounds expect batch 0, which the second gets only because of this reset. The reset
    // after the last round matters too: the table test expects batch 0 from the same object.
    iterator->reset();
  }
}

namespace
{
  // Maps a type name from the operation table to its TypeCode. The pointers are borrowed from the
  // stubs' constants and must not be released. An unknown name makes at() throw std::out_of_range,
  // so a type new to the table needs an entry here.
  CORBA::TypeCode_ptr typecode_named(const std::string& name)
  {
    // The macro makes the key and the constant from one token, so they can't drift apart; the key
    // carries no scope, so LongSeq is found as "LongSeq" and not as "eDORcommon::LongSeq".
    static const std::map<std::string, CORBA::TypeCode_ptr> typecodes{
      {"long", CORBA::_tc_long},
      {"char", CORBA::_tc_char},
      {"unsigned short", CORBA::_tc_ushort},
      {"string", CORBA::_tc_string},
      {"wstring", CORBA::_tc_wstring},
#define EDOR_TYPECODE(scope, name) {#name, scope::_tc_##name},
      EDOR_TYPECODE(eDORfm, ITOpInfo) EDOR_TYPECODE(eDORfm, AlmExpSeq) EDOR_TYPECODE(eDORfm, FailInfoSeq)
        EDOR_TYPECODE(eDORfm, AlmInfoSeq) EDOR_TYPECODE(eDORfm, ITQueryCond)
          EDOR_TYPECODE(eDORfm, ITFieldSortItemSeq) EDOR_TYPECODE(eDORfm, FieldCondSeq) EDOR_TYPECODE(
            eDORfm, ITAlmRecordSeq) EDOR_TYPECODE(eDORfm, ITBufferInfo) EDOR_TYPECODE(eDORfm, LGSeq)
            EDOR_TYPECODE(eDORfm, AlarmOperateErrInfoSeq) EDOR_TYPECODE(eDORfm, ITAlmEfdCond)
              EDOR_TYPECODE(eDORfm, CWFdnSeq) EDOR_TYPECODE(eDORfm, AlarmInfoStructSeq) EDOR_TYPECODE(
                eDORfm, ExportAlarmInfo) EDOR_TYPECODE(eDORfm, StatFilter) EDOR_TYPECODE(eDORfm, ItemResult)
                EDOR_TYPECODE(eDORfm, StatItem) EDOR_TYPECODE(eDORfm, StatResult)
                  EDOR_TYPECODE(eDORfm, OperationCmdSeq) EDOR_TYPECODE(eDORfm, AlarmAttributeSeq)
                    EDOR_TYPECODE(eDORfm, WstrNameValueSeqSeq) EDOR_TYPECODE(eDORfm, FMScriptDataReq)
                      EDOR_TYPECODE(eDORfm, FMScriptDataResult) EDOR_TYPECODE(eDORfm, NEFILTERCOND)
                        EDOR_TYPECODE(eDORfm, NEALARMRECORDLIST) EDOR_TYPECODE(eDORfm, NEALARMRECORDLISTEx)
                          EDOR_TYPECODE(eDORfm, AlarmRecordIterator)
                            EDOR_TYPECODE(eDORfm, AlarmRecordIteratorEx) EDOR_TYPECODE(eDORcommon, LongSeq)
                              EDOR_TYPECODE(eDORcommon, BooleanSeq) EDOR_TYPECODE(eDORcommon, AlmIdFdnSeq)
#undef EDOR_TYPECODE
    };
    return typecodes.at(name);
  }

  CORBA::TypeCode_ptr result_typecode(Result result)
  {
    switch (result)
    {
    case Result::long_status:
      return CORBA::_tc_long;
    case Result::short_status:
      return CORBA::_tc_short;
    case Result::none:
      return CORBA::_tc_void;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new one is not handled.
    return CORBA::_tc_void;
  }

  // One call of a table row through omniORB's dynamic invocation, with the table's
  // in-arguments; the request, once invoked, holds the answer.
  CORBA::Request_var table_call(CORBA::Object_ptr target, const Operation& operation, unsigned index)
  {
    CORBA::Request_var request = target->_request(operation.name);
    // Positions run from 1, as the seeds count them, while the parameter vector starts at 0.
    // Arguments are added in table order because a dynamic request has no stub to put them right.
    for (unsigned position = 1; position <= operation.parameters.size(); ++position)
    {
      const Parameter& p = operation.parameters[position - 1];
      // An in-argument carries its filled value. An out-argument gets only its TypeCode and no
      // value, which tells omniORB what to unmarshal from the reply.
      CORBA::TypeCode_ptr tc = typecode_named(p.type);
      if (p.direction == Direction::in)
        request->add_in_arg() = peer_omniorb::filled_any(tc, seed_of(index, position));
      else
        request->add_out_arg().replace(tc, nullptr);
    }
    // The return type has to be set before invoke, since the reply is decoded by it.
    request->set_return_type(result_typecode(operation.result));
    request->invoke();
    // omniORB's dynamic invocation keeps a system exception in the request's environment.
    if (CORBA::Exception* raised = request->env()->exception())
      raised->_raise();
    // The request owns the answers, so it must outlive each pointer or reference taken from its
    // arguments and return value.
    return request;
  }

  // What differs between the answer and the table's: the status and each out-argument,
  // whose seed is @a out_seed of its position.
  template <typename Out_Seed>
  std::vector<std::string> answer_differences(CORBA::Request_ptr request, const Operation& operation,
                                              unsigned index, Out_Seed out_seed)
  {
    std::vector<std::string> differences;
    CORBA::Any& result = request->return_value();
    CORBA::Long long_status = 0;
    CORBA::Short short_status = 0;
    // Extraction fails when the Any holds another type, so a status of the wrong width counts as a
    // difference just like a wrong value. A row with Result::none has no status to check.
    if ((operation.result == Result::long_status &&
         !((result >>= long_status) && long_status == status_of(index))) ||
        (operation.result == Result::short_status &&
         !((result >>= short_status) && short_status == status_of(index))))
      differences.push_back("status");
    CORBA::NVList_ptr arguments = request->arguments();
    for (unsigned position = 1; position <= operation.parameters.size(); ++position)
    {
      const Parameter& p = operation.parameters[position - 1];
      // In-arguments still hold what was sent, so there is nothing to compare.
      if (p.direction == Direction::in)
        continue;
      const CORBA::Any& value = *arguments->item(position - 1)->value();
      CORBA::Object_var reference;
      // For a value that is not an object reference the extraction fails and live is just false;
      // it is used only when the parameter's TypeCode is tk_objref. A reference has no seeded
      // value to match, so not being nil is all that is asked of it.
      const bool live = (value >>= CORBA::Any::to_object(reference.out())) && !CORBA::is_nil(reference);
      const std::string difference = typecode_named(p.type)->kind() == CORBA::tk_objref
                                       ? (live ? "" : "a nil reference")
                                       : peer_omniorb::difference(value, out_seed(position));
      if (!difference.empty())
        differences.push_back("parameter " + std::to_string(position) + ": " + difference);
    }
    return differences;
  }

  // The operation that hands out the objects of an interface (its getNext itself for the
  // fixed ITAlarmSeqIterator), whose index names their batches.
  unsigned origin_of(Interface interface)
  {
    // getNext on a handed-out iterator returns data seeded by its origin, so the origin's index is
    // needed both to obtain the iterator and to predict its batches.
    switch (interface)
    {
    case Interface::AlarmRecordIterator:
      return operation_index(Interface::AlarmOperation, "GetNeActiveAlarm");
    case Interface::AlarmRecordIteratorEx:
      return operation_index(Interface::AlarmOperation, "GetNeActiveAlarmEx");
    case Interface::ITAlarmSeqIterator:
      return operation_index(Interface::ITAlarmSeqIterator, "getNext");
    case Interface::FaultManager:
    case Interface::AlarmOperation:
      break;
    }
    throw std::logic_error("no operation hands this interface out");
  }

  // The object a row is called on: the plain one of its interface, or for the record
  // iterators one that AlarmOperation hands out.
  CORBA::Object_var target_of(Interface interface, const edor::test::Omniorb_Peer_Client& peer)
  {
    // Runs the origin operation through table_call and takes its second parameter, item(1), which
    // is the iterator in both operations. The _var holds its own reference, so the iterator
    // outlives the request it came from.
    const auto handed_out = [&](Interface kind)
    {
      const unsigned index = origin_of(kind);
      CORBA::Object_var alarm_operation = peer.object<CORBA::Object>(object_key(Interface::AlarmOperation));
      CORBA::Request_var request = table_call(alarm_operation, operations()[index], index);
      CORBA::Object_var iterator;
      *request->arguments()->item(1)->value() >>= CORBA::Any::to_object(iterator.out());
      return iterator;
    };
    // A record iterator is newly handed out for each call. Every getNext row therefore starts at
    // the first batch, and a destroy row can't take the object away from later rows.
    switch (interface)
    {
    case Interface::AlarmRecordIterator:
    case Interface::AlarmRecordIteratorEx:
      return handed_out(interface);
    case Interface::FaultManager:
    case Interface::AlarmOperation:
    case Interface::ITAlarmSeqIterator:
      return peer.object<CORBA::Object>(object_key(interface));
    }
    return CORBA::Object::_nil();
  }
}

TEST_F(Alarm_Service_Peer, answers_every_operation_of_the_table_called_with_the_tables_values)
{
  const std::vector<Operation>& all = operations();
  for (unsigned index = 0; index < all.size(); ++index)
  {
    const Operation& operation = all[index];
    CORBA::Request_var request;
    try
    {
      // target_of is inside the try because it may make a remote call of its own. The temporary
      // reference it returns lives until table_call is done.
      request = table_call(target_of(operation.interface, *peer_), operation, index);
    }
    catch (const CORBA::SystemException& e)
    {
      ADD_FAILURE() << operation.name << " raised " << e._name() << " minor " << std::hex << e.minor();
      // The request is still nil after an exception, so the row is given up here and the loop goes
      // on with the others.
      continue;
    }
    // An iterator's first batch is the first of the object that was handed out.
    const bool batch = std::string(operation.name) == "getNext";
    // For getNext the seed does not depend on the position, as the batch comes from the origin.
    // The fixed ITAlarmSeqIterator must stand at its start for this, which is how its own test
    // leaves it.
    const auto out_seed = [&](unsigned position)
    { return batch ? batch_seed(origin_of(operation.interface), 0) : seed_of(index, position); };
    // Comparing with an empty vector makes gtest print every difference of the row at once.
    EXPECT_EQ(answer_differences(request, operation, index, out_seed), std::vector<std::string>())
      << operation.name;
  }
}
