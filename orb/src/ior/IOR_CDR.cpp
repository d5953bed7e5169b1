/*
 * Compares, writes and reads IORs in CDR form, either inside a larger stream or as an
 * encapsulation of their own. write_ior computes the full size, reserves one stretch of the stream
 * and lets Layout fill it; read_ior goes field by field with bounded counts and sets its result
 * only on success. encoded_size and the writing steps must agree octet for octet, since Layout
 * checks no end.
 */
#include "tao/IOP_IOR.h"

#include "ior/Encapsulation.h"
#include "tao/SystemException.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace IOP
{
  bool operator==(const TaggedProfile& a, const TaggedProfile& b)
  {
    // Profiles are compared as raw octets, so the same address encoded in the other byte order is
    // not equal.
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
    constexpr CORBA::ULong min_profile_size = 8;

    constexpr std::uint64_t align4(std::uint64_t n)
    {
      return (n + 3) & ~std::uint64_t(3);
    }

    // Every field of an IOR is at most 4-aligned, so its octets are the same wherever a
    // 4-aligned stream puts it.
    std::uint64_t encoded_size(const IOP::IOR& ior)
    {
      std::uint64_t size = align4(4 + ior.type_id.size() + 1) + 4;
      // Padding goes before a profile, not after the last one. A type id of 5 characters and one
      // profile of 10 octets give align4(10) + 4 = 16, then 16 + 8 + 10 = 34.
      for (const IOP::TaggedProfile& profile : ior.profiles)
        size = align4(size) + 8 + profile.profile_data.size();
      return size;
    }

    // Lays out the fields in one stretch reserved in the stream, gaps zeroed.
    class Layout
    {
    public:
      Layout(char* start, bool swap) : start_(start), next_(start), swap_(swap) {}
      void ulong(CORBA::ULong value)
      {
        if (swap_)
          ACE_CDR::swap_4(reinterpret_cast<const char*>(&value), next_);
        else
          std::memcpy(next_, &value, sizeof value);
        next_ += sizeof value;
      }
      void octets(const void* data, std::size_t length)
      {
        // memcpy must not get a null pointer even for zero octets, and an empty vector may supply
        // one.
        if (length != 0)
          std::memcpy(next_, data, length);
        next_ += length;
      }
      void align()
      {
        // Counting from start_ is enough because write_ior aligns the stream to four before it
        // reserves the stretch.
        while ((next_ - start_) % 4 != 0)
          *next_++ = 0;
      }

    private:
      char* const start_;
      char* next_;
      const bool swap_;
    };

    bool read_profile(TAO_InputCDR& cdr, IOP::TaggedProfile& profile)
    {
      return cdr.read_ulong(profile.tag) && ior::read_octets(cdr, profile.profile_data);
    }
  }

  bool write_ior(TAO_OutputCDR& cdr, const IOP::IOR& ior)
  {
    const std::uint64_t size = encoded_size(ior);
    char* start = nullptr;
    // The 64-bit size is checked before the stream is touched, so the casts to ULong below lose
    // nothing.
    if (size > std::numeric_limits<CORBA::ULong>::max() || cdr.align_write_ptr(ACE_CDR::LONG_ALIGN) != 0 ||
        cdr.adjust(static_cast<std::size_t>(size), ACE_CDR::LONG_ALIGN, start) != 0)
      return false;
    Layout out(start, cdr.do_byte_swap());
    // The length includes the terminating zero, so an empty type id is written as length 1 and one
    // zero octet.
    out.ulong(static_cast<CORBA::ULong>(ior.type_id.size() + 1));
    out.octets(ior.type_id.c_str(), ior.type_id.size() + 1);
    out.align();
    out.ulong(static_cast<CORBA::ULong>(ior.profiles.size()));
    for (const IOP::TaggedProfile& profile : ior.profiles)
    {
      out.align();
      out.ulong(profile.tag);
      out.ulong(static_cast<CORBA::ULong>(profile.profile_data.size()));
      out.octets(profile.profile_data.data(), profile.profile_data.size());
    }
    return true;
  }

  bool read_ior(TAO_InputCDR& cdr, IOP::IOR& ior)
  {
    IOP::IOR decoded;
    CORBA::ULong count = 0;
    if (!cdr.read_string(decoded.type_id) || !ior::read_count(cdr, min_profile_size, count))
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
    if (!write_ior(out.cdr(), ior))
      throw CORBA::MARSHAL(0, CORBA::COMPLETED_NO);
    return out.octets();
  }

  bool decapsulate_ior(const CORBA::Octet* data, std::size_t length, IOP::IOR& ior)
  {
    ior::Encapsulation_Input in(data, length);
    // Octets left over after the last profile do not make the result false.
    return in.good() && read_ior(in.cdr(), ior);
  }
}
