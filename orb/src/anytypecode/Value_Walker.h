#ifndef EDOR_ORB_ANYTYPECODE_VALUE_WALKER_H
#define EDOR_ORB_ANYTYPECODE_VALUE_WALKER_H

// Walks one CDR-encoded value as its TypeCode describes it: to find where an Any's value
// ends (skipping), or to copy it into another stream in that stream's byte order and
// alignment. Counts are bounded by the remaining octets and nesting by max_nesting.
#include "tao/AnyTypeCode/TypeCode.h"
#include "tao/CDR.h"

namespace TAO
{
  namespace TypeCode
  {
    /// Reads a value of type @a tc from @a in; writes it to @a out unless that is null.
    /// Truncated or malformed values raise CORBA::MARSHAL, kinds that cannot be walked
    /// CORBA::BAD_TYPECODE.
    void walk_value(CORBA::TypeCode_ptr tc, TAO_InputCDR& in, TAO_OutputCDR* out, unsigned depth = 0);
  }
}

#endif
