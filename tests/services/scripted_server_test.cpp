// Our generated proxies against the scripted fake server, for what the real peer cannot show:
// the octets of every request, and replies no correct server sends. A broken reply is a clean
// MARSHAL, leaves the caller's out variables as the mapping says, and the next call on the
// same proxy succeeds.
#include "echo_fixture.h"
#include "operation_calls.h"
#include "scripted_server.h"

#include "tao/SystemException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace services_test;

namespace
{
  using edor::test::Bytes;
  using edor::test::Received_Request;
  using edor::test::Recording_Server;
  using edor::test::reply_message;
  using edor::test::Scripted_Connection;
  using edor::test::Scripted_Server;
  using edor::test::Test_ORB;

  constexpr std::uint32_t no_exception = 0;
  constexpr CORBA::Long good_status = 42;

  Bytes bytes_of(const std::string& octets)
  {
    return Bytes(octets.begin(), octets.end());
  }

  enum class Out_Values
  {
    empty,
    filled
  };

  // A reply body of the good status (if the operation returns one) and a value of each out
  // parameter: empty (strings and sequences empty, numbers zero) or the filled value of its
  // seed; references nil either way.
  Bytes good_reply(unsigned operation, Out_Values values)
  {
    TAO_OutputCDR cdr;
    const peer_values::Operation& o = peer_values::operations()[operation];
    if (o.result == peer_values::Result::short_status)
      cdr.write_short(static_cast<CORBA::Short>(good_status));
    else if (o.result == peer_values::Result::long_status)
      cdr.write_long(good_status);
    for (unsigned position = 1; position <= o.parameters.size(); ++position)
    {
      if (o.parameters[position - 1].direction != peer_values::Direction::out)
        continue;
      CORBA::TypeCode_ptr tc = typecode_named(o.parameters[position - 1].type);
      if (tc->kind() == CORBA::tk_objref)
      {
        cdr.write_string("");
        cdr.write_ulong(0);
      }
      else if (values == Out_Values::empty)
        types_test::write_empty(cdr, tc);
      else
        types_test::Filled_Writer(peer_values::seed_of(operation, position), peer_values::Wide_Range::bmp)
          .write(cdr, tc);
    }
    return bytes_of(types_test::octets_of(cdr));
  }

  // The in-arguments of an operation as one request body: the filled values of their seeds.
  std::string in_arguments_octets(unsigned operation)
  {
    TAO_OutputCDR cdr;
    const std::vector<peer_values::Parameter>& parameters = peer_values::operations()[operation].parameters;
    for (unsigned position = 1; position <= parameters.size(); ++position)
      if (parameters[position - 1].direction == peer_values::Direction::in)
        types_test::Filled_Writer(peer_values::seed_of(operation, position), peer_values::Wide_Range::bmp)
          .write(cdr, typecode_named(parameters[position - 1].type));
    return types_test::octets_of(cdr);
  }

  template <typename Interface_Type>
  typename Interface_Type::_var_type object_at(const Test_ORB& orb, const Scripted_Server& server,
                                               Interface interface)
  {
    CORBA::Object_var object =
      orb.orb()->string_to_object(server.corbaloc(peer_values::object_key(interface)).c_str());
    return Interface_Type::_unchecked_narrow(object.in());
  }

  Targets targets_at(const Test_ORB& orb, const Scripted_Server& server)
  {
    return {object_at<eDORfm::FaultManager>(orb, server, Interface::FaultManager),
            object_at<eDORfm::AlarmOperation>(orb, server, Interface::AlarmOperation),
            object_at<eDORfm::ITAlarmSeqIterator>(orb, server, Interface::ITAlarmSeqIterator)};
  }

  // A server that answers each request as the operation the test calls now, with its status
  // and empty outs, or once with a broken body, and keeps what it received.
  class Answering_Server
  {
  public:
    Answering_Server() : recording_([this](const Received_Request&) { return next_body(); }) {}

    const Scripted_Server& server() const { return recording_.server(); }

    /// The operation that the next requests call; forgets what came before.
    void answer(unsigned operation)
    {
      {
        std::lock_guard<std::mutex> guard(lock_);
        answering_ = operation;
      }
      recording_.forget();
    }

    /// The next request is answered with @a body, the later ones well.
    void break_next(Bytes body)
    {
      std::lock_guard<std::mutex> guard(lock_);
      broken_body_ = std::move(body);
      broken_ = true;
    }

    std::vector<Received_Request> seen() const { return recording_.requests(); }

  private:
    Bytes next_body()
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (!broken_)
        return good_reply(answering_, Out_Values::empty);
      broken_ = false;
      return broken_body_;
    }

