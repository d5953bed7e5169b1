#ifndef EDOR_GIOP_REQUEST_H
#define EDOR_GIOP_REQUEST_H

// Writes a GIOP 1.2 Request message into one output stream: the 12-octet header, the request
// header and the body, so that the body's alignment is counted from the start of the message.
#include "giop/GIOP_Message.h"

#include <cstddef>

class TAO_OutputCDR;

namespace TAO
{
  class Argument;
  struct IIOP_Profile;
}

namespace TAO::GIOP
{
  struct Code_Sets
  {
    CORBA::ULong char_set = 0;
    CORBA::ULong wchar_set = 0;
  };

  struct Request_Header
  {
    CORBA::ULong request_id = 0;
    CORBA::Octet response_flags = response_expected;
    Addressing addressing = Addressing::key;
    const IIOP_Profile* target = nullptr;
    const char* type_id = "";  // the target's repository id, for reference addressing
    const char* operation = "";
    std::size_t operation_length = 0;
    const Code_Sets* code_sets = nullptr;  // the CodeSets service context, when it must be sent
  };

  // Everything up to the body; the message size is left as a placeholder.
  // Returns where the size goes, or null when writing failed.
  char* write_request_header(TAO_OutputCDR& cdr, const Request_Header& header);

  // Writes the in arguments (aligned to 8 when there are any); false when one failed.
  bool write_request_body(TAO_OutputCDR& cdr, Argument* const* args, int arg_count);

  // Patches the message size once the body is complete: `message_size` octets in all, header
  // included; false when the size does not fit the header.
  bool finish_message(char* size_position, std::size_t message_size);
}

#endif
