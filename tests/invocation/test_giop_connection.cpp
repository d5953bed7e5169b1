// The GIOP connection over an in-memory stream, the test writing what the server would: framing
// and faults, the look at an idle connection before it is reused, and the hand-over of the
// reading role between waiting calls. No socket, so each case is fast and deterministic.
#include "scripted_server.h"

#include "transport/Connection.h"
#include "transport/Memory_Stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

namespace
{
  using edor::test::align;
  using edor::test::Bytes;
  using edor::test::giop_message;
  using edor::test::put_ulong;
  using edor::test::reply_message;
  using TAO::transport::Clock;
  using TAO::transport::Connection;
  using TAO::transport::Memory_Stream;
  using TAO::transport::Wait_Status;

  constexpr std::uint8_t little_endian = 0x01;
  constexpr std::uint8_t more_fragments = 0x02;
  constexpr std::uint8_t close_connection = 5;
  constexpr std::uint8_t fragment_type = 7;
  constexpr std::size_t max_message = 4096;

  // A connection over one end of an in-memory pair; the test plays the server at the other end.
  struct Wire
  {
    Wire()
    {
      auto ends = TAO::transport::make_memory_stream_pair();
      server = std::move(ends.second);
      connection = std::make_unique<Connection>(std::move(ends.first), max_message);
    }

    void send(const Bytes& bytes) const
    {
      iovec part{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
      server->write(&part, 1, std::nullopt);
    }

    std::unique_ptr<Memory_Stream> server;
    std::unique_ptr<Connection> connection;
  };

  TAO::transport::Deadline in_ms(int ms)
  {
    return Clock::now() + std::chrono::milliseconds(ms);
  }

  Bytes concat(std::vector<Bytes> parts)
  {
    Bytes all;
    for (const Bytes& p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  }

  // A Reply whose body is the Reply header and `octets` octets, split into a first part of
  // `first` body octets (the Reply header's 12 included) and Fragments of the rest, `step`
  // octets each. Alignment holds when 12 + first and step are multiples of 8.
  std::vector<Bytes> fragmented_reply(std::uint32_t id, std::size_t first, std::size_t step,
                                      std::size_t octets)
  {
    Bytes whole;
    put_ulong(whole, id);
    put_ulong(whole, 0);
    put_ulong(whole, 0);
    whole.resize(whole.size() + octets, 0x5a);
    std::vector<Bytes> parts;
    const std::size_t end = whole.size();
    std::size_t at = std::min(first, end);
    parts.push_back(giop_message(1, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at)),
                                 little_endian | (at < end ? more_fragments : 0)));
    while (at < end)
    {
      const std::size_t n = std::min(step, end - at);
      Bytes body;
      put_ulong(body, id);
      body.insert(body.end(), whole.begin() + static_cast<std::ptrdiff_t>(at),
                  whole.begin() + static_cast<std::ptrdiff_t>(at + n));
      at += n;
      parts.push_back(giop_message(fragment_type, body, little_endian | (at < end ? more_fragments : 0)));
    }
    return parts;
  }

  struct Framing_Case
  {
    const char* name;
    // What the server sends for the one request, whose id is given.
    std::function<void(const Wire&, std::uint32_t id)> serve;
    Wait_Status expected;
    std::size_t reply_size = 0;  // of a whole reply, header included
    int wait_ms = 2000;
  };

  void PrintTo(const Framing_Case& c, std::ostream* os)
  {
    *os << c.name;
  }

  class Framing : public ::testing::TestWithParam<Framing_Case>
  {
  };

  TEST_P(Framing, TheWaitingCallGetsWhatTheServerSent)
  {
    const Framing_Case& c = GetParam();
    Wire wire;
    const auto id = wire.connection->begin_request();
    ASSERT_TRUE(id);
    c.serve(wire, *id);
    const TAO::transport::Reply reply = wire.connection->wait_reply(*id, in_ms(c.wait_ms));
    EXPECT_EQ(reply.status, c.expected);
    if (c.expected == Wait_Status::reply)
    {
      EXPECT_EQ(reply.message.size(), c.reply_size);
      EXPECT_TRUE(reply.little_endian);
      EXPECT_TRUE(wire.connection->usable());
    }
  }

