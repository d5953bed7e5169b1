/*
 * Always throws INV_OBJREF with COMPLETED_NO, so control never returns to the caller.
 */
#include "tao/Minor_Codes.h"
#include "tao/Objref_VarOut_T.h"
#include "tao/SystemException.h"

void TAO::raise_nil_reference()
{
  throw CORBA::INV_OBJREF(minor::nil_reference, CORBA::COMPLETED_NO,
                          "the reference is nil; test it with CORBA::is_nil, e.g. after _narrow");
}
