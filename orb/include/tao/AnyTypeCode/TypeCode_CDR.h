#ifndef TAO_ANYTYPECODE_TYPECODE_CDR_H
#define TAO_ANYTYPECODE_TYPECODE_CDR_H

// TypeCodes in CDR, in the standard form: the kind, then the parameters, complex kinds in
// an encapsulation, recursion as an indirection (0xffffffff and a negative offset).
#include "tao/AnyTypeCode/TypeCode.h"
#include "tao/CDR.h"

/// Writes @a tc; false for a nil TypeCode or a failing stream. A kind that cannot travel
/// (union, value types, fixed) raises CORBA::BAD_TYPECODE, nesting deeper than
/// TAO::TypeCode::max_nesting CORBA::MARSHAL.
CORBA::Boolean operator<<(TAO_OutputCDR& cdr, CORBA::TypeCode_ptr tc);

/// Reads a TypeCode into @a tc (which is overwritten, not released); the caller owns the
/// result. Truncated input, a length or count beyond the remaining octets, or nesting
/// deeper than TAO::TypeCode::max_nesting raise CORBA::MARSHAL; an unknown or unsupported
/// kind, an indirection to anything but an earlier TypeCode of the same top-level
/// TypeCode, and recursion that does not pass through a sequence raise CORBA::BAD_TYPECODE.
/// Returns true otherwise.
CORBA::Boolean operator>>(TAO_InputCDR& cdr, CORBA::TypeCode_ptr& tc);

namespace TAO
{
  namespace TypeCode
  {
    /// The deepest nesting of TypeCodes, and of values inside an Any, that is decoded.
    constexpr unsigned max_nesting = 64;
  }
}

#endif