  const Framing_Case framing_cases[] = {
    {"whole_reply", [](const Wire& w, std::uint32_t id) { w.send(reply_message(id, 0, Bytes(8, 1))); },
     Wait_Status::reply, 12 + 12 + 8},
    {"one_octet_at_a_time",
     [](const Wire& w, std::uint32_t id)
     {
       for (std::uint8_t o : reply_message(id, 0, Bytes(8, 1)))
         w.send(Bytes{o});
     },
     Wait_Status::reply, 12 + 12 + 8},
    {"fragments_joined",
     [](const Wire& w, std::uint32_t id)
     {
       for (const Bytes& part : fragmented_reply(id, 36, 16, 100))
         w.send(part);
     },
     Wait_Status::reply, 12 + 12 + 100},
    {"fragments_in_one_write",
     [](const Wire& w, std::uint32_t id) { w.send(concat(fragmented_reply(id, 20, 8, 30))); },
     Wait_Status::reply, 12 + 12 + 30},
    {"fragment_breaking_alignment",
     [](const Wire& w, std::uint32_t id)
     {
       for (const Bytes& part : fragmented_reply(id, 30, 16, 100))
         w.send(part);
     },
     Wait_Status::protocol_error},
    {"joined_reply_over_the_limit",
     [](const Wire& w, std::uint32_t id)
     {
       for (const Bytes& part : fragmented_reply(id, 1020, 1024, 2 * max_message))
         w.send(part);
     },
     Wait_Status::too_large},
    {"reply_to_another_id", [](const Wire& w, std::uint32_t id) { w.send(reply_message(id + 1, 0, {})); },
     Wait_Status::protocol_error},
    {"fragment_with_no_reply_before",
     [](const Wire& w, std::uint32_t id)
     {
       Bytes body;
       put_ulong(body, id);
       w.send(giop_message(fragment_type, body));
     },
     Wait_Status::protocol_error},
    {"reply_too_short_for_an_id", [](const Wire& w, std::uint32_t) { w.send(giop_message(1, Bytes(3))); },
     Wait_Status::protocol_error},
    {"close_connection", [](const Wire& w, std::uint32_t) { w.send(giop_message(close_connection, {})); },
     Wait_Status::not_processed},
    {"close_connection_after_the_reply_began",
     [](const Wire& w, std::uint32_t id)
     {
       w.send(fragmented_reply(id, 28, 16, 64).front());
       w.send(giop_message(close_connection, {}));
     },
     Wait_Status::broken},
    {"message_error", [](const Wire& w, std::uint32_t) { w.send(giop_message(6, {})); },
     Wait_Status::protocol_error},
    {"a_request_from_the_server", [](const Wire& w, std::uint32_t) { w.send(giop_message(0, Bytes(16))); },
     Wait_Status::protocol_error},
    {"bad_magic",
     [](const Wire& w, std::uint32_t) {
       w.send(Bytes{'J', 'U', 'N', 'K', 1, 2, 1, 1, 0, 0, 0, 0});
     },
     Wait_Status::protocol_error},
    {"another_giop_version",
     [](const Wire& w, std::uint32_t) {
       w.send(Bytes{'G', 'I', 'O', 'P', 1, 0, 1, 1, 0, 0, 0, 0});
     },
     Wait_Status::protocol_error},
    {"unknown_message_type",
     [](const Wire& w, std::uint32_t) {
       w.send(Bytes{'G', 'I', 'O', 'P', 1, 2, 1, 8, 0, 0, 0, 0});
     },
     Wait_Status::protocol_error},
    {"header_announcing_more_than_the_limit",
     [](const Wire& w, std::uint32_t) {
       w.send(Bytes{'G', 'I', 'O', 'P', 1, 2, 1, 1, 0xff, 0xff, 0xff, 0x7f});
     },
     Wait_Status::too_large},
    {"end_of_stream_mid_message",
     [](const Wire& w, std::uint32_t id)
     {
       const Bytes reply = reply_message(id, 0, Bytes(8, 1));
       w.send(Bytes(reply.begin(), reply.begin() + 20));
       w.server->shutdown();
     },
     Wait_Status::broken},
    {"reset", [](const Wire& w, std::uint32_t) { w.server->reset(); }, Wait_Status::broken},
    {"nothing_before_the_deadline", [](const Wire&, std::uint32_t) {}, Wait_Status::timed_out, 0, 20},
  };
  INSTANTIATE_TEST_SUITE_P(Messages, Framing, ::testing::ValuesIn(framing_cases),
                           [](const auto& info) { return std::string(info.param.name); });

