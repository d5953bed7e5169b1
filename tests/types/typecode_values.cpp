/*
 * Turns a TypeCode into CDR octets by walking it recursively: aliases are stripped, structures are
 * written member by member, sequences get a count and their elements, and basic kinds end the
 * walk. Filled values take their leaves from a numbered series started by a seed, so equal
 * arguments give equal octets, while empty values need no series. The prediction for a failed
 * decode runs two such writers in step, and a leaf that does not appear in the result must still
 * be drawn to keep the later ones right. A failed write or an unsupported kind throws, so no
 * caller gets partial octets.
 */
#include "typecode_values.h"

#include <stdexcept>

namespace types_test
{
  namespace
  {
    // Two elements, not one, so that the alignment between neighbouring elements is part of the
    // octets. The count multiplies with nesting: a sequence of sequences of strings holds 2 x 2 =
    // 4 strings.
    constexpr CORBA::ULong filled_length = 2;

    void check(bool written, const char* what)
    {
      // The CDR write calls report failure only through their result; ignoring it would leave a
      // truncated value that looks like a valid expectation.
      if (!written)
        throw std::runtime_error(std::string("cannot write ") + what);
    }

    bool is_string_kind(CORBA::TCKind kind)
    {
      return kind == CORBA::tk_string || kind == CORBA::tk_wstring;
    }

    void write_empty_basic(TAO_OutputCDR& cdr, CORBA::TCKind kind)
    {
      switch (kind)
      {
      case CORBA::tk_long:
        check(cdr.write_long(0), "long");
        return;
      case CORBA::tk_ulong:
        check(cdr.write_ulong(0), "unsigned long");
        return;
      case CORBA::tk_short:
        check(cdr.write_short(0), "short");
        return;
      case CORBA::tk_ushort:
        check(cdr.write_ushort(0), "unsigned short");
        return;
      case CORBA::tk_char:
        check(cdr.write_char(0), "char");
        return;
      case CORBA::tk_boolean:
        check(cdr.write_boolean(false), "boolean");
        return;
      case CORBA::tk_octet:
        check(cdr.write_octet(0), "octet");
        return;
      case CORBA::tk_string:
        check(cdr.write_string(""), "string");
        return;
      case CORBA::tk_wstring:
        check(cdr.write_wstring(L""), "wstring");
        return;
      default:
        // A basic kind newly used in the IDL needs a case both here and in
        // Filled_Writer::write_basic.
        throw std::runtime_error("a kind the module's types do not use");
      }
    }
  }

  std::string octets_of(const TAO_OutputCDR& cdr)
  {
    std::string octets;
    // An output stream may spread its data over a chain of blocks, so reading the first alone
    // would lose the tail of a large value.
    for (const ACE_Message_Block* block = cdr.begin(); block != nullptr; block = block->cont())
      octets.append(block->rd_ptr(), block->length());
    return octets;
  }

  namespace
  {
    // Exactly as long as the octets, so that reading past them is an error the sanitizer sees.
    std::unique_ptr<char[]> copy_of(const std::string& octets)
    {
      // Empty input still gets one char of storage, but the stream is told the true size, 0, so
      // the first read fails.
      std::unique_ptr<char[]> buffer(new char[octets.empty() ? 1 : octets.size()]);
      octets.copy(buffer.get(), octets.size());
      return buffer;
    }
  }

  // Relies on buffer_ being declared before cdr_: members are built in declaration order, and cdr_
  // takes its pointer from the finished buffer. The buffer then has to live as long as the stream
  // that reads it.
  Input::Input(const std::string& octets) : buffer_(copy_of(octets)), cdr_(buffer_.get(), octets.size()) {}

  CORBA::TypeCode_ptr unaliased(CORBA::TypeCode_ptr tc)
  {
    // Loops because an alias may name another alias; any other kind comes back unchanged. Callers
    // treat the result as borrowed and never release it.
    while (tc->kind() == CORBA::tk_alias)
      tc = tc->tao_content_type();
    return tc;
  }

  void Filled_Writer::write_basic(TAO_OutputCDR& cdr, CORBA::TCKind kind)
  {
    using namespace peer_values;
    // Draws exactly one number per leaf, before looking at the kind, so a leaf's number depends on
    // its position alone and not on the types before it.
    const std::uint32_t n = leaves_.next();
    switch (kind)
    {
    case CORBA::tk_long:
      check(cdr.write_long(long_leaf(n)), "long");
      return;
    case CORBA::tk_ulong:
      check(cdr.write_ulong(ulong_leaf(n)), "unsigned long");
      return;
    case CORBA::tk_short:
      check(cdr.write_short(short_leaf(n)), "short");
      return;
    case CORBA::tk_ushort:
      check(cdr.write_ushort(ushort_leaf(n)), "unsigned short");
      return;
    case CORBA::tk_char:
      check(cdr.write_char(char_leaf(n)), "char");
      return;
    case CORBA::tk_boolean:
      check(cdr.write_boolean(boolean_leaf(n)), "boolean");
      return;
    case CORBA::tk_octet:
      check(cdr.write_octet(octet_leaf(n)), "octet");
      return;
    case CORBA::tk_string:
      check(cdr.write_string(string_leaf(n)), "string");
      return;
    case CORBA::tk_wstring:
      check(cdr.write_wstring(wstring_leaf(n, range_)), "wstring");
      return;
    default:
      throw std::runtime_error("a kind the module's types do not use");
    }
  }

