#include "giop/GIOP_Reply.h"
#include "tao/CDR_Min_Size.h"

namespace TAO::GIOP
{
  namespace
  {
    // Reads a ulong at `at`, 4-aligned first; false when it does not fit before `size`.
    bool take_ulong(const char* message, std::size_t size, bool little_endian, std::size_t& at,
                    CORBA::ULong& value)
    {
      at = (at + 3) & ~std::size_t{3};
      if (at > size || size - at < 4)
        return false;
      value = read_ulong(message + at, little_endian);
      at += 4;
      return true;
    }

    // Skips the service contexts: this client acts on none of the server's.
    bool skip_service_contexts(const char* message, std::size_t size, bool little_endian, std::size_t& at)
    {
      CORBA::ULong count = 0;
      if (!take_ulong(message, size, little_endian, at, count))
        return false;
      // Each context takes at least its id and its octet count.
      if (!cdr_count_fits(count, 8, size - at))
        return false;
      for (CORBA::ULong i = 0; i < count; ++i)
      {
        CORBA::ULong id = 0;
        CORBA::ULong length = 0;
        if (!take_ulong(message, size, little_endian, at, id) ||
            !take_ulong(message, size, little_endian, at, length) || length > size - at)
          return false;
        at += length;
      }
      return true;
    }
  }

  bool read_reply_header(const char* message, std::size_t size, bool little_endian, Reply_Header& header)
  {
    std::size_t at = header_size;
    CORBA::ULong status = 0;
    if (!take_ulong(message, size, little_endian, at, header.request_id) ||
        !take_ulong(message, size, little_endian, at, status))
      return false;
    if (status > static_cast<CORBA::ULong>(Reply_Status::needs_addressing_mode))
      return false;
    header.status = static_cast<Reply_Status>(status);
    if (!skip_service_contexts(message, size, little_endian, at))
      return false;
    // The body is aligned to 8 when there is one.
    if (at == size)
    {
      header.body_offset = at;
      return true;
    }
    const std::size_t body = (at + 7) & ~std::size_t{7};
    if (body > size)
      return false;
    header.body_offset = body;
    return true;
  }
}
