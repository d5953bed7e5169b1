// The Reply header read in place: the request id, the status, the service contexts skipped with
// each one's length held to what remains, and where the 8-aligned body starts.
#include "giop/GIOP_Reply.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace
{
  using Octets = std::vector<std::uint8_t>;

  // Splits the value by shifts, so the octets do not depend on this machine's byte order: 7
  // becomes 7, 0, 0, 0 little-endian and 0, 0, 0, 7 big-endian.
  void put(Octets& out, std::uint32_t v, bool little_endian)
  {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<std::uint8_t>(little_endian ? v >> (8 * i) : v >> (8 * (3 - i))));
  }

  // A Reply to id 7: the GIOP header (its size left at 0, unread here), the status, the given
  // service contexts (id and data each), then `body` octets.
  Octets reply(std::uint32_t status, const std::vector<Octets>& contexts, std::size_t body,
               bool little_endian = true)
  {
    // Octet 6 carries the byte-order flag and octet 7 the message type, 1 for a Reply.
    Octets m = {'G', 'I', 'O', 'P', 1, 2, static_cast<std::uint8_t>(little_endian ? 1 : 0), 1, 0, 0, 0, 0};
    put(m, 7, little_endian);
    put(m, status, little_endian);
    // The count lands at offset 20, after 12 header octets, the id and the status; with_count()
    // relies on that.
    put(m, static_cast<std::uint32_t>(contexts.size()), little_endian);
    for (const Octets& data : contexts)
    {
      // A context's id is 4-aligned. Data of 5 octets starting at 32 ends at 37, so the next id
      // goes to 40.
      while (m.size() % 4 != 0)
        m.push_back(0);
      put(m, 0x4f4d0000, little_endian);
      put(m, static_cast<std::uint32_t>(data.size()), little_endian);
      m.insert(m.end(), data.begin(), data.end());
    }
    // Without a body there is no padding, so such a message ends right after its last context, at
    // 37 in the table below.
    if (body != 0)
      while (m.size() % 8 != 0)
        m.push_back(0);
    m.insert(m.end(), body, 0xee);
    return m;
  }

  struct Header_Case
  {
    const char* name;
    Octets message;
    std::optional<std::size_t> body_offset;  // none: malformed
    bool little_endian = true;
  };

  Octets truncated(Octets m, std::size_t size)
  {
    m.resize(size);
    return m;
  }

  Octets with_count(Octets m, std::uint32_t count)
  {
    // Written low octet first, so the message must be a little-endian one of at least 24 octets.
    m[20] = static_cast<std::uint8_t>(count);
    m[21] = static_cast<std::uint8_t>(count >> 8);
    m[22] = static_cast<std::uint8_t>(count >> 16);
    m[23] = static_cast<std::uint8_t>(count >> 24);
    return m;
  }

  TEST(Reply_Header, IsReadInPlaceAndMalformedOnesAreRefused)
  {
    // Nine contexts need at least 72 octets for their ids and lengths, but 64 follow the count. In
    // the last case the data ends at 37 and the body belongs at 40, past the cut at 39.
    const std::vector<Header_Case> cases = {
      {"no contexts, a body", reply(0, {}, 8), 24},
      {"no contexts, no body", reply(0, {}, 0), 24},
      {"one context, the body realigned", reply(0, {Octets(5, 1)}, 8), 40},
      {"two contexts, the second one 4-aligned", reply(2, {Octets(5, 1), Octets(3, 2)}, 4), 56},
      {"a context ending the message", reply(0, {Octets(5, 1)}, 0), 37},
      {"big-endian", reply(3, {Octets(2, 1)}, 16, false), 40, false},
      {"status past the last one", reply(6, {}, 8), std::nullopt},
      {"cut in the status", truncated(reply(0, {}, 0), 18), std::nullopt},
      {"cut before the context count", truncated(reply(0, {}, 0), 20), std::nullopt},
      {"more contexts than octets", with_count(reply(0, {}, 64), 9), std::nullopt},
      {"a context longer than the rest", truncated(reply(0, {Octets(40, 1)}, 0), 50), std::nullopt},
      {"padding before the body cut off", truncated(reply(0, {Octets(5, 1)}, 8), 39), std::nullopt},
    };
    for (const Header_Case& c : cases)
    {
      SCOPED_TRACE(c.name);
      TAO::GIOP::Reply_Header header;
      const bool ok = TAO::GIOP::read_reply_header(reinterpret_cast<const char*>(c.message.data()),
                                                   c.message.size(), c.little_endian, header);
      // Has to be an ASSERT: the offset is dereferenced below whenever the read succeeded.
      ASSERT_EQ(ok, c.body_offset.has_value());
      if (!ok)
        continue;
      EXPECT_EQ(header.request_id, 7u);
      EXPECT_EQ(header.body_offset, *c.body_offset);
    }
  }
}
