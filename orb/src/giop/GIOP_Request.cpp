#include "giop/GIOP_Request.h"

#include "ior/Encapsulation.h"
#include "tao/Argument.h"
#include "tao/CDR.h"
#include "tao/IIOP_Profile.h"

#include <cstring>
#include <string>

namespace TAO::GIOP
{
  namespace
  {
    constexpr CORBA::ULong code_sets_context_id = 1;  // IOP::CodeSets

    bool write_tagged_profile(TAO_OutputCDR& cdr, const IOP::TaggedProfile& profile)
    {
      return cdr.write_ulong(profile.tag) &&
             ior::write_octets(cdr, profile.profile_data.data(), profile.profile_data.size());
    }

    bool write_target(TAO_OutputCDR& cdr, const Request_Header& header)
    {
      if (!cdr.write_short(static_cast<CORBA::Short>(header.addressing)))
        return false;
      switch (header.addressing)
      {
      case Addressing::key:
        return ior::write_octets(cdr, reinterpret_cast<const CORBA::Octet*>(header.target->object_key.data()),
                                 header.target->object_key.size());
      case Addressing::profile:
        return write_tagged_profile(cdr, encode_iiop_profile(*header.target));
      case Addressing::reference:
        // IORAddressingInfo: the selected profile's index, then an IOR holding just that profile.
        return cdr.write_ulong(0) && cdr.write_string(header.type_id) && cdr.write_ulong(1) &&
               write_tagged_profile(cdr, encode_iiop_profile(*header.target));
      }
      return false;
    }

    // The response flags, the reserved octets, the target and the operation.
    bool write_flags_target_operation(TAO_OutputCDR& cdr, const Request_Header& header)
    {
      static const CORBA::Octet reserved[3] = {0, 0, 0};
      return cdr.write_octet(header.response_flags) && cdr.write_octet_array(reserved, 3) &&
             write_target(cdr, header) &&
             cdr.write_string(static_cast<CORBA::ULong>(header.operation_length), header.operation);
    }

    constexpr CORBA::Octet message_prefix[8] = {'G',
                                                'I',
                                                'O',
                                                'P',
                                                major_version,
                                                minor_version,
                                                native_byte_order_flag,
                                                static_cast<CORBA::Octet>(Message_Type::request)};
    // Where the message size and the request id lie in a Request message.
    constexpr std::size_t size_at = 8;
    constexpr std::size_t request_id_at = 12;

    // The GIOP header, the request id, the response flags, the target and the operation,
    // encoded field by field; the size is left as a placeholder. Returns where it goes.
    char* write_start(TAO_OutputCDR& cdr, const Request_Header& header)
    {
      if (!cdr.write_octet_array(message_prefix, sizeof message_prefix))
        return nullptr;
      char* size_position = cdr.write_long_placeholder();
      const bool ok = size_position != nullptr && cdr.write_ulong(header.request_id) &&
                      write_flags_target_operation(cdr, header);
      return ok ? size_position : nullptr;
    }

    // What a request repeats from call to call when it names its target by key: the message
    // from its start to the end of the operation, all but the size and the request id. Each
    // thread keeps the last one it encoded, so that calls in a row copy it in one piece and
    // patch the request id instead of encoding it again. Plain octets with no destructor, so
    // that a call made while the thread's objects are destroyed finds it intact.
    class Repeated_Part
    {
    public:
      // Writes the start of the message, from the copy when it still holds (every octet
      // compared), else encoded afresh and kept. Returns where the size goes.
      char* write(TAO_OutputCDR& cdr, const Request_Header& header)
      {
        const std::string& key = header.target->object_key;
        if (!holds(header, key))
        {
          char* size_position = write_start(cdr, header);
          if (size_position != nullptr)
            keep(cdr, header, key);
          return size_position;
        }
        char* buf = nullptr;
        if (cdr.adjust(size_, 1, buf) != 0)
          return nullptr;
        std::memcpy(buf, octets_, size_);
        std::memcpy(buf + request_id_at, &header.request_id, sizeof header.request_id);
        return buf + size_at;
      }

