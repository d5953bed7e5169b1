#ifndef BENCH_CDR_RECORD_VALUES_H
#define BENCH_CDR_RECORD_VALUES_H

// The values of the benchmark's records, the same for both ORBs: five short strings (or
// wide strings) and five longs per record, as an alarm record carries them.
#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace record_values
{
  constexpr unsigned record_count = 10000;
  constexpr unsigned fields = 5;

  /// The text of string field @a field of record @a index, written into @a out.
  inline const char* text(unsigned index, unsigned field, char (&out)[32])
  {
    static const char* const prefixes[fields] = {"NE-", "board/", "alm", "", "site-"};
    std::snprintf(out, sizeof out, "%s%u", prefixes[field], index * (field + 3) % 100000);
    return out;
  }

  /// The wide text of a field: the narrow one, some fields with characters beyond ASCII.
  inline const wchar_t* text(unsigned index, unsigned field, wchar_t (&out)[32])
  {
    static const wchar_t* const prefixes[fields] = {L"NE-", L"\u677f\u5361/", L"alm", L"", L"\u00e9t\u00e9-"};
    std::swprintf(out, 32, L"%ls%u", prefixes[field], index * (field + 3) % 100000);
    return out;
  }

  inline std::int32_t number(unsigned index, unsigned field)
  {
    return static_cast<std::int32_t>(index * 2654435761u + field * 40503u);
  }

  /// The benchmark's records in either ORB's sequence type; the record types of both
  /// have the fields text1, number1, ... text5, number5 and take a `const CharT *`.
  template <typename Seq, typename CharT>
  Seq make_records()
  {
    Seq s(record_count);
    s.length(record_count);
    CharT buf[32];
    for (unsigned i = 0; i != record_count; ++i)
    {
      auto& r = s[i];
      r.text1 = static_cast<const CharT*>(text(i, 0, buf));
      r.number1 = number(i, 0);
      r.text2 = static_cast<const CharT*>(text(i, 1, buf));
      r.number2 = number(i, 1);
      r.text3 = static_cast<const CharT*>(text(i, 2, buf));
      r.number3 = number(i, 2);
      r.text4 = static_cast<const CharT*>(text(i, 3, buf));
      r.number4 = number(i, 3);
      r.text5 = static_cast<const CharT*>(text(i, 4, buf));
      r.number5 = number(i, 4);
    }
    return s;
  }
}

#endif
