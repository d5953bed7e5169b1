#ifndef BENCH_RECORDS_RECORD_BENCH_H
#define BENCH_RECORDS_RECORD_BENCH_H

// What both sides of the scale benchmark share: its options, the records' values and the
// measurements, written once over a Side that says how its ORB encodes and decodes.
//
// A Side has the sequence types narrow_seq, wide_seq and alarm_seq, a static
// `std::size_t encode(const Seq&)` that encodes into a new stream, a class Encoded made
// from a sequence, a static `void decode(const Encoded&, Seq&)` and a static
// `std::string octets(const Encoded&)`.
#include "alarm_records.h"
#include "record_values.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

/// Defined by allocation_counter.cpp when it is preloaded: the allocation calls and the
/// octets they asked for so far.
extern "C" [[gnu::weak]] void bench_allocation_counts(unsigned long* calls, unsigned long* octets);

namespace record_bench
{
  /// The heap a measurement starts from. A long-running client is never in a fresh one.
  enum class Heap_State
  {
    /// Only the records to encode and their encoding have been made.
    fresh,
    /// The same records have been made and freed once more before measuring.
    used,
    /// A large reply (large_records records of the same kind) has been decoded and freed
    /// before measuring.
    after_large
  };

  constexpr unsigned large_records = 100000;

  struct Options
  {
    unsigned records = 1000;
    Heap_State state = Heap_State::fresh;
    /// Where to write the encodings instead of measuring (empty: measure).
    std::string dump;
  };

