#ifndef EDOR_ORB_OBJECT_OBJECT_ACCESS_H
#define EDOR_ORB_OBJECT_OBJECT_ACCESS_H

// The runtime's own ways of making plain references and of reading the IOR they hold.
#include "tao/Object.h"

class TAO_ORB_Core;

namespace TAO
{
  // A counted reference on the given core, or on the default ORB's when none is given, held
  // for one scope.
  class Core_Reference
  {
  public:
    explicit Core_Reference(TAO_ORB_Core* given);
    ~Core_Reference();
    Core_Reference(const Core_Reference&) = delete;
    Core_Reference& operator=(const Core_Reference&) = delete;

    TAO_ORB_Core* const core;
  };

  struct Object_Access
  {
    // A new evaluated reference over `ior`, through `orb_core`. Raises CORBA::MARSHAL when an
    // IIOP profile does not decode. Nil for the nil IOR.
    static CORBA::Object_ptr make_reference(IOP::IOR ior, TAO_ORB_Core* orb_core);
    // The IOR `obj` stands for: its stub's, or the one it still holds; null for a local object
    // or one whose IOR was taken away.
    static const IOP::IOR* ior_of(const CORBA::Object& obj) { return obj.held_ior(); }
  };
}

#endif
