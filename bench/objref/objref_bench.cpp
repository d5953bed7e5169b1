// Our side of the object-reference benchmark: string to reference and back, and a reference
// written to and read from a CDR stream.
#include "run_omniorb_side.h"
#include "sample_ior.h"

#include "tao/CDR.h"
#include "tao/CORBA_String.h"
#include "tao/ORB.h"

#include <benchmark/benchmark.h>

namespace
{
  // Times one sample reference being turned from a string into an object and back, and written to
  // and read from CDR. The benchmarks share the ORB that this function creates on its first call
  // and keeps in a static; the pointer returned is borrowed, so callers must not release it. main
  // destroys that ORB after the last benchmark has run.
  CORBA::ORB_ptr bench_orb()
  {
    static CORBA::ORB_var orb = []
    {
      int argc = 0;
      return CORBA::ORB_init(argc, nullptr, "bench");
    }();
    return orb.in();
  }

  void ours_string_to_object(benchmark::State& state)
  {
    for (auto _ : state)
    {
      CORBA::Object_var obj = bench_orb()->string_to_object(sample::ior);
      benchmark::DoNotOptimize(obj.in());
    }
  }
  BENCHMARK(ours_string_to_object);

  void ours_object_to_string(benchmark::State& state)
  {
    CORBA::Object_var obj = bench_orb()->string_to_object(sample::ior);
    for (auto _ : state)
    {
      // object_to_string returns a string the caller owns; the String_var frees it on each pass.
      CORBA::String_var text = bench_orb()->object_to_string(obj.in());
      benchmark::DoNotOptimize(text.in());
    }
  }
  BENCHMARK(ours_object_to_string);

  void ours_marshal(benchmark::State& state)
  {
    CORBA::Object_var obj = bench_orb()->string_to_object(sample::ior);
    for (auto _ : state)
    {
      TAO_OutputCDR out;
      out << obj.in();
      benchmark::DoNotOptimize(out.total_length());
    }
  }
  BENCHMARK(ours_marshal);

  void ours_unmarshal(benchmark::State& state)
  {
    CORBA::Object_var obj = bench_orb()->string_to_object(sample::ior);
    TAO_OutputCDR out;
    out << obj.in();
    for (auto _ : state)
    {
      // A new input stream per pass reads from the first octet again, while out is encoded just
      // once.
      TAO_InputCDR in(out);
      CORBA::Object_var read;
      in >> read.out();
      benchmark::DoNotOptimize(read.in());
    }
  }
  BENCHMARK(ours_unmarshal);
}

int main(int argc, char** argv)
{
  // Needs argv before Initialize removes the benchmark options from it.
  if (!edor::bench::run_omniorb_side(OMNIORB_OBJREF_BENCH, {}, argc, argv))
    return 1;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench_orb()->destroy();
  return 0;
}
