// Our side of the CDR benchmark: the same records as the IDL compiler maps them, through
// the ORB's sequence CDR templates. Before measuring, it checks that omniORB produces the
// same octets, then runs omniORB's measurements (bench_cdr_omniorb) beside its own.
#include "record_values.h"
#include "run_omniorb_side.h"

#include "tao/CDR.h"
#include "tao/Sequence_CDR_T.h"
#include "tao/String_Manager_T.h"
#include "tao/Unbounded_Value_Sequence_T.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace
{
  // Encodes and decodes sequences of 10,000 records, narrow and wide, with the TAO sequence
  // templates, which use the stream operators defined here for each record. records() builds each
  // sequence once, for the octet check and the timed loops alike. main has the omniORB program
  // dump its encodings, compares them with encoded_bytes() and returns 1 if either kind differs,
  // so timings are taken only for equal output. omniORB's measurements then run before these.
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
  };

  // fragment_stream is told the alignment and size of what comes next: 1 and 1 for char, 2 and 2
  // for wide text, 4 and 4 for a long. A result other than 0 stops the write.
  bool write_text(TAO_OutputCDR& strm, const TAO::String_Manager& s)
  {
    return strm.fragment_stream(1, 1) == 0 && strm.write_string(s.in());
  }
  bool write_text(TAO_OutputCDR& strm, const TAO::WString_Manager& s)
  {
    return strm.fragment_stream(2, 2) == 0 && strm.write_wstring(s.in());
  }
  bool write_number(TAO_OutputCDR& strm, CORBA::Long n)
  {
    return strm.fragment_stream(4, 4) == 0 && strm.write_long(n);
  }

  // The order of the fields is the order on the wire and must match operator>>. The && chain stops
  // at the first failure, which leaves the record half written.
  template <typename Text>
  bool operator<<(TAO_OutputCDR& strm, const Record<Text>& r)
  {
    return write_text(strm, r.text1) && write_number(strm, r.number1) && write_text(strm, r.text2) &&
           write_number(strm, r.number2) && write_text(strm, r.text3) && write_number(strm, r.number3) &&
           write_text(strm, r.text4) && write_number(strm, r.number4) && write_text(strm, r.text5) &&
           write_number(strm, r.number5);
  }

  // out() gives the stream the manager's own pointer to fill, so the manager owns the new string
  // and frees it.
  template <typename Text>
  bool operator>>(TAO_InputCDR& strm, Record<Text>& r)
  {
    return (strm >> r.text1.out()) && strm.read_long(r.number1) && (strm >> r.text2.out()) &&
           strm.read_long(r.number2) && (strm >> r.text3.out()) && strm.read_long(r.number3) &&
           (strm >> r.text4.out()) && strm.read_long(r.number4) && (strm >> r.text5.out()) &&
           strm.read_long(r.number5);
  }

  template <typename Text>
  struct RecordSeq : TAO::unbounded_value_sequence<Record<Text>>
  {
    using TAO::unbounded_value_sequence<Record<Text>>::unbounded_value_sequence;
    // Needed because declaring the copy constructor suppresses the implicit default one, which
    // decode uses for its empty seq.
    RecordSeq() = default;
    RecordSeq(const RecordSeq&) = default;
    virtual ~RecordSeq() = default;
  };

  using NarrowSeq = RecordSeq<TAO::String_Manager>;
  using WideSeq = RecordSeq<TAO::WString_Manager>;

  template <typename Seq, typename CharT>
  const Seq& records()
  {
    static const Seq seq = record_values::make_records<Seq, CharT>();
    return seq;
  }

  template <typename Seq, typename CharT>
  std::string encoded_bytes()
  {
    TAO_OutputCDR out;
    if (!TAO::marshal_sequence(out, records<Seq, CharT>()))
      return {};
    std::string bytes;
    // The stream may hold its octets in a chain of blocks; taking just the first could cut the
    // encoding short.
    for (const ACE_Message_Block* mb = out.begin(); mb != nullptr; mb = mb->cont())
      bytes.append(mb->rd_ptr(), mb->length());
    return bytes;
  }

  template <typename Seq, typename CharT>
  void encode(benchmark::State& state)
  {
    const Seq& seq = records<Seq, CharT>();
    for (auto _ : state)
    {
      TAO_OutputCDR out;
      benchmark::DoNotOptimize(TAO::marshal_sequence(out, seq));
      benchmark::DoNotOptimize(out.total_length());
    }
  }

  template <typename Seq, typename CharT>
  void decode(benchmark::State& state)
  {
    TAO_OutputCDR encoded;
    TAO::marshal_sequence(encoded, records<Seq, CharT>());
    TAO_InputCDR source(encoded);
    for (auto _ : state)
    {
      // Each pass reads through a copy, so source stays at the first octet.
      TAO_InputCDR in(source);
      Seq seq;
      benchmark::DoNotOptimize(TAO::demarshal_sequence(in, seq));
      benchmark::DoNotOptimize(seq.length());
    }
  }

  BENCHMARK(encode<NarrowSeq, char>)->Name("ours_encode")->Unit(benchmark::kMillisecond);
  BENCHMARK(decode<NarrowSeq, char>)->Name("ours_decode")->Unit(benchmark::kMillisecond);
  BENCHMARK(encode<WideSeq, wchar_t>)->Name("ours_encode_wide")->Unit(benchmark::kMillisecond);
  BENCHMARK(decode<WideSeq, wchar_t>)->Name("ours_decode_wide")->Unit(benchmark::kMillisecond);

  // Deletes the file once it is read. A missing file gives an empty string, so the comparison
  // fails.
  std::string file_contents(const std::string& path)
  {
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
  }

  /// Compares our encoding of one kind of record with omniORB's; false when they differ.
  bool same_octets(const char* kind, const std::string& ours, const std::string& theirs)
  {
    // Without the test for empty, a failed encoding and a missing dump would pass as identical.
    bool const same = !ours.empty() && ours == theirs;
    std::printf("%s records: ours %zu octets, omniORB's %zu octets: %s\n", kind, ours.size(), theirs.size(),
                same ? "identical" : "DIFFERENT");
    return same;
  }
}

int main(int argc, char** argv)
{
  // The process id keeps runs side by side in one directory from using the same files.
  std::string const path = "bench_cdr_omniorb." + std::to_string(::getpid());
  if (!edor::bench::run_program({OMNIORB_CDR_BENCH, "--dump=" + path}))
    return 1;
  bool const narrow =
    same_octets("narrow", encoded_bytes<NarrowSeq, char>(), file_contents(path + ".narrow"));
  // Runs even when the narrow records differ, so that both results are printed and both files
  // removed.
  bool const wide = same_octets("wide", encoded_bytes<WideSeq, wchar_t>(), file_contents(path + ".wide"));
  if (!narrow || !wide)
    return 1;

  if (!edor::bench::run_omniorb_side(OMNIORB_CDR_BENCH, {}, argc, argv))
    return 1;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
