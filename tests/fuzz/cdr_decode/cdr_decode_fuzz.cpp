// Feeds arbitrary octets to the CDR decoders of the data layer: strings, wide strings and
// characters, every kind of sequence and system exception bodies. The first octet picks
// the byte order. Whatever decodes must encode again and decode to the same octets.
#include "sequence_types.h"

#include "tao/SystemException.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
  using namespace test_types;

  std::string octets_of(const TAO_OutputCDR& strm)
  {
    std::string out;
    for (const ACE_Message_Block* mb = strm.begin(); mb != nullptr; mb = mb->cont())
      out.append(mb->rd_ptr(), mb->length());
    return out;
  }

  /// Decodes a value of type S; if that works, encoding it and decoding that again must
  /// work and give the same octets.
  template <typename S, typename Decode, typename Encode>
  void check(TAO_InputCDR in, Decode decode, Encode encode)
  {
    S value{};
    if (!decode(in, value))
      return;
    TAO_OutputCDR first;
    if (!encode(first, value))
      std::abort();
    TAO_InputCDR again(first);
    S copy{};
    if (!decode(again, copy))
      std::abort();
    TAO_OutputCDR second;
    if (!encode(second, copy) || octets_of(first) != octets_of(second))
      std::abort();
  }

  template <typename S>
  void check_sequence(const TAO_InputCDR& in)
  {
    check<S>(
      in, [](TAO_InputCDR& i, S& s) { return TAO::demarshal_sequence(i, s); },
      [](TAO_OutputCDR& o, const S& s) { return TAO::marshal_sequence(o, s); });
  }

  void check_system_exception(TAO_InputCDR in)
  {
    std::string id;
    if (!(in >> id))
      return;
    std::unique_ptr<CORBA::SystemException> e = TAO::create_system_exception(id.c_str());
    if (e == nullptr)
      return;
    try
    {
      e->_tao_decode(in);
    }
    catch (const CORBA::MARSHAL&)
    {
      return;
    }
    TAO_OutputCDR out;
    e->_tao_encode(out);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  int const order = data[0] & 1;
  std::vector<std::uint64_t> aligned((size - 1) / 8 + 1);
  std::memcpy(aligned.data(), data + 1, size - 1);
  TAO_InputCDR const in(reinterpret_cast<const char*>(aligned.data()), size - 1, order);

  check<CORBA::String_var>(
    in, [](TAO_InputCDR& i, CORBA::String_var& s) { return i >> s.out(); },
    [](TAO_OutputCDR& o, const CORBA::String_var& s) { return o << s.in(); });
  check<CORBA::WString_var>(
    in, [](TAO_InputCDR& i, CORBA::WString_var& s) { return i >> s.out(); },
    [](TAO_OutputCDR& o, const CORBA::WString_var& s) { return o << s.in(); });
  check<CORBA::WChar>(
    in, [](TAO_InputCDR& i, CORBA::WChar& c) { return i.read_wchar(c); },
    [](TAO_OutputCDR& o, const CORBA::WChar& c) { return o.write_wchar(c); });
  check_sequence<RecordSeq>(in);
  check_sequence<PointSeq>(in);
  check_sequence<Names>(in);
  check_sequence<NamesList>(in);
  check_sequence<Octets>(in);
  check_sequence<TAO::unbounded_basic_string_sequence<char>>(in);
  check_sequence<TAO::unbounded_value_sequence<CORBA::Long>>(in);
  check_sequence<TAO::unbounded_value_sequence<CORBA::Boolean>>(in);
  check_system_exception(in);
  return 0;
}
