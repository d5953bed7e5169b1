// Encoding and decoding an ITAlmRecordSeq of 10,000 records with our mapping and with
// omniORB's, in one run. The two encodings are compared first: they must hold the same
// value, or the measurements compare different work.
#include "alarm_records.h"

#include "eDORfmTypesC.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>

using namespace alarm_records;

namespace
{
  // Built on the first call and shared afterwards. The check in main makes that call, so building
  // the records is not part of a measurement.
  const eDORfm::ITAlmRecordSeq& our_records()
  {
    static const eDORfm::ITAlmRecordSeq records = []
    {
      eDORfm::ITAlmRecordSeq all;
      all.length(count);
      for (unsigned i = 0; i < count; ++i)
        fill(all[i], i);
      return all;
    }();
    return records;
  }

  // The output stream may spread its octets over a chain of blocks, so they are joined in chain
  // order; the first block alone could be just the beginning of the encoding.
  std::string encoding_of(const TAO_OutputCDR& out)
  {
    std::string octets;
    for (const ACE_Message_Block* block = out.begin(); block != nullptr; block = block->cont())
      octets.append(block->rd_ptr(), block->length());
    return octets;
  }

  std::string our_encoding()
  {
    TAO_OutputCDR out;
    out << our_records();
    return encoding_of(out);
  }

  // omniORB's side, loaded into a namespace of its own.
  class Omniorb_Records
  {
  public:
    // Members are initialised in the order of their declaration, and this relies on it: library_
    // comes first because function() reads it, and records_ last because it calls make_.
    // Reordering the declarations would use members before they are set.
    Omniorb_Records()
      : library_(dlmopen(LM_ID_NEWLM, OMNIORB_RECORDS_LIBRARY, RTLD_NOW | RTLD_LOCAL)),
        make_(function<decltype(&omniorb_records_make)>("omniorb_records_make")),
        destroy_(function<decltype(&omniorb_records_destroy)>("omniorb_records_destroy")),
        encode_(function<decltype(&omniorb_records_encode)>("omniorb_records_encode")),
        decode_(function<decltype(&omniorb_records_decode)>("omniorb_records_decode")),
        encoding_(function<decltype(&omniorb_records_encoding)>("omniorb_records_encoding")),
        records_(make_())
    {
    }
    // The records go back through the library's own function because its allocator made them; a
    // delete here would use ours.
    ~Omniorb_Records() { destroy_(records_); }
    Omniorb_Records(const Omniorb_Records&) = delete;
    Omniorb_Records& operator=(const Omniorb_Records&) = delete;

    std::size_t encode() const { return encode_(records_); }
    unsigned decode() const { return decode_(records_); }
    // Asks twice: the first call has capacity 0, copies nothing and returns the size; the second
    // fills a string of that size.
    std::string encoding() const
    {
      std::string octets(encoding_(records_, nullptr, 0), '\0');
      encoding_(records_, octets.data(), octets.size());
      return octets;
    }

  private:
    // Looks up one entry point and gives it the type declared in alarm_records.h. A failed dlmopen
    // is noticed here, on the first lookup, and either failure throws out of the constructor, so
    // no object with null pointers exists.
    template <typename Function>
    Function function(const char* name) const
    {
      if (library_ == nullptr)
        throw std::runtime_error(std::string("cannot load omniORB's side: ") + dlerror());
      void* address = dlsym(library_, name);
      if (address == nullptr)
        throw std::runtime_error(std::string("omniORB's side lacks ") + name);
      return reinterpret_cast<Function>(address);
    }

    void* library_;
    decltype(&omniorb_records_make) make_;
    decltype(&omniorb_records_destroy) destroy_;
    decltype(&omniorb_records_encode) encode_;
    decltype(&omniorb_records_decode) decode_;
    decltype(&omniorb_records_encoding) encoding_;
    void* records_;
  };

  // Loads the library and makes its records on the first call, which main's check makes before the
  // benchmarks start.
  const Omniorb_Records& omniorb_records()
  {
    static const Omniorb_Records records;
    return records;
  }

  void ours_encode(benchmark::State& state)
  {
    const eDORfm::ITAlmRecordSeq& records = our_records();
    for (auto _ : state)
    {
      // A new stream for each pass, so its buffers are allocated and freed within the measured
      // time, as in omniorb_records_encode.
      TAO_OutputCDR out;
      out << records;
      benchmark::DoNotOptimize(out.total_length());
    }
    // Counts records rather than passes: 50 iterations of 10,000 records are reported as 500,000
    // items.
    state.SetItemsProcessed(state.iterations() * count);
  }

  void omniORB_encode(benchmark::State& state)
  {
    const Omniorb_Records& records = omniorb_records();
    for (auto _ : state)
      benchmark::DoNotOptimize(records.encode());
    state.SetItemsProcessed(state.iterations() * count);
  }

  void ours_decode(benchmark::State& state)
  {
    const std::string octets = our_encoding();
    // CDR reading depends on alignment. new char[] gives storage aligned for any fundamental type
    // that fits in it, which a string does not promise for its characters.
    std::unique_ptr<char[]> buffer(new char[octets.size()]);
    std::memcpy(buffer.get(), octets.data(), octets.size());
    for (auto _ : state)
    {
      // Reading uses up the stream, so each pass needs a new one; the buffer beneath it is reused.
      TAO_InputCDR in(buffer.get(), octets.size());
      // Starts empty in each pass, so the time includes allocating the decoded records and freeing
      // them, as on omniORB's side.
      eDORfm::ITAlmRecordSeq records;
      in >> records;
      benchmark::DoNotOptimize(records.length());
    }
    state.SetItemsProcessed(state.iterations() * count);
  }

  void omniORB_decode(benchmark::State& state)
  {
    const Omniorb_Records& records = omniorb_records();
    for (auto _ : state)
      benchmark::DoNotOptimize(records.decode());
    state.SetItemsProcessed(state.iterations() * count);
  }

  // Registered in pairs, so that ours and omniORB's figures for the same operation are reported
  // next to each other.
  BENCHMARK(ours_encode)->Unit(benchmark::kMillisecond);
  BENCHMARK(omniORB_encode)->Unit(benchmark::kMillisecond);
  BENCHMARK(ours_decode)->Unit(benchmark::kMillisecond);
  BENCHMARK(omniORB_decode)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
  // omniORB leaves alignment padding as it finds it, so the check reads its octets back
  // with our mapping and compares values, not octets.
  const std::string ours = our_encoding();
  // Also loads omniORB's side, so a library that cannot be loaded ends the run before anything is
  // measured.
  const std::string theirs = omniorb_records().encoding();
  std::unique_ptr<char[]> buffer(new char[theirs.size()]);
  std::memcpy(buffer.get(), theirs.data(), theirs.size());
  TAO_InputCDR in(buffer.get(), theirs.size());
  eDORfm::ITAlmRecordSeq read_back;
  TAO_OutputCDR again;
  // The order matters: theirs is decoded, the result encoded again with our mapping, and only then
  // compared with our own encoding. Both sides of the comparison thus come from the same encoder,
  // and a failed step skips the later ones.
  if (!(in >> read_back) || !(again << read_back) || encoding_of(again) != ours)
  {
    std::cerr << "omniORB's encoding of the records does not read back as ours; nothing measured\n";
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
