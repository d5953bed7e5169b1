// The alarm records in omniORB's mapping, encoded with its cdrMemoryStream in the code
// sets of a GIOP 1.2 connection: ISO-8859-1 characters and UTF-16 wide characters.
#include "alarm_records.h"

#include "eDORfmTypes.hh"

#include "omniorb_streams.h"

#include <algorithm>
#include <cstring>

namespace
{
  // The records and one encoding of them, kept together behind the opaque handle so that decoding
  // can be measured without encoding again.
  struct Records
  {
    Records()
    {
      records.length(alarm_records::count);
      for (unsigned i = 0; i < alarm_records::count; ++i)
        alarm_records::fill(records[i], i);
      // Must precede the marshalling: the stream needs its code sets before it can convert the
      // characters and wide characters in the records.
      omniorb_mapping::use_giop_1_2_code_sets(encoded);
      records >>= encoded;
    }

    eDORfm::ITAlmRecordSeq records;
    cdrMemoryStream encoded;
  };

  // The handle must come from omniorb_records_make and not yet be destroyed; the cast checks
  // nothing.
  const Records& records_at(const void* handle)
  {
    return *static_cast<const Records*>(handle);
  }
}

void* omniorb_records_make()
{
  omniorb_mapping::start_orb();
  return new Records;
}

void omniorb_records_destroy(void* records)
{
  delete static_cast<Records*>(records);
}

std::size_t omniorb_records_encode(const void* records)
{
  cdrMemoryStream out;
  omniorb_mapping::use_giop_1_2_code_sets(out);
  records_at(records).records >>= out;
  return out.bufSize();
}

unsigned omniorb_records_decode(const void* records)
{
  const cdrMemoryStream& encoded = records_at(records).encoded;
  // A separate stream over the same octets leaves the kept encoding's read position alone, so each
  // call decodes from the start.
  cdrMemoryStream in(encoded.bufPtr(), encoded.bufSize());
  omniorb_mapping::use_giop_1_2_code_sets(in);
  eDORfm::ITAlmRecordSeq decoded;
  decoded <<= in;
  return decoded.length();
}

std::size_t omniorb_records_encoding(const void* records, char* out, std::size_t capacity)
{
  const cdrMemoryStream& encoded = records_at(records).encoded;
  // Copies no more than the caller has room for, yet the full size is returned below. A capacity
  // of 0 therefore just asks for the size.
  std::memcpy(out, encoded.bufPtr(), std::min<std::size_t>(capacity, encoded.bufSize()));
  return encoded.bufSize();
}
