/*
 * Walks a CORBA TypeCode at run time to write numbered test values into an omniORB stream and to
 * check values read back from one. A Leaf_Numbers counter started from the seed hands the next
 * number to each basic value in walk order, and the leaf functions turn that number into the
 * value. The writer and Checker must therefore visit leaves in the same order and take numbers at
 * the same places, or a value written with a seed would no longer match it. The functions dealing
 * with an Any go through a memory stream, so they share these walks.
 */
#include "omniorb_values.h"

#include <sstream>
#include <stdexcept>

namespace peer_omniorb
{
  namespace
  {
    // Strips typedefs, nested ones too, because an aliased sequence reports tk_alias and would
    // miss its case in the switches. The result is borrowed from holder, which the caller must
    // keep alive while using it. The _duplicate is needed because holder releases what it holds,
    // while tc still belongs to the caller.
    CORBA::TypeCode_ptr unaliased(CORBA::TypeCode_ptr tc, CORBA::TypeCode_var& holder)
    {
      holder = CORBA::TypeCode::_duplicate(tc);
      while (holder->kind() == CORBA::tk_alias)
        holder = holder->content_type();
      return holder.in();
    }

    // Reached for a kind without a case, such as tk_double or tk_enum. Being [[noreturn]], it lets
    // basic_difference end in this call without returning a string.
    [[noreturn]] void unused_kind()
    {
      throw std::logic_error("a kind the module's types do not use");
    }

    // Each case must use the same leaf function as its counterpart in basic_difference. The
    // conversion to a CORBA type selects the stream operator and with it the encoded width.
    void write_basic(cdrStream& s, CORBA::TCKind kind, std::uint32_t n)
    {
      using namespace peer_values;
      switch (kind)
      {
      case CORBA::tk_long:
        CORBA::Long(long_leaf(n)) >>= s;
        return;
      case CORBA::tk_ulong:
        CORBA::ULong(ulong_leaf(n)) >>= s;
        return;
      case CORBA::tk_short:
        CORBA::Short(short_leaf(n)) >>= s;
        return;
      case CORBA::tk_ushort:
        CORBA::UShort(ushort_leaf(n)) >>= s;
        return;
      // Char, boolean and octet need not be distinct C++ types in the CORBA mapping, so named
      // marshal calls select the encoding instead of an overloaded operator.
      case CORBA::tk_char:
        s.marshalChar(static_cast<CORBA::Char>(char_leaf(n)));
        return;
      case CORBA::tk_boolean:
        s.marshalBoolean(boolean_leaf(n));
        return;
      case CORBA::tk_octet:
        s.marshalOctet(octet_leaf(n));
        return;
      case CORBA::tk_string:
        s.marshalString(string_leaf(n).c_str());
        return;
      // The Wide_Range here and in basic_difference must agree, so that both ask for the same
      // string for a given n.
      case CORBA::tk_wstring:
        s.marshalWString(wstring_leaf(n, Wide_Range::bmp).c_str());
        return;
      default:
        unused_kind();
      }
    }

    void write_zero(cdrStream& s, CORBA::TCKind kind)
    {
      switch (kind)
      {
      case CORBA::tk_long:
        CORBA::Long(0) >>= s;
        return;
      case CORBA::tk_ulong:
        CORBA::ULong(0) >>= s;
        return;
      case CORBA::tk_short:
        CORBA::Short(0) >>= s;
        return;
      case CORBA::tk_ushort:
        CORBA::UShort(0) >>= s;
        return;
      case CORBA::tk_char:
        s.marshalChar(0);
        return;
      case CORBA::tk_boolean:
        s.marshalBoolean(false);
        return;
      case CORBA::tk_octet:
        s.marshalOctet(0);
        return;
      case CORBA::tk_string:
        s.marshalString("");
        return;
      case CORBA::tk_wstring:
        s.marshalWString(L"");
        return;
      default:
        unused_kind();
      }
    }

