#ifndef TAO_BASIC_TYPES_H
#define TAO_BASIC_TYPES_H

// Every runtime header includes this one before anything else, so that an older standard
// stops here with the reason rather than deep inside a later header.
#if __cplusplus < 201703L
#error "the eDOR ORB runtime's headers need C++17 or later (-std=c++17)"
#endif

// The CORBA basic types, mapped onto ACE's CDR types so that the streams take them as they are.
#include <ace/Basic_Types.h>
#include <ace/CDR_Base.h>

namespace CORBA
{
  using Boolean = ACE_CDR::Boolean;
  using Octet = ACE_CDR::Octet;
  using Char = ACE_CDR::Char;
  using WChar = wchar_t;
  using Short = ACE_CDR::Short;
  using UShort = ACE_CDR::UShort;
  using Long = ACE_CDR::Long;
  using ULong = ACE_CDR::ULong;
  using LongLong = ACE_CDR::LongLong;
  using ULongLong = ACE_CDR::ULongLong;
  using Float = ACE_CDR::Float;
  using Double = ACE_CDR::Double;
  using LongDouble = ACE_CDR::LongDouble;

  using Boolean_out = Boolean&;
  using Octet_out = Octet&;
  using Char_out = Char&;
  using WChar_out = WChar&;
  using Short_out = Short&;
  using UShort_out = UShort&;
  using Long_out = Long&;
  using ULong_out = ULong&;
  using LongLong_out = LongLong&;
  using ULongLong_out = ULongLong&;
  using Float_out = Float&;
  using Double_out = Double&;
}

#endif
