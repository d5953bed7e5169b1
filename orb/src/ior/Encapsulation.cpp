#include "ior/Encapsulation.h"

#include <cstdint>
#include <cstring>

namespace TAO
{
  namespace ior
  {
    namespace
    {
      bool aligned(const void* p)
      {
        return reinterpret_cast<std::uintptr_t>(p) % ACE_CDR::MAX_ALIGNMENT == 0;
      }
    }

    Encapsulation_Input::Encapsulation_Input(const CORBA::Octet* data, std::size_t length)
    {
      if (length == 0 || data[0] > 1)
        return;
      const char* start = reinterpret_cast<const char*>(data);
      if (!aligned(data))
      {
        // The stream aligns by address, so the encapsulation must start on an 8-octet boundary.
        aligned_copy_.reset(new ACE_CDR::ULongLong[(length + 7) / 8]);
        std::memcpy(aligned_copy_.get(), data, length);
        start = reinterpret_cast<const char*>(aligned_copy_.get());
      }
      cdr_ = std::make_unique<ACE_InputCDR>(start, length, static_cast<int>(data[0]));
      CORBA::Octet order = 0;
      good_ = cdr_->read_octet(order);
    }

    Encapsulation_Output::Encapsulation_Output() : cdr_(initial_, sizeof initial_)
    {
      cdr_.write_octet(static_cast<CORBA::Octet>(ACE_CDR_BYTE_ORDER));
    }

    std::vector<CORBA::Octet> Encapsulation_Output::octets() const
    {
      std::vector<CORBA::Octet> out;
      out.reserve(cdr_.total_length());
      for_each_block([&out](const CORBA::Octet* data, std::size_t length) { out.insert(out.end(), data, data + length); });
      return out;
    }

    bool pad_to(ACE_OutputCDR& cdr, std::size_t alignment)
    {
      static const ACE_CDR::Octet zeros[ACE_CDR::MAX_ALIGNMENT] = {};
      const std::size_t gap = (alignment - cdr.current_alignment() % alignment) % alignment;
      return gap == 0 || cdr.write_octet_array(zeros, static_cast<ACE_CDR::ULong>(gap));
    }

    bool write_ulong(ACE_OutputCDR& cdr, CORBA::ULong value)
    {
      return pad_to(cdr, ACE_CDR::LONG_ALIGN) && cdr.write_ulong(value);
    }

    bool write_ushort(ACE_OutputCDR& cdr, CORBA::UShort value)
    {
      return pad_to(cdr, ACE_CDR::SHORT_ALIGN) && cdr.write_ushort(value);
    }

    bool read_count(ACE_InputCDR& cdr, std::size_t min_item_size, CORBA::ULong& count)
    {
      CORBA::ULong n = 0;
      if (!cdr.read_ulong(n))
        return false;
      if (static_cast<std::uint64_t>(n) * min_item_size > cdr.length())
        return false;
      count = n;
      return true;
    }

    bool read_string(ACE_InputCDR& cdr, std::string& value)
    {
      CORBA::ULong length = 0;
      if (!read_count(cdr, 1, length) || length == 0)
        return false;
      std::string text(length, '\0');
      if (!cdr.read_char_array(text.data(), length) || text.back() != '\0')
        return false;
      text.pop_back();
      value = std::move(text);
      return true;
    }

    bool write_string(ACE_OutputCDR& cdr, const std::string& value)
    {
      const auto length = static_cast<CORBA::ULong>(value.size() + 1);
      return write_ulong(cdr, length) && cdr.write_char_array(value.c_str(), length);
    }

    namespace
    {
      // Into a vector of octets or a string: both hold the octets as they came.
      template <typename Buffer>
      bool read_octets_into(ACE_InputCDR& cdr, Buffer& value)
      {
        CORBA::ULong length = 0;
        if (!read_count(cdr, 1, length))
          return false;
        Buffer octets(length, typename Buffer::value_type());
        if (length != 0 && !cdr.read_octet_array(reinterpret_cast<ACE_CDR::Octet*>(octets.data()), length))
          return false;
        value = std::move(octets);
        return true;
      }
    }

    bool read_octets(ACE_InputCDR& cdr, std::vector<CORBA::Octet>& value)
    {
      return read_octets_into(cdr, value);
    }

    bool read_octets(ACE_InputCDR& cdr, std::string& value)
    {
      return read_octets_into(cdr, value);
    }

    bool write_octets(ACE_OutputCDR& cdr, const CORBA::Octet* data, std::size_t length)
    {
      return write_ulong(cdr, static_cast<CORBA::ULong>(length)) &&
             (length == 0 || cdr.write_octet_array(data, static_cast<CORBA::ULong>(length)));
    }

    bool read_ulongs(ACE_InputCDR& cdr, std::vector<CORBA::ULong>& value)
    {
      CORBA::ULong count = 0;
      if (!read_count(cdr, 4, count))
        return false;
      std::vector<CORBA::ULong> items(count);
      if (count != 0 && !cdr.read_ulong_array(items.data(), count))
        return false;
      value = std::move(items);
      return true;
    }

    bool write_ulongs(ACE_OutputCDR& cdr, const std::vector<CORBA::ULong>& value)
    {
      const auto count = static_cast<CORBA::ULong>(value.size());
      return write_ulong(cdr, count) && (count == 0 || cdr.write_ulong_array(value.data(), count));
    }
  }
}