    std::mutex lock_;
    unsigned answering_ = 0;
    bool broken_ = false;
    Bytes broken_body_;
    Recording_Server recording_;  // last: its threads stop before the members they use go
  };

  TEST(Request_Octets, every_operation_sends_its_name_and_its_in_arguments_exactly_as_a_two_way_request)
  {
    Answering_Server server;
    Test_ORB orb("request-octets");
    const Targets targets = targets_at(orb, server.server());

    for (const Call_Row& row : call_rows())
    {
      SCOPED_TRACE(row.name);
      Peer_Call call(row.interface, row.name, Mode::plain);
      server.answer(call.index());
      const CORBA::Long status = row.invoke(call, targets);
      if (call.operation().result != peer_values::Result::none)
      {
        EXPECT_EQ(status, good_status);
      }

      const std::vector<Received_Request> seen = server.seen();
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].operation, row.name);
      const Bytes& message = seen[0].message;
      // The response flags of GIOP 1.2 follow the request id: 3, a reply is awaited.
      ASSERT_GT(message.size(), 16u);
      EXPECT_EQ(message[16], 3);
      const std::string body = in_arguments_octets(call.index());
      if (body.empty())
        continue;
      // The body follows the header, 8-aligned, and ends the message.
      ASSERT_GT(message.size(), body.size());
      EXPECT_EQ((message.size() - body.size()) % 8, 0u);
      EXPECT_EQ(std::string(message.end() - static_cast<std::ptrdiff_t>(body.size()), message.end()), body);
    }
  }

  TEST(Request_Octets, a_handed_out_iterator_costs_no_further_request_until_it_is_called)
  {
    constexpr CORBA::Long destroyed = 77;
    std::mutex lock;
    std::vector<std::string> seen;
    Bytes iterator_reply;
    TAO_OutputCDR destroy_cdr;
    destroy_cdr.write_long(destroyed);
    const Bytes destroy_reply = bytes_of(types_test::octets_of(destroy_cdr));
    Scripted_Server server(
      [&](Scripted_Connection& connection, int)
      {
        Received_Request r;
        while (connection.read_request(r))
        {
          std::lock_guard<std::mutex> guard(lock);
          seen.push_back(r.operation);
          connection.send(reply_message(r.request_id, no_exception,
                                        r.operation == "destroy" ? destroy_reply : iterator_reply));
        }
      });
    Test_ORB orb("handed-out-iterator");
    {
      // GetNeActiveAlarmEx: the status, then a reference to an iterator on the same server.
      CORBA::Object_var iterator =
        orb.orb()->string_to_object(server.corbaloc("AlarmRecordIteratorEx").c_str());
      TAO_OutputCDR cdr;
      cdr.write_short(static_cast<CORBA::Short>(good_status));
      ASSERT_TRUE(cdr << iterator.in());
      std::lock_guard<std::mutex> guard(lock);
      iterator_reply = bytes_of(types_test::octets_of(cdr));
    }
    eDORfm::AlarmOperation_var operation = targets_at(orb, server).operation;
    Peer_Call call(Interface::AlarmOperation, "GetNeActiveAlarmEx", Mode::plain);
    eDORfm::AlarmRecordIteratorEx_var iterator;
    EXPECT_EQ(operation->GetNeActiveAlarmEx(call.in<eDORfm::ITOpInfo>(1), iterator.out()), good_status);
    ASSERT_FALSE(CORBA::is_nil(iterator.in()));
    EXPECT_EQ(seen, std::vector<std::string>{"GetNeActiveAlarmEx"});

    EXPECT_EQ(iterator->destroy(), destroyed);
    EXPECT_EQ(seen, (std::vector<std::string>{"GetNeActiveAlarmEx", "destroy"}));
  }

  // getQueryData: the status, then `records`.
  Bytes query_data_reply(const std::string& records)
  {
    TAO_OutputCDR cdr;
    cdr.write_long(good_status);
    return bytes_of(types_test::octets_of(cdr) + records);
  }

  const std::string filled_records =
    types_test::filled_octets(eDORfm::_tc_ITAlmRecordSeq, 3, peer_values::Wide_Range::bmp);

  void expect_marshal(const std::function<void()>& call)
  {
    try
    {
      call();
      ADD_FAILURE() << "no exception";
    }
    catch (const CORBA::MARSHAL&)
    {
    }
    catch (const CORBA::Exception& e)
    {
      ADD_FAILURE() << "raised " << e._name();
    }
  }

  // One server and one ORB for all the broken replies of a test, so that each next call goes
  // through the same proxies.
  class Broken_Reply : public ::testing::Test
  {
  protected:
    // The reply of the operation @a call is of: @a body once, then a good one.
    void break_reply(const Peer_Call& call, Bytes body)
    {
      server_.answer(call.index());
      server_.break_next(std::move(body));
    }

    Answering_Server server_;
    Test_ORB orb_{"broken-reply"};
    const Targets targets_ = targets_at(orb_, server_.server());
  };

  // What a broken reply carries in place of a good out value.
  struct Broken_Part
  {
    const char* name;
    std::string octets;
  };

  TEST_F(Broken_Reply,
         a_record_sequence_that_ends_early_or_claims_too_many_is_marshal_and_the_next_call_succeeds)
  {
    const Broken_Part faults[] = {
      {"truncated in the second record", filled_records.substr(0, filled_records.size() - 9)},
      {"a count of 2^32-1", std::string("\xff\xff\xff\xff", 4) + filled_records.substr(4)},
    };
    for (const Broken_Part& fault : faults)
    {
      SCOPED_TRACE(fault.name);
      Peer_Call call(Interface::FaultManager, "getQueryData", Mode::plain);
      break_reply(call, query_data_reply(fault.octets));
      eDORfm::ITAlmRecordSeq_var records;
      const eDORfm::ITBufferInfo before =
        filled<eDORfm::ITBufferInfo>(eDORfm::_tc_ITBufferInfo, peer_values::seed_of(call.index(), 6));
      eDORfm::ITBufferInfo buffer = before;
      const auto query = [&]
      {
        return targets_.manager->getQueryData(call.in<eDORfm::ITOpInfo>(1), call.in<CORBA::Char>(2),
                                              call.in<CORBA::Long>(3), call.in<CORBA::Long>(4), records.out(),
                                              buffer);
      };
      expect_marshal(query);
      // Reading the records had begun: the new sequence is the caller's.
      EXPECT_NE(records.ptr(), nullptr);
      EXPECT_EQ(octets_of(buffer), octets_of(before));

      EXPECT_EQ(query(), good_status);
      EXPECT_EQ(records->length(), 0u);
      EXPECT_EQ(octets_of(buffer), types_test::empty_octets(eDORfm::_tc_ITBufferInfo));
    }
  }

  TEST_F(Broken_Reply, out_values_read_before_the_reply_breaks_stay_with_the_caller)
  {
    // getAlmsByNefdnDevcsns: the status, all the records, then the missing devices cut short.
    TAO_OutputCDR cdr;
    cdr.write_long(good_status);
    types_test::Filled_Writer(3, peer_values::Wide_Range::bmp).write(cdr, eDORfm::_tc_ITAlmRecordSeq);
    cdr.write_ulong(2);
    cdr.write_long(7);
    Peer_Call call(Interface::FaultManager, "getAlmsByNefdnDevcsns", Mode::plain);
    break_reply(call, bytes_of(types_test::octets_of(cdr)));
    eDORfm::ITAlmRecordSeq_var records;
    eDORfm::LGSeq_var missing;
    const auto lookup = [&]
    {
      return targets_.manager->getAlmsByNefdnDevcsns(call.in<eDORfm::ITOpInfo>(1),
                                                     call.in<std::wstring>(2).c_str(),
                                                     call.in<eDORfm::LGSeq>(3), records.out(), missing.out());
    };
    expect_marshal(lookup);
    ASSERT_NE(records.ptr(), nullptr);
    EXPECT_EQ(octets_of(records.in()), filled_records);
    EXPECT_NE(missing.ptr(), nullptr);

    EXPECT_EQ(lookup(), good_status);
    EXPECT_EQ(records->length(), 0u);
    EXPECT_EQ(missing->length(), 0u);
  }

  // GetNeActiveAlarm: the short status, then an IOR whose only profile is tagged IIOP and
  // goes on with `profile_length_and_body`.
  Bytes iterator_reply(const std::string& profile_length_and_body)
  {
    TAO_OutputCDR cdr;
    cdr.write_short(static_cast<CORBA::Short>(good_status));
    cdr.write_string("IDL:eDORfm/AlarmRecordIterator:1.0");
    cdr.write_ulong(1);  // one profile,
    cdr.write_ulong(0);  // tagged IIOP
    return bytes_of(types_test::octets_of(cdr) + profile_length_and_body);
  }

  TEST_F(Broken_Reply, a_reference_that_is_not_a_valid_ior_is_marshal_and_the_next_call_succeeds)
  {
    const Broken_Part faults[] = {
      {"a profile longer than the reply", std::string("\xf0\xff\xff\x7f", 4) + std::string(8, '\0')},
      {"a profile of 3 octets", std::string("\x03\x00\x00\x00\x01\x01\x02", 7)},
    };
    for (const Broken_Part& fault : faults)
    {
      SCOPED_TRACE(fault.name);
      Peer_Call call(Interface::AlarmOperation, "GetNeActiveAlarm", Mode::plain);
      break_reply(call, iterator_reply(fault.octets));
      eDORfm::AlarmRecordIterator_var iterator;
      const auto get = [&]
      { return targets_.operation->GetNeActiveAlarm(call.in<eDORfm::ITOpInfo>(1), iterator.out()); };
      expect_marshal(get);
      EXPECT_TRUE(CORBA::is_nil(iterator.in()));

      EXPECT_EQ(get(), good_status);
      EXPECT_TRUE(CORBA::is_nil(iterator.in()));
    }
  }

  TEST_F(Broken_Reply, a_reply_one_octet_short_is_marshal_for_every_operation_and_the_next_call_succeeds)
  {
    for (const Call_Row& row : call_rows())
    {
      Peer_Call call(row.interface, row.name, Mode::plain);
      if (call.operation().result == peer_values::Result::none)
        continue;
      SCOPED_TRACE(row.name);
      Bytes reply = good_reply(call.index(), Out_Values::filled);
      reply.pop_back();
      break_reply(call, reply);
      expect_marshal([&] { row.invoke(call, targets_); });

      Peer_Call again(row.interface, row.name, Mode::plain);
      EXPECT_EQ(row.invoke(again, targets_), good_status);
    }
  }
}