  TEST(Framing_Deadline, ADeadlinePassedInsideAMessageDropsTheConnection)
  {
    Wire wire;
    const auto id = wire.connection->begin_request();
    const Bytes reply = reply_message(*id, 0, Bytes(8, 1));
    wire.send(Bytes(reply.begin(), reply.begin() + 20));
    EXPECT_EQ(wire.connection->wait_reply(*id, in_ms(50)).status, Wait_Status::timed_out);
    EXPECT_FALSE(wire.connection->usable());
  }

  TEST(Framing_Deadline, AReplyToACallThatGaveUpIsSkippedFragmentsAndAll)
  {
    Wire wire;
    const auto late = wire.connection->begin_request();
    EXPECT_EQ(wire.connection->wait_reply(*late, in_ms(10)).status, Wait_Status::timed_out);
    const auto next = wire.connection->begin_request();
    for (const Bytes& part : fragmented_reply(*late, 36, 16, 100))
      wire.send(part);
    wire.send(reply_message(*next, 0, Bytes(8, 1)));
    const TAO::transport::Reply reply = wire.connection->wait_reply(*next, in_ms(2000));
    EXPECT_EQ(reply.status, Wait_Status::reply);
    EXPECT_TRUE(wire.connection->usable());
  }

  // What the server sent while the connection had no call on it, and whether the look before
  // reuse must find the connection still usable.
  struct Idle_Case
  {
    const char* name;
    std::function<void(const Wire&, std::uint32_t abandoned_id)> sent;
    bool usable;
    // What the server sends once the connection was looked at, before the next call's reply.
    std::function<void(const Wire&, std::uint32_t abandoned_id)> sent_after = nullptr;
  };

  void PrintTo(const Idle_Case& c, std::ostream* os)
  {
    *os << c.name;
  }

  class Check_Before_Reuse : public ::testing::TestWithParam<Idle_Case>
  {
  };

  TEST_P(Check_Before_Reuse, FindsWhatTheServerDidWhileTheConnectionWasIdle)
  {
    const Idle_Case& c = GetParam();
    Wire wire;
    // One call that gave up, so that a late reply has somewhere to go.
    const auto abandoned = wire.connection->begin_request();
    EXPECT_EQ(wire.connection->wait_reply(*abandoned, in_ms(1)).status, Wait_Status::timed_out);
    c.sent(wire, *abandoned);
    EXPECT_EQ(wire.connection->check_idle(), c.usable);
    EXPECT_EQ(wire.connection->usable(), c.usable);
    if (!c.usable)
      return;
    // A connection found usable serves the next call, whatever was left of a message.
    const auto next = wire.connection->begin_request();
    ASSERT_TRUE(next);
    if (c.sent_after)
      c.sent_after(wire, *abandoned);
    std::thread server([&] { wire.send(reply_message(*next, 0, Bytes(8, 1))); });
    EXPECT_EQ(wire.connection->wait_reply(*next, in_ms(2000)).status, Wait_Status::reply);
    server.join();
  }

  const Idle_Case idle_cases[] = {
    {"nothing", [](const Wire&, std::uint32_t) {}, true},
    {"close_connection", [](const Wire& w, std::uint32_t) { w.send(giop_message(close_connection, {})); },
     false},
    {"end_of_stream", [](const Wire& w, std::uint32_t) { w.server->shutdown(); }, false},
    {"reset", [](const Wire& w, std::uint32_t) { w.server->reset(); }, false},
    {"late_reply_then_close_connection",
     [](const Wire& w, std::uint32_t id) {
       w.send(concat({reply_message(id, 0, Bytes(8, 1)), giop_message(close_connection, {})}));
     },
     false},
    {"late_reply", [](const Wire& w, std::uint32_t id) { w.send(reply_message(id, 0, Bytes(8, 1))); }, true},
    {"part_of_a_late_reply",
     [](const Wire& w, std::uint32_t id)
     {
       const Bytes reply = reply_message(id, 0, Bytes(8, 1));
       w.send(Bytes(reply.begin(), reply.begin() + 14));
     },
     true,
     [](const Wire& w, std::uint32_t id)
     {
       const Bytes reply = reply_message(id, 0, Bytes(8, 1));
       w.send(Bytes(reply.begin() + 14, reply.end()));
     }},
    {"garbage",
     [](const Wire& w, std::uint32_t) {
       w.send(Bytes{'J', 'U', 'N', 'K', 1, 2, 1, 1, 0, 0, 0, 0});
     },
     false},
  };
  INSTANTIATE_TEST_SUITE_P(Idle, Check_Before_Reuse, ::testing::ValuesIn(idle_cases),
                           [](const auto& info) { return std::string(info.param.name); });

