// The invocation path against a scripted fake server: golden request bytes, every way a reply
// can go wrong, and the next call succeeding after each fault.
#include "echo_fixture.h"
#include "scripted_calls.h"
#include "scripted_server.h"

#include "tao/IOP_IOR.h"
#include "tao/Invocation_Adapter.h"
#include "tao/ORB_Core.h"
#include "tao/Stub.h"
#include "tao/SystemException.h"
#include "transport/Connection_Pool.h"
#include "transport/TCP_Stream.h"
#include "transport/Connection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <atomic>
#include <iostream>
#include <regex>

namespace
{
  using edor::test::align;
  using edor::test::basics_body;
  using edor::test::Bytes;
  using edor::test::call_basics;
  using edor::test::expect_raises;
  using edor::test::giop_message;
  using edor::test::ior_string;
  using edor::test::no_exception;
  using edor::test::put_string;
  using edor::test::put_ulong;
  using edor::test::Received_Request;
  using edor::test::reply_message;
  using edor::test::Scripted_Connection;
  using edor::test::Scripted_Server;
  using edor::test::serve_well;
  using edor::test::Test_ORB;

  // The first message of a fragmented `basics` reply: the Reply header (24 octets) and the
  // result 11, padded so that the part is a multiple of 8.
  Bytes basics_reply_head(std::uint32_t request_id)
  {
    // Five ulongs make a body of 20 octets, and the 12-octet GIOP header brings the message to 32,
    // a multiple of 8 as GIOP 1.2 asks of a part that has more to follow. Flags 0x03 set bit 0
    // (little-endian) and bit 1 (more fragments follow), so a caller must send a Fragment for the
    // same request id to complete the reply.
    Bytes first;
    put_ulong(first, request_id);
    put_ulong(first, no_exception);
    put_ulong(first, 0);
    put_ulong(first, 11);
    put_ulong(first, 0);
    return giop_message(1, first, 0x03);
  }

