#include "giop/GIOP_Reply.h"

#include "tao/CDR.h"

namespace TAO::GIOP
{
  namespace
  {
    // Skips the service contexts: this client acts on none of the server's.
    bool skip_service_contexts(TAO_InputCDR& cdr)
    {
      CORBA::ULong count = 0;
      if (!cdr.read_ulong(count))
        return false;
      // Each context takes at least its id and its octet count.
      if (!cdr.count_fits(count, 8))
        return false;
      for (CORBA::ULong i = 0; i < count; ++i)
      {
        CORBA::ULong id = 0;
        CORBA::ULong length = 0;
        if (!cdr.read_ulong(id) || !cdr.read_ulong(length) || length > cdr.length() ||
            !cdr.skip_bytes(length))
          return false;
      }
      return true;
    }
  }

  bool read_reply_header(TAO_InputCDR& cdr, Reply_Header& header)
  {
    CORBA::ULong status = 0;
    if (!cdr.skip_bytes(header_size) || !cdr.read_ulong(header.request_id) || !cdr.read_ulong(status))
      return false;
    if (status > static_cast<CORBA::ULong>(Reply_Status::needs_addressing_mode))
      return false;
    header.status = static_cast<Reply_Status>(status);
    if (!skip_service_contexts(cdr))
      return false;
    // The body is aligned to 8 when there is one.
    return cdr.length() == 0 || cdr.align_read_ptr(ACE_CDR::MAX_ALIGNMENT) == 0;
  }
}
