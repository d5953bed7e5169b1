#ifndef TAO_IIOP_PROFILE_H
#define TAO_IIOP_PROFILE_H

// The decoded form of a TAG_INTERNET_IOP profile (IIOP 1.0 to 1.2): where the object lives,
// its key, and the tagged components that qualify it.
#include "tao/Basic_Types.h"
#include "tao/IOP_IOR.h"

#include <optional>
#include <string>
#include <vector>

namespace TAO
{
  struct Code_Set_Component
  {
    CORBA::ULong native_code_set = 0;
    std::vector<CORBA::ULong> conversion_code_sets;
  };

  struct Code_Set_Component_Info
  {
    Code_Set_Component for_char_data, for_wchar_data;
  };

  // Host as the profile carries it: a name, an IPv4 address, or an IPv6 address without brackets.
  struct IIOP_Endpoint
  {
    std::string host;
    CORBA::UShort port = 0;
  };

  struct IIOP_Profile
  {
    CORBA::Octet major = 1, minor = 2;                 // IIOP version of the profile
    IIOP_Endpoint endpoint;                            // primary address
    std::vector<IIOP_Endpoint> alternate_endpoints;    // TAG_ALTERNATE_IIOP_ADDRESS, extra corbaloc addresses
    std::string object_key;                            // raw octets
    std::optional<Code_Set_Component_Info> code_sets;  // TAG_CODE_SETS if present
    std::vector<IOP::TaggedComponent> components;      // all components as received (unknown ones kept)
  };

  bool operator==(const IIOP_Endpoint& a, const IIOP_Endpoint& b);

  // Decodes the body of a TAG_INTERNET_IOP profile, in whichever byte order its encapsulation
  // declares. Raises CORBA::MARSHAL for a truncated or malformed body or a known component
  // (code sets, alternate address) that does not decode; unknown components are kept as they are.
  IIOP_Profile decode_iiop_profile(const IOP::TaggedProfile& profile);

  // The TAG_INTERNET_IOP profile for `profile`, in native byte order. The components written
  // are exactly `profile.components` (none for IIOP 1.0).
  IOP::TaggedProfile encode_iiop_profile(const IIOP_Profile& profile);

  // The TAG_ALTERNATE_IIOP_ADDRESS component naming `endpoint`.
  IOP::TaggedComponent make_alternate_address_component(const IIOP_Endpoint& endpoint);
}

#endif
