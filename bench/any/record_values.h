#ifndef EDOR_BENCH_ANY_RECORD_VALUES_H
#define EDOR_BENCH_ANY_RECORD_VALUES_H

// The values both sides put into the benchmarked Record (BMP characters only: omniORB's
// wide strings are UTF-16 units).
namespace record_values
{
  constexpr int id = 4711;
  constexpr const wchar_t* name = L"MSC-01 \u00e9quipement / carte 3";
  constexpr unsigned tag_count = 16;
  constexpr const wchar_t* tag = L"NE=1,Shelf=2,Slot=\u4e2d";
  constexpr const char* note = "link down on port 4";
  constexpr double weight = 0.75;
}

#endif
