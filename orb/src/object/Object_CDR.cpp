/*
 * Writes and reads object references as IORs, a nil reference being the nil IOR. A reference that
 * has no IOR to write, or a profile that does not decode, gives false.
 */
#include "object/Object_Access.h"
#include "tao/CDR.h"
#include "tao/Object.h"
#include "tao/SystemException.h"

namespace TAO
{
  CORBA::Boolean marshal_object(const CORBA::Object* obj, TAO_OutputCDR& cdr)
  {
    static const IOP::IOR nil_ior;
    const IOP::IOR* ior = obj == nullptr ? &nil_ior : Object_Access::ior_of(*obj);
    return ior != nullptr && write_ior(cdr, *ior);
  }
}

CORBA::Boolean operator<<(TAO_OutputCDR& cdr, const CORBA::Object* obj)
{
  return TAO::marshal_object(obj, cdr);
}

CORBA::Boolean operator>>(TAO_InputCDR& cdr, CORBA::Object_ptr& obj)
{
  IOP::IOR ior;
  if (!TAO::read_ior(cdr, ior))
    return false;
  if (ior.is_nil())
  {
    obj = nullptr;
    return true;
  }
  // Holds a core, the default one if the stream names none, until the stub counts it.
  TAO::Core_Reference core(cdr.orb_core());
  try
  {
    obj = TAO::Object_Access::make_reference(std::move(ior), core.core);
  }
  catch (const CORBA::MARSHAL&)
  {
    return false;
  }
  return true;
}
