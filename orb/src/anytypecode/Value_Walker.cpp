/*
 * Reads a value piece by piece as its TypeCode directs and, when there is an output stream, writes
 * each piece right after reading it, so skipping and copying share one path. The walk picks a
 * reader by kind and calls itself for elements, members, aliased types and the contents of an Any,
 * one level deeper each time. Failures leave as exceptions, so a failed copy can leave part of the
 * value in the output.
 */
#include "anytypecode/Value_Walker.h"

#include "tao/AnyTypeCode/TypeCode_CDR.h"
#include "tao/SystemException.h"

#include <string>

namespace
{
  using CORBA::TypeCode_ptr;

  [[noreturn]] void truncated()
  {
    throw CORBA::MARSHAL();
  }

  // Used for writes as well as reads, so a failing output stream also raises MARSHAL.
  void check(bool ok)
  {
    if (!ok)
      truncated();
  }

  TypeCode_ptr unaliased(TypeCode_ptr tc)
  {
    while (tc->kind() == CORBA::tk_alias)
      tc = tc->tao_content_type();
    return tc;
  }

  // Values of these kinds need neither alignment nor byte swapping, so a run of them can move as
  // one block. Aliases are looked through: a sequence of an alias of octet qualifies too.
  bool is_octet_sized(TypeCode_ptr tc)
  {
    const CORBA::TCKind kind = unaliased(tc)->kind();
    return kind == CORBA::tk_octet || kind == CORBA::tk_char || kind == CORBA::tk_boolean;
  }

  class Value_Walker
  {
  public:
    Value_Walker(TAO_InputCDR& in, TAO_OutputCDR* out) noexcept : in_(in), out_(out) {}

    void walk(TypeCode_ptr tc, unsigned depth)
    {
      // The limit bounds the recursion even when the data itself supplies the types, as with an
      // Any inside an Any. A depth equal to max_nesting is still accepted.
      if (depth > TAO::TypeCode::max_nesting)
        truncated();
      switch (tc->kind())
      {
      case CORBA::tk_null:
      case CORBA::tk_void:
        return;
      case CORBA::tk_short:
      case CORBA::tk_ushort:
        return scalar<CORBA::UShort>(&TAO_InputCDR::read_ushort, &TAO_OutputCDR::write_ushort);
      // Only size and byte order matter here, so a float travels as its bit pattern: 1.0f passes
      // through as 0x3f800000.
      case CORBA::tk_long:
      case CORBA::tk_ulong:
      case CORBA::tk_float:
        return scalar<CORBA::ULong>(&TAO_InputCDR::read_ulong, &TAO_OutputCDR::write_ulong);
      case CORBA::tk_longlong:
      case CORBA::tk_ulonglong:
      case CORBA::tk_double:
        return scalar<CORBA::ULongLong>(&TAO_InputCDR::read_ulonglong, &TAO_OutputCDR::write_ulonglong);
      case CORBA::tk_longdouble:
        return long_double();
      case CORBA::tk_boolean:
      case CORBA::tk_char:
      case CORBA::tk_octet:
        return scalar<CORBA::Octet>(&TAO_InputCDR::read_octet, &TAO_OutputCDR::write_octet);
      case CORBA::tk_wchar:
        return scalar<CORBA::WChar>(&TAO_InputCDR::read_wchar, &TAO_OutputCDR::write_wchar);
      case CORBA::tk_enum:
        return enumerator(tc);
      // Skipping without a copy works only for unbounded strings; a bound has to be checked
      // against the characters actually read.
      case CORBA::tk_string:
        if (out_ == nullptr && tc->length() == 0)
          return check(in_.skip_string());
        return text<std::string>(tc->length());
      case CORBA::tk_wstring:
        if (out_ == nullptr && tc->length() == 0)
          return check(in_.skip_wstring());
        return text<std::wstring>(tc->length());
      // A sequence carries its count in the stream, whereas an array's comes from the TypeCode and
      // is not in the data.
      case CORBA::tk_sequence:
        return elements(tc->tao_content_type(), sequence_length(tc->length()), depth);
      case CORBA::tk_array:
        return elements(tc->tao_content_type(), checked_count(tc->length()), depth);
      case CORBA::tk_alias:
        return walk(tc->tao_content_type(), depth + 1);
      // An exception's value starts with its repository id, ahead of the members.
      case CORBA::tk_except:
        text<std::string>(0);
        return members(tc, depth);
      case CORBA::tk_struct:
        return members(tc, depth);
      case CORBA::tk_any:
        return any(depth);
      case CORBA::tk_TypeCode:
        typecode();
        return;
      case CORBA::tk_objref:
        return object_reference();
      case CORBA::tk_Principal:
        return octets(sequence_length(0));
      default:
        throw CORBA::BAD_TYPECODE();
      }
    }

