// Our side of the Any benchmark; runs omniORB's side (bench_any_omniorb) first.
#include "interop_any_record.h"
#include "record_values.h"
#include "run_omniorb_side.h"

#include <benchmark/benchmark.h>

namespace
{
  // Times a Record going into a CORBA::Any and back out, an Any being written to CDR, and one
  // being read from CDR and then extracted. sample() builds the value outside the timed loops.
  // main returns 1 without measuring anything here when omniORB's side fails.
  InteropAny::Record sample()
  {
    InteropAny::Record r;
    r.id = record_values::id;
    r.name = record_values::name;
    r.tags.length(record_values::tag_count);
    for (CORBA::ULong i = 0; i < record_values::tag_count; ++i)
      r.tags[i] = record_values::tag;
    r.note = record_values::note;
    r.weight = record_values::weight;
    return r;
  }

  void ours_insert_extract(benchmark::State& state)
  {
    const InteropAny::Record record = sample();
    for (auto _ : state)
    {
      CORBA::Any any;
      any <<= record;
      // Extraction lends a pointer into the Any, which keeps ownership: held must not be deleted
      // and dies with any.
      const InteropAny::Record* held = nullptr;
      benchmark::DoNotOptimize(any >>= held);
    }
  }
  BENCHMARK(ours_insert_extract);

  void ours_encode(benchmark::State& state)
  {
    CORBA::Any any;
    any <<= sample();
    for (auto _ : state)
    {
      TAO_OutputCDR out;
      out << any;
      benchmark::DoNotOptimize(out.total_length());
    }
  }
  BENCHMARK(ours_encode);

  void ours_decode_extract(benchmark::State& state)
  {
    CORBA::Any any;
    any <<= sample();
    TAO_OutputCDR out;
    out << any;
    const TAO_InputCDR encoded(out);
    for (auto _ : state)
    {
      // A copy per pass starts at the first octet again; reading moves the copy and leaves encoded
      // where it was.
      TAO_InputCDR in(encoded);
      CORBA::Any decoded;
      in >> decoded;
      const InteropAny::Record* held = nullptr;
      benchmark::DoNotOptimize(decoded >>= held);
    }
  }
  BENCHMARK(ours_decode_extract);
}

int main(int argc, char** argv)
{
  // Goes before Initialize, which takes the options it knows out of argv.
  if (!edor::bench::run_omniorb_side(OMNIORB_ANY_BENCH, {}, argc, argv))
    return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
