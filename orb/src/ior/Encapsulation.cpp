/*
 * Opens and builds CDR encapsulations and adds bounded reads of octet and ulong sequences. Input
 * gets an aligned view of the octets and a stream in the declared byte order; output collects
 * writes in a stream and hands them back as one vector. The sequence readers take their length
 * through read_count, so that a buffer is sized only after its count has been checked. They assign
 * their result last, which leaves the caller's value untouched when a read fails.
 */
#include "ior/Encapsulation.h"

#include "tao/SystemException.h"

#include <cstdint>
#include <cstring>
#include <new>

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

    // After an early return there is no stream: cdr() would dereference a null pointer, so callers
    // must test good() first.
    Encapsulation_Input::Encapsulation_Input(const CORBA::Octet* data, std::size_t length)
    {
      if (length == 0 || data[0] > 1)
        return;
      const char* start = reinterpret_cast<const char*>(data);
      if (!aligned(data))
      {
        // The stream aligns by address, so the encapsulation must start on an 8-octet boundary.
        aligned_copy_ = std::make_unique<ACE_CDR::ULongLong[]>((length + 7) / 8);
        // Storage is in whole 8-octet words: 13 octets take (13 + 7) / 8 = 2 words. The member
        // keeps the copy alive as long as the stream.
        std::memcpy(aligned_copy_.get(), data, length);
        start = reinterpret_cast<const char*>(aligned_copy_.get());
      }
      cdr_ = std::make_unique<TAO_InputCDR>(start, length, static_cast<int>(data[0]));
      // ACE tells of a failed allocation of the stream's block only by leaving the block out.
      if (cdr_->start()->data_block() == nullptr)
        throw std::bad_alloc();
      // The order octet is read from the stream instead of being cut off beforehand, so that
      // alignment still counts from the encapsulation's start: a ulong that follows directly lies
      // at offset 4.
      CORBA::Octet order = 0;
      good_ = cdr_->read_octet(order);
    }

    Encapsulation_Output::Encapsulation_Output() : cdr_(initial_, sizeof initial_)
    {
      cdr_.write_octet(static_cast<CORBA::Octet>(ACE_CDR_BYTE_ORDER));
    }

    std::vector<CORBA::Octet> Encapsulation_Output::octets() const
    {
      // Writers may ignore the results of single writes, as encode_iiop_profile does, because a
      // failure is caught here.
      if (!cdr_.good_bit())
        throw CORBA::MARSHAL(0, CORBA::COMPLETED_NO);
      std::vector<CORBA::Octet> out;
      out.reserve(cdr_.total_length());
      for_each_block([&out](const CORBA::Octet* data, std::size_t length)
                     { out.insert(out.end(), data, data + length); });
      return out;
    }

    bool read_count(TAO_InputCDR& cdr, CORBA::ULong min_item_size, CORBA::ULong& count)
    {
      CORBA::ULong n = 0;
      if (!cdr.read_ulong(n))
        return false;
      if (!cdr.count_fits(n, min_item_size))
        return false;
      count = n;
      return true;
    }

    namespace
    {
      // Into a vector of octets or a string: both hold the octets as they came.
      template <typename Buffer>
      bool read_octets_into(TAO_InputCDR& cdr, Buffer& value)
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

    bool read_octets(TAO_InputCDR& cdr, std::vector<CORBA::Octet>& value)
    {
      return read_octets_into(cdr, value);
    }

    bool read_octets(TAO_InputCDR& cdr, std::string& value)
    {
      return read_octets_into(cdr, value);
    }

    bool write_octets(TAO_OutputCDR& cdr, const CORBA::Octet* data, std::size_t length)
    {
      // The cast below would truncate a longer length.
      if (length > ACE_UINT32_MAX)
        return cdr.mark_failed();
      return cdr.write_ulong(static_cast<CORBA::ULong>(length)) &&
             (length == 0 || cdr.write_octet_array(data, static_cast<CORBA::ULong>(length)));
    }

    bool read_ulongs(TAO_InputCDR& cdr, std::vector<CORBA::ULong>& value)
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
  }
}
