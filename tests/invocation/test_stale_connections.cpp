// A client whose pool grew under concurrent callers, then sat idle while the server closed its
// connections (idle closing, a restart, a CloseConnection, an end or a reset of the stream):
// the calls that come next, one after another, all succeed, each reaching the server once.
#include "echo_fixture.h"
#include "peer_process.h"
#include "scripted_calls.h"
#include "scripted_server.h"

#include "tao/Stub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
  using edor::test::basics_body;
  using edor::test::no_exception;
  using edor::test::Peer_Process;
  using edor::test::Received_Request;
  using edor::test::reply_message;
  using edor::test::Scripted_Connection;
  using edor::test::Scripted_Server;
  using edor::test::Test_ORB;

  constexpr int concurrent_callers = 16;
  constexpr int calls_per_caller = 4;
  constexpr int next_calls = 20;

  // One call with `value`; true when the server's answer is the right one for it.
  using Call = std::function<bool(CORBA::Long value)>;

  // The client's TCP connections to `port` on loopback that are still established (the kernel's
  // view, so that a test knows the server's end of each has reached the client).
  int established_to(std::uint16_t port)
  {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    int count = 0;
    while (std::getline(table, line))
    {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      // Addresses are hex: 127.0.0.1 reads 0100007F; state 01 is ESTABLISHED.
      const auto colon = remote.find(':');
      if (colon != std::string::npos && remote.compare(0, colon, "0100007F") == 0 &&
          std::stoul(remote.substr(colon + 1), nullptr, 16) == port && state == "01")
        ++count;
    }
    return count;
  }

  // Waits until the server has ended every connection of the client; gives up after 15 s, so that
  // a server that keeps them open fails the test rather than hangs it.
  void wait_until_all_closed(std::uint16_t port)
  {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (established_to(port) != 0 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(established_to(port), 0) << "the server did not close the idle connections";
  }

  // `callers` threads at once, `calls_each` calls each: each call that failed, with its exception.
  std::vector<std::string> failures_of_concurrent_calls(const Call& call, int callers, int calls_each)
  {
    std::atomic<int> ready{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    const auto failed = [&](const std::string& what)
    {
      std::lock_guard<std::mutex> lock(mutex);
      failures.push_back(what);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < callers; ++t)
      threads.emplace_back(
        [&, t]
        {
          ++ready;
          while (ready.load() < callers)
            std::this_thread::yield();
          for (int i = 0; i < calls_each; ++i)
          {
            try
            {
              if (!call(t * calls_each + i))
                failed("wrong answer");
            }
            catch (const CORBA::SystemException& ex)
            {
              failed(ex._info());
            }
          }
        });
    for (auto& t : threads)
      t.join();
    return failures;
  }

  // Many callers at once, so that the pool grows; every call must succeed.
  void grow_pool(const Call& call)
  {
    ASSERT_TRUE(failures_of_concurrent_calls(call, concurrent_callers, calls_per_caller).empty())
      << "calls failed while the pool grew";
  }

  // The next calls, one after another: each that failed, with its exception.
  std::vector<std::string> failures_of_next_calls(const Call& call)
  {
    std::vector<std::string> failures;
    for (CORBA::Long i = 0; i < next_calls; ++i)
    {
      try
      {
        if (!call(1000 + i))
          failures.push_back("call " + std::to_string(i) + ": wrong answer");
      }
      catch (const CORBA::SystemException& ex)
      {
        failures.push_back("call " + std::to_string(i) + ": " + ex._info());
      }
    }
    return failures;
  }

  std::string listed(const std::vector<std::string>& lines)
  {
    std::string all;
    for (const auto& l : lines)
      all += l + "\n";
    return all;
  }

  Call echoing_basics(EdorTest::Echo_ptr e)
  {
    return [e](CORBA::Long value)
    {
      CORBA::Long mixed = 0;
      return e->basics(7, value, 'c', mixed) == value && mixed == 7000 + 'c';
    };
  }

  std::uint16_t port_of(const Test_ORB& orb, const std::string& reference)
  {
    CORBA::Object_var obj = orb.orb()->string_to_object(reference.c_str());
    CORBA::Object::tao_object_initialize(obj.in());
    return obj->_stubobj()->profiles().at(0).endpoint.port;
  }

  // A loopback port that nothing listens on now.
  std::uint16_t free_port()
  {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    if (!bound)
      throw std::runtime_error("no free port");
    return ntohs(address.sin_port);
  }

  TEST(Stale_Connections, AfterTheOmniOrbPeerClosedIdleConnectionsTheNextCallsSucceed)
  {
    // The peer scans every second and closes a connection idle for two.
    std::vector<std::string> args = edor::test::omni_loopback_args();
    args.insert(args.end(), {"-ORBscanGranularity", "1", "-ORBinConScanPeriod", "2"});
    Peer_Process peer(ECHO_PEER, args);
    Test_ORB orb("stale-idle-closed");
    auto e = orb.echo(peer.value("echo"));
    const std::uint16_t port = port_of(orb, peer.value("echo"));
    ASSERT_NO_FATAL_FAILURE(grow_pool(echoing_basics(e.in())));
    ASSERT_GT(established_to(port), 1) << "the pool did not grow";
    ASSERT_NO_FATAL_FAILURE(wait_until_all_closed(port));
    const auto failures = failures_of_next_calls(echoing_basics(e.in()));
    EXPECT_TRUE(failures.empty()) << listed(failures);
  }

  TEST(Stale_Connections, AfterTheOmniOrbPeerRestartedTheNextCallsSucceed)
  {
    const std::uint16_t port = free_port();
    const std::vector<std::string> args = {"-ORBendPoint", "giop:tcp:127.0.0.1:" + std::to_string(port)};
    const std::string reference = "corbaloc:iiop:1.2@127.0.0.1:" + std::to_string(port) + "/Echo";
    auto peer = std::make_unique<Peer_Process>(ECHO_PEER, args);
    Test_ORB orb("stale-restarted");
    auto e = orb.echo(reference);
    ASSERT_NO_FATAL_FAILURE(grow_pool(echoing_basics(e.in())));
    ASSERT_GT(established_to(port), 1) << "the pool did not grow";
    peer.reset();
    ASSERT_NO_FATAL_FAILURE(wait_until_all_closed(port));
    peer = std::make_unique<Peer_Process>(ECHO_PEER, args);
    const auto failures = failures_of_next_calls(echoing_basics(e.in()));
    EXPECT_TRUE(failures.empty()) << listed(failures);
  }

  // How the scripted server ends a connection it finds idle.
  enum class Idle_Close
  {
    close_connection,
    end_of_stream,
    reset
  };

  struct Idle_Close_Case
  {
    const char* name;
    Idle_Close how;
  };

  void PrintTo(const Idle_Close_Case& c, std::ostream* out)
  {
    *out << c.name;
  }

  void end_connection(Scripted_Connection& c, Idle_Close how)
  {
    switch (how)
    {
    case Idle_Close::close_connection:
      // Then the end of the stream, as an ORB does that closes an idle connection.
      c.send(edor::test::giop_message(5, {}));
      return c.hang_up();
    case Idle_Close::end_of_stream:
      return c.hang_up();
    case Idle_Close::reset:
      return c.reset();
    }
  }

  // Answers every request a little late, so that concurrent callers find every connection busy,
  // and counts them; on close_idle() ends each connection open then in the case's way.
  class Closing_Server
  {
  public:
    explicit Closing_Server(Idle_Close how)
      : server_(
          [this, how](Scripted_Connection& c, int number)
          {
            Received_Request r;
            while (number >= close_below_.load())
            {
              if (!c.readable(std::chrono::milliseconds(10)))
                continue;
              if (!c.read_request(r))
                return;
              ++requests_;
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
              c.send(reply_message(r.request_id, no_exception, basics_body(11, 22)));
            }
            end_connection(c, how);
          })
    {
    }

    std::string corbaloc() const { return server_.corbaloc(); }
    std::uint16_t port() const { return server_.port(); }
    int connections() const { return server_.connections(); }
    int requests() const { return requests_.load(); }
    void close_idle() { close_below_ = server_.connections(); }

  private:
    std::atomic<int> close_below_{INT_MIN};
    std::atomic<int> requests_{0};
    Scripted_Server server_;  // last: its threads stop before the members they use go
  };

  class Stale_Scripted : public ::testing::TestWithParam<Idle_Close_Case>
  {
  };

  TEST_P(Stale_Scripted, TheNextCallsSucceedAndEachReachesTheServerOnce)
  {
    Closing_Server server(GetParam().how);
    Test_ORB orb(std::string("stale-") + GetParam().name);
    auto e = orb.echo(server.corbaloc());
    const Call call = [&e](CORBA::Long) { return edor::test::call_basics(e.in()) == 11; };
    ASSERT_NO_FATAL_FAILURE(grow_pool(call));
    ASSERT_GT(server.connections(), 1) << "the pool did not grow";
    server.close_idle();
    ASSERT_NO_FATAL_FAILURE(wait_until_all_closed(server.port()));
    const int before = server.requests();
    const auto failures = failures_of_next_calls(call);
    EXPECT_TRUE(failures.empty()) << listed(failures);
    EXPECT_EQ(server.requests() - before, next_calls);
  }

  const Idle_Close_Case idle_closes[] = {
    {"CloseConnection", Idle_Close::close_connection},
    {"EndOfStream", Idle_Close::end_of_stream},
    {"Reset", Idle_Close::reset},
  };

  INSTANTIATE_TEST_SUITE_P(Idle_Closes, Stale_Scripted, ::testing::ValuesIn(idle_closes),
                           [](const ::testing::TestParamInfo<Idle_Close_Case>& info)
                           { return std::string(info.param.name); });

  // One connection shared by every caller: callers that come while the first of them looks at
  // the idle connection must not be put on it before it is known to be live.
  class Stale_Shared_Connection : public ::testing::TestWithParam<Idle_Close_Case>
  {
  };

  TEST_P(Stale_Shared_Connection, ConcurrentCallersAfterAnIdleCloseAllSucceed)
  {
    constexpr int rounds = 20;
    constexpr int callers = 8;
    Closing_Server server(GetParam().how);
    Test_ORB orb(std::string("stale-shared-") + GetParam().name, {"-ORBMaxConnectionsPerEndpoint", "1"});
    auto e = orb.echo(server.corbaloc());
    const Call call = [&e](CORBA::Long) { return edor::test::call_basics(e.in()) == 11; };
    std::vector<std::string> failures;
    for (int round = 0; round < rounds; ++round)
    {
      ASSERT_TRUE(call(0));
      server.close_idle();
      ASSERT_NO_FATAL_FAILURE(wait_until_all_closed(server.port()));
      const int before = server.requests();
      const auto failed = failures_of_concurrent_calls(call, callers, 1);
      failures.insert(failures.end(), failed.begin(), failed.end());
      EXPECT_EQ(server.requests() - before, callers);
    }
    EXPECT_TRUE(failures.empty()) << listed(failures);
  }

  INSTANTIATE_TEST_SUITE_P(Idle_Closes, Stale_Shared_Connection, ::testing::ValuesIn(idle_closes),
                           [](const ::testing::TestParamInfo<Idle_Close_Case>& info)
                           { return std::string(info.param.name); });
}
