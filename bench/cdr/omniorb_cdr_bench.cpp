// omniORB's side of the CDR benchmark: the records as omniidl would map them, marshalled
// into and out of a cdrMemoryStream. With --dump=PATH it writes its encoding (padding
// zeroed) to PATH for the comparison and exits.
#include "record_values.h"

#include <omniORB4/CORBA.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>

namespace
{
  struct Record
  {
    CORBA::String_member text1;
    CORBA::Long number1;
    CORBA::String_member text2;
    CORBA::Long number2;
    CORBA::String_member text3;
    CORBA::Long number3;
    CORBA::String_member text4;
    CORBA::Long number4;
    CORBA::String_member text5;
    CORBA::Long number5;

    void operator>>= (cdrStream &s) const
    {
      s.marshalString (text1);
      number1 >>= s;
      s.marshalString (text2);
      number2 >>= s;
      s.marshalString (text3);
      number3 >>= s;
      s.marshalString (text4);
      number4 >>= s;
      s.marshalString (text5);
      number5 >>= s;
    }
    void operator<<= (cdrStream &s)
    {
      text1 = s.unmarshalString ();
      (CORBA::Long &) number1 <<= s;
      text2 = s.unmarshalString ();
      (CORBA::Long &) number2 <<= s;
      text3 = s.unmarshalString ();
      (CORBA::Long &) number3 <<= s;
      text4 = s.unmarshalString ();
      (CORBA::Long &) number4 <<= s;
      text5 = s.unmarshalString ();
      (CORBA::Long &) number5 <<= s;
    }
  };

  using RecordSeq = _CORBA_Unbounded_Sequence<Record>;

  const RecordSeq &records ()
  {
    static const RecordSeq seq = record_values::make_records<RecordSeq> ();
    return seq;
  }

  void omniORB_encode (benchmark::State &state)
  {
    const RecordSeq &seq = records ();
    for (auto _ : state)
      {
        cdrMemoryStream out;
        seq >>= out;
        benchmark::DoNotOptimize (out.bufSize ());
      }
  }
  BENCHMARK (omniORB_encode)->Unit (benchmark::kMillisecond);

  void omniORB_decode (benchmark::State &state)
  {
    cdrMemoryStream encoded;
    records () >>= encoded;
    for (auto _ : state)
      {
        cdrMemoryStream in (encoded.bufPtr (), encoded.bufSize ());
        RecordSeq seq;
        seq <<= in;
        benchmark::DoNotOptimize (seq.length ());
      }
  }
  BENCHMARK (omniORB_decode)->Unit (benchmark::kMillisecond);

  int dump (const char *path)
  {
    cdrMemoryStream out (CORBA::ULong (0), true);
    records () >>= out;
    std::ofstream file (path, std::ios::binary);
    file.write (static_cast<const char *> (out.bufPtr ()), out.bufSize ());
    return file ? 0 : 1;
  }
}

int main (int argc, char **argv)
{
  int orb_argc = 1;
  CORBA::ORB_var orb = CORBA::ORB_init (orb_argc, argv);
  const char dump_flag[] = "--dump=";
  if (argc == 2 && std::strncmp (argv[1], dump_flag, sizeof dump_flag - 1) == 0)
    return dump (argv[1] + sizeof dump_flag - 1);
  benchmark::Initialize (&argc, argv);
  benchmark::RunSpecifiedBenchmarks ();
  benchmark::Shutdown ();
  orb->destroy ();
  return 0;
}
