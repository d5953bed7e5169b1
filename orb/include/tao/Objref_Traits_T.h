#ifndef TAO_OBJREF_TRAITS_T_H
#define TAO_OBJREF_TRAITS_T_H

// How the ORB's templates duplicate, release, make and write references of an interface T.
// Every interface specialises it; the primary template serves any T with the usual statics.
#include "tao/Basic_Types.h"

class TAO_OutputCDR;

namespace CORBA
{
  class Object;
}

namespace TAO
{
  // Writes `obj` (nil allowed) as an IOR; false when it cannot be written.
  CORBA::Boolean marshal_object(const CORBA::Object* obj, TAO_OutputCDR& cdr);

  template <typename T>
  struct Objref_Traits
  {
    static T* duplicate(T* p) { return T::_duplicate(p); }
    static void release(T* p) { T::_tao_release(p); }
    static T* nil() { return T::_nil(); }
    static CORBA::Boolean marshal(T* const p, TAO_OutputCDR& cdr) { return marshal_object(p, cdr); }
  };
}

#endif
