/*
 * Converts between IIOP_Profile and the encapsulated octets of a tagged profile. Decoding reads
 * version, endpoint and object key, then, from minor version 1 on, the tagged components, of which
 * code sets and alternate addresses are interpreted further. Encoding writes the same fields in
 * the same order, so a change to one side needs the matching change on the other. Malformed input
 * and failed writes both end in CORBA::MARSHAL.
 */
#include "tao/IIOP_Profile.h"

#include "ior/Encapsulation.h"
#include "tao/SystemException.h"

namespace TAO
{
  namespace
  {
    constexpr CORBA::ULong min_component_size = 8;  // tag and length

    [[noreturn]] void malformed()
    {
      throw CORBA::MARSHAL(0, CORBA::COMPLETED_NO);
    }

    bool read_code_set(TAO_InputCDR& cdr, Code_Set_Component& component)
    {
      return cdr.read_ulong(component.native_code_set) &&
             ior::read_ulongs(cdr, component.conversion_code_sets);
    }

    Code_Set_Component_Info decode_code_sets(const IOP::TaggedComponent& component)
    {
      ior::Encapsulation_Input in(component.component_data.data(), component.component_data.size());
      Code_Set_Component_Info info;
      if (!in.good() || !read_code_set(in.cdr(), info.for_char_data) ||
          !read_code_set(in.cdr(), info.for_wchar_data))
        malformed();
      return info;
    }

    bool read_endpoint(TAO_InputCDR& cdr, IIOP_Endpoint& endpoint)
    {
      return cdr.read_string(endpoint.host) && cdr.read_ushort(endpoint.port);
    }

    IIOP_Endpoint decode_alternate_address(const IOP::TaggedComponent& component)
    {
      ior::Encapsulation_Input in(component.component_data.data(), component.component_data.size());
      IIOP_Endpoint endpoint;
      if (!in.good() || !read_endpoint(in.cdr(), endpoint))
        malformed();
      return endpoint;
    }

    std::vector<IOP::TaggedComponent> read_components(TAO_InputCDR& cdr)
    {
      CORBA::ULong count = 0;
      if (!ior::read_count(cdr, min_component_size, count))
        malformed();
      std::vector<IOP::TaggedComponent> components(count);
      for (IOP::TaggedComponent& component : components)
        if (!cdr.read_ulong(component.tag) || !ior::read_octets(cdr, component.component_data))
          malformed();
      return components;
    }

    // The raw components stay in the profile, so tags not interpreted here survive a decode and
    // encode. Alternate addresses are collected in order, while a later code set component
    // replaces an earlier one. One malformed component of either kind rejects the whole profile.
    void interpret_components(IIOP_Profile& profile)
    {
      for (const IOP::TaggedComponent& component : profile.components)
      {
        if (component.tag == IOP::TAG_CODE_SETS)
          profile.code_sets = decode_code_sets(component);
        else if (component.tag == IOP::TAG_ALTERNATE_IIOP_ADDRESS)
          profile.alternate_endpoints.push_back(decode_alternate_address(component));
      }
    }
  }

  bool operator==(const IIOP_Endpoint& a, const IIOP_Endpoint& b)
  {
    return a.port == b.port && a.host == b.host;
  }

  IIOP_Profile decode_iiop_profile(const IOP::TaggedProfile& tagged)
  {
    ior::Encapsulation_Input in(tagged.profile_data.data(), tagged.profile_data.size());
    if (!in.good())
      malformed();
    TAO_InputCDR& cdr = in.cdr();
    IIOP_Profile profile;
    // With major 1 any minor version is accepted, and from 1 on it is read like 1.1. The profile's
    // tag is not examined, so the caller must pass one that holds IIOP data.
    if (!cdr.read_octet(profile.major) || !cdr.read_octet(profile.minor) || profile.major != 1 ||
        !read_endpoint(cdr, profile.endpoint) || !ior::read_octets(cdr, profile.object_key))
      malformed();
    if (profile.minor >= 1)
      profile.components = read_components(cdr);
    interpret_components(profile);
    return profile;
  }

  // The code_sets and alternate_endpoints members are not written: an extra address must be among
  // the components to reach the encoded form. Single write results are ignored because octets()
  // throws after a failed one.
  IOP::TaggedProfile encode_iiop_profile(const IIOP_Profile& profile)
  {
    ior::Encapsulation_Output out;
    TAO_OutputCDR& cdr = out.cdr();
    cdr.write_octet(profile.major);
    cdr.write_octet(profile.minor);
    cdr.write_string(profile.endpoint.host);
    cdr.write_ushort(profile.endpoint.port);
    ior::write_octets(cdr, reinterpret_cast<const CORBA::Octet*>(profile.object_key.data()),
                      profile.object_key.size());
    if (profile.minor >= 1)
    {
      cdr.write_ulong(static_cast<CORBA::ULong>(profile.components.size()));
      for (const IOP::TaggedComponent& component : profile.components)
      {
        cdr.write_ulong(component.tag);
        ior::write_octets(cdr, component.component_data.data(), component.component_data.size());
      }
    }
    return IOP::TaggedProfile{IOP::TAG_INTERNET_IOP, out.octets()};
  }

  // For host "h1" the order octet and 3 octets of padding are followed by the length 3, "h1" with
  // its terminator, one octet of padding and the port: 1 + 3 + 4 + 3 + 1 + 2 = 14 octets.
  IOP::TaggedComponent make_alternate_address_component(const IIOP_Endpoint& endpoint)
  {
    ior::Encapsulation_Output out;
    out.cdr().write_string(endpoint.host);
    out.cdr().write_ushort(endpoint.port);
    return IOP::TaggedComponent{IOP::TAG_ALTERNATE_IIOP_ADDRESS, out.octets()};
  }
}
