#include "giop/GIOP_Request.h"

#include "ior/Encapsulation.h"
#include "tao/Argument.h"
#include "tao/CDR.h"
#include "tao/IIOP_Profile.h"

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
    static const CORBA::Octet prefix[8] = {'G',
                                           'I',
                                           'O',
                                           'P',
                                           major_version,
                                           minor_version,
                                           native_byte_order_flag,
                                           static_cast<CORBA::Octet>(Message_Type::request)};
    if (!cdr.write_octet_array(prefix, sizeof prefix))
      return nullptr;
    char* size_position = cdr.write_long_placeholder();
    static const CORBA::Octet reserved[3] = {0, 0, 0};
    const bool ok = size_position != nullptr && cdr.write_ulong(header.request_id) &&
                    cdr.write_octet(header.response_flags) && cdr.write_octet_array(reserved, 3) &&
                    write_target(cdr, header) &&
                    cdr.write_string(static_cast<CORBA::ULong>(header.operation_length), header.operation) &&
                    write_service_contexts(cdr, header.code_sets);
    return ok ? size_position : nullptr;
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

  bool finish_message(TAO_OutputCDR& cdr, char* size_position)
  {
    const std::size_t body = cdr.total_length() - header_size;
    if (body > 0xFFFFFFFFu)
      return false;
    return cdr.replace(static_cast<ACE_CDR::Long>(static_cast<CORBA::ULong>(body)), size_position);
  }
}