  // What came right behind the last call's reply, in the same read, so that the call took its
  // reply and stopped reading with this still in the read-ahead; nothing arrives after it.
  struct Left_Behind_Case
  {
    const char* name;
    Bytes after_reply;
  };

  void PrintTo(const Left_Behind_Case& c, std::ostream* os)
  {
    *os << c.name;
  }

  class Check_What_The_Reader_Left : public ::testing::TestWithParam<Left_Behind_Case>
  {
  };

  TEST_P(Check_What_The_Reader_Left, TheLookFindsTheConnectionEnded)
  {
    Wire wire;
    const auto id = wire.connection->begin_request();
    wire.send(concat({reply_message(*id, 0, Bytes(8, 1)), GetParam().after_reply}));
    EXPECT_EQ(wire.connection->wait_reply(*id, in_ms(2000)).status, Wait_Status::reply);
    EXPECT_FALSE(wire.connection->check_idle());
    EXPECT_FALSE(wire.connection->usable());
  }

  const Left_Behind_Case left_behind_cases[] = {
    {"close_connection", giop_message(close_connection, {})},
    {"garbage", Bytes{'J', 'U', 'N', 'K', 1, 2, 1, 1, 0, 0, 0, 0}},
  };
  INSTANTIATE_TEST_SUITE_P(Read_Ahead, Check_What_The_Reader_Left, ::testing::ValuesIn(left_behind_cases),
                           [](const auto& info) { return std::string(info.param.name); });

  TEST(Check_Before_Reuse, AConnectionWithACallInFlightIsLeftToItsReader)
  {
    Wire wire;
    const auto id = wire.connection->begin_request();
    wire.send(reply_message(*id, 0, Bytes(8, 1)));
    // The reply stays for the call that waits for it.
    EXPECT_TRUE(wire.connection->check_idle());
    EXPECT_EQ(wire.connection->wait_reply(*id, in_ms(2000)).status, Wait_Status::reply);
  }

  // Calls waiting on one connection; the reading role must pass from call to call, whichever
  // reply comes first and whichever call gives up.
  TEST(Reading_Role, PassesOnWhenTheReadersReplyIsInAndWhenTheReaderGivesUp)
  {
    Wire wire;
    constexpr int calls = 4;
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < calls; ++i)
      ids.push_back(*wire.connection->begin_request());
    std::vector<Wait_Status> got(calls, Wait_Status::broken);
    std::vector<std::thread> waiting;
    // The first call finds nobody reading, so it reads; it gives up early and must hand the
    // role on.
    for (int i = 0; i < calls; ++i)
    {
      waiting.emplace_back(
        [&, i] { got[i] = wire.connection->wait_reply(ids[i], in_ms(i == 0 ? 50 : 5000)).status; });
      if (i == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // The others are answered last to first, one by one.
    for (int i = calls - 1; i > 0; --i)
    {
      wire.send(reply_message(ids[i], 0, Bytes(8, 1)));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (auto& t : waiting)
      t.join();
    EXPECT_EQ(got[0], Wait_Status::timed_out);
    for (int i = 1; i < calls; ++i)
      EXPECT_EQ(got[i], Wait_Status::reply) << i;
  }

  TEST(Reading_Role, ACloseWakesEveryWaitingCall)
  {
    Wire wire;
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 3; ++i)
      ids.push_back(*wire.connection->begin_request());
    std::vector<Wait_Status> got(ids.size(), Wait_Status::reply);
    std::vector<std::thread> waiting;
    for (std::size_t i = 0; i < ids.size(); ++i)
      waiting.emplace_back([&, i] { got[i] = wire.connection->wait_reply(ids[i], std::nullopt).status; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    wire.connection->close();
    for (auto& t : waiting)
      t.join();
    for (Wait_Status s : got)
      EXPECT_EQ(s, Wait_Status::broken);
  }
}
