// Our generated proxies against the scripted fake server, for what the real peer cannot show:
// the octets of a request, and replies no correct server sends. A broken reply is a clean
// MARSHAL, leaves the caller's out variables as the mapping says, and the next call on the
// same proxy succeeds.
#include "echo_fixture.h"
#include "peer_call.h"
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

  // A reply body of the status and the empty value of each out parameter: strings and
  // sequences empty, numbers zero, references nil.
  Bytes status_and_empty_outs(const peer_values::Operation& operation, CORBA::Long status)
  {
    TAO_OutputCDR cdr;
    if (operation.result == peer_values::Result::short_status)
      cdr.write_short(static_cast<CORBA::Short>(status));
    else
      cdr.write_long(status);
    for (const peer_values::Parameter& p : operation.parameters)
    {
      if (p.direction != peer_values::Direction::out)
        continue;
      CORBA::TypeCode_ptr tc = typecode_named(p.type);
      if (tc->kind() == CORBA::tk_objref)
      {
        cdr.write_string("");
        cdr.write_ulong(0);
      }
      else
        types_test::write_empty(cdr, tc);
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

  eDORfm::FaultManager_var manager_at(const Test_ORB& orb, const Scripted_Server& server)
  {
    CORBA::Object_var object = orb.orb()->string_to_object(server.corbaloc("FaultManager").c_str());
    return eDORfm::FaultManager::_unchecked_narrow(object.in());
  }

  eDORfm::AlarmOperation_var operation_at(const Test_ORB& orb, const Scripted_Server& server)
  {
    CORBA::Object_var object = orb.orb()->string_to_object(server.corbaloc("AlarmOperation").c_str());
    return eDORfm::AlarmOperation::_unchecked_narrow(object.in());
  }

  TEST(Request_Octets, the_operation_name_and_the_in_arguments_travel_exactly)
  {
    std::mutex lock;
    std::vector<Received_Request> seen;
    Scripted_Server server(
      [&](Scripted_Connection& connection, int)
      {
        Received_Request r;
        while (connection.read_request(r))
        {
          const unsigned operation =
            peer_values::operation_index(peer_values::Interface::FaultManager, r.operation);
          {
            std::lock_guard<std::mutex> guard(lock);
            seen.push_back(r);
          }
          connection.send(
            reply_message(r.request_id, no_exception,
                          status_and_empty_outs(peer_values::operations()[operation], good_status)));
        }
      });
    Test_ORB orb("request-octets");
    eDORfm::FaultManager_var manager = manager_at(orb, server);

    Peer_Call rule(Interface::FaultManager, "excuteRule", Mode::plain);
    EXPECT_EQ(manager->excuteRule(rule.in<eDORfm::ITOpInfo>(1), rule.in<eDORfm::OperationCmdSeq>(2),
                                  rule.in<CORBA::Long>(3), rule.in<eDORfm::FieldCondSeq>(4)),
              good_status);
    Peer_Call lookup(Interface::FaultManager, "getAlmsByNefdnDevcsns", Mode::plain);
    eDORfm::ITAlmRecordSeq_var records;
    eDORfm::LGSeq_var missing;
    EXPECT_EQ(manager->getAlmsByNefdnDevcsns(lookup.in<eDORfm::ITOpInfo>(1),
                                             lookup.in<std::wstring>(2).c_str(), lookup.in<eDORfm::LGSeq>(3),
                                             records.out(), missing.out()),
              good_status);
    EXPECT_EQ(records->length(), 0u);
    EXPECT_EQ(missing->length(), 0u);

    ASSERT_EQ(seen.size(), 2u);
    const Peer_Call* calls[] = {&rule, &lookup};
    for (std::size_t i = 0; i < seen.size(); ++i)
    {
      const std::string name = calls[i]->operation().name;
      EXPECT_EQ(seen[i].operation, name);
      const std::string body = in_arguments_octets(calls[i]->index());
      const Bytes& message = seen[i].message;
      ASSERT_GT(message.size(), body.size());
      // The body follows the header, 8-aligned, and ends the message.
      EXPECT_EQ((message.size() - body.size()) % 8, 0u) << name;
      EXPECT_EQ(std::string(message.end() - static_cast<std::ptrdiff_t>(body.size()), message.end()), body)
        << name;
    }
  }

  // A server that answers the first request with a broken reply and every later one well.
  class Breaks_Once
  {
  public:
    explicit Breaks_Once(Bytes broken_body)
      : broken_body_(std::move(broken_body)), server_([this](Scripted_Connection& c, int) { serve(c); })
    {
    }

    const Scripted_Server& server() const { return server_; }

  private:
    void serve(Scripted_Connection& connection)
    {
      Received_Request r;
      while (connection.read_request(r))
      {
        const Interface target =
          r.operation == "GetNeActiveAlarm" ? Interface::AlarmOperation : Interface::FaultManager;
        const peer_values::Operation& operation =
          peer_values::operations()[peer_values::operation_index(target, r.operation)];
        connection.send(reply_message(
          r.request_id, no_exception,
          broken_.exchange(false) ? broken_body_ : status_and_empty_outs(operation, good_status)));
      }
    }

    Bytes broken_body_;
    std::atomic<bool> broken_{true};
    Scripted_Server server_;
  };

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

  // What a broken reply carries in place of a good out value.
  struct Broken_Part
  {
    const char* name;
    std::string octets;
  };

  TEST(Broken_Reply,
       a_record_sequence_that_ends_early_or_claims_too_many_is_marshal_and_the_next_call_succeeds)
  {
    const Broken_Part faults[] = {
      {"truncated in the second record", filled_records.substr(0, filled_records.size() - 9)},
      {"a count of 2^32-1", std::string("\xff\xff\xff\xff", 4) + filled_records.substr(4)},
    };
    for (const Broken_Part& fault : faults)
    {
      SCOPED_TRACE(fault.name);
      Breaks_Once peer(query_data_reply(fault.octets));
      Test_ORB orb("broken-records");
      eDORfm::FaultManager_var manager = manager_at(orb, peer.server());
      Peer_Call call(Interface::FaultManager, "getQueryData", Mode::plain);
      eDORfm::ITAlmRecordSeq_var records;
      const eDORfm::ITBufferInfo before =
        filled<eDORfm::ITBufferInfo>(eDORfm::_tc_ITBufferInfo, peer_values::seed_of(call.index(), 6));
      eDORfm::ITBufferInfo buffer = before;
      const auto query = [&]
      {
        return manager->getQueryData(call.in<eDORfm::ITOpInfo>(1), call.in<CORBA::Char>(2),
                                     call.in<CORBA::Long>(3), call.in<CORBA::Long>(4), records.out(), buffer);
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

  TEST(Broken_Reply, a_reference_that_is_not_a_valid_ior_is_marshal_and_the_next_call_succeeds)
  {
    const Broken_Part faults[] = {
      {"a profile longer than the reply", std::string("\xf0\xff\xff\x7f", 4) + std::string(8, '\0')},
      {"a profile of 3 octets", std::string("\x03\x00\x00\x00\x01\x01\x02", 7)},
    };
    for (const Broken_Part& fault : faults)
    {
      SCOPED_TRACE(fault.name);
      Breaks_Once peer(iterator_reply(fault.octets));
      Test_ORB orb("broken-reference");
      eDORfm::AlarmOperation_var operation = operation_at(orb, peer.server());
      Peer_Call call(Interface::AlarmOperation, "GetNeActiveAlarm", Mode::plain);
      eDORfm::AlarmRecordIterator_var iterator;
      const auto get = [&]
      { return operation->GetNeActiveAlarm(call.in<eDORfm::ITOpInfo>(1), iterator.out()); };
      expect_marshal(get);
      EXPECT_TRUE(CORBA::is_nil(iterator.in()));

      EXPECT_EQ(get(), good_status);
      EXPECT_TRUE(CORBA::is_nil(iterator.in()));
    }
  }
}
