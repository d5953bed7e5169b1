// omniORB's side of the scale benchmark: the records as omniidl maps them, marshalled
// into and out of a cdrMemoryStream in the code sets of a GIOP 1.2 connection. With
// --dump=PATH it writes its encodings to PATH.<kind> and exits.
#include "record_bench.h"

#include "eDORfmTypes.hh"
#include "omniorb_streams.h"
#include "records.hh"

namespace
{
  struct Omniorb
  {
    using narrow_seq = BenchRecords::NarrowRecordSeq;
    using wide_seq = BenchRecords::WideRecordSeq;
    using alarm_seq = eDORfm::ITAlmRecordSeq;

    template <typename Seq>
    static std::size_t encode(const Seq& records)
    {
      cdrMemoryStream out;
      omniorb_mapping::use_giop_1_2_code_sets(out);
      records >>= out;
      return out.bufSize();
    }

    class Encoded
    {
    public:
      template <typename Seq>
      explicit Encoded(const Seq& records)
      {
        omniorb_mapping::use_giop_1_2_code_sets(stream_);
        records >>= stream_;
      }
      const cdrMemoryStream& stream() const { return stream_; }

    private:
      cdrMemoryStream stream_;
    };

    template <typename Seq>
    static void decode(const Encoded& encoded, Seq& records)
    {
      cdrMemoryStream in(encoded.stream().bufPtr(), encoded.stream().bufSize());
      omniorb_mapping::use_giop_1_2_code_sets(in);
      records <<= in;
    }

    static std::string octets(const Encoded& encoded)
    {
      return std::string(static_cast<const char*>(encoded.stream().bufPtr()), encoded.stream().bufSize());
    }
  };
}

int main(int argc, char** argv)
{
  omniorb_mapping::start_orb();
  record_bench::Options options;
  if (!record_bench::take_options(argc, argv, options))
    return 2;
  if (!options.dump.empty())
    return record_bench::dump<Omniorb>(options) ? 0 : 1;
  record_bench::register_all<Omniorb>("omniORB", options);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
