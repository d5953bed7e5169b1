// The GIOP connection reading arbitrary octets from the server over an in-memory stream: framing,
// fragments, replies to calls that gave up, partial replies, CloseConnection and garbage.
// The first octet sets the scene: how many requests are awaited (1 to 4, ids 1 up), which of
// them gave up before anything came (a mask), and whether the connection is looked at as an
// idle one first. The rest is what the server sends, then the stream ends.
#include "transport/Connection.h"
#include "transport/Memory_Stream.h"

#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const unsigned requests = (data[0] & 0x03u) + 1;
  const unsigned gave_up = (data[0] >> 2) & 0x0fu;
  const bool look_first = (data[0] & 0x40u) != 0;

  auto ends = TAO::transport::make_memory_stream_pair();
  TAO::transport::Connection connection(std::move(ends.first), 64 * 1024);
  std::vector<CORBA::ULong> awaited;
  const auto passed = TAO::transport::Clock::now();
  for (unsigned i = 0; i < requests; ++i)
  {
    const auto id = connection.begin_request();
    if (!id)
      return 0;
    if ((gave_up >> i & 1u) != 0)
      connection.wait_reply(*id, passed);
    else
      awaited.push_back(*id);
  }
  iovec inbound{const_cast<std::uint8_t*>(data + 1), size - 1};
  ends.second->write(&inbound, 1, std::nullopt);
  ends.second->shutdown();

  if (look_first)
    connection.check_idle();
  for (CORBA::ULong id : awaited)
  {
    TAO::transport::Reply reply = connection.wait_reply(id, std::nullopt);
    if (reply.status == TAO::transport::Wait_Status::reply)
      connection.recycle(std::move(reply.message));
  }
  connection.check_idle();
  return 0;
}