  private:
    template <typename T, typename Read, typename Write>
    void scalar(Read read, Write write)
    {
      T value{};
      check((in_.*read)(value));
      if (out_ != nullptr)
        check((out_->*write)(value));
    }

    void long_double()
    {
      CORBA::LongDouble value{};
      check(in_.read_longdouble(value));
      if (out_ != nullptr)
        check(out_->write_longdouble(value));
    }

    // Enumerators are numbered from 0, so with three members 0 to 2 pass and 3 raises MARSHAL.
    void enumerator(TypeCode_ptr tc)
    {
      CORBA::ULong value = 0;
      check(in_.read_ulong(value) && value < tc->member_count());
      if (out_ != nullptr)
        check(out_->write_ulong(value));
    }

    /// A string or wide string of at most @a bound characters (0: unbounded).
    template <typename String>
    void text(CORBA::ULong bound)
    {
      String value;
      check(in_ >> value && (bound == 0 || value.size() <= bound));
      if (out_ != nullptr)
        check(*out_ << value);
    }

    // Refuses an impossible count before any loop starts: a count of four billion with 100 octets
    // left fails at once.
    CORBA::ULong checked_count(CORBA::ULong count)
    {
      // Every value of a walkable type occupies at least one octet.
      if (!in_.count_fits(count, 1))
        truncated();
      return count;
    }

    CORBA::ULong sequence_length(CORBA::ULong bound)
    {
      CORBA::ULong count = 0;
      check(in_.read_ulong(count) && (bound == 0 || count <= bound));
      if (out_ != nullptr)
        check(out_->write_ulong(count));
      return checked_count(count);
    }

    void elements(TypeCode_ptr element, CORBA::ULong count, unsigned depth)
    {
      if (is_octet_sized(element))
        return octets(count);
      for (CORBA::ULong i = 0; i < count; ++i)
        walk(element, depth + 1);
    }

    // The write must come before the skip, because it takes the octets from the current read
    // position. The count is checked first since reading through rd_ptr has no bounds check of its
    // own.
    void octets(CORBA::ULong count)
    {
      checked_count(count);
      if (out_ != nullptr)
        check(out_->write_octet_array(reinterpret_cast<const CORBA::Octet*>(in_.rd_ptr()), count));
      check(in_.skip_bytes(count));
    }

    void members(TypeCode_ptr tc, unsigned depth)
    {
      const CORBA::ULong count = tc->member_count();
      for (CORBA::ULong i = 0; i < count; ++i)
        walk(tc->tao_member_type(i), depth + 1);
    }

    void any(unsigned depth)
    {
      // Holds the TypeCode for as long as the walk below uses it.
      const CORBA::TypeCode_var type = typecode();
      walk(type.in(), depth + 1);
    }

    CORBA::TypeCode_var typecode()
    {
      CORBA::TypeCode_ptr tc = nullptr;
      in_ >> tc;
      // Taking ownership before the write releases the TypeCode if encoding throws. It is encoded
      // anew instead of copied, because its lengths and indirection offsets depend on the padding
      // and byte order of the output.
      CORBA::TypeCode_var owner(tc);
      if (out_ != nullptr)
        check(*out_ << tc);
      return owner;
    }

    /// An IOR: the type id, then the tagged profiles with their octets.
    void object_reference()
    {
      text<std::string>(0);
      const CORBA::ULong profiles = sequence_length(0);
      for (CORBA::ULong i = 0; i < profiles; ++i)
      {
        // Each profile is a tag, then a counted run of octets that is copied without swapping.
        scalar<CORBA::ULong>(&TAO_InputCDR::read_ulong, &TAO_OutputCDR::write_ulong);
        octets(sequence_length(0));
      }
    }

    TAO_InputCDR& in_;
    TAO_OutputCDR* out_;
  };
}

namespace TAO
{
  namespace TypeCode
  {
    void walk_value(CORBA::TypeCode_ptr tc, TAO_InputCDR& in, TAO_OutputCDR* out, unsigned depth)
    {
      Value_Walker(in, out).walk(tc, depth);
    }
  }
}
