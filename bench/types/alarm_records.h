#ifndef EDOR_BENCH_TYPES_ALARM_RECORDS_H
#define EDOR_BENCH_TYPES_ALARM_RECORDS_H

// The alarm records both mappings encode: the same values field by field, every string
// non-empty.
#include <cstddef>
#include <string>

namespace alarm_records
{
  inline constexpr unsigned count = 10000;

  inline std::wstring fdn(unsigned i)
  {
    return L"NE=" + std::to_wstring(i) + L",Rack=1,Shelf=2,Board=\u00e9" + std::to_wstring(i % 17);
  }
  inline std::wstring ne_fdn(unsigned i)
  {
    return L"NE=" + std::to_wstring(i);
  }
  inline std::wstring extend_info(unsigned i)
  {
    return L"Loss of signal on port " + std::to_wstring(i % 48) + L" (\u00b0C \u20ac)";
  }
  inline std::wstring link_fdn(unsigned i)
  {
    return L"Link=" + std::to_wstring(i) + L",Fibre";
  }
  inline const wchar_t* operator_name()
  {
    return L"operator \u00c5sa";
  }
  inline const wchar_t* clear_operator()
  {
    return L"auto-clear";
  }
  // omniORB refuses wide characters beyond the BMP, so these stay within it.
  inline const wchar_t* extension(unsigned k)
  {
    return k == 0 ? L"vendor code" : L"probable cause \u2708";
  }

  /// Fills record @a i; both mappings name the fields alike and copy a const wide string
  /// on assignment.
  template <typename Record>
  void fill(Record& r, unsigned i)
  {
    r.Csn = static_cast<int>(i);
    r.Category = static_cast<char>('A' + i % 5);
    r.FDN = fdn(i).c_str();
    r.NE.NEType = static_cast<int>(i % 7);
    r.NE.NEFdn = ne_fdn(i).c_str();
    r.DevCsn = static_cast<int>(i * 3);
    r.Id = static_cast<int>(1000 + i);
    r.Type = 'T';
    r.Level = static_cast<char>('1' + i % 4);
    r.Restore = 'N';
    r.Confirm = 'Y';
    r.Operator = operator_name();
    r.Paras.length(3);
    for (unsigned k = 0; k < 3; ++k)
      r.Paras[k] = static_cast<int>(i + k);
    r.ExtendInfo = extend_info(i).c_str();
    r.LinkFDN = link_fdn(i).c_str();
    r.LinkType = 2;
    r.ReasonId = 17;
    r.ClearOperator = clear_operator();
    r.intExtParam.length(1);
    r.intExtParam[0].length(2);
    r.intExtParam[0][0] = static_cast<int>(i);
    r.intExtParam[0][1] = 2;
    r.strExtParam.length(1);
    r.strExtParam[0].length(2);
    for (unsigned k = 0; k < 2; ++k)
      r.strExtParam[0][k] = extension(k);
  }

}

// omniORB's side, in a library that the benchmark loads into a link-map namespace of its
// own (dlmopen): both runtimes define the CORBA names, and each must use its own. Only
// plain data crosses, since each namespace has its own allocator.
extern "C"
{
  /// Builds the records and one encoding of them; returns the handle of both.
  __attribute__((visibility("default"))) void* omniorb_records_make();
  __attribute__((visibility("default"))) void omniorb_records_destroy(void* records);
  /// Encodes the records into a new stream; returns its size.
  __attribute__((visibility("default"))) std::size_t omniorb_records_encode(const void* records);
  /// Decodes the records from the encoding made with them; returns their count.
  __attribute__((visibility("default"))) unsigned omniorb_records_decode(const void* records);
  /// Copies at most @a capacity octets of that encoding to @a out; returns its size.
  __attribute__((visibility("default"))) std::size_t omniorb_records_encoding(const void* records, char* out,
                                                                              std::size_t capacity);
}

#endif