    private:
      static constexpr std::size_t capacity = 256;
      static constexpr std::size_t flags_at = 16;
      // The key's octets follow the flags, the reserved octets, the disposition, its padding
      // and the key's length.
      static constexpr std::size_t key_at = 28;

      bool holds(const Request_Header& header, const std::string& key) const
      {
        return size_ != 0 && header.response_flags == octets_[flags_at] && key.size() == key_size_ &&
               header.operation_length == operation_size_ &&
               std::memcmp(octets_ + key_at, key.data(), key.size()) == 0 &&
               std::memcmp(octets_ + operation_at_, header.operation, header.operation_length) == 0;
      }

      // Keeps what the stream has just encoded, when it lies in the stream's first block and fits.
      void keep(const TAO_OutputCDR& cdr, const Request_Header& header, const std::string& key)
      {
        const ACE_Message_Block* first = cdr.begin();
        size_ = 0;
        if (cdr.total_length() != first->length() || first->length() > capacity)
          return;
        std::memcpy(octets_, first->rd_ptr(), first->length());
        key_size_ = key.size();
        operation_size_ = header.operation_length;
        // The operation ends the part, with its terminating null.
        operation_at_ = first->length() - header.operation_length - 1;
        size_ = first->length();
      }

      CORBA::Octet octets_[capacity];
      std::size_t size_;  // 0: nothing kept
      std::size_t key_size_;
      std::size_t operation_size_;
      std::size_t operation_at_;
    };

    bool write_service_contexts(TAO_OutputCDR& cdr, const Code_Sets* code_sets)
    {
      if (code_sets == nullptr)
        return cdr.write_ulong(0);
      // CONV_FRAME::CodeSetContext as an encapsulation: byte-order octet, padding to 4, then
      // the char and wchar transmission code sets.
      const CORBA::Octet order_and_padding[4] = {ACE_CDR_BYTE_ORDER, 0, 0, 0};
      return cdr.write_ulong(1) && cdr.write_ulong(code_sets_context_id) && cdr.write_ulong(12) &&
             cdr.write_octet_array(order_and_padding, 4) && cdr.write_ulong(code_sets->char_set) &&
             cdr.write_ulong(code_sets->wchar_set);
    }
  }

  char* write_request_header(TAO_OutputCDR& cdr, const Request_Header& header)
  {
    // Initial-exec, as the string cache: the library is linked, not loaded late, and this spares
    // a TLS lookup call on every request.
    [[gnu::tls_model("initial-exec")]] thread_local Repeated_Part repeated{};
    char* size_position =
      header.addressing == Addressing::key ? repeated.write(cdr, header) : write_start(cdr, header);
    return size_position != nullptr && write_service_contexts(cdr, header.code_sets) ? size_position
                                                                                     : nullptr;
  }

  bool write_request_body(TAO_OutputCDR& cdr, Argument* const* args, int arg_count)
  {
    bool has_in = false;
    for (int i = 0; i < arg_count && !has_in; ++i)
      has_in = args[i]->mode() != CORBA::PARAM_OUT;
    // GIOP 1.2 aligns a body to 8; an empty body has no padding, which a strict peer would
    // take for trailing garbage.
    if (has_in && cdr.align_write_ptr(ACE_CDR::MAX_ALIGNMENT) != 0)
      return false;
    for (int i = 0; i < arg_count; ++i)
      if (!args[i]->marshal(cdr))
        return false;
    return cdr.good_bit();
  }

  bool finish_message(char* size_position, std::size_t message_size)
  {
    const std::size_t body = message_size - header_size;
    if (body > 0xFFFFFFFFu)
      return false;
    // The size lies in the message's own header, written in native order like the rest.
    const auto size = static_cast<CORBA::ULong>(body);
    std::memcpy(size_position, &size, sizeof size);
    return true;
  }
}
