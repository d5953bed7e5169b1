/*
 * Supplies the element and sequence types that the sequence tests copy, encode and decode. The
 * stream operators handle one element each; those for Names call the sequence functions again, so
 * a list of lists runs through the same code at both levels. The cdr_min_size values let decoding
 * refuse an impossible count before it allocates.
 */
#ifndef ORB_TESTS_SEQUENCE_TYPES_H
#define ORB_TESTS_SEQUENCE_TYPES_H

// Element and sequence types shaped as the IDL compiler generates them: a variable-size
// record, a fixed-size point, a wide-string list and a list of such lists.
#include "tao/CDR.h"
#include "tao/Sequence_CDR_T.h"
#include "tao/String_Manager_T.h"
#include "tao/Unbounded_Basic_String_Sequence_T.h"
#include "tao/Unbounded_Value_Sequence_T.h"

namespace test_types
{
  struct Record
  {
    TAO::String_Manager name;
    CORBA::Long value;
  };

  struct Point
  {
    CORBA::Long x;
    CORBA::Long y;
  };

  inline bool operator<<(TAO_OutputCDR& strm, const Record& r)
  {
    // Each field asks fragment_stream first, and a nonzero answer ends the chain before that field
    // is written.
    return strm.fragment_stream(1, 1) == 0 && strm.write_string(r.name.in()) &&
           strm.fragment_stream(4, 4) == 0 && strm.write_long(r.value);
  }
  inline bool operator>>(TAO_InputCDR& strm, Record& r)
  {
    return strm.read_string(r.name.out()) && strm.read_long(r.value);
  }
  inline bool operator<<(TAO_OutputCDR& strm, const Point& p)
  {
    return strm << p.x && strm << p.y;
  }
  inline bool operator>>(TAO_InputCDR& strm, Point& p)
  {
    return strm >> p.x && strm >> p.y;
  }

  template <typename Base>
  struct Sequence : Base
  {
    using Base::Base;
    // Inherited constructors do not include the default and copy ones, so these are declared here.
    // With them and the destructor declared, no move operations are generated and a move copies.
    Sequence() = default;
    Sequence(const Sequence&) = default;
    Sequence& operator=(const Sequence&) = default;
    virtual ~Sequence() = default;
  };

  using RecordSeq = Sequence<TAO::unbounded_value_sequence<Record>>;
  using PointSeq = Sequence<TAO::unbounded_value_sequence<Point>>;
  using Names = Sequence<TAO::unbounded_basic_string_sequence<CORBA::WChar>>;
  using NamesList = Sequence<TAO::unbounded_value_sequence<Names>>;
  using Octets = Sequence<TAO::unbounded_value_sequence<CORBA::Octet>>;

  inline bool operator<<(TAO_OutputCDR& strm, const Names& s)
  {
    return TAO::marshal_sequence(strm, s);
  }
  inline bool operator>>(TAO_InputCDR& strm, Names& s)
  {
    return TAO::demarshal_sequence(strm, s);
  }
}

// Four octets of string count, one terminating zero and four for the value. Padding is left out,
// which keeps this a lower bound; a larger number could refuse valid input.
template <>
struct TAO::cdr_min_size<test_types::Record> : std::integral_constant<CORBA::ULong, 9>
{
};
template <>
struct TAO::cdr_min_size<test_types::Point> : std::integral_constant<CORBA::ULong, 8>
{
};

#endif
