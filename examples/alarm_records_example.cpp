// What an application of the alarm service does with the library's types, without a server:
// it fills alarm records, encodes them as the ORB puts them into a GIOP 1.2 body, decodes
// them back, carries them in a CORBA::Any, and reads the TypeCode that describes them.
#include "eDORfmTypesC.h"
#include "tao/corba.h"

#include <cstdio>
#include <string>

namespace
{
  std::string printable(const CORBA::WChar* text)
  {
    std::string out;
    for (; *text != 0; ++text)
    {
      char unit[16];
      std::snprintf(unit, sizeof unit, *text < 0x80 ? "%c" : "\\u%04x", static_cast<unsigned>(*text));
      out += unit;
    }
    return out;
  }

  // The stream may hold its octets in several chained blocks. offset runs on across them, so a row
  // has 16 octets wherever a block ends.
  void print_octets(const TAO_OutputCDR& strm)
  {
    size_t offset = 0;
    for (const ACE_Message_Block* mb = strm.begin(); mb != nullptr; mb = mb->cont())
      for (const char* p = mb->rd_ptr(); p != mb->wr_ptr(); ++p, ++offset)
        std::printf("%02x%s", static_cast<unsigned char>(*p), offset % 16 == 15 ? "\n" : " ");
    std::printf("\n");
  }

  // Each sequence gets its length before its elements are assigned, since indexing does not grow
  // it; for the nested strExtParam that means the outer length first, then the inner.
  void fill(eDORfm::ITAlmRecord& alarm, CORBA::Long csn, const CORBA::WChar* fdn, const CORBA::WChar* info)
  {
    alarm.Csn = csn;
    alarm.Category = 'A';
    alarm.FDN = fdn;
    alarm.NE.NEType = 7;
    alarm.NE.NEFdn = fdn;
    alarm.Id = 1001;
    alarm.Level = '2';
    alarm.Operator = L"admin";
    alarm.ExtendInfo = info;
    alarm.Paras.length(2);
    alarm.Paras[0] = 3;
    alarm.Paras[1] = 4;
    alarm.strExtParam.length(1);
    alarm.strExtParam[0].length(1);
    alarm.strExtParam[0][0] = L"slot=3";
  }

  // tc must describe a kind that has members, such as a structure; for others member_count raises
  // BadKind.
  void print_typecode(CORBA::TypeCode_ptr tc)
  {
    std::printf("TypeCode %s \"%s\", %lu members:", tc->id(), tc->name(),
                static_cast<unsigned long>(tc->member_count()));
    for (CORBA::ULong i = 0; i != tc->member_count(); ++i)
      std::printf(" %s", tc->member_name(i));
    std::printf("\n");
  }
}

int main()
{
  eDORfm::ITAlmRecordSeq alarms(2);
  // The constructor argument only reserves room; the length is 0 until it is set here.
  alarms.length(2);
  fill(alarms[0], 4711, L"NE=M\u00fcnchen-1", L"link down");
  fill(alarms[1], 4712, L"NE=\u6771\u4eac-7", L"board removed");

  TAO_OutputCDR out;
  if (!(out << alarms))
  {
    std::fprintf(stderr, "encoding failed\n");
    return 1;
  }
  std::printf("%zu octets (%s-endian):\n", out.total_length(),
              out.byte_order() == ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN ? "little" : "big");
  print_octets(out);

  // Reads the octets just written, in the byte order that out used.
  TAO_InputCDR in(out);
  eDORfm::ITAlmRecordSeq decoded;
  if (!(in >> decoded))
  {
    std::fprintf(stderr, "decoding failed\n");
    return 1;
  }

  CORBA::Any any;
  // Inserting by reference copies the sequence, so decoded stays usable.
  any <<= decoded;
  const eDORfm::ITAlmRecordSeq* held = nullptr;
  // Extraction gives a pointer into the Any, which keeps ownership: held is not to be deleted and
  // is valid only while any lives unchanged.
  if (!(any >>= held))
  {
    std::fprintf(stderr, "extraction from the Any failed\n");
    return 1;
  }
  for (CORBA::ULong i = 0; i != held->length(); ++i)
  {
    const eDORfm::ITAlmRecord& a = (*held)[i];
    std::printf("alarm %ld: FDN=\"%s\" ExtendInfo=\"%s\" level=%c ext=\"%s\"\n", static_cast<long>(a.Csn),
                printable(a.FDN.in()).c_str(), printable(a.ExtendInfo.in()).c_str(), a.Level,
                printable(a.strExtParam[0][0]).c_str());
  }
  print_typecode(eDORfm::_tc_ITAlmRecord);
  return 0;
}
