#ifndef TAO_OBJECT_T_H
#define TAO_OBJECT_T_H

// Narrowing a plain reference to an interface T. T befriends TAO::Narrow_Utils<T> so that it
// may use T's protected constructors (stub form and IOR form).
#include "tao/Exception.h"
#include "tao/ORB.h"
#include "tao/Object.h"
#include "tao/Stub.h"

#include <cerrno>
#include <memory>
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

    // No type test and no remote call. A local object is cast; an unevaluated reference gives
    // the new proxy a copy of its IOR and stays whole itself; an evaluated one shares its stub
    // with it. Every failure is nil (ENOMEM in errno when memory runs out), and leaves `obj`
    // as it was.
    static T* unchecked_narrow(CORBA::Object* obj)
    {
      if (obj == nullptr)
        return nullptr;
      if (obj->_is_local())
        return T::_duplicate(dynamic_cast<T*>(obj));
      try
      {
        return obj->is_evaluated() ? proxy_sharing_stub(obj) : proxy_copying_ior(obj);
      }
      catch (const CORBA::Exception&)
      {
        return nullptr;
      }
      catch (const std::bad_alloc&)
      {
        return allocation_failed();
      }
    }

    // Reads a reference into `p`: nil for the nil reference, else a new proxy of T made without
    // a type test. False, with `p` unchanged, when the stream holds no reference or no proxy
    // can be made of it, so that a valid reference never silently becomes nil.
    static CORBA::Boolean demarshal(TAO_InputCDR& cdr, T*& p)
    {
      CORBA::Object_var obj;
      if (!(cdr >> obj.out()))
        return false;
      if (CORBA::is_nil(obj.in()))
      {
        p = T::_nil();
        return true;
      }
      T* proxy = unchecked_narrow(obj.in());
      if (proxy == nullptr)
        return false;
      p = proxy;
      return true;
    }

  private:
    static T* allocation_failed()
    {
      errno = ENOMEM;
      return nullptr;
    }

    static T* proxy_copying_ior(CORBA::Object* obj)
    {
      std::unique_ptr<IOP::IOR> ior(obj->copy_ior());
      if (!ior)
        return nullptr;
      T* proxy = new (std::nothrow) T(ior.get(), obj->orb_core());
      if (proxy == nullptr)
        return allocation_failed();
      ior.release();  // the proxy holds it now
      return proxy;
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