  // Compares two whole requests octet by octet. The negotiated code sets travel as a service
  // context in the first request on the connection, and the second must carry an empty context
  // list, so dropping the context too early or repeating it both fail here.
  TEST(Request_Wire_Form, FirstRequestCarriesCodeSetsLaterOnesDoNot)
  {
    std::vector<Bytes> seen;
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
        {
          // Stored before the reply goes out, so both entries are in place once the second ping()
          // has returned on the test's thread.
          seen.push_back(r.message);
          c.send(reply_message(r.request_id, no_exception, {}));
        }
      });
    Test_ORB orb("wire-form");
    auto e = orb.echo(server.corbaloc());
    e->ping();
    e->ping();
    ASSERT_EQ(seen.size(), 2u);

    // The flags octet follows this host's byte order; the rest is fixed by GIOP 1.2.
    const std::uint8_t order = ACE_CDR_BYTE_ORDER;
    // Encodes a ulong in the host's byte order, which is the order the client writes in. 56
    // becomes 56,0,0,0 on a little-endian host, and 0,0,0,56 on a big-endian one through the index
    // 3 - i.
    const auto native = [](std::uint32_t v)
    {
      Bytes b(4);
      for (int i = 0; i < 4; ++i)
        b[ACE_CDR_BYTE_ORDER ? i : 3 - i] = static_cast<std::uint8_t>(v >> (8 * i));
      return b;
    };
    // Joins the pieces so that the expected messages below can be written one header field per
    // line.
    const auto cat = [](std::initializer_list<Bytes> parts)
    {
      Bytes out;
      for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
      return out;
    };
    // The size 56 counts what follows the 12-octet GIOP header: id 4, response flags with reserved
    // octets 4, addressing mode with padding 4, key 4 + 4, operation 4 + 8 ("ping", its NUL and 3
    // octets of padding), context count 4, context id 4, context length 4 and context data 12. The
    // data is an encapsulation, so it begins with its own byte-order octet.
    const Bytes first = cat({{'G', 'I', 'O', 'P', 1, 2, order, 0},
                             native(56),
                             native(1),
                             {3, 0, 0, 0},
                             {0, 0, 0, 0},
                             native(4),
                             {'E', 'c', 'h', 'o'},
                             native(5),
                             {'p', 'i', 'n', 'g', 0, 0, 0, 0},
                             native(1),
                             native(1),
                             native(12),
                             {order, 0, 0, 0},
                             native(0x00010001),
                             native(0x00010109)});
    EXPECT_EQ(seen[0], first);
    // The same header with id 2 and a context count of 0. Without the context's id, length and 12
    // octets of data the size drops by 20, from 56 to 36.
    const Bytes second = cat({{'G', 'I', 'O', 'P', 1, 2, order, 0},
                              native(36),
                              native(2),
                              {3, 0, 0, 0},
                              {0, 0, 0, 0},
                              native(4),
                              {'E', 'c', 'h', 'o'},
                              native(5),
                              {'p', 'i', 'n', 'g', 0, 0, 0, 0},
                              native(0)});
    EXPECT_EQ(seen[1], second);
  }

  // The object key a request names (key addressing), read from its message in this host's order.
  std::string object_key_of(const Bytes& message)
  {
    // The key length stands at octet 24: GIOP header 12, request id 4, response flags and reserved
    // 4, addressing mode and padding 4. The key itself starts at 28. This holds for addressing
    // mode 0 alone; the other forms put a profile or a reference there.
    std::uint32_t length = 0;
    std::memcpy(&length, message.data() + 24, sizeof length);
    return std::string(message.begin() + 28, message.begin() + 28 + length);
  }

  // Guards against header octets left over from an earlier call on the same thread. The call list
  // changes the key alone, the operation alone, both and neither, and goes from the 300-octet key
  // back to a 4-octet one.
  TEST(Request_Wire_Form, EachRequestNamesItsOwnKeyAndOperation)
  {
    edor::test::Recording_Server server([](const Received_Request& r)
                                        { return r.operation == "ping" ? Bytes{} : basics_body(11, 22); });
    Test_ORB orb("wire-form-repeated");
    // Keys of other lengths, one longer than any header worth keeping.
    const std::string long_key(300, 'k');
    // The calls below pick a key by its index here, and refs is filled in the same order, so the
    // two vectors must stay parallel.
    const std::vector<std::string> keys = {"Echo", "A-longer-key", long_key};
    std::vector<EdorTest::Echo_var> refs;
    for (const std::string& key : keys)
      refs.push_back(orb.echo(server.corbaloc(key)));
    // One thread, calls in a row that change the key, the operation, or both.
    const std::vector<std::pair<std::size_t, std::string>> calls = {
      {0, "ping"},   {1, "ping"}, {1, "basics"}, {0, "basics"},
      {2, "basics"}, {2, "ping"}, {0, "ping"},   {0, "ping"}};
    // ref indexes both refs here and keys in the check below, so each call can be matched with the
    // key it must have named.
    for (const auto& [ref, operation] : calls)
      if (operation == "ping")
        refs[ref]->ping();
      else
        EXPECT_EQ(call_basics(refs[ref].in()), 11);
    const std::vector<Received_Request> seen = server.requests();
    // Must be an ASSERT: the loop indexes seen by the positions in calls and would read past the
    // end if a request were missing.
    ASSERT_EQ(seen.size(), calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
      // Adds the index of the call to a failure message, since many entries in the list look
      // alike.
      SCOPED_TRACE(i);
      EXPECT_EQ(seen[i].operation, calls[i].second);
      EXPECT_EQ(object_key_of(seen[i].message), keys[calls[i].first]);
    }
  }

  // GIOP 1.2 aligns a request body to 8 octets from the start of the message, and the arguments
  // are then aligned within that.
  TEST(Request_Wire_Form, InArgumentsStartEightAlignedAfterTheHeader)
  {
    Bytes seen;
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
        {
          // Overwritten by each request, so after both calls it holds the `basics` request.
          seen = r.message;
          c.send(reply_message(r.request_id, no_exception, basics_body(1, 1)));
        }
      });
    Test_ORB orb("body-alignment");
    auto e = orb.echo(server.corbaloc());
    // This first call takes the code-set context with it. The `basics` request that follows then
    // has an empty context list, which the offsets below depend on.
    e->ping();
    call_basics(e.in());
    // Header ends at 12 + 4 + 4 + 4 + 8 + 11 ("basics\0" padded) + 4 = 48; ushort, pad, long, char.
    ASSERT_EQ(seen.size(), 57u);
    // The header ends at 48, already a multiple of 8, so the ushort 1 starts there: its first
    // octet is 1 in little-endian order and 0 in big-endian. Two octets of padding bring the long
    // to 52 and the char to 56, which makes 57 octets in all.
    EXPECT_EQ(seen[48], ACE_CDR_BYTE_ORDER ? 1 : 0);
    EXPECT_EQ(seen[56], 'c');
  }

  // One row per way a reply can be wrong: what the server sends in answer to the first request.
  struct Fault
  {
    // Becomes part of the ORB id and the name of the test instance, so it must be unique in the
    // table and hold nothing but letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Runs in the server's script, once, after the first request on connection 0 has been read.
    std::function<void(Scripted_Connection&, const Received_Request&)> answer;
    // Makes the faulty call itself and checks the exception, so that a row can examine more than
    // the type and completion status.
    std::function<void(EdorTest::Echo_ptr)> expect;
  };

  class Reply_Faults : public ::testing::TestWithParam<Fault>
  {
  };

  // Each row gets its own server and ORB, so no connection or cached state passes from one fault
  // to the next. The final call shows that the fault left the reference and the ORB usable,
  // whether or not the client dropped the connection.
  TEST_P(Reply_Faults, RaiseCleanlyAndTheNextCallSucceeds)
  {
    const Fault& fault = GetParam();
    // After the fault the same connection, if the client keeps it, or the next one is served well.
    Scripted_Server server(
      [&](Scripted_Connection& c, int number)
      {
        Received_Request r;
        // Connections after number 0 skip the fault and are served well from their first request.
        if (number == 0 && c.read_request(r))
          fault.answer(c, r);
        serve_well(c);
      });
    // The 300 ms are there for the rows in which the server goes silent with the connection still
    // open; without a reply time-out those calls would have nothing to end them.
    Test_ORB orb(std::string("fault-") + fault.name, {"-ORBReplyTimeout", "300"});
    auto e = orb.echo(server.corbaloc());
    fault.expect(e.in());
    EXPECT_EQ(call_basics(e.in()), 11);
  }

  // Builds the `expect` function of a row. The completion status is captured by value because the
  // returned function lives on in the table long after this call has returned.
  template <typename E>
  std::function<void(EdorTest::Echo_ptr)> raises(CORBA::CompletionStatus completed)
  {
    return [completed](EdorTest::Echo_ptr e) { expect_raises<E>([e] { call_basics(e); }, completed); };
  }

  // Overwrites the size field, octets 8 to 11 of the GIOP header, and leaves the real length
  // alone. The low octet goes first, so the message must be flagged little-endian: 400 is written
  // as 0x90, 1, 0, 0. The message must hold at least the 12 header octets.
  Bytes with_size(Bytes message, std::uint32_t size)
  {
    for (int i = 0; i < 4; ++i)
      message[8 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return message;
  }

  // Lays out a system exception as CDR: the repository id, padding to 4, the minor code and the
  // completion status (0 yes, 1 no, 2 maybe). Padding counted from the start of the body is right
  // in the message too, because the reply body starts at octet 24, a multiple of 8.
  Bytes system_exception_body(const std::string& id, std::uint32_t minor, std::uint32_t completed)
  {
    Bytes b;
    put_string(b, id);
    align(b, 4);
    put_ulong(b, minor);
    put_ulong(b, completed);
    return b;
  }

  // The completion status follows from what the client can know. A normal or user-exception reply
  // that arrived whole proves that the operation ran, so a bad body gives COMPLETED_YES; a lost
  // connection, a broken message or silence leaves COMPLETED_MAYBE.
  const Fault faults[] = {
    {"close_before_reply", [](Scripted_Connection& c, const Received_Request&) { c.hang_up(); },
     raises<CORBA::COMM_FAILURE>(CORBA::COMPLETED_MAYBE)},
    {"truncated_body",
     [](Scripted_Connection& c, const Received_Request& r)
     {
       // The message is framed correctly and its size is true, but the body stops after the
       // result, before `mixed`. The fault is therefore found while decoding the results and not
       // while reading from the connection.
       Bytes b;
       put_ulong(b, 11);
       c.send(reply_message(r.request_id, no_exception, b));
     },
     raises<CORBA::MARSHAL>(CORBA::COMPLETED_YES)},
    {"truncated_message",
     [](Scripted_Connection& c, const Received_Request& r)
     {
       // The header promises 400 octets, far more than are sent, and the close then cuts the
       // message short. The client must treat this as a lost connection and must not decode the
       // part it has.
       c.send(with_size(reply_message(r.request_id, no_exception, basics_body(1, 2)), 400));
       c.hang_up();
     },
     raises<CORBA::COMM_FAILURE>(CORBA::COMPLETED_MAYBE)},
    {"wrong_request_id",
     [](Scripted_Connection& c, const Received_Request& r)
     { c.send(reply_message(r.request_id + 7, no_exception, basics_body(1, 2))); },
     raises<CORBA::COMM_FAILURE>(CORBA::COMPLETED_MAYBE)},
    {"bad_magic",
     [](Scripted_Connection& c, const Received_Request& r)
     {
       // With the first octet of "GIOP" wrong the size field can't be relied on either, so there
       // is no way to find the start of the next message on this connection.
       Bytes m = reply_message(r.request_id, no_exception, basics_body(1, 2));
       m[0] = 'X';
       c.send(m);
     },
     raises<CORBA::COMM_FAILURE>(CORBA::COMPLETED_MAYBE)},
    {"bad_version",
     [](Scripted_Connection& c, const Received_Request& r)
     {
       // Octet 5 is the minor version, so the header now announces GIOP 1.3.
       Bytes m = reply_message(r.request_id, no_exception, basics_body(1, 2));
       m[5] = 3;
       c.send(m);
     },
     raises<CORBA::COMM_FAILURE>(CORBA::COMPLETED_MAYBE)},
    {"oversized_message",
     [](Scripted_Connection& c, const Received_Request& r)
     { c.send(with_size(reply_message(r.request_id, no_exception, {}), 0xFFFFFFF0u)); },
     raises<CORBA::IMP_LIMIT>(CORBA::COMPLETED_MAYBE)},
    {"user_exception_with_no_body_after_a_service_context",
     [](Scripted_Connection& c, const Received_Request& r)
     {
       // The contexts end the message unaligned: the exception's id is missing.
       Bytes b;
       // Status 1 is a user exception, followed by one service context with 5 octets of data. That
       // is 25 octets of body, and with the GIOP header the message ends at 37. Aligning to the
       // reply body would move to octet 40, beyond the end, so the decoder must notice this before
       // it reads the id.
       put_ulong(b, r.request_id);
       put_ulong(b, 1);
       put_ulong(b, 1);
       put_ulong(b, 0x4f4d0000);
       put_ulong(b, 5);
       b.insert(b.end(), 5, 0);
       c.send(giop_message(1, b));
     },
     raises<CORBA::MARSHAL>(CORBA::COMPLETED_YES)},
    {"message_error", [](Scripted_Connection& c, const Received_Request&) { c.send(giop_message(6, {})); },
     raises<CORBA::COMM_FAILURE>(CORBA::COMPLETED_MAYBE)},
    {"never_answers", [](Scripted_Connection&, const Received_Request&) {},
     raises<CORBA::TIMEOUT>(CORBA::COMPLETED_MAYBE)},
    {"stalls_mid_reply",
     [](Scripted_Connection& c, const Received_Request& r)
     {
       // The header keeps the full size while 3 octets are held back and the connection stays
       // open. Unlike the truncated message above there is no close to report, so the reply
       // deadline has to end the wait in the middle of a message.
       Bytes m = reply_message(r.request_id, no_exception, basics_body(1, 2));
       m.resize(m.size() - 3);
       c.send(m);
     },
     raises<CORBA::TIMEOUT>(CORBA::COMPLETED_MAYBE)},
    {"fragment_breaking_alignment",
     [](Scripted_Connection& c, const Received_Request& r)
     {
       // Four ulongs and the GIOP header make 28 octets. A part with more to follow must be a
       // multiple of 8 long, or the data after it would lose its alignment.
       Bytes first;
       put_ulong(first, r.request_id);
       put_ulong(first, no_exception);
       put_ulong(first, 0);
       put_ulong(first, 11);
       c.send(giop_message(1, first, 0x03));
     },
     raises<CORBA::COMM_FAILURE>(CORBA::COMPLETED_MAYBE)},
    {"fragment_of_unknown_request",
     [](Scripted_Connection& c, const Received_Request& r)
     {
       // A Fragment (message type 7) for an id the client has not yet used, with no reply begun
       // for it. That differs from a late fragment of an abandoned call, which is skipped without
       // closing the connection.
       Bytes b;
       put_ulong(b, r.request_id + 1);
       c.send(giop_message(7, b));
     },
     raises<CORBA::COMM_FAILURE>(CORBA::COMPLETED_MAYBE)},
    {"reply_status_out_of_range",
     [](Scripted_Connection& c, const Received_Request& r) { c.send(reply_message(r.request_id, 9, {})); },
     raises<CORBA::MARSHAL>(CORBA::COMPLETED_MAYBE)},
    {"unknown_system_exception",
     [](Scripted_Connection& c, const Received_Request& r)
     { c.send(reply_message(r.request_id, 2, system_exception_body("IDL:acme/NOT_STANDARD:1.0", 5, 0))); },
     [](EdorTest::Echo_ptr e)
     {
       // The exception id is not a standard one, so the client raises UNKNOWN, but the minor code
       // 5 and the completion status 0 (COMPLETED_YES) that the server sent must come through
       // unchanged.
       try
       {
         call_basics(e);
         ADD_FAILURE() << "no exception";
       }
       catch (const CORBA::UNKNOWN& ex)
       {
         EXPECT_EQ(ex.minor(), 5u);
         EXPECT_EQ(ex.completed(), CORBA::COMPLETED_YES);
       }
     }},
    {"system_exception_bad_completion",
     [](Scripted_Connection& c, const Received_Request& r) {
       // The id is a standard one, but 7 is no completion status, as the defined values are 0 to
       // 2. The reply counts as undecodable and NO_MEMORY is not raised.
       c.send(reply_message(r.request_id, 2, system_exception_body("IDL:omg.org/CORBA/NO_MEMORY:1.0", 5, 7)));
     },
     raises<CORBA::MARSHAL>(CORBA::COMPLETED_MAYBE)},
    {"undeclared_user_exception",
     [](Scripted_Connection& c, const Received_Request& r)
     {
       // The body is a well-formed user exception id that `basics` does not list among its
       // exceptions. The operation did run, hence UNKNOWN with COMPLETED_YES.
       Bytes b;
       put_string(b, "IDL:EdorTest/Oops:1.0");
       c.send(reply_message(r.request_id, 1, b));
     },
     raises<CORBA::UNKNOWN>(CORBA::COMPLETED_YES)},
  };

  // Names each instance after its row, so that one fault can be run alone with a test filter.
  INSTANTIATE_TEST_SUITE_P(Faults, Reply_Faults, ::testing::ValuesIn(faults),
                           [](const auto& info) { return std::string(info.param.name); });

  // A sequence count is read from the wire before the elements, so it must be checked against the
  // octets that remain before any memory is reserved for it.
  TEST(Reply_Decoding, HugeSequenceCountIsRefusedWithoutAllocating)
  {
    Scripted_Server server(
      [](Scripted_Connection& c, int number)
      {
        if (number != 0)
          return serve_well(c);
        Received_Request r;
        if (!c.read_request(r))
          return;
        Bytes b;
        // The second ulong claims 0xFFFFFFFF elements and the message ends right after it.
        put_ulong(b, 1);
        put_ulong(b, 0xFFFFFFFFu);
        c.send(reply_message(r.request_id, no_exception, b));
        serve_well(c);
      });
    Test_ORB orb("huge-count");
    auto e = orb.echo(server.corbaloc());
    EdorTest::RecordSeq_var rs;
    // The reply arrived whole with status no_exception, so the operation is known to have run
    // although its results are lost to the caller.
    expect_raises<CORBA::MARSHAL>([&] { e->records(1, rs.out()); }, CORBA::COMPLETED_YES);
    EXPECT_EQ(call_basics(e.in()), 11);
  }

  // The reply comes as two GIOP messages. The client must hold the first until the Fragment with
  // the same request id arrives, and decode the joined body as if it had come in one piece.
  TEST(Reply_Decoding, FragmentedReplyIsReassembled)
  {
    Scripted_Server server(
      [](Scripted_Connection& c, int)
      {
        Received_Request r;
        if (!c.read_request(r))
          return;
        // `mixed` in a Fragment after the head.
        Bytes rest;
        // In GIOP 1.2 a Fragment starts with the request id it belongs to. Those 4 octets and the
        // GIOP header are not part of the reply and must be left out when the parts are joined.
        put_ulong(rest, r.request_id);
        put_ulong(rest, 0);
        put_ulong(rest, 0);
        c.send(basics_reply_head(r.request_id));
        // Flags 0x01 leave the more-fragments bit clear, which marks this as the last part and
        // completes the reply.
        c.send(giop_message(7, rest, 0x01));
      });
    Test_ORB orb("fragments");
    auto e = orb.echo(server.corbaloc());
    EXPECT_EQ(call_basics(e.in()), 11);
  }

  // Checking the size field of each message is not enough, since a server could send a reply of
  // any length in small parts. The limit must also apply to what has been collected so far.
  TEST(Reply_Decoding, ReassembledReplyIsHeldToTheMessageSizeLimit)
  {
    Scripted_Server server(
      [](Scripted_Connection& c, int number)
      {
        Received_Request r;
        if (number == 0 && c.read_request(r))
        {
          // Each part is under the limit of 128 octets (which the request fits in); together they are not.
          Bytes first;
          put_ulong(first, r.request_id);
          put_ulong(first, no_exception);
          put_ulong(first, 0);
          // The first message is 84 + 12 = 96 octets long. The Fragment is 64 + 12 = 76, of which
          // 60 are new reply data, so the collected reply would reach 156 octets against the limit
          // of 128.
          first.resize(84, 0);
          Bytes more;
          put_ulong(more, r.request_id);
          more.resize(64, 0);
          c.send(giop_message(1, first, 0x03));
          // Still flagged as having more to follow, so the client has to refuse the reply on its
          // collected size and can't wait for a last part.
          c.send(giop_message(7, more, 0x03));
        }
        serve_well(c);
      });
    Test_ORB orb("fragment-limit", {"-ORBMaxMessageSize", "128"});
    auto e = orb.echo(server.corbaloc());
    expect_raises<CORBA::IMP_LIMIT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE);
    EXPECT_EQ(call_basics(e.in()), 11);
  }

  // Under this message-size limit one big reply head fits, two do not.
  constexpr std::uint32_t fragment_limit = 100 * 1024;
  // 65532 octets of body and 12 of header make 65544, which is 8 times 8193. One such message is
  // under the limit of 102400 octets, while two together come to 131088.
  constexpr std::size_t big_head_body = 64 * 1024 - 4;  // the message a multiple of 8

  // The first message of a fragmented `basics` reply: the result 11 and `mixed` 22, then zeros.
  Bytes big_basics_reply_head(std::uint32_t request_id)
  {
    Bytes b;
    put_ulong(b, request_id);
    put_ulong(b, no_exception);
    put_ulong(b, 0);
    put_ulong(b, 11);
    put_ulong(b, 22);
    // Fills the body up with zeros. The results are the first two ulongs after the header, and the
    // calls below expect the decoder to ignore what follows them.
    b.resize(big_head_body, 0);
    return giop_message(1, b, 0x03);
  }

  // A Fragment of the reply to `request_id` carrying `octets` zeros.
  Bytes fragment(std::uint32_t request_id, bool more, std::size_t octets)
  {
    // The whole message is 16 + `octets` long (GIOP header 12, request id 4). With `more` set,
    // `octets` must therefore be a multiple of 8 to keep the part aligned; the last part may have
    // any length.
    Bytes b;
    put_ulong(b, request_id);
    b.resize(4 + octets, 0);
    return giop_message(7, b, more ? 0x03 : 0x01);
  }

  // Two things must hold after a time-out: the memory for the partial reply no longer counts
  // against the connection, and later fragments for the abandoned id are read and dropped without
  // closing a connection that is still in step.
  TEST(Reply_Decoding, ATimedOutCallDropsItsPartialReplyAndTheRestIsSkipped)
  {
    Scripted_Server server(
      [](Scripted_Connection& c, int)
      {
        Received_Request first;
        if (!c.read_request(first))
          return;
        // The head alone, with no last part behind it, so the first call runs into its 300 ms
        // deadline while its reply is partly collected.
        c.send(big_basics_reply_head(first.request_id));
        // The client has given up on the first call; the parts of both replies interleave.
        Received_Request second;
        // Returns once the client has made its second call, which happens after the first has
        // timed out. It arrives on the same connection, or the request would not be seen here.
        if (!c.read_request(second))
          return;
        c.send(big_basics_reply_head(second.request_id));
        // A part of the abandoned reply comes between the head and the last part of the live one,
        // so fragments must be assigned by request id and not by order of arrival.
        c.send(fragment(first.request_id, true, 16));
        c.send(fragment(second.request_id, false, 8));
        // Sent after the second reply is complete, so it is the third call that has to read past
        // this leftover before it gets its own answer.
        c.send(fragment(first.request_id, false, 8));
        serve_well(c);
      });
    Test_ORB orb("abandoned-fragments",
                 {"-ORBReplyTimeout", "300", "-ORBMaxMessageSize", std::to_string(fragment_limit)});
    auto e = orb.echo(server.corbaloc());
    expect_raises<CORBA::TIMEOUT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE);
    // Had the first partial reply been kept, the second would pass the limit with it.
    EXPECT_EQ(call_basics(e.in()), 11);
    // Shows that the client is still at a message boundary after skipping the leftover fragments.
    EXPECT_EQ(call_basics(e.in()), 11);
    EXPECT_EQ(server.connections(), 1);
  }

  // The limit covers the sum of all partial replies on a connection, because many calls can wait
  // on one connection and each could otherwise hold nearly a full limit of memory.
  TEST(Reply_Decoding, PartialRepliesOfAConnectionAreHeldToTheLimitTogether)
  {
    Scripted_Server server(
      [](Scripted_Connection& c, int number)
      {
        Received_Request a;
        Received_Request b;
        // Both requests are read before anything is sent, so both calls are waiting when the
        // partial replies begin to grow.
        if (number == 0 && c.read_request(a) && c.read_request(b))
        {
          // Each reply is under the limit; the two begun together are not.
          c.send(big_basics_reply_head(a.request_id));
          // The total passes the limit here, at 131088 octets against 102400. Both callers get
          // IMP_LIMIT, including the one whose own reply would have fitted.
          c.send(big_basics_reply_head(b.request_id));
          c.send(fragment(a.request_id, false, 8));
          c.send(fragment(b.request_id, false, 8));
        }
        serve_well(c);
      });
    // Both calls on one connection, whose partial replies are bounded together.
    Test_ORB orb("partial-total", {"-ORBMaxMessageSize", std::to_string(fragment_limit),
                                   "-ORBMaxConnectionsPerEndpoint", "1"});
    auto e = orb.echo(server.corbaloc());
    std::vector<std::thread> callers;
    for (int i = 0; i < 2; ++i)
      callers.emplace_back(
        [&] { expect_raises<CORBA::IMP_LIMIT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE); });
    for (auto& t : callers)
      t.join();
    // The ORB must recover from the refusal with a well-served connection for the next call.
    EXPECT_EQ(call_basics(e.in()), 11);
  }

  // Eight replies are in assembly at once on one connection. Each caller sends a different value
  // and expects the same one back, so a fragment joined to the wrong reply or a reply given to the
  // wrong thread shows up as a wrong result.
  TEST(Reply_Decoding, InterleavedFragmentedRepliesReachTheirOwnCallers)
  {
    constexpr int callers = 8;
    Scripted_Server server(
      [](Scripted_Connection& c, int)
      {
        // No reply is sent until all 8 requests have been read. A client that let one call at a
        // time use the connection would therefore stall here.
        std::vector<Received_Request> requests(callers);
        for (auto& r : requests)
          if (!c.read_request(r))
            return;
        // Every reply's head, each carrying back the caller's `value` (the long 5 octets before
        // the end of the request), then their last parts in the reverse order.
        for (const auto& r : requests)
        {
          // The arguments end with the long and then one char, which puts the long in octets size
          // - 5 to size - 2.
          const std::uint8_t* v = &r.message[r.message.size() - 5];
          // Bit 0 of the flags octet gives the sender's byte order, which decides which of the two
          // ways below puts the value together.
          const bool little = (r.message[6] & 1) != 0;
          const std::uint32_t value = little ? (v[0] | v[1] << 8 | v[2] << 16 | std::uint32_t{v[3]} << 24)
                                             : (v[3] | v[2] << 8 | v[1] << 16 | std::uint32_t{v[0]} << 24);
          // Again 20 octets of body and 12 of header, 32 in all, so that another part may follow.
          Bytes head;
          put_ulong(head, r.request_id);
          put_ulong(head, no_exception);
          put_ulong(head, 0);
          put_ulong(head, value);
          put_ulong(head, 0);
          c.send(giop_message(1, head, 0x03));
        }
        // The reply that was begun first is completed last. Each last part has 4 octets of data,
        // which makes a message of 20; that is allowed because nothing follows it.
        for (auto r = requests.rbegin(); r != requests.rend(); ++r)
          c.send(fragment(r->request_id, false, 4));
        serve_well(c);
      });
    // The limit of one connection forces all the callers to share it. The 5 second time-out turns
    // a lost reply into a failed check where the join below would otherwise hang.
    Test_ORB orb("interleaved-fragments", {"-ORBReplyTimeout", "5000", "-ORBMaxConnectionsPerEndpoint", "1"});
    auto e = orb.echo(server.corbaloc());
    std::vector<std::thread> threads;
    for (int t = 0; t < callers; ++t)
      threads.emplace_back(
        [&e, t]
        {
          CORBA::Long mixed = 0;
          // The value 100 + t differs for each thread, so a result can be traced to the caller it
          // was meant for.
          EXPECT_EQ(e->basics(1, 100 + t, 'c', mixed), 100 + t);
        });
    for (auto& t : threads)
      t.join();
    // The callers shared the connection they waited for together.
    EXPECT_EQ(server.connections(), 1);
  }

  // A reference whose profiles give nothing to connect to.
  TEST(Connection_Handling, ReferenceWithoutUsableProfile)
  {
    // Two references that name a type but can't be connected to. In both cases nothing is sent,
    // hence COMPLETED_NO, but the exceptions differ: INV_OBJREF for a reference with no profiles
    // at all, TRANSIENT for one whose profiles are not usable.
    Test_ORB orb("no-profile");
    IOP::IOR none{"IDL:EdorTest/Echo:1.0", {}};
    auto e = orb.echo(ior_string(none));
    expect_raises<CORBA::INV_OBJREF>([&] { call_basics(e.in()); }, CORBA::COMPLETED_NO);

    // One profile with a tag the client has no protocol for. Its data must be passed over without
    // being interpreted, so the three octets can be anything.
    IOP::IOR unknown{"IDL:EdorTest/Echo:1.0", {IOP::TaggedProfile{0x41424344, {1, 2, 3}}}};
    auto u = orb.echo(ior_string(unknown));
    expect_raises<CORBA::TRANSIENT>([&] { call_basics(u.in()); }, CORBA::COMPLETED_NO);
  }

  TEST(Connection_Handling, RefusedConnectionIsTransient)
  {
    std::string unused;
    {
      // The inner scope ends the server as soon as its address has been taken. The address then
      // names a port on which nothing listens, so that connecting to it is refused.
      Scripted_Server closed([](Scripted_Connection&, int) {});
      unused = closed.corbaloc();
    }
    Test_ORB orb("refused");
    auto e = orb.echo(unused);
    expect_raises<CORBA::TRANSIENT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_NO);
  }

  // A listener whose accept queue is full: further connects get no answer at all.
  class Silent_Listener
  {
  public:
    // The backlog of 0 asks for the shortest accept queue, and nothing here calls accept(). On
    // Linux, once the fillers have taken the places in the queue, further connection requests are
    // dropped without an answer, so a client sees neither success nor refusal.
    Silent_Listener()
    {
      listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      // The port was left at 0 by the empty initializer, so the kernel picks a free one.
      // getsockname() writes it back into `address`, where port_ and the filler connects below
      // take it from.
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t length = sizeof address;
      ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
      ::listen(listen_fd_, 0);
      ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length);
      port_ = ntohs(address.sin_port);
      for (int i = 0; i < 8; ++i)
      {
        // Non-blocking, because the connects made after the queue has filled get no answer and
        // would otherwise hold up the constructor.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers_.push_back(fd);
      }
    }
    // The fillers must stay open for the life of the object, which is why they are kept and closed
    // here and not in the constructor.
    ~Silent_Listener()
    {
      for (int fd : fillers_)
        ::close(fd);
      ::close(listen_fd_);
    }
    // A reference naming this listener `addresses` times over.
    std::string corbaloc(int addresses = 1) const
    {
      std::string text = "corbaloc:";
      for (int i = 0; i < addresses; ++i)
        text += (i == 0 ? "" : ",") + std::string("iiop:1.2@127.0.0.1:") + std::to_string(port_);
      return text + "/Echo";
    }

  private:
    int listen_fd_ = -1;
    std::uint16_t port_ = 0;
    std::vector<int> fillers_;
  };

  // Without a time-out of its own a connect like this waits for the system's retries, which take
  // far longer than the 3 seconds allowed here. No request was written, so the status is
  // COMPLETED_NO.
  TEST(Connection_Handling, ConnectTimeoutBoundsAnUnansweredConnect)
  {
    Silent_Listener listener;
    Test_ORB orb("connect-timeout", {"-ORBConnectTimeout", "200"});
    auto e = orb.echo(listener.corbaloc());
    const auto start = std::chrono::steady_clock::now();
    expect_raises<CORBA::TIMEOUT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_NO);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  }

  // The callers all need a connection to the same address at the same time. They must wait for one
  // attempt and share its failure; 16 attempts in turn, at 200 ms each, would take 3.2 s.
  TEST(Connection_Handling, CallsWaitingForOneConnectShareItsOutcome)
  {
    constexpr int callers = 16;
    Silent_Listener listener;
    Test_ORB orb("shared-connect", {"-ORBConnectTimeout", "200"});
    auto e = orb.echo(listener.corbaloc());
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < callers; ++t)
      threads.emplace_back(
        [&] { expect_raises<CORBA::TIMEOUT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_NO); });
    for (auto& t : threads)
      t.join();
    // One attempt after another would take 16 connect time-outs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  }

  // The reply time-out covers the whole call, connecting included, and not each address anew. With
  // 200 ms for each address, the 500 ms run out during the third of the 12.
  TEST(Connection_Handling, ReplyTimeoutBoundsConnectingToEveryAddress)
  {
    Silent_Listener listener;
    Test_ORB orb("deadline-over-addresses", {"-ORBConnectTimeout", "200", "-ORBReplyTimeout", "500"});
    auto e = orb.echo(listener.corbaloc(12));
    const auto start = std::chrono::steady_clock::now();
    expect_raises<CORBA::TIMEOUT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_NO);
    // Each address's connect time-out in turn would take 2.4 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  }

  // The deadline must also end a write that blocks. Once the socket buffers are full the client
  // can make no progress, since the server keeps the connection open and does not read.
  TEST(Connection_Handling, ReplyTimeoutBoundsARequestTheServerStopsReading)
  {
    // Holds the connection open without reading until the test is over.
    std::atomic<bool> finished{false};
    Scripted_Server server(
      [&finished](Scripted_Connection&, int)
      {
        // A fallback, so that the script returns after 20 s even if the test never reaches the
        // line that sets the flag.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!finished.load() && std::chrono::steady_clock::now() < give_up)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
      });
    Test_ORB orb("send-timeout", {"-ORBReplyTimeout", "300"});
    auto e = orb.echo(server.corbaloc());
    // Far more than the socket buffers of both ends hold.
    const std::string narrow(64u << 20, 'x');
    const CORBA::WString_var wide = CORBA::wstring_dup(L"w");
    const auto start = std::chrono::steady_clock::now();
    // The request was not written in full, so the server can't have run it and the status is
    // COMPLETED_NO, unlike a time-out that comes after the whole request has gone out.
    expect_raises<CORBA::TIMEOUT>(
      [&]
      {
        EdorTest::Person_var made;
        e->strings(narrow.c_str(), wide.in(), made.out());
      },
      CORBA::COMPLETED_NO);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Lets the script return at its next check, within about 10 ms, before the server object is
    // destroyed at the end of the test.
    finished = true;
  }

  // Message type 5 is CloseConnection, by which a GIOP server declares that it has not processed
  // the outstanding requests. Resending is therefore allowed without running the operation twice,
  // and the caller sees nothing of it.
  TEST(Connection_Handling, CloseConnectionBeforeTheReplyIsResentOnANewConnection)
  {
    Scripted_Server server(
      [](Scripted_Connection& c, int number)
      {
        if (number != 0)
          return serve_well(c);
        Received_Request r;
        if (c.read_request(r))
          c.send(giop_message(5, {}));
      });
    Test_ORB orb("close-connection");
    auto e = orb.echo(server.corbaloc());
    EXPECT_EQ(call_basics(e.in()), 11);
    // One connection that was closed and one for the resend.
    EXPECT_EQ(server.connections(), 2);
  }

  // Part of a reply proves that the server had begun to answer, so the CloseConnection after it no
  // longer means that the request went unprocessed. Sending it again could run the operation
  // twice.
  TEST(Connection_Handling, CloseConnectionAfterTheReplyBeganIsNotResent)
  {
    Scripted_Server server(
      [](Scripted_Connection& c, int number)
      {
        if (number != 0)
          return serve_well(c);
        Received_Request r;
        if (!c.read_request(r))
          return;
        // The first part of the reply, then the server closes: it had run the request.
        c.send(basics_reply_head(r.request_id));
        c.send(giop_message(5, {}));
      });
    Test_ORB orb("close-after-reply-began");
    auto e = orb.echo(server.corbaloc());
    expect_raises<CORBA::COMM_FAILURE>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE);
    // Must be checked before the next call, which opens a second connection of its own.
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(call_basics(e.in()), 11);
  }

  // A closed request is sent again once. Connections 0 and 1 both close, and the call must then
  // give up although connection 2 would have answered, so that a server that keeps closing can't
  // hold a call in a loop. Neither attempt was processed, hence COMPLETED_NO.
  TEST(Connection_Handling, CloseConnectionTwiceIsTransient)
  {
    Scripted_Server server(
      [](Scripted_Connection& c, int number)
      {
        if (number >= 2)
          return serve_well(c);
        Received_Request r;
        if (c.read_request(r))
          c.send(giop_message(5, {}));
      });
    Test_ORB orb("close-twice");
    auto e = orb.echo(server.corbaloc());
    expect_raises<CORBA::TRANSIENT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_NO);
    EXPECT_EQ(call_basics(e.in()), 11);
  }

  // Twice as many callers as the server reads requests, all limited to one connection. The calls
  // waiting for a reply when it breaks must all be woken and fail; the others may fail with them
  // or be answered on a new connection.
  TEST(Connection_Handling, EveryCallWaitingOnABrokenConnectionFails)
  {
    constexpr int waiting = 4;
    Scripted_Server server(
      [](Scripted_Connection& c, int number)
      {
        if (number != 0)
          return serve_well(c);
        Received_Request r;
        // Leaves 4 requests read and unanswered before the close, which makes sure that at least 4
        // calls are hit by it.
        for (int i = 0; i < waiting && c.read_request(r); ++i)
        {
        }
        c.hang_up();
      });
    // Every caller on the one connection that breaks.
    Test_ORB orb("broken-shared", {"-ORBMaxConnectionsPerEndpoint", "1"});
    auto e = orb.echo(server.corbaloc());
    std::atomic<int> failed{0};
    std::atomic<int> answered{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 2 * waiting; ++t)
      callers.emplace_back(
        [&]
        {
          try
          {
            if (call_basics(e.in()) == 11)
              ++answered;
          }
          catch (const CORBA::COMM_FAILURE& ex)
          {
            // A COMM_FAILURE with another completion status is counted nowhere, so the sum below
            // would fall short and reveal it.
            if (ex.completed() == CORBA::COMPLETED_MAYBE)
              ++failed;
          }
        });
    for (auto& c : callers)
      c.join();
    // A lower bound, because requests sent after the server stopped reading but before the close
    // are lost as well. How the remaining calls divide depends on timing, so beyond this the total
    // alone is checked.
    EXPECT_GE(failed.load(), waiting);
    EXPECT_EQ(failed.load() + answered.load(), 2 * waiting);
  }

  // No reply time-out is set and the server sends no answer, so destroying the ORB is what has to
  // wake the callers. If it did not, the joins would hang.
  TEST(Connection_Handling, DestroyingTheOrbReleasesEveryWaitingCall)
  {
    constexpr int callers = 4;
    std::atomic<int> received{0};
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
          ++received;
      });
    Test_ORB orb("destroyed-while-waiting");
    auto e = orb.echo(server.corbaloc());
    std::atomic<int> released{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < callers; ++t)
      threads.emplace_back(
        [&]
        {
          try
          {
            call_basics(e.in());
          }
          catch (const CORBA::SystemException&)
          {
            ++released;
          }
        });
    // The ORB may be destroyed only when all the requests have arrived. Earlier, some calls could
    // still be connecting or sending, and the test would not cover the wait for a reply.
    while (received.load() < callers)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    orb.orb()->destroy();
    for (auto& t : threads)
      t.join();
    EXPECT_EQ(released.load(), callers);
  }

  // A long time-out must not overflow when it is added to the current time. 2305843009213 ms is
  // about 2.3e18 ns, or 73 years, and signed 64-bit nanoseconds end near 9.2e18. A deadline that
  // wrapped round would lie in the past and fail this call at once.
  TEST(Connection_Handling, LongestTimeoutsTheOptionsAcceptDoNotExpire)
  {
    Scripted_Server server([](Scripted_Connection& c, int) { serve_well(c); });
    Test_ORB orb("longest-timeouts",
                 {"-ORBConnectTimeout", "2305843009213", "-ORBReplyTimeout", "2305843009213"});
    auto e = orb.echo(server.corbaloc());
    EXPECT_EQ(call_basics(e.in()), 11);
  }

  TEST(Connection_Handling, ClosedCacheOpensNoNewConnection)
  {
    Scripted_Server server([](Scripted_Connection& c, int) { serve_well(c); });
    // The pool is used directly, without an ORB, because the race in question can't be timed
    // reliably through a real shutdown.
    TAO::transport::Connection_Pool cache{TAO::transport::Transport_Options{}};
    TAO::transport::Open_Result status{};
    // Shows that the address can be reached, so the exception below can come from close_all()
    // alone.
    ASSERT_TRUE(cache.connection("127.0.0.1", server.port(), status, std::nullopt));
    cache.close_all();
    // A call that passed the ORB's shutdown check just before close_all() ends here.
    EXPECT_THROW(cache.connection("127.0.0.1", server.port(), status, std::nullopt), CORBA::BAD_INV_ORDER);
  }

  // A deadline that expires in the middle of a write spoils the connection, since half a message
  // is on the wire. Here it has passed before the first octet, so the stream is intact and other
  // calls must be able to go on waiting on it.
  TEST(Connection_Handling, ADeadlinePassedBeforeWritingLeavesTheConnectionToTheOtherCalls)
  {
    std::atomic<int> requests{0};
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
          ++requests;
      });
    TAO::transport::Open_Result opened;
    auto stream = TAO::transport::TCP_Stream::open("127.0.0.1", server.port(), std::nullopt, opened);
    ASSERT_EQ(opened.status, TAO::transport::Open_Status::open);
    TAO::transport::Connection connection(std::move(stream), 1024);
    const auto waiting = connection.begin_request();  // another call's request, awaiting its reply
    ASSERT_TRUE(waiting);
    char octets[16] = {};
    ACE_Message_Block block(octets, sizeof octets);
    // The block is built over a buffer on the stack and counts as empty until its write pointer is
    // moved. This marks the 16 octets as content; without it there would be nothing to send.
    block.wr_ptr(sizeof octets);
    const auto passed = TAO::transport::Clock::now() - std::chrono::milliseconds(1);
    // The status distinguishes a time-out with nothing written from one that cut a message short,
    // and the former must leave the connection usable.
    EXPECT_EQ(connection.send(&block, passed), TAO::transport::Send_Status::timed_out_unsent);
    EXPECT_TRUE(connection.usable());
    // The other call's wait must end by its own 50 ms deadline. A connection that had been closed
    // by the failed send would report a loss here.
    EXPECT_EQ(
      connection.wait_reply(*waiting, TAO::transport::Clock::now() + std::chrono::milliseconds(50)).status,
      TAO::transport::Wait_Status::timed_out);
    // No complete request reached the server during those 50 ms.
    EXPECT_EQ(requests.load(), 0);
  }

  // Thread-local objects are destroyed in the reverse order of their construction, so a user's
  // object made early can make a call after the runtime's own per-thread state has gone. Such a
  // call must still work.
  TEST(Connection_Handling, ACallWhileTheThreadsObjectsAreDestroyedWorks)
  {
    Scripted_Server server([](Scripted_Connection& c, int) { serve_well(c); });
    Test_ORB orb("thread-exit");
    auto e = orb.echo(server.corbaloc());
    std::atomic<int> at_exit_result{0};
    std::thread(
      [&]
      {
        // Made before the thread's first call, so destroyed after the runtime's per-thread state.
        struct Call_At_Exit
        {
          EdorTest::Echo_ptr echo;
          std::atomic<int>& result;
          // Runs while the thread exits. The result goes into a variable of the test, which
          // outlives the thread and is read after join().
          ~Call_At_Exit() { result = call_basics(echo); }
        };
        // Constructed when control reaches this line, so it must stay above the first call. Below
        // it, the object would be destroyed before the runtime's state and the test would check
        // nothing.
        thread_local Call_At_Exit at_exit{e.in(), at_exit_result};
        EXPECT_EQ(call_basics(e.in()), 11);
      })
      .join();
    EXPECT_EQ(at_exit_result.load(), 11);
  }

  TEST(Connection_Handling, ConnectionIsReusedAcrossCalls)
  {
    Scripted_Server server([](Scripted_Connection& c, int) { serve_well(c); });
    Test_ORB orb("reuse");
    auto e = orb.echo(server.corbaloc());
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(call_basics(e.in()), 11);
    EXPECT_EQ(server.connections(), 1);
  }

  // After a time-out the connection is kept, so the reply to the abandoned request may still
  // arrive on it. It must be recognised by its id and dropped, and not handed to the next caller.
  TEST(Connection_Handling, LateReplyAfterATimeoutIsDiscarded)
  {
    Scripted_Server server(
      [](Scripted_Connection& c, int)
      {
        Received_Request first;
        if (!c.read_request(first))
          return;
        Received_Request second;
        if (!c.read_request(second))
          return;
        // The late reply carries 99 so that it can be told from the right answer, 11, if it were
        // delivered to the second call.
        c.send(reply_message(first.request_id, no_exception, basics_body(99, 99)));
        c.send(reply_message(second.request_id, no_exception, basics_body(11, 22)));
        serve_well(c);
      });
    Test_ORB orb("late-reply", {"-ORBReplyTimeout", "200"});
    auto e = orb.echo(server.corbaloc());
    expect_raises<CORBA::TIMEOUT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE);
    EXPECT_EQ(call_basics(e.in()), 11);
    EXPECT_EQ(server.connections(), 1);
  }

  // An in argument whose encoding fails, as a type's CDR insertion reports it.
  class Unwritable_Argument : public TAO::InArgument
  {
  public:
    // Returns false without writing anything, which makes the marshalling of a request fail at
    // this argument.
    CORBA::Boolean marshal(TAO_OutputCDR&) override { return false; }
  };

  // Serves every request well and counts them: a refused call must send nothing.
  Scripted_Server::Script serving_and_counting(std::atomic<int>& requests)
  {
    // The script keeps a reference to the counter, so the counter must outlive the server; the
    // callers declare it first. It goes up before the reply is sent, so a call that has returned
    // is already counted.
    return [&requests](Scripted_Connection& c, int)
    {
      Received_Request r;
      while (c.read_request(r))
      {
        ++requests;
        c.send(reply_message(r.request_id, no_exception, basics_body(11, 22)));
      }
    };
  }

  TEST(Adapter, FailedMarshalSendsNothingAndIsCompletedNo)
  {
    std::atomic<int> requests{0};
    Scripted_Server server(serving_and_counting(requests));
    Test_ORB orb("marshal-fails");
    auto e = orb.echo(server.corbaloc());
    TAO::RetArgument ret;
    Unwritable_Argument bad;
    // The first slot belongs to the return value and the in arguments come after it, so
    // marshalling fails at the second entry.
    TAO::Argument* args[] = {&ret, &bad};
    TAO::Invocation_Adapter adapter(e.in(), args, 2, "basics", 6, 1);
    expect_raises<CORBA::MARSHAL>([&] { adapter.invoke(nullptr, 0); }, CORBA::COMPLETED_NO);
    EXPECT_EQ(call_basics(e.in()), 11);
    // Accounts for the good call alone. The failed one must not leave part of a request on the
    // connection, or the good call would not have been understood.
    EXPECT_EQ(requests.load(), 1);
  }

  // The limit applies to outgoing messages too. 2000 characters can't fit in 1024 octets, so the
  // request is refused on the client's side with COMPLETED_NO, and the connection stays fit for
  // the next call.
  TEST(Adapter, RequestOverTheMessageSizeLimitIsRefusedBeforeSending)
  {
    std::atomic<int> requests{0};
    Scripted_Server server(serving_and_counting(requests));
    Test_ORB orb("request-limit", {"-ORBMaxMessageSize", "1024"});
    auto e = orb.echo(server.corbaloc());
    const std::string narrow(2000, 'x');
    const CORBA::WString_var wide = CORBA::wstring_dup(L"w");
    expect_raises<CORBA::IMP_LIMIT>(
      [&]
      {
        EdorTest::Person_var made;
        e->strings(narrow.c_str(), wide.in(), made.out());
      },
      CORBA::COMPLETED_NO);
    EXPECT_EQ(call_basics(e.in()), 11);
    EXPECT_EQ(requests.load(), 1);
  }

  // A oneway request must tell the server that no reply is wanted, and must then return without
  // waiting for one.
  TEST(Adapter, OnewayRequestAsksForNoReplyAndDoesNotWait)
  {
    std::vector<int> flags;
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
        {
          // Octet 16 holds the response flags, after the GIOP header (12) and the request id (4).
          // 0 asks for no reply and 3 asks for one from the target object.
          flags.push_back(r.message[16]);
          if (r.message[16] != 0)
            c.send(reply_message(r.request_id, no_exception, basics_body(11, 22)));
        }
      });
    Test_ORB orb("oneway", {"-ORBReplyTimeout", "2000"});
    auto e = orb.echo(server.corbaloc());
    TAO::RetArgument ret;
    TAO::Argument* args[] = {&ret};
    // The length 4 must match the name "ping", because the adapter checks it.
    TAO::Invocation_Adapter oneway(e.in(), args, 1, "ping", 4, 1, TAO::TAO_ONEWAY_INVOCATION);
    const auto start = std::chrono::steady_clock::now();
    oneway.invoke(nullptr, 0);
    // The server sends nothing back, so a call that waited would last the full 2000 ms of the
    // reply time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(call_basics(e.in()), 11);
    // One oneway request and then one ordinary call, seen by the server in that order.
    EXPECT_EQ(flags, (std::vector<int>{0, 3}));
  }

  // A GIOP 1.2 request can name its target by object key (0), profile (1) or whole reference (2).
  // The server refuses the first two forms in turn, and one call must go through all three within
  // itself, sending the request again in the form asked for.
  TEST(Addressing, NeedsAddressingModeIsAnsweredWithTheRequestedForm)
  {
    std::vector<std::int16_t> forms;
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
        {
          // The operation name is found right after the target in every form.
          forms.push_back(r.operation == "basics" ? r.addressing : std::int16_t{-1});
          // Reply status 5 is NEEDS_ADDRESSING_MODE. Its body is the wanted mode as a short in
          // little-endian order, so 0x01, 0x00 asks for form 1 and 0x02, 0x00 for form 2.
          if (r.addressing == 0)
            c.send(reply_message(r.request_id, 5, {0x01, 0x00}));
          else if (r.addressing == 1)
            c.send(reply_message(r.request_id, 5, {0x02, 0x00}));
          else
            c.send(reply_message(r.request_id, no_exception, basics_body(11, 22)));
        }
      });
    Test_ORB orb("addressing");
    auto e = orb.echo(server.corbaloc());
    EXPECT_EQ(call_basics(e.in()), 11);
    EXPECT_EQ(forms, (std::vector<std::int16_t>{0, 1, 2}));
  }

  // A reply in this host's byte order whose body `write` encodes with the runtime's own
  // stream, for bodies holding references.
  Bytes native_reply(std::uint32_t request_id, std::uint32_t status,
                     const std::function<void(TAO_OutputCDR&)>& write)
  {
    TAO_OutputCDR cdr;
    write(cdr);
    Bytes body;
    // The output stream may spread what it encodes over a chain of blocks, so all of them have to
    // be collected and not the first alone.
    for (const ACE_Message_Block* b = cdr.begin(); b != nullptr; b = b->cont())
      body.insert(body.end(), b->rd_ptr(), b->rd_ptr() + b->length());
    Bytes reply = reply_message(request_id, status, body);
    // Octet 6 is the flags octet. The body was encoded in the host's order, so the message has to
    // say so.
    reply[6] = ACE_CDR_BYTE_ORDER;
    return reply;
  }

  // A LOCATION_FORWARD reply to the reference `to`.
  Bytes forward_reply(CORBA::ORB_ptr orb, const std::string& to, std::uint32_t request_id)
  {
    // The stringified reference becomes an object first, so that the runtime's own insertion
    // writes the IOR that forms the body of the reply. Status 3 marks it as a LOCATION_FORWARD.
    CORBA::Object_var obj = orb->string_to_object(to.c_str());
    return native_reply(request_id, 3, [&](TAO_OutputCDR& cdr) { cdr << obj.in(); });
  }

  TEST(References, AReferenceInAReplyBelongsToTheOrbOfTheCall)
  {
    // The default ORB exists too: a reply's reference must not fall back to it.
    Test_ORB default_orb("");
    Test_ORB orb("reference-owner", {"-ORBReplyTimeout", "300"});
    // Declared ahead of the server because the script refers to it, and filled in once the
    // server's port is known. The script reads it when a request comes in, which is after the
    // assignment below.
    std::string self_ior;
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
        {
          CORBA::Object_var obj = orb.orb()->string_to_object(self_ior.c_str());
          c.send(native_reply(r.request_id, no_exception,
                              [&](TAO_OutputCDR& cdr)
                              {
                                // The result of self() comes first, then the reference it hands
                                // out.
                                cdr << CORBA::Long{1};
                                cdr << obj.in();
                              }));
        }
      });
    self_ior = server.corbaloc();
    auto e = orb.echo(self_ior);
    EdorTest::Echo_var me;
    EXPECT_EQ(e->self(me.out()), 1);
    ASSERT_FALSE(CORBA::is_nil(me.in()));
    ASSERT_NE(me->_stubobj(), nullptr);
    // The stub of the new reference must share the ORB core of the reference the call was made on.
    // That core decides which options, such as the 300 ms reply time-out, and which connections
    // later calls through it use.
    EXPECT_EQ(me->_stubobj()->orb_core(), e->_stubobj()->orb_core());
    EXPECT_NE(me->_stubobj()->orb_core(), default_orb.orb()->orb_core());
  }

  // The server forwards each request to itself, so the limit alone ends the call. The first
  // request and 3 forwards make 4 requests. A forwarded request was not executed, hence
  // COMPLETED_NO.
  TEST(Forwarding, EndlessForwardingStopsAtTheLimit)
  {
    Test_ORB orb("forward-loop", {"-ORBForwardLimit", "3"});
    std::string self_ior;
    std::atomic<int> requests{0};
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
        {
          ++requests;
          // An IOR with one IIOP 1.2 profile naming this same server: LOCATION_FORWARD to itself.
          c.send(forward_reply(orb.orb(), self_ior, r.request_id));
        }
      });
    self_ior = server.corbaloc();
    auto e = orb.echo(self_ior);
    expect_raises<CORBA::TRANSIENT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_NO);
    EXPECT_EQ(requests.load(), 4);
  }
}

