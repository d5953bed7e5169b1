#ifndef EDOR_ORB_IOR_ENCAPSULATION_H
#define EDOR_ORB_IOR_ENCAPSULATION_H

// Reading and writing CDR encapsulations (a byte-order octet, then data aligned from the
// encapsulation's own start), with reads that check every length against what remains.
// Strings and scalars go through TAO_InputCDR and TAO_OutputCDR, which bound string lengths
// and zero alignment gaps; only the sequences of the reference forms are added here.
#include "tao/Basic_Types.h"
#include "tao/CDR.h"

#include <ace/Message_Block.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace TAO
{
  namespace ior
  {
    // An input stream over an encapsulation, in the byte order its first octet declares,
    // positioned after that octet. good() is false for an empty buffer or a bad order octet.
    class Encapsulation_Input
    {
    public:
      Encapsulation_Input(const CORBA::Octet* data, std::size_t length);
      Encapsulation_Input(const Encapsulation_Input&) = delete;
      Encapsulation_Input& operator=(const Encapsulation_Input&) = delete;

      bool good() const { return good_; }
      TAO_InputCDR& cdr() { return *cdr_; }

    private:
      std::unique_ptr<ACE_CDR::ULongLong[]> aligned_copy_;
      std::unique_ptr<TAO_InputCDR> cdr_;
      bool good_ = false;
    };

    // An output stream that starts an encapsulation (native byte-order octet first).
    class Encapsulation_Output
    {
    public:
      Encapsulation_Output();
      Encapsulation_Output(const Encapsulation_Output&) = delete;
      Encapsulation_Output& operator=(const Encapsulation_Output&) = delete;

      TAO_OutputCDR& cdr() { return cdr_; }
      // All octets written, order octet included; CORBA::MARSHAL when a write failed.
      std::vector<CORBA::Octet> octets() const;
      // Calls `visit(data, length)` for each stretch of written octets, in order.
      template <typename Visit>
      void for_each_block(Visit visit) const
      {
        for (const ACE_Message_Block* mb = cdr_.begin(); mb != nullptr; mb = mb->cont())
          visit(reinterpret_cast<const CORBA::Octet*>(mb->rd_ptr()), mb->length());
      }

    private:
      // Most references fit here, which spares the stream its first heap buffer.
      alignas(ACE_CDR::MAX_ALIGNMENT) char initial_[512];
      TAO_OutputCDR cdr_;
    };

    // sequence<octet> and sequence<ulong>, counts bounded by what remains.
    bool read_octets(TAO_InputCDR& cdr, std::vector<CORBA::Octet>& value);
    bool read_octets(TAO_InputCDR& cdr, std::string& value);
    bool write_octets(TAO_OutputCDR& cdr, const CORBA::Octet* data, std::size_t length);
    bool read_ulongs(TAO_InputCDR& cdr, std::vector<CORBA::ULong>& value);

    // A count of items each at least `min_item_size` octets long, bounded by what remains.
    bool read_count(TAO_InputCDR& cdr, CORBA::ULong min_item_size, CORBA::ULong& count);
  }
}

#endif
