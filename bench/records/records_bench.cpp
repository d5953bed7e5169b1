// Our side of the scale benchmark: the records as idlc maps them, through the generated
// CDR operators. Before measuring, it checks that omniORB's encodings of the same records
// read back as ours, then runs omniORB's measurements (bench_records_omniorb) beside its
// own, with the same options.
#include "record_bench.h"

#include "eDORfmTypesC.h"
#include "recordsC.h"
#include "run_omniorb_side.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include <unistd.h>

namespace
{
  std::string octets_of(const TAO_OutputCDR& out)
  {
    std::string octets;
    for (const ACE_Message_Block* block = out.begin(); block != nullptr; block = block->cont())
      octets.append(block->rd_ptr(), block->length());
    return octets;
  }

  struct Ours
  {
    using narrow_seq = BenchRecords::NarrowRecordSeq;
    using wide_seq = BenchRecords::WideRecordSeq;
    using alarm_seq = eDORfm::ITAlmRecordSeq;

    template <typename Seq>
    static std::size_t encode(const Seq& records)
    {
      TAO_OutputCDR out;
      out << records;
      return out.total_length();
    }

    /// The octets in one aligned block, as a transport hands a reply to the reader.
    class Encoded
    {
    public:
      template <typename Seq>
      explicit Encoded(const Seq& records) : stream_(encoding(records))
      {
      }
      const TAO_InputCDR& stream() const { return stream_; }

    private:
      template <typename Seq>
      static TAO_InputCDR encoding(const Seq& records)
      {
        TAO_OutputCDR out;
        out << records;
        return TAO_InputCDR(out);
      }

      TAO_InputCDR stream_;
    };

    template <typename Seq>
    static void decode(const Encoded& encoded, Seq& records)
    {
      TAO_InputCDR in(encoded.stream());
      in >> records;
    }

    static std::string octets(const Encoded& encoded)
    {
      TAO_InputCDR in(encoded.stream());
      return std::string(in.rd_ptr(), in.length());
    }
  };

  std::string file_contents(const std::string& path)
  {
    std::ifstream file(path, std::ios::binary);
    std::string octets((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return octets;
  }

  /// Whether omniORB's encoding of one kind reads back as ours. omniORB leaves alignment
  /// padding as it finds it, so values are compared through our encoding, not octets.
  template <typename Kind>
  bool reads_back(const record_bench::Options& options, const std::string& path)
  {
    using Seq = typename Kind::template seq<Ours>;
    std::string const theirs = file_contents(path + "." + Kind::name);
    std::unique_ptr<char[]> buffer(new char[theirs.size() + 1]);
    std::memcpy(buffer.get(), theirs.data(), theirs.size());
    TAO_InputCDR in(buffer.get(), theirs.size());
    Seq read_back;
    TAO_OutputCDR again;
    bool const same =
      (in >> read_back) && (again << read_back) &&
      octets_of(again) == Ours::octets(Ours::Encoded(record_bench::make<Kind, Seq>(options.records)));
    if (!same)
      std::cerr << "omniORB's encoding of the " << Kind::name << " records does not read back as ours\n";
    return same;
  }
}

int main(int argc, char** argv)
{
  // omniORB's side takes the same options, ours among them, which take_options removes from argv.
  std::vector<char*> all_options(argv, argv + argc);
  record_bench::Options options;
  if (!record_bench::take_options(argc, argv, options))
  {
    std::cerr << "usage: " << argv[0]
              << " [--records=N] [--state=fresh|used|after-large] [benchmark options]\n";
    return 2;
  }

  std::string const path = "bench_records_omniorb." + std::to_string(::getpid());
  if (!edor::bench::run_program(
        {OMNIORB_RECORDS_BENCH, "--records=" + std::to_string(options.records), "--dump=" + path}))
    return 1;
  bool const narrow = reads_back<record_bench::Narrow>(options, path);
  bool const wide = reads_back<record_bench::Wide>(options, path);
  bool const alarm = reads_back<record_bench::Alarm>(options, path);
  if (!narrow || !wide || !alarm)
    return 1;

  if (!edor::bench::run_omniorb_side(OMNIORB_RECORDS_BENCH, {}, static_cast<int>(all_options.size()),
                                     all_options.data()))
    return 1;

  record_bench::register_all<Ours>("ours", options);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
