#ifndef EDOR_TESTS_INTEROP_ANY_RECORD_DESCRIPTION_H
#define EDOR_TESTS_INTEROP_ANY_RECORD_DESCRIPTION_H

// The text both sides of the Any interop test print for a TypeCode and for a Record; the test
// compares the peer's output with its own. Included after the Record's declaration, in a
// program built on this runtime's CORBA or on omniORB's: the code is the same for both.
#include <cstdio>
#include <sstream>
#include <string>

namespace interop_any
{
  inline std::string describe(CORBA::TypeCode_ptr tc)
  {
    std::ostringstream out;
    switch (tc->kind())
    {
    case CORBA::tk_struct:
      out << "struct " << tc->id() << ' ' << tc->name() << " {";
      for (CORBA::ULong i = 0; i < tc->member_count(); ++i)
      {
        CORBA::TypeCode_var member = tc->member_type(i);
        out << ' ' << tc->member_name(i) << ": " << describe(member.in()) << ';';
      }
      out << " }";
      break;
    case CORBA::tk_alias:
    {
      CORBA::TypeCode_var content = tc->content_type();
      out << "alias " << tc->id() << ' ' << tc->name() << " = " << describe(content.in());
      break;
    }
    case CORBA::tk_sequence:
    {
      CORBA::TypeCode_var content = tc->content_type();
      out << "sequence<" << describe(content.in()) << ", " << tc->length() << '>';
      break;
    }
    case CORBA::tk_string:
      out << "string<" << tc->length() << '>';
      break;
    case CORBA::tk_wstring:
      out << "wstring<" << tc->length() << '>';
      break;
    default:
      out << "kind " << static_cast<int>(tc->kind());
    }
    return out.str();
  }

  inline bool is_high_surrogate(unsigned u)
  {
    return u >= 0xd800 && u < 0xdc00;
  }
  inline bool is_low_surrogate(unsigned u)
  {
    return u >= 0xdc00 && u < 0xe000;
  }

  // omniORB's native wide code set is UTF-16 whatever the size of wchar_t: a character
  // outside the BMP is two units there, one here.
  inline std::string code_points(const CORBA::WChar* s)
  {
    std::ostringstream out;
    out << '[';
    for (const CORBA::WChar* p = s; *p != 0; ++p)
    {
      auto code = static_cast<unsigned>(p[0]);
      if (is_high_surrogate(code) && is_low_surrogate(static_cast<unsigned>(p[1])))
      {
        code = 0x10000 + ((code - 0xd800) << 10) + (static_cast<unsigned>(p[1]) - 0xdc00);
        ++p;
      }
      char unit[16];
      std::snprintf(unit, sizeof unit, "%sU+%04X", out.tellp() == 1 ? "" : " ", code);
      out << unit;
    }
    out << ']';
    return out.str();
  }

  inline std::string describe(const InteropAny::Record& r)
  {
    std::ostringstream out;
    out << "id=" << r.id << " name=" << code_points(r.name) << " tags=[";
    for (CORBA::ULong i = 0; i < r.tags.length(); ++i)
      out << (i == 0 ? "" : ",") << code_points(r.tags[i]);
    out << "] note=" << static_cast<const char*>(r.note) << " weight=" << r.weight;
    return out.str();
  }
}

#endif
