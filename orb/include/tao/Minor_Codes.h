#ifndef TAO_MINOR_CODES_H
#define TAO_MINOR_CODES_H

// The minor codes this runtime raises: the OMG standard ones where the standard has one for the
// cause, else codes of the runtime's own set, one per cause, so that a caller or a log can
// tell a refused connection from a lost one without reading the text.
#include "tao/Basic_Types.h"

namespace TAO
{
  namespace omg_minor
  {
    constexpr CORBA::ULong vmcid = 0x4f4d0000;

    // BAD_PARAM: string_to_object could not convert the string.
    constexpr CORBA::ULong bad_scheme = vmcid | 7;
    constexpr CORBA::ULong bad_address = vmcid | 8;
    constexpr CORBA::ULong bad_scheme_specific_part = vmcid | 9;
    constexpr CORBA::ULong bad_string = vmcid | 10;
    // BAD_INV_ORDER: the ORB has shut down.
    constexpr CORBA::ULong orb_shut_down = vmcid | 4;
    // MARSHAL: a local object cannot be marshalled.
    constexpr CORBA::ULong local_object = vmcid | 4;
    // TRANSIENT: no profile of the reference can be used.
    constexpr CORBA::ULong no_usable_profile = vmcid | 2;
    // OBJECT_NOT_EXIST, from a server: no object is active under the key the request named.
    constexpr CORBA::ULong no_active_object = vmcid | 1;
  }

  // The runtime's own set ("ED"); each code names one cause whatever the exception.
  namespace minor
  {
    constexpr CORBA::ULong vmcid = 0x45440000;

    // TRANSIENT
    constexpr CORBA::ULong connect_failed = vmcid | 1;
    constexpr CORBA::ULong host_not_found = vmcid | 2;
    constexpr CORBA::ULong connection_lost_before_send = vmcid | 3;
    constexpr CORBA::ULong resends_exhausted = vmcid | 4;
    constexpr CORBA::ULong forward_limit = vmcid | 5;
    constexpr CORBA::ULong bad_forward = vmcid | 6;
    // TIMEOUT
    constexpr CORBA::ULong connect_timeout = vmcid | 7;
    constexpr CORBA::ULong send_timeout = vmcid | 8;
    constexpr CORBA::ULong reply_timeout = vmcid | 9;
    // COMM_FAILURE
    constexpr CORBA::ULong connection_lost_awaiting_reply = vmcid | 10;
    constexpr CORBA::ULong protocol_error = vmcid | 11;
    // IMP_LIMIT
    constexpr CORBA::ULong message_too_large = vmcid | 12;
    constexpr CORBA::ULong request_too_large = vmcid | 15;
    // NO_MEMORY
    constexpr CORBA::ULong no_memory_for_reply = vmcid | 16;
    // BAD_PARAM
    constexpr CORBA::ULong bad_orb_option = vmcid | 13;
    constexpr CORBA::ULong operation_length = vmcid | 14;
    // INV_OBJREF
    constexpr CORBA::ULong nil_reference = vmcid | 17;
  }

  // What a minor code of the exception named `exception_name` (e.g. "TRANSIENT") means, e.g.
  // "connect failed"; nullptr for a code this runtime does not know.
  const char* minor_code_name(const char* exception_name, CORBA::ULong minor) noexcept;
}

#endif