  /// Takes --records=N, --state=fresh|used|after-large and --dump=PATH out of the
  /// arguments, leaving the rest to Google Benchmark; false on a bad value.
  inline bool take_options(int& argc, char** argv, Options& options)
  {
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
      std::string const arg = argv[i];
      auto value = [&arg](const char* flag) { return arg.substr(std::strlen(flag)); };
      if (arg.rfind("--records=", 0) == 0)
        options.records = static_cast<unsigned>(std::strtoul(value("--records=").c_str(), nullptr, 10));
      else if (arg == "--state=fresh")
        options.state = Heap_State::fresh;
      else if (arg == "--state=used")
        options.state = Heap_State::used;
      else if (arg == "--state=after-large")
        options.state = Heap_State::after_large;
      else if (arg.rfind("--state=", 0) == 0)
        return false;
      else if (arg.rfind("--dump=", 0) == 0)
        options.dump = value("--dump=");
      else
        argv[kept++] = argv[i];
    }
    argc = kept;
    return options.records != 0;
  }

  template <typename CharT, typename Record>
  void fill_texts(Record& r, unsigned i)
  {
    CharT buf[32];
    r.text1 = static_cast<const CharT*>(record_values::text(i, 0, buf));
    r.number1 = record_values::number(i, 0);
    r.text2 = static_cast<const CharT*>(record_values::text(i, 1, buf));
    r.number2 = record_values::number(i, 1);
    r.text3 = static_cast<const CharT*>(record_values::text(i, 2, buf));
    r.number3 = record_values::number(i, 2);
    r.text4 = static_cast<const CharT*>(record_values::text(i, 3, buf));
    r.number4 = record_values::number(i, 3);
    r.text5 = static_cast<const CharT*>(record_values::text(i, 4, buf));
    r.number5 = record_values::number(i, 4);
  }

  struct Narrow
  {
    static constexpr const char* name = "narrow";
    template <typename Side>
    using seq = typename Side::narrow_seq;
    template <typename Record>
    static void fill(Record& r, unsigned i)
    {
      fill_texts<char>(r, i);
    }
  };

  struct Wide
  {
    static constexpr const char* name = "wide";
    template <typename Side>
    using seq = typename Side::wide_seq;
    template <typename Record>
    static void fill(Record& r, unsigned i)
    {
      fill_texts<wchar_t>(r, i);
    }
  };

  struct Alarm
  {
    static constexpr const char* name = "alarm";
    template <typename Side>
    using seq = typename Side::alarm_seq;
    template <typename Record>
    static void fill(Record& r, unsigned i)
    {
      alarm_records::fill(r, i);
    }
  };

  template <typename Kind, typename Seq>
  Seq make(unsigned count)
  {
    Seq s;
    s.length(count);
    for (unsigned i = 0; i != count; ++i)
      Kind::fill(s[i], i);
    return s;
  }

  /// Minor page faults and, with the allocation counter preloaded, allocation calls and
  /// octets, since the start of the process.
  struct Usage
  {
    double minor_faults = 0;
    double allocations = 0;
    double allocated_octets = 0;

    static Usage now()
    {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      Usage u;
      u.minor_faults = static_cast<double>(usage.ru_minflt);
      if (bench_allocation_counts != nullptr)
      {
        unsigned long calls = 0;
        unsigned long octets = 0;
        bench_allocation_counts(&calls, &octets);
        u.allocations = static_cast<double>(calls);
        u.allocated_octets = static_cast<double>(octets);
      }
      return u;
    }
  };

  /// Brings the heap into the state the options ask for, before a measurement.
  template <typename Side, typename Kind>
  void prepare_heap(const Options& options)
  {
    using Seq = typename Kind::template seq<Side>;
    switch (options.state)
    {
    case Heap_State::fresh:
      return;
    case Heap_State::used:
      benchmark::DoNotOptimize(make<Kind, Seq>(options.records).length());
      return;
    case Heap_State::after_large:
    {
      typename Side::Encoded const large(make<Kind, Seq>(large_records));
      Seq decoded;
      Side::decode(large, decoded);
      benchmark::DoNotOptimize(decoded.length());
      return;
    }
    }
  }

  /// Records per second (its inverse, per_record, is the time per record), minor page
  /// faults per iteration and, when counted, allocations and octets allocated per record.
  inline void report(benchmark::State& state, unsigned records, const Usage& before)
  {
    Usage const after = Usage::now();
    double const processed = static_cast<double>(state.iterations()) * records;
    state.SetItemsProcessed(static_cast<std::int64_t>(processed));
    state.counters["per_record"] =
      benchmark::Counter(processed, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["minflt"] =
      benchmark::Counter(after.minor_faults - before.minor_faults, benchmark::Counter::kAvgIterations);
    if (bench_allocation_counts != nullptr)
    {
      state.counters["allocs_per_record"] = (after.allocations - before.allocations) / processed;
      state.counters["octets_per_record"] = (after.allocated_octets - before.allocated_octets) / processed;
    }
  }

  /// Registers the encode and decode measurements of one kind of record.
  template <typename Side, typename Kind>
  void register_kind(const std::string& side, const Options& options)
  {
    using Seq = typename Kind::template seq<Side>;
    auto const records = std::make_shared<const Seq>(make<Kind, Seq>(options.records));
    auto const encoded = std::make_shared<const typename Side::Encoded>(*records);
    std::string const name = side + "_" + Kind::name;
    benchmark::RegisterBenchmark((name + "_encode").c_str(),
                                 [records, options](benchmark::State& state)
                                 {
                                   prepare_heap<Side, Kind>(options);
                                   Usage const before = Usage::now();
                                   for (auto _ : state)
                                     benchmark::DoNotOptimize(Side::encode(*records));
                                   report(state, options.records, before);
                                 })
      ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "_decode").c_str(),
                                 [encoded, options](benchmark::State& state)
                                 {
                                   prepare_heap<Side, Kind>(options);
                                   Usage const before = Usage::now();
                                   for (auto _ : state)
                                   {
                                     Seq decoded;
                                     Side::decode(*encoded, decoded);
                                     benchmark::DoNotOptimize(decoded.length());
                                   }
                                   report(state, options.records, before);
                                 })
      ->Unit(benchmark::kMicrosecond);
  }

  template <typename Side>
  void register_all(const std::string& side, const Options& options)
  {
    register_kind<Side, Narrow>(side, options);
    register_kind<Side, Wide>(side, options);
    register_kind<Side, Alarm>(side, options);
  }

  /// Writes the encoding of each kind of record to @a path.<kind>; false on failure.
  template <typename Side>
  bool dump(const Options& options)
  {
    auto write = [&options](const char* kind, const std::string& octets)
    {
      std::ofstream file(options.dump + "." + kind, std::ios::binary);
      file.write(octets.data(), static_cast<std::streamsize>(octets.size()));
      return static_cast<bool>(file);
    };
    using N = typename Side::narrow_seq;
    using W = typename Side::wide_seq;
    using A = typename Side::alarm_seq;
    return write(Narrow::name, Side::octets(typename Side::Encoded(make<Narrow, N>(options.records)))) &&
           write(Wide::name, Side::octets(typename Side::Encoded(make<Wide, W>(options.records)))) &&
           write(Alarm::name, Side::octets(typename Side::Encoded(make<Alarm, A>(options.records))));
  }
}

#endif
