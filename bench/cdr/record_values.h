#ifndef BENCH_CDR_RECORD_VALUES_H
#define BENCH_CDR_RECORD_VALUES_H

// The values of the benchmark's records, the same for both ORBs: five short strings and
// five longs per record, as an alarm record carries them.
#include <cstdint>
#include <cstdio>

namespace record_values
{
  constexpr unsigned record_count = 10000;
  constexpr unsigned fields = 5;

  /// The text of string field @a field of record @a index, written into @a out.
  inline const char *text (unsigned index, unsigned field, char (&out)[32])
  {
    static const char *const prefixes[fields] = {"NE-", "board/", "alm", "", "site-"};
    std::snprintf (out, sizeof out, "%s%u", prefixes[field], index * (field + 3) % 100000);
    return out;
  }

  inline std::int32_t number (unsigned index, unsigned field)
  {
    return static_cast<std::int32_t> (index * 2654435761u + field * 40503u);
  }

  /// The benchmark's records in either ORB's sequence type; the record types of both
  /// have the fields text1, number1, ... text5, number5 and take a `const char *`.
  template <typename Seq>
  Seq make_records ()
  {
    Seq s (record_count);
    s.length (record_count);
    char buf[32];
    for (unsigned i = 0; i != record_count; ++i)
      {
        auto &r = s[i];
        r.text1 = static_cast<const char *> (text (i, 0, buf));
        r.number1 = number (i, 0);
        r.text2 = static_cast<const char *> (text (i, 1, buf));
        r.number2 = number (i, 1);
        r.text3 = static_cast<const char *> (text (i, 2, buf));
        r.number3 = number (i, 2);
        r.text4 = static_cast<const char *> (text (i, 3, buf));
        r.number4 = number (i, 3);
        r.text5 = static_cast<const char *> (text (i, 4, buf));
        r.number5 = number (i, 4);
      }
    return s;
  }
}

#endif