  void Filled_Writer::write(TAO_OutputCDR& cdr, CORBA::TypeCode_ptr tc)
  {
    tc = unaliased(tc);
    switch (tc->kind())
    {
    case CORBA::tk_struct:
      // A structure has no header in CDR; its members simply follow one another, with the stream
      // adding any padding.
      for (CORBA::ULong i = 0; i < tc->member_count(); ++i)
        write(cdr, tc->tao_member_type(i));
      return;
    case CORBA::tk_sequence:
      check(cdr.write_ulong(filled_length), "sequence length");
      for (CORBA::ULong i = 0; i < filled_length; ++i)
        write(cdr, tc->tao_content_type());
      return;
    default:
      write_basic(cdr, tc->kind());
    }
  }

  void write_empty(TAO_OutputCDR& cdr, CORBA::TypeCode_ptr tc)
  {
    tc = unaliased(tc);
    switch (tc->kind())
    {
    case CORBA::tk_struct:
      for (CORBA::ULong i = 0; i < tc->member_count(); ++i)
        write_empty(cdr, tc->tao_member_type(i));
      return;
    case CORBA::tk_sequence:
      // A zero count is the whole encoding, so the element type is never visited.
      check(cdr.write_ulong(0), "sequence length");
      return;
    default:
      write_empty_basic(cdr, tc->kind());
    }
  }

  std::string filled_octets(CORBA::TypeCode_ptr tc, unsigned seed, Wide_Range range)
  {
    TAO_OutputCDR cdr;
    // A fresh writer per call restarts the series from the seed.
    Filled_Writer(seed, range).write(cdr, tc);
    return octets_of(cdr);
  }

  std::string empty_octets(CORBA::TypeCode_ptr tc)
  {
    TAO_OutputCDR cdr;
    write_empty(cdr, tc);
    return octets_of(cdr);
  }

  namespace
  {
    // The failing member as its reader leaves it; @a old advances as if it wrote it all.
    void write_failed_member(TAO_OutputCDR& out, CORBA::TypeCode_ptr tc, Filled_Writer& old)
    {
      tc = unaliased(tc);
      if (tc->kind() == CORBA::tk_struct)
      {
        // The reader stops at the very first leaf, however deep, so only member 0 is followed
        // down; the rest of the structure was never reached and keeps its old values.
        write_failed_member(out, tc->tao_member_type(0), old);
        for (CORBA::ULong i = 1; i < tc->member_count(); ++i)
          old.write(out, tc->tao_member_type(i));
        return;
      }
      if (is_string_kind(tc->kind()))
      {
        // The old string is drawn into a throwaway stream: without that, every later old leaf
        // would be numbered one too low.
        TAO_OutputCDR discarded;
        old.write(discarded, tc);
        write_empty(out, tc);
        return;
      }
      old.write(out, tc);
    }
  }

  std::string expected_after_failure(CORBA::TypeCode_ptr struct_tc, CORBA::ULong failing, unsigned input_seed,
                                     unsigned old_seed)
  {
    struct_tc = unaliased(struct_tc);
    Filled_Writer input(input_seed);
    Filled_Writer old(old_seed);
    TAO_OutputCDR out;
    TAO_OutputCDR discarded;
    for (CORBA::ULong i = 0; i < struct_tc->member_count(); ++i)
    {
      CORBA::TypeCode_ptr member = struct_tc->tao_member_type(i);
      if (i < failing)
      {
        // Both writers advance over a member that was read, though only the input's value counts.
        // With failing = 1 of three members, the result is member 0 from input, member 1 as the
        // failure leaves it and member 2 from old, numbered as in a full old value.
        input.write(out, member);
        old.write(discarded, member);
      }
      else if (i == failing)
        write_failed_member(out, member, old);
      else
        old.write(out, member);
    }
    return octets_of(out);
  }

  std::string member_prefix(CORBA::TypeCode_ptr struct_tc, CORBA::ULong count, unsigned seed)
  {
    struct_tc = unaliased(struct_tc);
    Filled_Writer writer(seed);
    TAO_OutputCDR out;
    // count must not exceed the member count; 0 gives no octets. The result ends before any
    // padding member count would need, so decoding it meets the end exactly where
    // expected_after_failure assumes with failing equal to count.
    for (CORBA::ULong i = 0; i < count; ++i)
      writer.write(out, struct_tc->tao_member_type(i));
    return octets_of(out);
  }
}
