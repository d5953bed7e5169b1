#include "tao/IOP_IOR.h"

#include "ior/Encapsulation.h"

namespace IOP
{
  bool operator==(const TaggedProfile& a, const TaggedProfile& b)
  {
    return a.tag == b.tag && a.profile_data == b.profile_data;
  }

  bool operator==(const TaggedComponent& a, const TaggedComponent& b)
  {
    return a.tag == b.tag && a.component_data == b.component_data;
  }

  bool operator==(const IOR& a, const IOR& b)
  {
    return a.type_id == b.type_id && a.profiles == b.profiles;
  }
}

namespace TAO
{
  namespace
  {
    // A profile takes at least its tag and its length.
    constexpr std::size_t min_profile_size = 8;

    bool read_profile(ACE_InputCDR& cdr, IOP::TaggedProfile& profile)
    {
      return cdr.read_ulong(profile.tag) && ior::read_octets(cdr, profile.profile_data);
    }
  }

  bool write_ior(ACE_OutputCDR& cdr, const IOP::IOR& ior)
  {
    if (!ior::write_string(cdr, ior.type_id) ||
        !ior::write_ulong(cdr, static_cast<CORBA::ULong>(ior.profiles.size())))
      return false;
    for (const IOP::TaggedProfile& profile : ior.profiles)
      if (!ior::write_ulong(cdr, profile.tag) ||
          !ior::write_octets(cdr, profile.profile_data.data(), profile.profile_data.size()))
        return false;
    return true;
  }

  bool read_ior(ACE_InputCDR& cdr, IOP::IOR& ior)
  {
    IOP::IOR decoded;
    CORBA::ULong count = 0;
    if (!ior::read_string(cdr, decoded.type_id) || !ior::read_count(cdr, min_profile_size, count))
      return false;
    decoded.profiles.resize(count);
    for (IOP::TaggedProfile& profile : decoded.profiles)
      if (!read_profile(cdr, profile))
        return false;
    ior = std::move(decoded);
    return true;
  }

  std::vector<CORBA::Octet> encapsulate_ior(const IOP::IOR& ior)
  {
    ior::Encapsulation_Output out;
    write_ior(out.cdr(), ior);
    return out.octets();
  }

  bool decapsulate_ior(const CORBA::Octet* data, std::size_t length, IOP::IOR& ior)
  {
    ior::Encapsulation_Input in(data, length);
    return in.good() && read_ior(in.cdr(), ior);
  }
}
