/*
 * Converts object references between IOR structures and their text form. parse_object_string picks
 * the parser by scheme, ignoring letter case: the hex form is turned into octets and decapsulated,
 * and corbaloc text goes to parse_corbaloc. ior_string does the reverse for the hex form, straight
 * from the output stream's blocks. Text that cannot be parsed is reported as CORBA::BAD_PARAM and
 * a failed write as CORBA::MARSHAL.
 */
#include "ior/Encapsulation.h"
#include "tao/Minor_Codes.h"
#include "ior/Object_String.h"
#include "ior/Text.h"
#include "tao/CORBA_String.h"
#include "tao/SystemException.h"

#include <algorithm>

namespace TAO
{
  namespace ior
  {
    namespace
    {
      constexpr char hex_digits[] = "0123456789abcdef";

      [[noreturn]] void bad_ior(const std::string& why)
      {
        throw CORBA::BAD_PARAM(omg_minor::bad_scheme_specific_part, CORBA::COMPLETED_NO, "IOR: " + why);
      }

      constexpr const char* unsupported_forms =
        "IOR: and corbaloc:iiop: are understood; corbaloc:rir:, corbaname: and file:// are not supported";

      // Only the end is trimmed, for example a newline left from a file; a space elsewhere fails
      // as a bad hex digit or an odd count.
      std::string_view trim_trailing_space(std::string_view text)
      {
        while (!text.empty() &&
               (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
          text.remove_suffix(1);
        return text;
      }
    }

    IOP::IOR parse_ior_hex(std::string_view hex)
    {
      hex = trim_trailing_space(hex);
      if (hex.empty() || hex.size() % 2 != 0)
        bad_ior("odd or no number of hex digits (" + std::to_string(hex.size()) + ")");
      std::vector<CORBA::Octet> octets(hex.size() / 2);
      for (std::size_t i = 0; i < octets.size(); ++i)
      {
        const int high = chars::hex_value(hex[2 * i]);
        const int low = chars::hex_value(hex[2 * i + 1]);
        // The offset counts from after the scheme: a bad second digit of octet 3 is at 2 * 3 + 1 =
        // 7.
        if (high < 0 || low < 0)
          bad_ior("not a hex digit at offset " + std::to_string(2 * i + (high < 0 ? 0 : 1)) +
                  " of the hex part");
        octets[i] = static_cast<CORBA::Octet>(high << 4 | low);
      }
      IOP::IOR ior;
      if (!decapsulate_ior(octets.data(), octets.size(), ior))
        bad_ior("the octets are not a valid IOR encapsulation");
      return ior;
    }

    // The caller owns the result and releases it with CORBA::string_free.
    char* ior_string(const IOP::IOR& ior)
    {
      constexpr std::string_view scheme = "IOR:";
      Encapsulation_Output out;
      if (!write_ior(out.cdr(), ior))
        throw CORBA::MARSHAL(0, CORBA::COMPLETED_NO);
      // Two digits per octet follow the 4-character scheme: 34 octets need 4 + 68 = 72 characters.
      // string_alloc adds room for the terminator.
      char* text =
        CORBA::string_alloc(static_cast<CORBA::ULong>(scheme.size() + 2 * out.cdr().total_length()));
      char* next = std::copy(scheme.begin(), scheme.end(), text);
      // The write position is captured by reference so that each block continues where the one
      // before it ended.
      out.for_each_block(
        [&next](const CORBA::Octet* data, std::size_t length)
        {
          for (const CORBA::Octet* octet = data; octet != data + length; ++octet)
          {
            *next++ = hex_digits[*octet >> 4];
            *next++ = hex_digits[*octet & 0x0f];
          }
        });
      *next = '\0';
      return text;
    }

    IOP::IOR parse_object_string(std::string_view text)
    {
      constexpr std::string_view ior_scheme = "ior:";
      constexpr std::string_view corbaloc_scheme = "corbaloc:";
      if (chars::starts_with_ignoring_case(text, ior_scheme))
        return parse_ior_hex(text.substr(ior_scheme.size()));
      if (chars::starts_with_ignoring_case(text, corbaloc_scheme))
        return parse_corbaloc(text.substr(corbaloc_scheme.size()));
      const std::size_t colon = text.find(':');
      throw CORBA::BAD_PARAM(omg_minor::bad_scheme, CORBA::COMPLETED_NO,
                             colon == std::string_view::npos
                               ? chars::quoted(text) + " has no scheme; " + unsupported_forms
                               : "scheme " + chars::quoted(text.substr(0, colon + 1)) +
                                   " is not supported; " + unsupported_forms);
    }
  }
}
