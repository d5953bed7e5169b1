// Our side of the CDR benchmark: the same records as the IDL compiler maps them, through
// the ORB's sequence CDR templates. Before measuring, it checks that omniORB produces the
// same octets, then runs omniORB's measurements (bench_cdr_omniorb) beside its own.
#include "record_values.h"

#include "tao/CDR.h"
#include "tao/Sequence_CDR_T.h"
#include "tao/String_Manager_T.h"
#include "tao/Unbounded_Value_Sequence_T.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
  struct Record
  {
    TAO::String_Manager text1;
    CORBA::Long number1;
    TAO::String_Manager text2;
    CORBA::Long number2;
    TAO::String_Manager text3;
    CORBA::Long number3;
    TAO::String_Manager text4;
    CORBA::Long number4;
    TAO::String_Manager text5;
    CORBA::Long number5;
  };

  bool write_text (TAO_OutputCDR &strm, const TAO::String_Manager &s)
  {
    return strm.fragment_stream (1, 1) == 0 && strm.write_string (s.in ());
  }
  bool write_number (TAO_OutputCDR &strm, CORBA::Long n)
  {
    return strm.fragment_stream (4, 4) == 0 && strm.write_long (n);
  }

  bool operator<< (TAO_OutputCDR &strm, const Record &r)
  {
    return write_text (strm, r.text1) && write_number (strm, r.number1) && write_text (strm, r.text2)
           && write_number (strm, r.number2) && write_text (strm, r.text3) && write_number (strm, r.number3)
           && write_text (strm, r.text4) && write_number (strm, r.number4) && write_text (strm, r.text5)
           && write_number (strm, r.number5);
  }

  bool read_text (TAO_InputCDR &strm, TAO::String_Manager &s) { return strm.read_string (s.out ()); }

  bool operator>> (TAO_InputCDR &strm, Record &r)
  {
    return read_text (strm, r.text1) && strm.read_long (r.number1) && read_text (strm, r.text2)
           && strm.read_long (r.number2) && read_text (strm, r.text3) && strm.read_long (r.number3)
           && read_text (strm, r.text4) && strm.read_long (r.number4) && read_text (strm, r.text5)
           && strm.read_long (r.number5);
  }

  struct RecordSeq : TAO::unbounded_value_sequence<Record>
  {
    using TAO::unbounded_value_sequence<Record>::unbounded_value_sequence;
    RecordSeq () = default;
    RecordSeq (const RecordSeq &) = default;
    virtual ~RecordSeq () = default;
  };

  const RecordSeq &records ()
  {
    static const RecordSeq seq = record_values::make_records<RecordSeq> ();
    return seq;
  }

  std::string encoded_bytes ()
  {
    TAO_OutputCDR out;
    if (!TAO::marshal_sequence (out, records ()))
      return {};
    std::string bytes;
    for (const ACE_Message_Block *mb = out.begin (); mb != nullptr; mb = mb->cont ())
      bytes.append (mb->rd_ptr (), mb->length ());
    return bytes;
  }

  void ours_encode (benchmark::State &state)
  {
    const RecordSeq &seq = records ();
    for (auto _ : state)
      {
        TAO_OutputCDR out;
        benchmark::DoNotOptimize (TAO::marshal_sequence (out, seq));
        benchmark::DoNotOptimize (out.total_length ());
      }
  }
  BENCHMARK (ours_encode)->Unit (benchmark::kMillisecond);

  void ours_decode (benchmark::State &state)
  {
    TAO_OutputCDR encoded;
    TAO::marshal_sequence (encoded, records ());
    TAO_InputCDR source (encoded);
    for (auto _ : state)
      {
        TAO_InputCDR in (source);
        RecordSeq seq;
        benchmark::DoNotOptimize (TAO::demarshal_sequence (in, seq));
        benchmark::DoNotOptimize (seq.length ());
      }
  }
  BENCHMARK (ours_decode)->Unit (benchmark::kMillisecond);

  /// The octets omniORB writes for the same records.
  std::string omniorb_bytes ()
  {
    std::string const path = "bench_cdr_omniorb." + std::to_string (::getpid ()) + ".cdr";
    std::string const command = std::string (OMNIORB_CDR_BENCH) + " --dump=" + path;
    if (std::system (command.c_str ()) != 0)
      return {};
    std::ifstream file (path, std::ios::binary);
    std::string bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char> ());
    std::remove (path.c_str ());
    return bytes;
  }
}

int main (int argc, char **argv)
{
  std::string const ours = encoded_bytes ();
  std::string const theirs = omniorb_bytes ();
  std::printf ("encoding of %u records: %zu octets; omniORB's: %zu octets; %s\n", record_values::record_count,
               ours.size (), theirs.size (), ours == theirs ? "identical" : "DIFFERENT");
  if (ours.empty () || ours != theirs)
    return 1;

  std::string omniorb_run = OMNIORB_CDR_BENCH;
  for (int i = 1; i < argc; ++i)
    omniorb_run += std::string (" '") + argv[i] + "'";
  std::fflush (stdout);
  if (std::system (omniorb_run.c_str ()) != 0)
    return 1;

  benchmark::Initialize (&argc, argv);
  benchmark::RunSpecifiedBenchmarks ();
  benchmark::Shutdown ();
  return 0;
}
