/*
 * Turns an exception name and minor code into a readable phrase by searching a constant table from
 * top to bottom. SystemException::text calls it while composing a description and leaves the
 * phrase out when the result is null.
 */
#include "tao/Minor_Codes.h"

#include <cstring>

namespace
{
  // One row of the table; exception and code together form the key. All strings are literals, so a
  // returned name lives as long as the program and is not to be freed.
  struct Minor_Code_Name
  {
    // The bare name, as in "TIMEOUT", not a repository id: the lookup compares the whole string,
    // so an id would match no row.
    const char* exception;
    CORBA::ULong code;
    const char* name;
  };

  // The OMG codes mean different things under different exceptions, hence the exception's name.
  const Minor_Code_Name names[] = {
    {"BAD_PARAM", TAO::omg_minor::bad_scheme, "bad scheme name"},
    {"BAD_PARAM", TAO::omg_minor::bad_address, "bad address"},
    {"BAD_PARAM", TAO::omg_minor::bad_scheme_specific_part, "bad scheme-specific part"},
    {"BAD_PARAM", TAO::omg_minor::bad_string, "bad object string"},
    {"BAD_INV_ORDER", TAO::omg_minor::orb_shut_down, "ORB has shut down"},
    {"MARSHAL", TAO::omg_minor::local_object, "local object cannot be marshalled"},
    {"TRANSIENT", TAO::omg_minor::no_usable_profile, "no usable profile in IOR"},
    {"OBJECT_NOT_EXIST", TAO::omg_minor::no_active_object, "no active object under the object key"},
    {"TRANSIENT", TAO::minor::connect_failed, "connect failed"},
    {"TRANSIENT", TAO::minor::host_not_found, "host not found"},
    {"TRANSIENT", TAO::minor::connection_lost_before_send, "connection lost before the request was sent"},
    {"TRANSIENT", TAO::minor::resends_exhausted, "resend exhausted"},
    {"TRANSIENT", TAO::minor::forward_limit, "LOCATION_FORWARD limit reached"},
    {"TRANSIENT", TAO::minor::bad_forward, "forwarded to an unusable reference"},
    {"TIMEOUT", TAO::minor::connect_timeout, "connect time-out"},
    {"TIMEOUT", TAO::minor::send_timeout, "reply time-out while sending"},
    {"TIMEOUT", TAO::minor::reply_timeout, "reply time-out"},
    {"COMM_FAILURE", TAO::minor::connection_lost_awaiting_reply, "connection lost awaiting the reply"},
    {"COMM_FAILURE", TAO::minor::protocol_error, "server broke the GIOP protocol"},
    {"IMP_LIMIT", TAO::minor::message_too_large, "reply larger than -ORBMaxMessageSize"},
    {"IMP_LIMIT", TAO::minor::request_too_large, "request larger than -ORBMaxMessageSize"},
    {"NO_MEMORY", TAO::minor::no_memory_for_reply, "out of memory reading the reply"},
    {"BAD_PARAM", TAO::minor::bad_orb_option, "bad ORB option"},
    {"BAD_PARAM", TAO::minor::operation_length, "operation name length does not match the name"},
    {"INV_OBJREF", TAO::minor::nil_reference, "call through a nil reference"},
  };
}

const char* TAO::minor_code_name(const char* exception_name, CORBA::ULong minor) noexcept
{
  // strcmp needs a real string, so a null name is turned away before the loop.
  if (exception_name == nullptr)
    return nullptr;
  // The integer is compared first, so strcmp runs only on rows whose code already matches. Were
  // two rows to share both parts, the earlier would win.
  for (const Minor_Code_Name& entry : names)
    if (entry.code == minor && std::strcmp(entry.exception, exception_name) == 0)
      return entry.name;
  // An unlisted pair is an ordinary outcome: "UNKNOWN" has no row, so it ends here whatever its
  // code.
  return nullptr;
}
