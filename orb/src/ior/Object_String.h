#ifndef EDOR_ORB_IOR_OBJECT_STRING_H
#define EDOR_ORB_IOR_OBJECT_STRING_H

// The string forms of an object reference: "IOR:<hex>" and "corbaloc:...".
#include "tao/IOP_IOR.h"

#include <string>
#include <string_view>

namespace TAO
{
  namespace ior
  {
    // The IOR an "IOR:" or "corbaloc:" string names (scheme matched without regard to case).
    // Raises CORBA::BAD_PARAM with the OMG minor code of what is wrong.
    IOP::IOR parse_object_string(std::string_view text);

    // "IOR:" followed by the lower-case hex of the IOR's encapsulation, from CORBA::string_alloc;
    // CORBA::MARSHAL when the IOR cannot be written.
    char* ior_string(const IOP::IOR& ior);

    // The part after "IOR:": hex digits of either case, trailing white space ignored.
    IOP::IOR parse_ior_hex(std::string_view hex);

    // The part after "corbaloc:": "[iiop]:[major.minor@]host[:port]" addresses, comma-separated,
    // then "/" and the %-escaped object key. A version-less address is IIOP 1.2; the port
    // defaults to 2809. Hosts are names, IPv4 addresses or bracketed IPv6 addresses.
    IOP::IOR parse_corbaloc(std::string_view body);
  }
}

#endif
