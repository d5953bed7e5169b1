// What the generated proxies put on the wire and what they leave to the caller, against a
// scripted fake server.
#include "echo_fixture.h"
#include "scripted_calls.h"
#include "scripted_server.h"

#include "tao/Stub.h"
#include "tao/SystemException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
  using edor::test::Bytes;
  using edor::test::ior_string;
  using edor::test::put_ulong;
  using edor::test::Received_Request;
  using edor::test::Recording_Server;
  using edor::test::Test_ORB;

  // An answer of the same body to every request.
  Recording_Server::Answer always(Bytes body = {})
  {
    // Captures the body by value because the answer outlives this call, and returns a fresh copy
    // for each request.
    return [body](const Received_Request&) { return body; };
  }

  // The operation name as a GIOP 1.2 request carries it: its length with the terminating
  // null, in this host's byte order, then the name and the null.
  Bytes wire_name(const std::string& name)
  {
    // For "ping" the length is 5, so a little-endian host gives 05 00 00 00, then the four letters
    // and a null. A big-endian host fills the same four octets from the other end.
    Bytes b(4);
    const auto length = static_cast<std::uint32_t>(name.size() + 1);
    for (int i = 0; i < 4; ++i)
      b[ACE_CDR_BYTE_ORDER ? i : 3 - i] = static_cast<std::uint8_t>(length >> (8 * i));
    b.insert(b.end(), name.begin(), name.end());
    b.push_back(0);
    return b;
  }

  bool contains(const Bytes& message, const Bytes& part)
  {
    // Looks at any offset, with no regard to alignment or fields. The length in front and the null
    // behind keep a name from matching inside a longer one.
    return std::search(message.begin(), message.end(), part.begin(), part.end()) != message.end();
  }

  TEST(Generated_Proxy, EveryOperationSendsItsIdlNameWithItsLength)
  {
    Recording_Server server(always());
    Test_ORB orb("operation-names");
    auto e = orb.echo(server.corbaloc());
    // Unchecked, because the reference is the Echo one and a checked narrow could send a request
    // of its own. The server answers every operation alike, so pass can be called on it.
    EdorTest::Relay_var relay = EdorTest::Relay::_unchecked_narrow(e.in());
    const struct
    {
      const char* name;
      std::function<void()> call;
    } operations[] = {
      {"basics",
       [&]
       {
         CORBA::Long mixed;
         e->basics(1, 2, 'c', mixed);
       }},
      {"strings",
       [&]
       {
         EdorTest::Person_var made;
         e->strings("n", L"w", made.out());
       }},
      {"echo_person",
       [&]
       {
         EdorTest::Person_var copy;
         e->echo_person(EdorTest::Person(), copy.out());
       }},
      {"echo_stamp",
       [&]
       {
         EdorTest::Stamp copy;
         e->echo_stamp(EdorTest::Stamp{1, 2, 3, 'x'}, copy);
       }},
      {"people",
       [&]
       {
         EdorTest::PersonSeq_var copy;
         e->people(EdorTest::PersonSeq(), copy.out());
       }},
      {"self",
       [&]
       {
         EdorTest::Echo_var me;
         e->self(me.out());
       }},
      {"companion",
       [&]
       {
         EdorTest::Relay_var r;
         e->companion(r.out());
       }},
      {"ping", [&] { e->ping(); }},
      {"records",
       [&]
       {
         EdorTest::RecordSeq_var rs;
         e->records(3, rs.out());
       }},
      {"fail", [&] { e->fail("TRANSIENT", 1); }},
      {"pass", [&] { relay->pass(41); }},
    };
    for (const auto& op : operations)
    {
      SCOPED_TRACE(op.name);
      // Requests pile up over the loop, so each operation is judged by what it adds to this count.
      const std::size_t before = server.requests().size();
      try
      {
        op.call();  // the empty reply body has no results: MARSHAL for all but ping
      }
      catch (const CORBA::MARSHAL& ex)
      {
        // A reply did arrive, so the operation counts as completed although its results could not
        // be read.
        EXPECT_EQ(ex.completed(), CORBA::COMPLETED_YES);
      }
      const auto requests = server.requests();
      // Exactly one more: a reply that cannot be decoded must not make the proxy send the request
      // again. It also ensures that back() below has an element.
      ASSERT_EQ(requests.size(), before + 1);
      EXPECT_EQ(requests.back().operation, op.name);
      // The check above uses the name as the server parsed it; this one looks at the raw octets,
      // and so covers the length and the terminating null as well.
      EXPECT_TRUE(contains(requests.back().message, wire_name(op.name)));
    }
  }

  TEST(Generated_Proxy, NullStringArgumentsAreRefusedBeforeAnythingIsSent)
  {
    Recording_Server server(always());
    Test_ORB orb("null-strings");
    auto e = orb.echo(server.corbaloc());
    // One case for each string position: the narrow and the wide argument of strings, and the name
    // given to fail.
    const std::function<void()> calls[] = {
      [&]
      {
        EdorTest::Person_var made;
        e->strings(nullptr, L"w", made.out());
      },
      [&]
      {
        EdorTest::Person_var made;
        e->strings("n", nullptr, made.out());
      },
      [&] { e->fail(nullptr, 1); },
    };
    for (const auto& call : calls)
    {
      try
      {
        call();
        // Records the failure without leaving the test, so the remaining cases still run.
        ADD_FAILURE() << "no exception";
      }
      catch (const CORBA::BAD_PARAM& ex)
      {
        EXPECT_EQ(ex.completed(), CORBA::COMPLETED_NO);
      }
    }
    // Not even a connection was opened, so the arguments are checked before the transport is
    // touched.
    EXPECT_EQ(server.connections(), 0);
    EXPECT_TRUE(server.requests().empty());
  }

  // The reply's result, then a Person whose first wide string claims more octets than follow.
  Bytes truncated_person_reply()
  {
    // Eight octets in all: 77 is read as the operation's result and 100 as the length of the name,
    // with nothing behind it.
    Bytes body;
    put_ulong(body, 77);
    put_ulong(body, 100);
    return body;
  }

  TEST(Generated_Proxy, AnExceptionAfterTheOutValueWasMadeLeavesItToTheCaller)
  {
    Recording_Server server(always(truncated_person_reply()));
    Test_ORB orb("out-value-on-failure");
    auto e = orb.echo(server.corbaloc());
    EdorTest::Person_var copy;
    EXPECT_THROW(e->echo_person(EdorTest::Person(), copy.out()), CORBA::MARSHAL);
    EXPECT_NE(copy.ptr(), nullptr) << "made during the reply, owned by the caller's _var";
    EdorTest::PersonSeq_var people;
    // The same body read as a sequence: 77 is the result, 100 the number of elements, and the
    // first element is already missing. The sequence made for it stays with the _var, as the
    // Person did.
    EXPECT_THROW(e->people(EdorTest::PersonSeq(), people.out()), CORBA::MARSHAL);
    EXPECT_NE(people.ptr(), nullptr);
  }

  TEST(Generated_Proxy, AnOutReferenceThatDoesNotDecodeIsMarshalAndStaysNil)
  {
    Bytes body;
    put_ulong(body, 7);
    put_ulong(body, 5);  // a type id that claims five octets, then nothing
    Recording_Server server(always(body));
    Test_ORB orb("bad-out-reference");
    auto e = orb.echo(server.corbaloc());
    EdorTest::Relay_var relay;
    EXPECT_THROW(e->companion(relay.out()), CORBA::MARSHAL);
    // Unlike the Person and the sequence in the test before, a reference leaves nothing behind
    // when its read fails, so the caller has no half-made proxy to release.
    EXPECT_EQ(relay.in(), nullptr);
  }

  // The server's reference as an IOR naming `type_id` as its type.
  std::string typed_reference(const Test_ORB& orb, const Recording_Server& server, const char* type_id)
  {
    CORBA::Object_var untyped = orb.orb()->string_to_object(server.corbaloc().c_str());
    // Works on a copy of the IOR and changes only its type id. The profiles stay, so each
    // reference made here leads to the same server.
    IOP::IOR ior = untyped->_stubobj()->ior();
    ior.type_id = type_id;
    return ior_string(ior);
  }

  // _narrow asks the object only when the reference does not already name the interface.
  TEST(Generated_Proxy, NarrowAsksIsAOnlyWhenTheReferenceDoesNotNameTheInterface)
  {
    Recording_Server server(always(Bytes{1}));  // every _is_a answered true
    Test_ORB orb("narrow-asks");
    // The third case names a proper prefix of the interface's id, so a comparison that stopped at
    // the end of the shorter string would take it for a match and send nothing.
    const struct
    {
      const char* reference;
      std::string text;
      std::size_t is_a_requests;
    } cases[] = {
      {"IOR naming the interface", typed_reference(orb, server, "IDL:EdorTest/Echo:1.0"), 0},
      {"IOR naming another type", typed_reference(orb, server, "IDL:EdorTest/Relay:1.0"), 1},
      {"IOR naming the interface's prefix", typed_reference(orb, server, "IDL:EdorTest/Echo:1"), 1},
      {"corbaloc, which names no type", server.corbaloc(), 1},
    };
    for (const auto& c : cases)
    {
      SCOPED_TRACE(c.reference);
      // Drops the requests of the cases before, so the count below belongs to this case alone.
      server.forget();
      CORBA::Object_var obj = orb.orb()->string_to_object(c.text.c_str());
      EdorTest::Echo_var echo = EdorTest::Echo::_narrow(obj.in());
      // Holds in each case, by the type id in the reference or by the server's true answer.
      EXPECT_FALSE(CORBA::is_nil(echo.in()));
      const auto requests = server.requests();
      EXPECT_EQ(requests.size(), c.is_a_requests);
      for (const Received_Request& r : requests)
        EXPECT_EQ(r.operation, "_is_a");
    }
  }
}
