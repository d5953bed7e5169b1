// The omniORB side of the Any interop test, a separate program because omniORB and this
// runtime both define namespace CORBA.
//
//   any_peer decode FILE   reads an Any (little-endian CDR, GIOP 1.2 code sets) and prints
//                          its TypeCode and the Record it holds, in the form the test uses
//   any_peer encode FILE   writes an Any holding the test's Record
#include "interop_any.hh"

#include <omniORB4/CORBA.h>
#include <omniORB4/codeSets.h>
#include <omniORB4/internal/orbParameters.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
  std::string describe (CORBA::TypeCode_ptr tc)
  {
    std::ostringstream out;
    switch (tc->kind ())
      {
      case CORBA::tk_struct:
        out << "struct " << tc->id () << ' ' << tc->name () << " {";
        for (CORBA::ULong i = 0; i < tc->member_count (); ++i)
          {
            CORBA::TypeCode_var member = tc->member_type (i);
            out << ' ' << tc->member_name (i) << ": " << describe (member) << ';';
          }
        out << " }";
        break;
      case CORBA::tk_alias:
        {
          CORBA::TypeCode_var content = tc->content_type ();
          out << "alias " << tc->id () << ' ' << tc->name () << " = " << describe (content);
          break;
        }
      case CORBA::tk_sequence:
        {
          CORBA::TypeCode_var content = tc->content_type ();
          out << "sequence<" << describe (content) << ", " << tc->length () << '>';
          break;
        }
      case CORBA::tk_string:
        out << "string<" << tc->length () << '>';
        break;
      case CORBA::tk_wstring:
        out << "wstring<" << tc->length () << '>';
        break;
      default:
        out << "kind " << static_cast<int> (tc->kind ());
      }
    return out.str ();
  }

  bool is_high_surrogate (unsigned u) { return u >= 0xd800 && u < 0xdc00; }
  bool is_low_surrogate (unsigned u) { return u >= 0xdc00 && u < 0xe000; }

  // omniORB's native wide code set is UTF-16 whatever the size of wchar_t: a character
  // outside the BMP is two units here.
  std::string code_points (const CORBA::WChar *s)
  {
    std::ostringstream out;
    out << '[';
    for (const CORBA::WChar *p = s; *p != 0; ++p)
      {
        auto code = static_cast<unsigned> (p[0]);
        if (is_high_surrogate (code) && is_low_surrogate (static_cast<unsigned> (p[1])))
          {
            code = 0x10000 + ((code - 0xd800) << 10) + (static_cast<unsigned> (p[1]) - 0xdc00);
            ++p;
          }
        char unit[16];
        std::snprintf (unit, sizeof unit, "%sU+%04X", out.tellp () == 1 ? "" : " ", code);
        out << unit;
      }
    out << ']';
    return out.str ();
  }

  std::string describe (const InteropAny::Record &r)
  {
    std::ostringstream out;
    out << "id=" << r.id << " name=" << code_points (r.name) << " tags=[";
    for (CORBA::ULong i = 0; i < r.tags.length (); ++i)
      out << (i == 0 ? "" : ",") << code_points (r.tags[i]);
    out << "] note=" << static_cast<const char *> (r.note) << " weight=" << r.weight;
    return out.str ();
  }

  void use_giop_1_2_code_sets (cdrStream &s)
  {
    const GIOP::Version giop_1_2 = {1, 2};
    s.TCS_C (omni::omniCodeSet::getTCS_C (omni::omniCodeSet::ID_8859_1, giop_1_2));
    s.TCS_W (omni::omniCodeSet::getTCS_W (omni::omniCodeSet::ID_UTF_16, giop_1_2));
  }

  int decode (const char *path)
  {
    std::ifstream file (path, std::ios::binary);
    const std::string bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char> ());
    std::vector<double> aligned (bytes.size () / sizeof (double) + 1);
    bytes.copy (reinterpret_cast<char *> (aligned.data ()), bytes.size ());
    cdrMemoryStream in (aligned.data (), bytes.size ());
    in.setByteSwapFlag (1);
    use_giop_1_2_code_sets (in);
    CORBA::Any any;
    any <<= in;
    CORBA::TypeCode_var tc = any.type ();
    std::cout << describe (tc) << '\n';
    const InteropAny::Record *record = nullptr;
    if (!(any >>= record))
      {
        std::cout << "not a Record\n";
        return 1;
      }
    std::cout << describe (*record) << '\n';
    return 0;
  }

  int encode (const char *path)
  {
    InteropAny::Record record;
    record.id = -7;
    record.name = L"omni \u00e9\xd83d\xde00";  // U+1F600 in omniORB's UTF-16
    record.tags.length (2);
    record.tags[0] = L"\u4e2d";
    record.tags[1] = L"";
    record.note = "from omniORB";
    record.weight = -0.5;
    CORBA::Any any;
    any <<= record;
    cdrMemoryStream out;
    use_giop_1_2_code_sets (out);
    any >>= out;
    std::ofstream file (path, std::ios::binary);
    file.write (static_cast<const char *> (out.bufPtr ()), out.bufSize ());
    return file ? 0 : 1;
  }
}

int main (int argc, char **argv)
{
  if (argc != 3)
    return 2;
  const std::string command = argv[1];
  int no_options = 0;
  CORBA::ORB_var orb = CORBA::ORB_init (no_options, nullptr);
  // An Any keeps its value in a memory stream of its own, whose code sets come from these
  // settings (not configurable through ORB_init): the GIOP 1.2 ones.
  const GIOP::Version giop_1_2 = {1, 2};
  omni::orbParameters::anyCharCodeSet = omni::omniCodeSet::getTCS_C (omni::omniCodeSet::ID_8859_1, giop_1_2);
  omni::orbParameters::anyWCharCodeSet = omni::omniCodeSet::getTCS_W (omni::omniCodeSet::ID_UTF_16, giop_1_2);
  try
    {
      const int status = command == "decode" ? decode (argv[2]) : command == "encode" ? encode (argv[2]) : 2;
      orb->destroy ();
      return status;
    }
  catch (const CORBA::SystemException &ex)
    {
      std::cout << "omniORB raised " << ex._name () << " minor 0x" << std::hex << ex.minor () << '\n';
      return 1;
    }
}
