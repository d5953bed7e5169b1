// Replies that announce or bring more than the client has room for: the call fails with a
// system exception in bounded memory, the memory is given back, and the next call works.
#include "address_space_cap.h"
#include "echo_fixture.h"
#include "scripted_calls.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
  using edor::test::Bytes;
  using edor::test::call_basics;
  using edor::test::Capped_Address_Space;
  using edor::test::expect_raises;
  using edor::test::giop_message;
  using edor::test::no_exception;
  using edor::test::put_ulong;
  using edor::test::Received_Request;
  using edor::test::Scripted_Connection;
  using edor::test::Scripted_Server;
  using edor::test::serve_well;
  using edor::test::Test_ORB;

  // A body just under the default message-size limit, so that only memory can stop it.
  constexpr std::uint32_t announced_body = 255u << 20;
  constexpr std::size_t reply_header_size = 12;

  constexpr const char* no_cap_under_sanitizer =
    "the sanitizer's shadow memory does not fit under an address-space cap";

  // The GIOP header of a Reply announcing `announced_body` octets, then, if asked, its Reply
  // header (no exception, no service contexts).
  Bytes huge_reply_start(std::uint32_t request_id, bool with_reply_header)
  {
    Bytes m = {'G', 'I', 'O', 'P', 1, 2, 0x01, 1};
    put_ulong(m, announced_body);
    if (with_reply_header)
    {
      put_ulong(m, request_id);
      put_ulong(m, no_exception);
      put_ulong(m, 0);
    }
    return m;
  }

  // Sends `octets` octets of zeros piece by piece; the sends fail at once after the client left.
  void send_zeros(Scripted_Connection& c, std::size_t octets, const Bytes& piece)
  {
    for (std::size_t sent = 0; sent < octets; sent += piece.size())
      c.send(piece);
  }

  // Holds the connection until the client drops it.
  void wait_for_hang_up(Scripted_Connection& c)
  {
    Received_Request r;
    while (c.read_request(r))
    {
    }
  }

  std::size_t heap_in_use()
  {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
  }

  TEST(Memory_Pressure, RunningOutOfMemoryForAReplyIsNoMemoryAndTheNextCallWorks)
  {
    if (edor::test::sanitizer_manages_memory)
      GTEST_SKIP() << no_cap_under_sanitizer;
    const Bytes piece(1u << 20, 0);
    Scripted_Server server(
      [&](Scripted_Connection& c, int number)
      {
        Received_Request r;
        if (number == 0 && c.read_request(r))
        {
          c.send(huge_reply_start(r.request_id, true));
          send_zeros(c, announced_body - reply_header_size, piece);
        }
        serve_well(c);
      });
    // The time-out only keeps a wedged connection from hanging the test.
    Test_ORB orb("no-memory", {"-ORBReplyTimeout", "20000"});
    auto e = orb.echo(server.corbaloc());
    Capped_Address_Space cap(128u << 20);
    expect_raises<CORBA::NO_MEMORY>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE);
    EXPECT_EQ(call_basics(e.in()), 11);
  }

  TEST(Memory_Pressure, AHeaderAnnouncingAHugeBodyCostsLittleUntilItsOctetsCome)
  {
    if (edor::test::sanitizer_manages_memory)
      GTEST_SKIP() << no_cap_under_sanitizer;
    Scripted_Server server(
      [](Scripted_Connection& c, int number)
      {
        Received_Request r;
        if (number == 0 && c.read_request(r))
        {
          c.send(huge_reply_start(r.request_id, false));
          wait_for_hang_up(c);
        }
        serve_well(c);
      });
    Test_ORB orb("bare-header", {"-ORBReplyTimeout", "300"});
    auto e = orb.echo(server.corbaloc());
    Capped_Address_Space cap(64u << 20);
    expect_raises<CORBA::TIMEOUT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE);
    EXPECT_EQ(call_basics(e.in()), 11);
  }

  TEST(Memory_Pressure, AFailedReplyGivesItsMemoryBack)
  {
    if (edor::test::sanitizer_manages_memory)
      GTEST_SKIP() << "the sanitizer's own malloc does not report through mallinfo2";
    const Bytes piece(1u << 20, 0);
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        Received_Request r;
        if (!c.read_request(r))
          return;
        c.send(huge_reply_start(r.request_id, true));
        send_zeros(c, std::size_t{40} << 20, piece);
        wait_for_hang_up(c);
      });
    Test_ORB orb("given-back", {"-ORBReplyTimeout", "1000"});
    auto e = orb.echo(server.corbaloc());
    const std::size_t before = heap_in_use();
    expect_raises<CORBA::TIMEOUT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE);
    // The dead connection stays in the ORB's cache until the next call to its endpoint.
    EXPECT_LT(heap_in_use(), before + (std::size_t{4} << 20));
  }

  // A thread keeps its request stream's room and a cache of freed output blocks from
  // call to call; after one large request, both together stay within one budget of 1 MiB,
  // so that a pool of workers doing bulk requests does not keep several MiB each.
  TEST(Memory_Pressure, AThreadKeepsLittleOfALargeRequest)
  {
    if (edor::test::sanitizer_manages_memory)
      GTEST_SKIP() << "the sanitizer's own malloc does not report through mallinfo2";
    constexpr std::size_t thread_budget = std::size_t{1} << 20;
    Scripted_Server server(
      [](Scripted_Connection& c, int)
      {
        for (;;)
        {
          std::uint32_t request_id = 0;
          {
            Received_Request r;
            if (!c.read_request(r))
              return;
            request_id = r.request_id;
          }
          // The request is freed before the reply goes, so that the client never counts it.
          c.send(edor::test::reply_message(request_id, no_exception, edor::test::basics_body(11, 22)));
        }
      });
    Test_ORB orb("large-request");
    auto e = orb.echo(server.corbaloc());
    EXPECT_EQ(call_basics(e.in()), 11);
    const std::size_t before = heap_in_use();
    // A request under the budget leaves grown room and freed blocks to keep; one far over
    // it leaves blocks too large to keep.
    for (const std::size_t size : {std::size_t{700000}, std::size_t{4000000}, std::size_t{700000}})
    {
      SCOPED_TRACE(size);
      {
        const std::string large(size, 'x');
        EXPECT_EQ(e->fail(large.c_str(), 0), 11);
      }
      EXPECT_LT(heap_in_use(), before + thread_budget + (std::size_t{64} << 10));
    }
  }

  TEST(Memory_Pressure, TimedOutCallsDoNotKeepTheirPartialReplies)
  {
    if (edor::test::sanitizer_manages_memory)
      GTEST_SKIP() << "the sanitizer's own malloc does not report through mallinfo2";
    constexpr int calls = 10;
    Scripted_Server server(
      [](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
        {
          // The first 1 MiB part of the reply, and never the rest.
          Bytes head;
          put_ulong(head, r.request_id);
          put_ulong(head, no_exception);
          put_ulong(head, 0);
          head.resize((std::size_t{1} << 20) + 4, 0);
          c.send(giop_message(1, head, 0x03));
        }
      });
    Test_ORB orb("abandoned-memory", {"-ORBReplyTimeout", "100"});
    auto e = orb.echo(server.corbaloc());
    expect_raises<CORBA::TIMEOUT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE);
    const std::size_t before = heap_in_use();
    for (int i = 1; i < calls; ++i)
      expect_raises<CORBA::TIMEOUT>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE);
    EXPECT_LT(heap_in_use(), before + (std::size_t{4} << 20));
    EXPECT_EQ(server.connections(), 1);
  }
}
