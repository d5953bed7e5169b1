#ifndef TAO_OBJECT_H
#define TAO_OBJECT_H

// CORBA::Object, the base of every object reference. A reference is either evaluated (it
// shares a TAO_Stub) or still held as the IOR it was decoded from, made into a stub on first use.
#include "tao/Abstract_Servant_Base.h"
#include "tao/Basic_Types.h"
#include "tao/IOP_IOR.h"
#include "tao/Objref_Traits_T.h"
#include "tao/Objref_VarOut_T.h"

#include <atomic>
#include <memory>
#include <mutex>

class TAO_InputCDR;
class TAO_OutputCDR;
class TAO_ORB_Core;
class TAO_Stub;

namespace TAO
{
  struct Object_Access;
  class ObjectKey;
  // Collocated calls would go through one; a client-only runtime has none.
  class Object_Proxy_Broker;
}

namespace CORBA
{
  class ORB;
  class Object;
  using Object_ptr = Object*;
  using Object_var = TAO_Objref_Var_T<Object>;
  using Object_out = TAO_Objref_Out_T<Object>;
}

namespace TAO
{
  template <>
  struct Objref_Traits<CORBA::Object>
  {
    static CORBA::Object* duplicate(CORBA::Object* p);
    static void release(CORBA::Object* p);
    static CORBA::Object* nil();
    static CORBA::Boolean marshal(CORBA::Object* const p, TAO_OutputCDR& cdr);
  };
}

namespace CORBA
{
  class Object
  {
  public:
    static constexpr const char* repository_id = "IDL:omg.org/CORBA/Object:1.0";

    virtual ~Object();

    // True for "IDL:omg.org/CORBA/Object:1.0" and for the type id the reference's IOR names,
    // without asking; a local object compares the id with its own; any other id is asked of the
    // remote object ("_is_a"). A null id is BAD_PARAM.
    virtual Boolean _is_a(const char* type_id);
    virtual const char* _interface_repository_id() const;
    // Writes this reference as an IOR; false for a local object, which has none.
    virtual Boolean marshal(TAO_OutputCDR& cdr);

    // In [0, maximum]; equal for equivalent references.
    virtual ULong _hash(ULong maximum);
    // True when both name the same object key at the same primary address (or are one reference).
    virtual Boolean _is_equivalent(Object_ptr other);
    // Asks the remote object ("_non_existent"); OBJECT_NOT_EXIST from the server means true.
    virtual Boolean _non_existent();
    // The type id of the IOR the reference was made from (empty for a corbaloc reference, which
    // names none), or a local object's own id. The caller frees it with CORBA::string_free.
    virtual char* _repository_id();
    // The ORB of this reference, with a new reference (BAD_INV_ORDER once it is destroyed).
    virtual ORB* _get_orb();

    virtual void _add_ref();
    virtual void _remove_ref();
    virtual ULong _refcount_value() const;

    virtual TAO_Abstract_ServantBase* _servant() const;
    virtual Boolean _is_collocated() const;
    virtual Boolean _is_local() const;
    // The object key of the profile calls go to first (a forward target's while forwarded);
    // empty when the reference has no IIOP profile. Evaluates the reference. The caller owns the
    // key. A local object has none: NO_IMPLEMENT.
    virtual TAO::ObjectKey* _key();
    // Null while the reference is not evaluated, and for local objects.
    virtual TAO_Stub* _stubobj() const;
    virtual TAO_Stub* _stubobj();
    // Always null: there are no collocated calls.
    virtual TAO::Object_Proxy_Broker* _proxy_broker() const;

    // Whether the reference has an IOR (every one but a local object), and that IOR in string
    // form, "IOR:" and hex, whatever the arguments (null for a local object). The caller frees it
    // with CORBA::string_free.
    virtual Boolean can_convert_to_ior() const;
    virtual char* convert_to_ior(Boolean use_omg_ior_format, const char* ior_prefix) const;

    // Gives one reference back; the object deletes itself when the last one goes.
    void _decr_refcount();

    Boolean is_evaluated() const;
    // Hands the held IOR to the caller, who owns it from then on (null if there is none or the
    // reference is evaluated: its stub then stands for it).
    IOP::IOR* steal_ior();
    // A copy of the IOR the reference stands for, which the caller owns; the reference keeps its
    // own. Null for a local object or one whose IOR was taken away. Raises std::bad_alloc.
    IOP::IOR* copy_ior() const;
    TAO_ORB_Core* orb_core() const;

    // Makes the stub of an unevaluated reference, exactly once even when several threads
    // ask at the same time. Raises INV_OBJREF when there is no IOR to evaluate, MARSHAL when
    // an IIOP profile of it does not decode.
    static void tao_object_initialize(Object* obj);

    // Writes `obj` (nil allowed) as an IOR.
    static Boolean marshal(const Object_ptr obj, TAO_OutputCDR& cdr);

    static Object_ptr _duplicate(Object_ptr obj);
    static Object_ptr _nil() { return nullptr; }
    static Object_ptr _narrow(Object_ptr obj);
    static Object_ptr _unchecked_narrow(Object_ptr obj);
    static void _tao_release(Object_ptr obj);
    static void _tao_any_destructor(void* p);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

  protected:
    // Adopts one reference on `stub`; takes its own reference on `orb_core` if given.
    Object(TAO_Stub* stub, Boolean collocated = false, TAO_Abstract_ServantBase* servant = nullptr,
           TAO_ORB_Core* orb_core = nullptr);
    // An unevaluated reference: takes over `ior`, made into a stub through `orb_core` on first use.
    Object(IOP::IOR* ior, TAO_ORB_Core* orb_core);
    // A local object: no stub, no IOR.
    explicit Object(int);

  private:
    friend struct TAO::Object_Access;
    const IOP::IOR* held_ior() const;
    // Whether the IOR the reference stands for names exactly `type_id` as its type; an empty
    // type id (corbaloc) names none.
    Boolean names_own_type(const char* type_id) const;
    TAO_Stub* evaluate();

    std::atomic<ULong> refcount_{1};
    std::atomic<TAO_Stub*> stub_{nullptr};
    mutable std::mutex evaluation_mutex_;
    std::unique_ptr<IOP::IOR> ior_;
    TAO_ORB_Core* const orb_core_;
    TAO_Abstract_ServantBase* const servant_;
    const Boolean is_collocated_;
    const Boolean is_local_;
  };

  Boolean is_nil(Object_ptr obj);
  void release(Object_ptr obj);
}

// An IOR; a nil reference is the empty type id with no profiles.
CORBA::Boolean operator<<(TAO_OutputCDR& cdr, const CORBA::Object* obj);
// Reads an IOR into a new evaluated reference (nil for the nil IOR). No remote call is made.
// False on malformed input, leaving `obj` unchanged.
CORBA::Boolean operator>>(TAO_InputCDR& cdr, CORBA::Object_ptr& obj);

#endif