namespace
{
  // Each failure a user may meet, with the text its exception gives (`_info()`): the minor
  // code's name, the completion status and what the runtime knows of the cause.
  struct Message_Case
  {
    // Identifies the case in failure messages and in the printed list.
    const char* cause;
    // Must raise a CORBA exception. It sets up the ORB and server it needs, which are gone again
    // by the time the text is checked.
    std::function<void()> fail;
    std::string expected;  // a regular expression for the whole text
  };

  // Makes one call with a new ORB and lets the exception pass to the caller; the ORB is destroyed
  // on the way out.
  void call_through(const std::vector<std::string>& options, const std::string& reference)
  {
    Test_ORB orb("messages", options);
    auto e = orb.echo(reference);
    call_basics(e.in());
  }

  // A server that answers every request with `reply`, made from the request's id.
  void call_served(const std::vector<std::string>& options, std::function<Bytes(std::uint32_t)> reply)
  {
    // The script refers to the parameter `reply`, which is safe to use because the server is a
    // local variable and is destroyed before the parameters are.
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
          c.send(reply(r.request_id));
      });
    call_through(options, server.corbaloc());
  }

  // A server that answers every request with OBJECT_NOT_EXIST of the given minor code.
  void call_answered_object_not_exist(std::uint32_t minor)
  {
    // Status 2 is a system exception and the final 1 is COMPLETED_NO, so the expected texts show
    // the values that the server sent.
    call_served({},
                [minor](std::uint32_t id) {
                  return reply_message(
                    id, 2, system_exception_body("IDL:omg.org/CORBA/OBJECT_NOT_EXIST:1.0", minor, 1));
                });
  }

  std::string refused_reference()
  {
    // The server ends when this function returns, so the reference names a port on which nobody
    // listens any more.
    Scripted_Server closed([](Scripted_Connection&, int) {});
    return closed.corbaloc();
  }

  void init_orb(std::vector<std::string> words)
  {
    // argv needs pointers to writable characters. They point into `words`, which was taken by
    // value and stays unchanged until ORB_init has returned.
    std::vector<char*> argv;
    for (auto& w : words)
      argv.push_back(w.data());
    // Ends the array as a C argv ends; argc is taken from `words` and does not count it.
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    // A bad option raises its exception here, so destroy() is reached only if the options were
    // accepted.
    CORBA::ORB_var orb = CORBA::ORB_init(argc, argv.data(), "messages-options");
    orb->destroy();
  }

  void string_to_object(const char* text)
  {
    Test_ORB orb("messages-strings");
    // Parsing is what is tested. The object is not called, so the text need not name a server that
    // exists.
    CORBA::Object_var obj = orb.orb()->string_to_object(text);
  }

  // This text and the next are joined into regular expressions, so a special character in them has
  // to be escaped, as the parentheses in the second are.
  const std::string unsupported =
    "IOR: and corbaloc:iiop: are understood; corbaloc:rir:, corbaname: and file:// are not supported";
  const std::string only_iiop = "the protocol is not supported: only iiop: \\(or the ':' shorthand\\) is; "
                                "corbaloc:rir:, corbaname: and file:// are not supported";

  // Compares the whole of standard error with the expected text, so an extra line, a missing one
  // or a changed order fails. The first part shows that nothing is printed at the default level.
  TEST(Debug_Level, OneLinePerConnectionRequestAndReplyOnlyWhenAsked)
  {
    Scripted_Server server(
      [](Scripted_Connection& c, int)
      {
        Received_Request r;
        if (c.read_request(r))
          c.send(reply_message(r.request_id, no_exception, basics_body(11, 22)));
        // The quiet ORB makes one call, so on its connection this read finds no second request.
        // The close takes effect on the second ORB's connection, where it causes the
        // lost-connection and exception lines.
        if (c.read_request(r))
          c.hang_up();
      });
    const std::string endpoint = "127.0.0.1:" + std::to_string(server.port());
    {
      testing::internal::CaptureStderr();
      Test_ORB quiet("debug-quiet");
      auto e = quiet.echo(server.corbaloc());
      EXPECT_EQ(call_basics(e.in()), 11);
      // Taking the text also ends the capture, so it has to be started again for the second ORB.
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // Started before the ORB is made, so that anything printed while it starts up would be noticed
    // too.
    testing::internal::CaptureStderr();
    Test_ORB orb("debug", {"-ORBDebugLevel", "1"});
    auto e = orb.echo(server.corbaloc());
    EXPECT_EQ(call_basics(e.in()), 11);
    EXPECT_THROW(call_basics(e.in()), CORBA::COMM_FAILURE);
    // Six lines: the connection, the first request and its reply, the second request, the loss of
    // the connection, and the exception that the second caller gets.
    const std::string expected =
      "eDORorb: connection to " + endpoint + " opened\n" + "eDORorb: request 1 \"basics\" sent to " +
      endpoint + "\n" + "eDORorb: reply 1 \"basics\" from " + endpoint + "\n" +
      "eDORorb: request 2 \"basics\" sent to " + endpoint + "\n" + "eDORorb: connection to " + endpoint +
      " lost awaiting reply 2\n" +
      "eDORorb: request 2 \"basics\": exception COMM_FAILURE (minor 0x4544000a " +
      "\"connection lost awaiting the reply\", COMPLETED_MAYBE): operation \"basics\", " + "endpoint " +
      endpoint + "\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
  }

  TEST(Failure_Messages, EachCauseHasItsMinorCodeAndSaysWhatWentWrong)
  {
    // Each expression has to match the whole text. Ports chosen by the system are written as \d+,
    // and dots and parentheses that belong to the text are escaped where it matters to the match.
    const std::vector<Message_Case> cases = {
      {"connect refused", [] { call_through({}, refused_reference()); },
       R"(TRANSIENT \(minor 0x45440001 "connect failed", COMPLETED_NO\): operation "basics": )"
       R"(endpoint 127\.0\.0\.1:\d+: Connection refused)"},
      {"host not found", [] { call_through({}, "corbaloc:iiop:no-such-host.invalid:2809/Echo"); },
       R"(TRANSIENT \(minor 0x45440002 "host not found", COMPLETED_NO\): operation "basics": )"
       R"(endpoint no-such-host\.invalid:2809: host name not resolved)"},
      {"no usable profile",
       []
       {
         IOP::IOR unknown{"IDL:EdorTest/Echo:1.0", {IOP::TaggedProfile{0x41424344, {1, 2, 3}}}};
         call_through({}, ior_string(unknown));
       },
       R"(TRANSIENT \(minor 0x4f4d0002 "no usable profile in IOR", COMPLETED_NO\): operation "basics": )"
       R"(the reference has no IIOP profile)"},
      {"server closes the connection twice unprocessed",
       [] { call_served({}, [](std::uint32_t) { return giop_message(5, {}); }); },
       R"(TRANSIENT \(minor 0x45440004 "resend exhausted", COMPLETED_NO\): operation "basics", endpoint )"
       R"(127\.0\.0\.1:\d+: the server closed the connection before answering, also after the resend)"},
      {"endless forwarding",
       []
       {
         // The same order as in the forwarding test: the script refers to `self`, which gets its
         // value once the server has a port. With a limit of 2 the text must give that number.
         std::string self;
         Test_ORB orb("messages-forward", {"-ORBForwardLimit", "2"});
         Scripted_Server server(
           [&](Scripted_Connection& c, int)
           {
             Received_Request r;
             while (c.read_request(r))
             {
               c.send(forward_reply(orb.orb(), self, r.request_id));
             }
           });
         self = server.corbaloc();
         auto e = orb.echo(self);
         call_basics(e.in());
       },
       R"(TRANSIENT \(minor 0x45440005 "LOCATION_FORWARD limit reached", COMPLETED_NO\): operation "basics", )"
       R"(endpoint 127\.0\.0\.1:\d+: more than 2 forwards \(-ORBForwardLimit\))"},
      {"forward to nil",
       []
       {
         call_served({},
                     [](std::uint32_t id)
                     {
                       // A nil reference on the wire is an empty type id, padding to 4 and a
                       // profile count of 0.
                       Bytes nil;
                       put_string(nil, "");
                       align(nil, 4);
                       put_ulong(nil, 0);
                       return reply_message(id, 3, nil);
                     });
       },
       R"(TRANSIENT \(minor 0x45440006 "forwarded to an unusable reference", COMPLETED_NO\): operation "basics", )"
       R"(endpoint 127\.0\.0\.1:\d+: LOCATION_FORWARD to a nil reference)"},
      {"connection lost awaiting the reply",
       []
       {
         Scripted_Server server(
           [](Scripted_Connection& c, int)
           {
             Received_Request r;
             if (c.read_request(r))
               c.hang_up();
           });
         call_through({}, server.corbaloc());
       },
       R"(COMM_FAILURE \(minor 0x4544000a "connection lost awaiting the reply", COMPLETED_MAYBE\): )"
       R"(operation "basics", endpoint 127\.0\.0\.1:\d+)"},
      {"protocol error",
       []
       { call_served({}, [](std::uint32_t) { return Bytes{'J', 'U', 'N', 'K', 1, 2, 1, 1, 0, 0, 0, 0}; }); },
       R"(COMM_FAILURE \(minor 0x4544000b "server broke the GIOP protocol", COMPLETED_MAYBE\): )"
       R"(operation "basics", endpoint 127\.0\.0\.1:\d+)"},
      {"reply too large",
       []
       {
         // 512 octets of body and 24 of headers exceed the limit of 256, while the request itself
         // fits in it.
         call_served({"-ORBMaxMessageSize", "256"},
                     [](std::uint32_t id) { return reply_message(id, 0, Bytes(512)); });
       },
       R"(IMP_LIMIT \(minor 0x4544000c "reply larger than -ORBMaxMessageSize", COMPLETED_MAYBE\): )"
       R"(operation "basics", endpoint 127\.0\.0\.1:\d+: limit 256 octets)"},
      {"request too large",
       []
       {
         // The limit of 16 is too small for any request with its header, so the call fails before
         // sending and the server's reply is not used.
         call_served({"-ORBMaxMessageSize", "16"},
                     [](std::uint32_t id) { return reply_message(id, 0, Bytes(8)); });
       },
       R"(IMP_LIMIT \(minor 0x4544000f "request larger than -ORBMaxMessageSize", COMPLETED_NO\): )"
       R"(operation "basics", endpoint 127\.0\.0\.1:\d+: limit 16 octets)"},
      {"connect time-out",
       []
       {
         Silent_Listener listener;
         call_through({"-ORBConnectTimeout", "100"}, listener.corbaloc());
       },
       R"(TIMEOUT \(minor 0x45440007 "connect time-out", COMPLETED_NO\): operation "basics": )"
       R"(endpoint 127\.0\.0\.1:\d+: no answer within -ORBConnectTimeout)"},
      // The reply deadline is what ends these connects, so it is what the text names.
      {"reply time-out while connecting",
       []
       {
         // No connect time-out is given here, so the deadline of the whole call must also end the
         // attempt to connect.
         Silent_Listener listener;
         call_through({"-ORBReplyTimeout", "400"}, listener.corbaloc());
       },
       R"(TIMEOUT \(minor 0x45440009 "reply time-out", COMPLETED_NO\): operation "basics": )"
       R"(endpoint 127\.0\.0\.1:\d+: passed while connecting, after 400 ms)"},
      {"reply time-out before a longer connect time-out",
       []
       {
         // Both time-outs are set. The reply deadline of 400 ms comes long before the connect
         // time-out of 5000 ms, and the text must name the one that ran out.
         Silent_Listener listener;
         call_through({"-ORBConnectTimeout", "5000", "-ORBReplyTimeout", "400"}, listener.corbaloc());
       },
       R"(TIMEOUT \(minor 0x45440009 "reply time-out", COMPLETED_NO\): operation "basics": )"
       R"(endpoint 127\.0\.0\.1:\d+: passed while connecting, after 400 ms)"},
      {"reply time-out",
       []
       {
         // Reads the requests and drops them, so the connection stays open and the deadline is
         // what ends the call.
         Scripted_Server server(
           [](Scripted_Connection& c, int)
           {
             Received_Request r;
             while (c.read_request(r))
             {
             }
           });
         call_through({"-ORBReplyTimeout", "100"}, server.corbaloc());
       },
       R"(TIMEOUT \(minor 0x45440009 "reply time-out", COMPLETED_MAYBE\): operation "basics", )"
       R"(endpoint 127\.0\.0\.1:\d+: after 100 ms)"},
      {"exception from the server", [] { call_answered_object_not_exist(0x4f4d0002); },
       R"(OBJECT_NOT_EXIST \(minor 0x4f4d0002, COMPLETED_NO\): operation "basics", endpoint 127\.0\.0\.1:\d+)"},
      {"no object under the key", [] { call_answered_object_not_exist(0x4f4d0001); },
       R"(OBJECT_NOT_EXIST \(minor 0x4f4d0001 "no active object under the object key", COMPLETED_NO\): )"
       R"(operation "basics", endpoint 127\.0\.0\.1:\d+)"},
      {"call through a nil reference",
       []
       {
         // No ORB or server takes part: the variable starts out nil, and the call has to be caught
         // before anything is read through it.
         EdorTest::Echo_var never_set;
         never_set->ping();
       },
       R"(INV_OBJREF \(minor 0x45440011 "call through a nil reference", COMPLETED_NO\): )"
       R"(the reference is nil; test it with CORBA::is_nil, e\.g\. after _narrow)"},
      {"operation name length",
       []
       {
         // "submit_batch" has 12 characters but the length given is 6. The reference leads to a
         // closed port, so BAD_PARAM also shows that the length is checked before connecting,
         // which would have given TRANSIENT.
         Test_ORB orb("messages-length");
         auto e = orb.echo(refused_reference());
         TAO::RetArgument ret;
         TAO::Argument* args[] = {&ret};
         TAO::Invocation_Adapter(e.in(), args, 1, "submit_batch", 6, 1).invoke(nullptr, 0);
       },
       R"(BAD_PARAM \(minor 0x4544000e "operation name length does not match the name", COMPLETED_NO\): )"
       R"(operation "submit_batch" given length 6)"},
      {"ORB shut down",
       []
       {
         Test_ORB orb("messages-shutdown");
         // Nothing listens at this address either, so the shutdown check must come before any
         // attempt to connect for the expected exception to appear.
         auto e = orb.echo(refused_reference());
         orb.orb()->destroy();
         call_basics(e.in());
       },
       R"(BAD_INV_ORDER \(minor 0x4f4d0004 "ORB has shut down", COMPLETED_NO\))"},
      {"option value not a number",
       [] {
         init_orb({"prog", "-ORBReplyTimeout", "abc"});
       },
       R"(BAD_PARAM \(minor 0x4544000d "bad ORB option", COMPLETED_NO\): -ORBReplyTimeout "abc": )"
       R"(not a decimal number up to \d+)"},
      {"option without value",
       [] {
         // The option is the last word, so there is nothing after it to take as its value.
         init_orb({"prog", "-ORBConnectTimeout"});
       },
       R"(BAD_PARAM \(minor 0x4544000d "bad ORB option", COMPLETED_NO\): -ORBConnectTimeout: no value follows)"},
      {"option value out of range",
       [] {
         init_orb({"prog", "-ORBMaxMessageSize", "0"});
       },
       R"(BAD_PARAM \(minor 0x4544000d "bad ORB option", COMPLETED_NO\): -ORBMaxMessageSize "0": )"
       R"(a message size must be at least 1)"},
      {"unknown scheme", [] { string_to_object("corbaname::host#name"); },
       R"(BAD_PARAM \(minor 0x4f4d0007 "bad scheme name", COMPLETED_NO\): scheme "corbaname:" is not supported; )" +
         unsupported},
      {"file scheme", [] { string_to_object("file:///tmp/server.ior"); },
       R"(BAD_PARAM \(minor 0x4f4d0007 "bad scheme name", COMPLETED_NO\): scheme "file:" is not supported; )" +
         unsupported},
      {"no scheme", [] { string_to_object("127.0.0.1:2809"); },
       R"(BAD_PARAM \(minor 0x4f4d0007 "bad scheme name", COMPLETED_NO\): scheme "127.0.0.1:" is not supported; )" +
         unsupported},
      {"corbaloc rir", [] { string_to_object("corbaloc:rir:/NameService"); },
       R"(BAD_PARAM \(minor 0x4f4d0008 "bad address", COMPLETED_NO\): corbaloc address "rir:": )" +
         only_iiop},
      {"corbaloc port", [] { string_to_object("corbaloc:iiop:host:99999/Echo"); },
       R"(BAD_PARAM \(minor 0x4f4d0008 "bad address", COMPLETED_NO\): corbaloc address "iiop:host:99999": )"
       R"(the port is not a number from 1 to 65535)"},
      {"corbaloc version", [] { string_to_object("corbaloc:iiop:1.9@host/Echo"); },
       R"(BAD_PARAM \(minor 0x4f4d0008 "bad address", COMPLETED_NO\): corbaloc address "iiop:1.9@host": )"
       R"(the version before '@' is not 1.0, 1.1 or 1.2)"},
      {"corbaloc key", [] { string_to_object("corbaloc:iiop:host/a%2"); },
       R"(BAD_PARAM \(minor 0x4f4d0009 "bad scheme-specific part", COMPLETED_NO\): corbaloc object key "a%2": )"
       R"('%' is not followed by two hex digits)"},
      {"IOR odd digits", [] { string_to_object("IOR:abc"); },
       R"(BAD_PARAM \(minor 0x4f4d0009 "bad scheme-specific part", COMPLETED_NO\): IOR: )"
       R"(odd or no number of hex digits \(3\))"},
      {"IOR not hex", [] { string_to_object("IOR:00zz"); },
       R"(BAD_PARAM \(minor 0x4f4d0009 "bad scheme-specific part", COMPLETED_NO\): IOR: )"
       R"(not a hex digit at offset 2 of the hex part)"},
      {"IOR not an encapsulation", [] { string_to_object("IOR:0001"); },
       R"(BAD_PARAM \(minor 0x4f4d0009 "bad scheme-specific part", COMPLETED_NO\): IOR: )"
       R"(the octets are not a valid IOR encapsulation)"},
    };
    for (const Message_Case& c : cases)
    {
      // Names the cause in any failure reported inside the loop, as all the cases share the same
      // checks.
      SCOPED_TRACE(c.cause);
      try
      {
        c.fail();
        // Reached when the case raised nothing. This records a failure and goes on, so one bad
        // case does not hide the others.
        ADD_FAILURE() << "no exception";
      }
      catch (const CORBA::Exception& e)
      {
        std::cout << c.cause << ": " << e._info() << "\n";
        // regex_match needs the expression to cover the text from end to end, so words added
        // before or after the expected message count as a failure. The text itself is put in the
        // failure output for comparison.
        EXPECT_TRUE(std::regex_match(e._info(), std::regex(c.expected))) << e._info();
      }
    }
  }
}
