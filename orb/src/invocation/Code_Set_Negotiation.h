#ifndef EDOR_INVOCATION_CODE_SET_NEGOTIATION_H
#define EDOR_INVOCATION_CODE_SET_NEGOTIATION_H

// Chooses the transmission code sets for a connection from the server's code-set component.
#include "giop/GIOP_Request.h"

namespace TAO
{
  struct IIOP_Profile;
}

namespace TAO::invocation
{
  constexpr CORBA::ULong iso_8859_1 = 0x00010001;
  constexpr CORBA::ULong utf_8 = 0x05010001;
  constexpr CORBA::ULong utf_16 = 0x00010109;

  // This runtime's chars are ISO-8859-1 and its wide characters travel as UTF-16; a profile
  // without a code-set component gets the same pair, the fallback for GIOP 1.2.
  GIOP::Code_Sets negotiate_code_sets(const IIOP_Profile& profile);
}

#endif
