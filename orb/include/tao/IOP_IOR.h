#ifndef TAO_IOP_IOR_H
#define TAO_IOP_IOR_H

// The interoperable object reference as it travels: a type id and a list of tagged profiles,
// each profile an encapsulation whose meaning its tag gives.
#include "tao/Basic_Types.h"

#include <string>
#include <vector>

class TAO_InputCDR;
class TAO_OutputCDR;

namespace IOP
{
  using ProfileId = CORBA::ULong;
  using ComponentId = CORBA::ULong;

  constexpr ProfileId TAG_INTERNET_IOP = 0;
  constexpr ProfileId TAG_MULTIPLE_COMPONENTS = 1;

  constexpr ComponentId TAG_ORB_TYPE = 0;
  constexpr ComponentId TAG_CODE_SETS = 1;
  constexpr ComponentId TAG_ALTERNATE_IIOP_ADDRESS = 3;

  struct TaggedProfile
  {
    ProfileId tag = 0;
    std::vector<CORBA::Octet> profile_data;
  };

  struct TaggedComponent
  {
    ComponentId tag = 0;
    std::vector<CORBA::Octet> component_data;
  };

  struct IOR
  {
    std::string type_id;
    std::vector<TaggedProfile> profiles;

    // The nil reference: no type id and no profile.
    bool is_nil() const { return type_id.empty() && profiles.empty(); }
  };

  bool operator==(const TaggedProfile& a, const TaggedProfile& b);
  bool operator==(const TaggedComponent& a, const TaggedComponent& b);
  bool operator==(const IOR& a, const IOR& b);
}

namespace TAO
{
  // Writes the IOR (type id, profile count, profiles) at the stream's position.
  bool write_ior(TAO_OutputCDR& cdr, const IOP::IOR& ior);

  // Reads an IOR; false on truncated or malformed input (counts and lengths are checked
  // against what remains before anything is allocated). `ior` is changed only on success.
  bool read_ior(TAO_InputCDR& cdr, IOP::IOR& ior);

  // The IOR as a self-contained encapsulation (byte-order octet first), and back. Raises
  // CORBA::MARSHAL when the IOR cannot be written (no memory, or beyond 4 GiB).
  std::vector<CORBA::Octet> encapsulate_ior(const IOP::IOR& ior);
  bool decapsulate_ior(const CORBA::Octet* data, std::size_t length, IOP::IOR& ior);
}

#endif
