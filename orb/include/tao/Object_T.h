#ifndef TAO_OBJECT_T_H
#define TAO_OBJECT_T_H

// Narrowing a plain reference to an interface T. T befriends TAO::Narrow_Utils<T> so that it
// may use T's protected constructors (stub form and IOR form).
#include "tao/Exception.h"
#include "tao/ORB.h"
#include "tao/Object.h"
#include "tao/Stub.h"

#include <cerrno>
#include <new>

namespace TAO
{
  template <typename T>
  class Narrow_Utils
  {
  public:
    // Nil for nil; otherwise asks obj->_is_a(repository_id) (its exceptions pass) and, when the
    // answer is yes, returns the unchecked narrowing.
    static T* narrow(CORBA::Object* obj, const char* repository_id)
    {
      if (obj == nullptr || !obj->_is_a(repository_id))
        return nullptr;
      return unchecked_narrow(obj);
    }

    // No type test and no remote call. A local object is cast; an unevaluated reference hands
    // its IOR to the new proxy; an evaluated one shares its stub with it. Every failure is nil
    // (ENOMEM in errno when the proxy cannot be allocated).
    static T* unchecked_narrow(CORBA::Object* obj)
    {
      if (obj == nullptr)
        return nullptr;
      if (obj->_is_local())
        return T::_duplicate(dynamic_cast<T*>(obj));
      try
      {
        return obj->is_evaluated() ? proxy_sharing_stub(obj) : proxy_taking_ior(obj);
      }
      catch (const CORBA::Exception&)
      {
        return nullptr;
      }
    }

  private:
    static T* allocation_failed()
    {
      errno = ENOMEM;
      return nullptr;
    }

    static T* proxy_taking_ior(CORBA::Object* obj)
    {
      // The proxy's storage is obtained before the IOR is taken, so a failed allocation loses nothing.
      T* proxy = new (std::nothrow) T(obj->steal_ior(), obj->orb_core());
      return proxy != nullptr ? proxy : allocation_failed();
    }

    static T* proxy_sharing_stub(CORBA::Object* obj)
    {
      TAO_Stub* stub = obj->_stubobj();
      if (stub == nullptr)
        return nullptr;
      const bool collocated = !CORBA::is_nil(stub->servant_orb_var()) &&
                              stub->optimize_collocation_objects() && obj->_is_collocated();
      stub->_incr_refcnt();
      T* proxy = new (std::nothrow) T(stub, collocated, obj->_servant(), nullptr);
      if (proxy != nullptr)
        return proxy;
      stub->_decr_refcnt();
      return allocation_failed();
    }
  };
}

#endif
