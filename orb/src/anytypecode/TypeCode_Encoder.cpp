// Writing a TypeCode in CDR. Encapsulations are written in place with their length
// patched afterwards; the parameters inside need no alignment beyond 4, which the
// encapsulation's start (after its length) already has in the enclosing stream.
#include "anytypecode/TypeCode_Kinds.h"
#include "tao/AnyTypeCode/TypeCode_CDR.h"
#include "tao/SystemException.h"

#include <array>

namespace
{
  using CORBA::TypeCode_ptr;

  // Stands where a kind would, to tell a reader that an offset follows instead of a TypeCode's
  // parameters.
  constexpr CORBA::ULong indirection_marker = 0xffffffffu;

  class TypeCode_Encoder
  {
  public:
    explicit TypeCode_Encoder(TAO_OutputCDR& out) noexcept : out_(out) {}

    // Writes the kind, then its parameters: none, a plain length for strings, or an encapsulation
    // filled by write_body, which calls back here for member and content types.
    void encode(TypeCode_ptr tc)
    {
      // Matches by pointer, and only against TypeCodes still being written. This ends the
      // recursion when a struct holds a sequence of itself; a TypeCode already finished is written
      // out again in full.
      for (size_t i = 0; i < open_count_; ++i)
        if (open_[i].tc == tc)
          return write_indirection(open_[i].position);
      // Aligning first makes position the offset of the kind itself. Taken before the padding, it
      // would send indirections up to three octets too low.
      out_.align_write_ptr(ACE_CDR::LONG_SIZE);
      const size_t position = out_.total_length();
      const CORBA::TCKind kind = tc->kind();
      out_.write_ulong(kind);
      switch (kind)
      {
      case CORBA::tk_null:
      case CORBA::tk_void:
      case CORBA::tk_short:
      case CORBA::tk_long:
      case CORBA::tk_ushort:
      case CORBA::tk_ulong:
      case CORBA::tk_float:
      case CORBA::tk_double:
      case CORBA::tk_boolean:
      case CORBA::tk_char:
      case CORBA::tk_octet:
      case CORBA::tk_any:
      case CORBA::tk_TypeCode:
      case CORBA::tk_Principal:
      case CORBA::tk_longlong:
      case CORBA::tk_ulonglong:
      case CORBA::tk_longdouble:
      case CORBA::tk_wchar:
        return;
      case CORBA::tk_string:
      case CORBA::tk_wstring:
        out_.write_ulong(tc->length());
        return;
      default:
        // Nesting deeper than the array holds raises MARSHAL before the entry is stored.
        if (open_count_ == open_.size())
          throw CORBA::MARSHAL();
        // The entry must be in place before the body is written, since the body is where a
        // reference back to tc can occur.
        open_[open_count_++] = {tc, position};
        encapsulated([&] { write_body(tc); });
        --open_count_;
      }
    }

  private:
    struct Open
    {
      TypeCode_ptr tc;
      size_t position;
    };

    void write_body(TypeCode_ptr tc)
    {
      if (TAO::TypeCode::is_interface_kind(tc->kind()))
        return write_id_and_name(tc);
      switch (tc->kind())
      {
      case CORBA::tk_struct:
      case CORBA::tk_except:
        write_id_and_name(tc);
        out_.write_ulong(tc->member_count());
        for (CORBA::ULong i = 0; i < tc->member_count(); ++i)
        {
          out_.write_string(tc->member_name(i));
          encode(tc->tao_member_type(i));
        }
        return;
      case CORBA::tk_enum:
        write_id_and_name(tc);
        out_.write_ulong(tc->member_count());
        for (CORBA::ULong i = 0; i < tc->member_count(); ++i)
          out_.write_string(tc->member_name(i));
        return;
      case CORBA::tk_alias:
        write_id_and_name(tc);
        encode(tc->tao_content_type());
        return;
      // These have no id or name, and the content type goes before the bound or length.
      case CORBA::tk_sequence:
      case CORBA::tk_array:
        encode(tc->tao_content_type());
        out_.write_ulong(tc->length());
        return;
      // Kinds with parameters but no case here, such as tk_union and tk_value, end up in this
      // exception.
      default:
        throw CORBA::BAD_TYPECODE();
      }
    }

    void write_id_and_name(TypeCode_ptr tc)
    {
      out_.write_string(tc->id());
      out_.write_string(tc->name());
    }

    // The length covers the byte order octet and the body, not itself. For an interface with id
    // "IDL:A:1.0" and name "A": 1 octet, 3 of padding, 4 + 10 for the id, 2 of padding, 4 + 2 for
    // the name, so 26.
    template <class Body>
    void encapsulated(Body body)
    {
      char* length_at = out_.write_long_placeholder();
      if (length_at == nullptr)
        return;
      const size_t start = out_.total_length();
      out_.write_octet(static_cast<CORBA::Octet>(out_.byte_order()));
      body();
      out_.replace(static_cast<ACE_CDR::Long>(out_.total_length() - start), length_at);
    }

    /// The offset counts from the offset field itself to the kind of the enclosing TypeCode.
    void write_indirection(size_t target)
    {
      // The marker goes first so that total_length then gives the offset field's own position.
      // With the target at 8 and the marker at 40, here is 44 and the offset -36.
      out_.write_ulong(indirection_marker);
      const auto here = static_cast<long long>(out_.total_length());
      out_.write_long(static_cast<CORBA::Long>(static_cast<long long>(target) - here));
    }

    TAO_OutputCDR& out_;
    // The TypeCodes being written, outermost first: the targets of indirections.
    std::array<Open, TAO::TypeCode::max_nesting + 1> open_{};
    size_t open_count_ = 0;
  };
}

CORBA::Boolean operator<<(TAO_OutputCDR& cdr, CORBA::TypeCode_ptr tc)
{
  // A null TypeCode writes nothing and leaves the stream's good bit as it was; only the result
  // tells the caller.
  if (tc == nullptr)
    return false;
  TypeCode_Encoder(cdr).encode(tc);
  return cdr.good_bit();
}
