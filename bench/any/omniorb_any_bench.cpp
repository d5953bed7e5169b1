// omniORB's side of the Any benchmark (run by bench_any).
#include "interop_any.hh"
#include "record_values.h"

#include <benchmark/benchmark.h>
#include <omniORB4/CORBA.h>
#include <omniORB4/codeSets.h>
#include <omniORB4/internal/orbParameters.h>

namespace
{
  // Puts one Record into omniORB's Any and takes it out, with and without a trip through a
  // cdrMemoryStream. With a stream on the right, >>= marshals the Any and <<= unmarshals it; with
  // a Record or a pointer to one, the same operators extract and insert. main sets the code sets
  // for Anys before the benchmarks run, to match those that use_giop_1_2_code_sets gives the
  // streams.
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

  // A memory stream has no connection to agree code sets on, so each one gets them here before
  // text passes through it: ISO 8859-1 for char, UTF-16 for wchar_t.
  void use_giop_1_2_code_sets(cdrStream& s)
  {
    const GIOP::Version giop_1_2 = {1, 2};
    s.TCS_C(omni::omniCodeSet::getTCS_C(omni::omniCodeSet::ID_8859_1, giop_1_2));
    s.TCS_W(omni::omniCodeSet::getTCS_W(omni::omniCodeSet::ID_UTF_16, giop_1_2));
  }

  void omniORB_insert_extract(benchmark::State& state)
  {
    const InteropAny::Record record = sample();
    for (auto _ : state)
    {
      CORBA::Any any;
      any <<= record;
      const InteropAny::Record* held = nullptr;
      benchmark::DoNotOptimize(any >>= held);
    }
  }
  BENCHMARK(omniORB_insert_extract);

  void omniORB_encode(benchmark::State& state)
  {
    CORBA::Any any;
    any <<= sample();
    for (auto _ : state)
    {
      cdrMemoryStream out;
      use_giop_1_2_code_sets(out);
      any >>= out;
      benchmark::DoNotOptimize(out.bufSize());
    }
  }
  BENCHMARK(omniORB_encode);

  void omniORB_decode_extract(benchmark::State& state)
  {
    CORBA::Any any;
    any <<= sample();
    cdrMemoryStream encoded;
    use_giop_1_2_code_sets(encoded);
    any >>= encoded;
    for (auto _ : state)
    {
      // Reads encoded's octets from the start on each pass, so encoded has to outlive in.
      cdrMemoryStream in(encoded.bufPtr(), encoded.bufSize());
      use_giop_1_2_code_sets(in);
      CORBA::Any decoded;
      decoded <<= in;
      const InteropAny::Record* held = nullptr;
      benchmark::DoNotOptimize(decoded >>= held);
    }
  }
  BENCHMARK(omniORB_decode_extract);
}

int main(int argc, char** argv)
{
  // The ORB gets no arguments, so argv reaches Initialize whole.
  int no_options = 0;
  CORBA::ORB_var orb = CORBA::ORB_init(no_options, nullptr);
  const GIOP::Version giop_1_2 = {1, 2};
  omni::orbParameters::anyCharCodeSet = omni::omniCodeSet::getTCS_C(omni::omniCodeSet::ID_8859_1, giop_1_2);
  omni::orbParameters::anyWCharCodeSet = omni::omniCodeSet::getTCS_W(omni::omniCodeSet::ID_UTF_16, giop_1_2);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  orb->destroy();
  return 0;
}
