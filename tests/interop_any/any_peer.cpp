// The omniORB side of the Any interop test, a separate program because omniORB and this
// runtime both define namespace CORBA.
//
//   any_peer decode FILE   reads an Any (little-endian CDR, GIOP 1.2 code sets) and prints
//                          its TypeCode and the Record it holds, in the form the test uses
//   any_peer encode FILE   writes an Any holding the test's Record
#include "interop_any.hh"
#include "record_description.h"

#include <omniORB4/CORBA.h>
#include <omniORB4/codeSets.h>
#include <omniORB4/internal/orbParameters.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
  using interop_any::describe;

  void use_giop_1_2_code_sets(cdrStream& s)
  {
    const GIOP::Version giop_1_2 = {1, 2};
    s.TCS_C(omni::omniCodeSet::getTCS_C(omni::omniCodeSet::ID_8859_1, giop_1_2));
    s.TCS_W(omni::omniCodeSet::getTCS_W(omni::omniCodeSet::ID_UTF_16, giop_1_2));
  }

  int decode(const char* path)
  {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<double> aligned(bytes.size() / sizeof(double) + 1);
    bytes.copy(reinterpret_cast<char*>(aligned.data()), bytes.size());
    cdrMemoryStream in(aligned.data(), bytes.size());
    in.setByteSwapFlag(1);
    use_giop_1_2_code_sets(in);
    CORBA::Any any;
    any <<= in;
    CORBA::TypeCode_var tc = any.type();
    std::cout << describe(tc) << '\n';
    const InteropAny::Record* record = nullptr;
    if (!(any >>= record))
    {
      std::cout << "not a Record\n";
      return 1;
    }
    std::cout << describe(*record) << '\n';
    return 0;
  }

  int encode(const char* path)
  {
    InteropAny::Record record;
    record.id = -7;
    record.name = L"omni \u00e9\xd83d\xde00";  // U+1F600 in omniORB's UTF-16
    record.tags.length(2);
    record.tags[0] = L"\u4e2d";
    record.tags[1] = L"";
    record.note = "from omniORB";
    record.weight = -0.5;
    CORBA::Any any;
    any <<= record;
    cdrMemoryStream out;
    use_giop_1_2_code_sets(out);
    any >>= out;
    std::ofstream file(path, std::ios::binary);
    file.write(static_cast<const char*>(out.bufPtr()), out.bufSize());
    return file ? 0 : 1;
  }
}

int main(int argc, char** argv)
{
  if (argc != 3)
    return 2;
  const std::string command = argv[1];
  int no_options = 0;
  CORBA::ORB_var orb = CORBA::ORB_init(no_options, nullptr);
  // An Any keeps its value in a memory stream of its own, whose code sets come from these
  // settings (not configurable through ORB_init): the GIOP 1.2 ones.
  const GIOP::Version giop_1_2 = {1, 2};
  omni::orbParameters::anyCharCodeSet = omni::omniCodeSet::getTCS_C(omni::omniCodeSet::ID_8859_1, giop_1_2);
  omni::orbParameters::anyWCharCodeSet = omni::omniCodeSet::getTCS_W(omni::omniCodeSet::ID_UTF_16, giop_1_2);
  try
  {
    const int status = command == "decode" ? decode(argv[2]) : command == "encode" ? encode(argv[2]) : 2;
    orb->destroy();
    return status;
  }
  catch (const CORBA::SystemException& ex)
  {
    std::cout << "omniORB raised " << ex._name() << " minor 0x" << std::hex << ex.minor() << '\n';
    return 1;
  }
}
