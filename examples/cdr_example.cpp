// Encodes an alarm-like value to CDR as the ORB sends it in a GIOP 1.2 body, prints the
// octets, decodes them back and prints the value.
#include "tao/corba.h"

#include <cstdio>

namespace
{
  // The two manager members own their strings and free them with the structure.
  struct Alarm
  {
    CORBA::Long serial;
    TAO::WString_Manager fdn;
    TAO::String_Manager text;
    CORBA::Boolean cleared;
  };

  using AlarmSeq = TAO::unbounded_value_sequence<Alarm>;

  // The order of the writes is the wire format, so the reading operator must follow it exactly. &&
  // stops at the first failure, which leaves a partial value in the stream.
  bool operator<< (TAO_OutputCDR &strm, const Alarm &a)
  {
    return strm.write_long (a.serial) && strm.write_wstring (a.fdn.in ()) && strm.write_string (a.text.in ())
           && strm.write_boolean (a.cleared);
  }

  // out() releases the old string and lets the read store the new one, which the manager then
  // owns.
  bool operator>> (TAO_InputCDR &strm, Alarm &a)
  {
    return strm.read_long (a.serial) && strm.read_wstring (a.fdn.out ()) && strm.read_string (a.text.out ())
           && strm.read_boolean (a.cleared);
  }

  void print_octets (const TAO_OutputCDR &strm)
  {
    size_t offset = 0;
    // Walks the chain of message blocks, since an encoding need not lie in one piece.
    for (const ACE_Message_Block *mb = strm.begin (); mb != nullptr; mb = mb->cont ())
      for (const char *p = mb->rd_ptr (); p != mb->wr_ptr (); ++p, ++offset)
        std::printf ("%02x%s", static_cast<unsigned char> (*p), offset % 16 == 15 ? "\n" : " ");
    std::printf ("\n");
  }
}

int main ()
{
  AlarmSeq alarms (2);
  alarms.length (2);
  alarms[0].serial = 4711;
  alarms[0].fdn = L"NE=M\u00fcnchen-1";
  alarms[0].text = "link down";
  alarms[0].cleared = false;
  alarms[1].serial = 4712;
  alarms[1].fdn = L"NE=\u6771\u4eac-7";
  alarms[1].text = "board removed";
  alarms[1].cleared = true;

  TAO_OutputCDR out;
  // Writes the element count and then each element through the operator above. On a little-endian
  // machine the octets start with 02 00 00 00 for the count and 67 12 00 00 for serial 4711
  // (0x1267).
  if (!TAO::marshal_sequence (out, alarms))
    {
      std::fprintf (stderr, "encoding failed\n");
      return 1;
    }
  std::printf ("%zu octets (%s-endian):\n", out.total_length (),
               out.byte_order () == ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN ? "little" : "big");
  print_octets (out);

  TAO_InputCDR in (out);
  AlarmSeq decoded;
  if (!TAO::demarshal_sequence (in, decoded))
    {
      std::fprintf (stderr, "decoding failed\n");
      return 1;
    }
  for (CORBA::ULong i = 0; i != decoded.length (); ++i)
    {
      const Alarm &a = decoded[i];
      std::printf ("alarm %ld: fdn=\"", static_cast<long> (a.serial));
      // Prints non-ASCII units as escapes, so that the output does not depend on the terminal's
      // encoding.
      for (const CORBA::WChar *c = a.fdn.in (); *c != 0; ++c)
        std::printf (*c < 0x80 ? "%c" : "\\u%04x", static_cast<unsigned> (*c));
      std::printf ("\" text=\"%s\" cleared=%s\n", a.text.in (), a.cleared ? "yes" : "no");
    }
  return 0;
}