    // Only basic values take a number; structs and sequences pass the counter on by reference, so
    // numbering continues across members and elements. A struct of a long and a sequence of longs
    // uses one number for the long, then filled_length more for the elements.
    void write_filled(cdrStream& s, CORBA::TypeCode_ptr tc, peer_values::Leaf_Numbers& leaves)
    {
      CORBA::TypeCode_var holder;
      tc = unaliased(tc, holder);
      switch (tc->kind())
      {
      case CORBA::tk_struct:
        // The caller owns what member_type returns. The temporary TypeCode_var releases it, and
        // lives until the recursive call has returned.
        for (CORBA::ULong i = 0; i < tc->member_count(); ++i)
          write_filled(s, CORBA::TypeCode_var(tc->member_type(i)), leaves);
        return;
      case CORBA::tk_sequence:
      {
        // CDR puts the element count, an unsigned long, ahead of the elements.
        CORBA::ULong(peer_values::filled_length) >>= s;
        CORBA::TypeCode_var element = tc->content_type();
        for (CORBA::ULong i = 0; i < peer_values::filled_length; ++i)
          write_filled(s, element, leaves);
        return;
      }
      default:
        write_basic(s, tc->kind(), leaves.next());
      }
    }

    template <typename T>
    std::string shown(const T& value)
    {
      std::ostringstream out;
      out << value;
      return out.str();
    }

    std::string shown(const std::wstring& value)
    {
      std::ostringstream out;
      out << '"';
      for (wchar_t c : value)
        if (c >= 0x20 && c < 0x7f)
          out << static_cast<char>(c);
        else
          out << "\\u" << std::hex << static_cast<unsigned long>(c) << std::dec;
      out << '"';
      return out.str();
    }

    std::string shown(const std::string& value)
    {
      return '"' + value + '"';
    }

    // Reads one value of the type from the stream and compares it, leaf by leaf, with the
    // filled value; the first difference ends the walk.
    class Checker
    {
    public:
      // The stream is held by reference and must outlive the checker. Stream position and leaf
      // counter both advance during a walk, so one checker serves one value.
      Checker(cdrStream& stream, unsigned seed) : stream_(stream), leaves_(seed) {}

      // The path grows with the recursion: starting from an empty one, member b, its first element
      // and that element's member c give "b", "b[0]" and "b[0].c".
      std::string difference(CORBA::TypeCode_ptr tc, const std::string& path)
      {
        CORBA::TypeCode_var holder;
        tc = unaliased(tc, holder);
        switch (tc->kind())
        {
        case CORBA::tk_struct:
          for (CORBA::ULong i = 0; i < tc->member_count(); ++i)
          {
            const std::string found = difference(CORBA::TypeCode_var(tc->member_type(i)),
                                                 path + (path.empty() ? "" : ".") + tc->member_name(i));
            if (!found.empty())
              return found;
          }
          return "";
        case CORBA::tk_sequence:
        {
          CORBA::ULong length;
          length <<= stream_;
          // A wrong length must end the walk before any element is read, since the stream and the
          // leaf numbers would be out of step from here on.
          if (length != peer_values::filled_length)
            return path + ": " + shown(length) + " elements where " + shown(peer_values::filled_length) +
                   " were expected";
          CORBA::TypeCode_var element = tc->content_type();
          for (CORBA::ULong i = 0; i < length; ++i)
          {
            const std::string found = difference(element, path + "[" + shown(i) + "]");
            if (!found.empty())
              return found;
          }
          return "";
        }
        default:
          return basic_difference(tc->kind(), leaves_.next(), path.empty() ? "the value" : path);
        }
      }

    private:
      template <typename T>
      std::string compare(const T& got, const T& expected, const std::string& path)
      {
        if (got == expected)
          return "";
        return path + ": " + shown(got) + " where " + shown(expected) + " was expected";
      }

      template <typename T>
      T read()
      {
        T value;
        value <<= stream_;
        return value;
      }

