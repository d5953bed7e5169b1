// omniORB reading and writing one Any of the module's types: reads the Any's octets
// (TypeCode, then value) from the file named second, compares the TypeCode read with
// omniidl's one of the type named first, and writes the Any back as omniORB writes it to
// the file named third. A program of its own, since omniORB and our runtime both define
// the CORBA names.
// Exit status: 0 read and written with an equal TypeCode, 1 another TypeCode, 2 omniORB
// refused the Any (reason on standard error), 3 bad usage.
#include "omniorb_streams.h"
#include "type_list.h"

#include "eDORfmAlarmSeqIterator.hh"
#include "eDORfmNeAlarm.hh"
#include "eDORfmTypes.hh"
#include "pokett.hh"

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

namespace
{
  CORBA::TypeCode_ptr typecode_of(const std::string& name)
  {
#define OMNIORB_TYPECODE(scope, type) {#type, scope::_tc_##type},
    static const std::map<std::string, CORBA::TypeCode_ptr> typecodes{
      EDOR_NE_ALARM_UNIT_TYPES(OMNIORB_TYPECODE) EDOR_SHARED_UNIT_TYPES(OMNIORB_TYPECODE)
        EDOR_ALARM_SEQ_ITERATOR_UNIT_TYPES(OMNIORB_TYPECODE) EDOR_SIBLING_TYPES(OMNIORB_TYPECODE)};
#undef OMNIORB_TYPECODE
    const auto found = typecodes.find(name);
    return found == typecodes.end() ? CORBA::TypeCode::_nil() : found->second;
  }

  std::string contents_of(const char* path)
  {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
}

int main(int argc, char** argv)
{
  if (argc != 4 || CORBA::is_nil(typecode_of(argv[1])))
  {
    std::cerr << "usage: omniorb_any_peer TYPE IN OUT (TYPE one of the module's structures and sequences)\n";
    return 3;
  }
  omniorb_mapping::start_orb();
  try
  {
    std::string octets = contents_of(argv[2]);
    cdrMemoryStream in(octets.data(), octets.size());
    omniorb_mapping::use_giop_1_2_code_sets(in);
    CORBA::Any any;
    any <<= in;
    CORBA::TypeCode_var read = any.type();

    cdrMemoryStream out;
    omniorb_mapping::use_giop_1_2_code_sets(out);
    any >>= out;
    std::ofstream(argv[3], std::ios::binary)
      .write(static_cast<const char*>(out.bufPtr()), static_cast<std::streamsize>(out.bufSize()));
    return read->equal(typecode_of(argv[1])) ? 0 : 1;
  }
  catch (const CORBA::SystemException& e)
  {
    std::cerr << e._name() << " " << (e.NP_minorString() ? e.NP_minorString() : "") << "\n";
    return 2;
  }
}
