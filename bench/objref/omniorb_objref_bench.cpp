// omniORB's side of the object-reference benchmark, the same four measurements.
#include "sample_ior.h"

#include <omniORB4/CORBA.h>

#include <benchmark/benchmark.h>

namespace
{
  // The lambda runs ORB_init on the first call and the static keeps its result, so later calls
  // return the same ORB. in() only lends the pointer: the static still owns the reference and
  // callers must not release it.
  CORBA::ORB_ptr bench_orb()
  {
    static CORBA::ORB_var orb = []
    {
      int argc = 0;
      return CORBA::ORB_init(argc, nullptr);
    }();
    return orb.in();
  }

  void omniORB_string_to_object(benchmark::State& state)
  {
    for (auto _ : state)
    {
      CORBA::Object_var obj = bench_orb()->string_to_object(sample::ior);
      benchmark::DoNotOptimize(obj.in());
    }
  }
  BENCHMARK(omniORB_string_to_object);

  void omniORB_object_to_string(benchmark::State& state)
  {
    // Parsed once, before the loop, so that only the conversion back to text is timed.
    CORBA::Object_var obj = bench_orb()->string_to_object(sample::ior);
    for (auto _ : state)
    {
      CORBA::String_var text = bench_orb()->object_to_string(obj.in());
      benchmark::DoNotOptimize(text.in());
    }
  }
  BENCHMARK(omniORB_object_to_string);

  void omniORB_marshal(benchmark::State& state)
  {
    CORBA::Object_var obj = bench_orb()->string_to_object(sample::ior);
    for (auto _ : state)
    {
      cdrMemoryStream out;
      CORBA::Object::_marshalObjRef(obj.in(), out);
      benchmark::DoNotOptimize(out.bufSize());
    }
  }
  BENCHMARK(omniORB_marshal);

  void omniORB_unmarshal(benchmark::State& state)
  {
    CORBA::Object_var obj = bench_orb()->string_to_object(sample::ior);
    cdrMemoryStream out;
    CORBA::Object::_marshalObjRef(obj.in(), out);
    for (auto _ : state)
    {
      // Reads through a new stream each pass, so reading starts again at the front of the one
      // encoding made above.
      cdrMemoryStream in(out, 1);
      CORBA::Object_var read = CORBA::Object::_unmarshalObjRef(in);
      benchmark::DoNotOptimize(read.in());
    }
  }
  BENCHMARK(omniORB_unmarshal);
}

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Comes last because the measurements use this ORB. If a filter selected none of them, this call
  // creates the ORB first.
  bench_orb()->destroy();
  return 0;
}