      std::string basic_difference(CORBA::TCKind kind, std::uint32_t n, const std::string& path)
      {
        using namespace peer_values;
        switch (kind)
        {
        case CORBA::tk_long:
          return compare<long>(read<CORBA::Long>(), long_leaf(n), path);
        case CORBA::tk_ulong:
          return compare<unsigned long>(read<CORBA::ULong>(), ulong_leaf(n), path);
        case CORBA::tk_short:
          return compare<int>(read<CORBA::Short>(), short_leaf(n), path);
        case CORBA::tk_ushort:
          return compare<unsigned>(read<CORBA::UShort>(), ushort_leaf(n), path);
        // Wrapped in a string so that a message shows the character in quotes.
        case CORBA::tk_char:
          return compare(std::string(1, static_cast<char>(stream_.unmarshalChar())),
                         std::string(1, char_leaf(n)), path);
        case CORBA::tk_boolean:
          return compare<bool>(stream_.unmarshalBoolean(), boolean_leaf(n), path);
        // Compared as unsigned so that a message shows a number; an octet streamed as it is would
        // print as a character.
        case CORBA::tk_octet:
          return compare<unsigned>(stream_.unmarshalOctet(), octet_leaf(n), path);
        // String_var frees the string that unmarshalString allocated, once the comparison has its
        // own copy.
        case CORBA::tk_string:
        {
          CORBA::String_var got = stream_.unmarshalString();
          return compare(std::string(got.in()), string_leaf(n), path);
        }
        case CORBA::tk_wstring:
        {
          CORBA::WString_var got = stream_.unmarshalWString();
          return compare(std::wstring(got.in()), wstring_leaf(n, Wide_Range::bmp), path);
        }
        default:
          unused_kind();
        }
      }

      cdrStream& stream_;
      peer_values::Leaf_Numbers leaves_;
    };
  }

  void write_filled(cdrStream& stream, CORBA::TypeCode_ptr tc, unsigned seed)
  {
    peer_values::Leaf_Numbers leaves(seed);
    write_filled(stream, tc, leaves);
  }

  void write_empty(cdrStream& stream, CORBA::TypeCode_ptr tc)
  {
    CORBA::TypeCode_var holder;
    tc = unaliased(tc, holder);
    switch (tc->kind())
    {
    case CORBA::tk_struct:
      for (CORBA::ULong i = 0; i < tc->member_count(); ++i)
        write_empty(stream, CORBA::TypeCode_var(tc->member_type(i)));
      return;
    // A zero length is the whole encoding of an empty sequence, so the element type is not looked
    // at.
    case CORBA::tk_sequence:
      CORBA::ULong(0) >>= stream;
      return;
    default:
      write_zero(stream, tc->kind());
    }
  }

  std::string difference(const CORBA::Any& any, unsigned seed)
  {
    cdrMemoryStream stream;
    omniorb_mapping::use_giop_1_2_code_sets(stream);
    // Marshals the value without its TypeCode, because Checker expects the first leaf or length
    // right at the start of the stream.
    any.NP_marshalDataOnly(stream);
    CORBA::TypeCode_var tc = any.type();
    Checker checker(stream, seed);
    return checker.difference(tc, "");
  }

  CORBA::Any filled_any(CORBA::TypeCode_ptr tc, unsigned seed)
  {
    cdrMemoryStream stream;
    omniorb_mapping::use_giop_1_2_code_sets(stream);
    write_filled(stream, tc, seed);
    CORBA::Any any;
    // Gives the Any its type before any data: the stream carries none, so the unmarshalling below
    // learns from the Any what to read.
    any.replace(tc, nullptr);
    any.NP_unmarshalDataOnly(stream);
    return any;
  }

  // Leaves aliases in place, so a typedef of a sequence reaches the default case and yields its
  // own name, such as "LongSeq". Basic kinds need their cases because name() raises BadKind for
  // them.
  std::string type_name(CORBA::TypeCode_ptr tc)
  {
    switch (tc->kind())
    {
    case CORBA::tk_long:
      return "long";
    case CORBA::tk_ulong:
      return "unsigned long";
    case CORBA::tk_short:
      return "short";
    case CORBA::tk_ushort:
      return "unsigned short";
    case CORBA::tk_char:
      return "char";
    case CORBA::tk_boolean:
      return "boolean";
    case CORBA::tk_octet:
      return "octet";
    case CORBA::tk_string:
      return "string";
    case CORBA::tk_wstring:
      return "wstring";
    default:
      return tc->name();
    }
  }
}
