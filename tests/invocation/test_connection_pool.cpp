// The pool of connections to one endpoint against a scripted server: concurrent callers spread
// over at most -ORBMaxConnectionsPerEndpoint connections, a pooled connection that breaks fails
// only the calls on it, callers that come one after another keep to one connection, and one
// idle past -ORBConnectionIdleTimeout is closed.
#include "echo_fixture.h"
#include "scripted_calls.h"
#include "scripted_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
  using edor::test::basics_body;
  using edor::test::call_basics;
  using edor::test::expect_raises;
  using edor::test::no_exception;
  using edor::test::Received_Request;
  using edor::test::reply_message;
  using edor::test::Scripted_Connection;
  using edor::test::Scripted_Server;
  using edor::test::serve_well;
  using edor::test::Test_ORB;

  // Waits until `done` holds, at most a few seconds so that a fault fails the test, not hangs it.
  template <typename Condition>
  void wait_for(Condition done)
  {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  TEST(Connection_Pool, ConcurrentCallersOpenAtMostTheBound)
  {
    constexpr int callers = 12;
    constexpr int calls_each = 5;
    constexpr int bound = 3;
    // Slow answers keep every caller busy, so that the pool is asked to grow again and again.
    Scripted_Server server(
      [](Scripted_Connection& c, int)
      {
        Received_Request r;
        while (c.read_request(r))
        {
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          c.send(reply_message(r.request_id, no_exception, basics_body(11, 22)));
        }
      });
    Test_ORB orb("pool-bound", {"-ORBMaxConnectionsPerEndpoint", std::to_string(bound)});
    auto e = orb.echo(server.corbaloc());
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < callers; ++t)
      threads.emplace_back(
        [&]
        {
          for (int i = 0; i < calls_each; ++i)
            if (call_basics(e.in()) == 11)
              ++answered;
        });
    for (auto& t : threads)
      t.join();
    EXPECT_EQ(answered.load(), callers * calls_each);
    EXPECT_EQ(server.connections(), bound);
  }

  TEST(Connection_Pool, ABrokenPooledConnectionFailsOnlyItsOwnCalls)
  {
    std::atomic<int> received{0};
    Scripted_Server server(
      [&received](Scripted_Connection& c, int number)
      {
        Received_Request r;
        if (!c.read_request(r))
          return;
        ++received;
        if (number == 0)
        {
          // The first connection breaks once the second has a call in flight too.
          wait_for([&] { return received.load() >= 2; });
          return c.hang_up();
        }
        c.send(reply_message(r.request_id, no_exception, basics_body(11, 22)));
        serve_well(c);
      });
    Test_ORB orb("pool-broken", {"-ORBMaxConnectionsPerEndpoint", "2"});
    auto e = orb.echo(server.corbaloc());
    std::thread on_first(
      [&] { expect_raises<CORBA::COMM_FAILURE>([&] { call_basics(e.in()); }, CORBA::COMPLETED_MAYBE); });
    wait_for([&] { return received.load() >= 1; });
    // The first connection is busy: this call opens the second, and is answered there.
    EXPECT_EQ(call_basics(e.in()), 11);
    on_first.join();
    // The broken one is dropped and the live one serves on.
    EXPECT_EQ(call_basics(e.in()), 11);
    EXPECT_EQ(server.connections(), 2);
  }

  TEST(Connection_Pool, IdleCallersReuseRatherThanOpen)
  {
    Scripted_Server server([](Scripted_Connection& c, int) { serve_well(c); });
    Test_ORB orb("pool-idle", {"-ORBMaxConnectionsPerEndpoint", "4"});
    auto e = orb.echo(server.corbaloc());
    // Many threads, but one call at a time: no caller ever finds the connection busy.
    std::mutex one_at_a_time;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back(
        [&]
        {
          for (int i = 0; i < 10; ++i)
          {
            std::lock_guard<std::mutex> lock(one_at_a_time);
            EXPECT_EQ(call_basics(e.in()), 11);
          }
        });
    for (auto& t : threads)
      t.join();
    EXPECT_EQ(server.connections(), 1);
  }

  TEST(Connection_Pool, AConnectionIdleLongerThanTheIdleTimeoutIsClosed)
  {
    std::atomic<int> ended_by_client{0};
    Scripted_Server server(
      [&](Scripted_Connection& c, int)
      {
        serve_well(c);
        ++ended_by_client;
      });
    Test_ORB orb("pool-idle-timeout", {"-ORBConnectionIdleTimeout", "50"});
    auto e = orb.echo(server.corbaloc());
    EXPECT_EQ(call_basics(e.in()), 11);
    // Calls closer together than the time-out keep the connection.
    EXPECT_EQ(call_basics(e.in()), 11);
    EXPECT_EQ(server.connections(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(call_basics(e.in()), 11);
    EXPECT_EQ(server.connections(), 2);
    wait_for([&] { return ended_by_client.load() == 1; });
    EXPECT_EQ(ended_by_client.load(), 1);
  }
}
