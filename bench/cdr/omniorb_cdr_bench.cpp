// omniORB's side of the CDR benchmark: the records as omniidl would map them, marshalled
// into and out of a cdrMemoryStream (GIOP 1.2, UTF-16 for wide strings). With --dump=PATH
// it writes its encodings (padding zeroed) to PATH.narrow and PATH.wide and exits.
#include "record_values.h"

#include <omniORB4/CORBA.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>

namespace
{
  // Marshals the shared record values with omniORB's cdrMemoryStream, either timing it or writing
  // the octets to files. The marshal and unmarshal overloads pick the narrow or wide call by the
  // member's type, so one Record template serves both; the sequence applies Record's operators to
  // each element. Each stream goes through use_utf16 before data does. main dumps when --dump= is
  // the sole argument and otherwise runs the benchmarks.
  void marshal(cdrStream& s, const CORBA::String_member& text)
  {
    s.marshalString(text);
  }
  void marshal(cdrStream& s, const CORBA::WString_member& text)
  {
    s.marshalWString(text);
  }
  // unmarshalString returns a string the caller owns; assigning the plain char* hands it to text
  // without a copy, so nothing is freed here.
  void unmarshal(cdrStream& s, CORBA::String_member& text)
  {
    text = s.unmarshalString();
  }
  void unmarshal(cdrStream& s, CORBA::WString_member& text)
  {
    text = s.unmarshalWString();
  }

  template <typename Text>
  struct Record
  {
    Text text1;
    CORBA::Long number1;
    Text text2;
    CORBA::Long number2;
    Text text3;
    CORBA::Long number3;
    Text text4;
    CORBA::Long number4;
    Text text5;
    CORBA::Long number5;

    void operator>>=(cdrStream& s) const
    {
      marshal(s, text1);
      number1 >>= s;
      marshal(s, text2);
      number2 >>= s;
      marshal(s, text3);
      number3 >>= s;
      marshal(s, text4);
      number4 >>= s;
      marshal(s, text5);
      number5 >>= s;
    }
    // Must read the fields in the order operator>>= writes them, as the octets carry no field
    // names or tags.
    void operator<<=(cdrStream& s)
    {
      unmarshal(s, text1);
      (CORBA::Long&)number1 <<= s;
      unmarshal(s, text2);
      (CORBA::Long&)number2 <<= s;
      unmarshal(s, text3);
      (CORBA::Long&)number3 <<= s;
      unmarshal(s, text4);
      (CORBA::Long&)number4 <<= s;
      unmarshal(s, text5);
      (CORBA::Long&)number5 <<= s;
    }
  };

  using RecordSeq = _CORBA_Unbounded_Sequence<Record<CORBA::String_member>>;
  using WideRecordSeq = _CORBA_Unbounded_Sequence<Record<CORBA::WString_member>>;

  template <typename Seq, typename CharT>
  const Seq& records()
  {
    // Built on the first call, which encode and decode make before their loops, so building is not
    // timed.
    static const Seq seq = record_values::make_records<Seq, CharT>();
    return seq;
  }

  /// A stream that speaks GIOP 1.2 wide strings in UTF-16, as omniORB's connections do.
  void use_utf16(cdrStream& s)
  {
    GIOP::Version const giop_1_2 = {1, 2};
    // Only the wide code set is chosen; narrow text keeps the stream's default.
    s.TCS_W(omni::omniCodeSet::getTCS_W(omni::omniCodeSet::ID_UTF_16, giop_1_2));
  }

  template <typename Seq, typename CharT>
  void encode(benchmark::State& state)
  {
    const Seq& seq = records<Seq, CharT>();
    for (auto _ : state)
    {
      cdrMemoryStream out;
      use_utf16(out);
      seq >>= out;
      benchmark::DoNotOptimize(out.bufSize());
    }
  }

  template <typename Seq, typename CharT>
  void decode(benchmark::State& state)
  {
    cdrMemoryStream encoded;
    use_utf16(encoded);
    records<Seq, CharT>() >>= encoded;
    for (auto _ : state)
    {
      cdrMemoryStream in(encoded.bufPtr(), encoded.bufSize());
      use_utf16(in);
      Seq seq;
      seq <<= in;
      benchmark::DoNotOptimize(seq.length());
    }
  }

  BENCHMARK(encode<RecordSeq, char>)->Name("omniORB_encode")->Unit(benchmark::kMillisecond);
  BENCHMARK(decode<RecordSeq, char>)->Name("omniORB_decode")->Unit(benchmark::kMillisecond);
  BENCHMARK(encode<WideRecordSeq, wchar_t>)->Name("omniORB_encode_wide")->Unit(benchmark::kMillisecond);
  BENCHMARK(decode<WideRecordSeq, wchar_t>)->Name("omniORB_decode_wide")->Unit(benchmark::kMillisecond);

  template <typename Seq, typename CharT>
  bool dump(const std::string& path)
  {
    // true asks for zeroed memory. Alignment gaps are skipped, not written, and stray octets in
    // them would spoil the octet-by-octet comparison.
    cdrMemoryStream out(CORBA::ULong(0), true);
    use_utf16(out);
    records<Seq, CharT>() >>= out;
    std::ofstream file(path, std::ios::binary);
    file.write(static_cast<const char*>(out.bufPtr()), out.bufSize());
    return static_cast<bool>(file);
  }
}

int main(int argc, char** argv)
{
  // A count of 1 shows the ORB just the program name and leaves the options for the code below.
  int orb_argc = 1;
  CORBA::ORB_var orb = CORBA::ORB_init(orb_argc, argv);
  const char dump_flag[] = "--dump=";
  if (argc == 2 && std::strncmp(argv[1], dump_flag, sizeof dump_flag - 1) == 0)
  {
    // sizeof counts the closing null, so 8 - 1 = 7 characters are skipped: --dump=a.1 gives a.1,
    // and the files a.1.narrow and a.1.wide.
    std::string const path = argv[1] + sizeof dump_flag - 1;
    return dump<RecordSeq, char>(path + ".narrow") && dump<WideRecordSeq, wchar_t>(path + ".wide") ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  orb->destroy();
  return 0;
}
