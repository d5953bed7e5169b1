/*
 * Implements the counted object reference, which starts with a stub or with a bare IOR that
 * evaluate() turns into a stub on first need. The stub pointer is published atomically and read
 * without a lock, while evaluation_mutex_ guards the held IOR and the making of the stub.
 * Operations that need profiles go through evaluate(); those that need only the IOR go through
 * held_ior(), which builds no stub. The last release deletes the object and gives back its counts
 * on the stub and the core. Local objects have no IOR to marshal and are told apart by is_local_.
 */
#include "tao/Object.h"

#include "ior/Object_String.h"
#include "object/Object_Access.h"
#include "orb/ORB_Table.h"
#include "tao/CORBA_String.h"
#include "tao/ORB.h"
#include "tao/ORB_Core.h"
#include "tao/Object_Key.h"
#include "tao/Stub.h"
#include "tao/SystemException.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace
{
  // What identifies the object a reference names: its first IIOP profile's primary address and
  // key, or, without one, the whole IOR. Lengths first, so that no two differ only in where
  // one field ends.
  std::string identity_of(const TAO_Stub& stub)
  {
    // The base profiles leave out a temporary forward, so hash and equivalence stay the same while
    // requests are being forwarded. A permanent forward does change them.
    const auto profiles = stub.base_profiles();
    if (profiles->empty())
    {
      const std::vector<CORBA::Octet> octets = TAO::encapsulate_ior(stub.ior());
      return 'R' + std::string(octets.begin(), octets.end());
    }
    // Host "a.b", port 2809 and key "k" give "I3:a.b:2809:k". The key needs no length because it
    // comes last, and the leading letter keeps this form apart from the whole-IOR form.
    const TAO::IIOP_Profile& p = profiles->front();
    return 'I' + std::to_string(p.endpoint.host.size()) + ':' + p.endpoint.host + ':' +
           std::to_string(p.endpoint.port) + ':' + p.object_key;
  }
}

namespace CORBA
{
  // Takes over the caller's count on the stub, which the destructor gives back; the core gets a
  // count of its own.
  Object::Object(TAO_Stub* stub, Boolean collocated, TAO_Abstract_ServantBase* servant,
                 TAO_ORB_Core* orb_core)
    : stub_(stub), orb_core_(orb_core), servant_(servant), is_collocated_(collocated), is_local_(false)
  {
    if (orb_core_ != nullptr)
      orb_core_->_incr_refcnt();
  }

  // Takes ownership of the IOR without decoding it, so a malformed profile shows only when the
  // reference is evaluated.
  Object::Object(IOP::IOR* ior, TAO_ORB_Core* orb_core)
    : ior_(ior), orb_core_(orb_core), servant_(nullptr), is_collocated_(false), is_local_(false)
  {
    if (orb_core_ != nullptr)
      orb_core_->_incr_refcnt();
  }

  Object::Object(int) : orb_core_(nullptr), servant_(nullptr), is_collocated_(false), is_local_(true) {}

  Object::~Object()
  {
    if (TAO_Stub* stub = stub_.load(std::memory_order_acquire))
      stub->_decr_refcnt();
    if (orb_core_ != nullptr)
      orb_core_->_decr_refcnt();
  }

  const char* Object::_interface_repository_id() const
  {
    return repository_id;
  }

  Boolean Object::marshal(TAO_OutputCDR& cdr)
  {
    return TAO::marshal_object(this, cdr);
  }

  Boolean Object::marshal(const Object_ptr obj, TAO_OutputCDR& cdr)
  {
    return TAO::marshal_object(obj, cdr);
  }

  ULong Object::_hash(ULong maximum)
  {
    // A local object is hashed by its address. The sum is done in 64 bits because a maximum of
    // 0xffffffff plus one would wrap to zero in 32 bits and the remainder would divide by zero.
    // With a maximum of 9 the result lies in 0 to 9.
    if (is_local_)
      return static_cast<ULong>(std::hash<const void*>()(this) % (static_cast<std::uint64_t>(maximum) + 1));
    TAO_Stub* stub = evaluate();
    const std::string identity = identity_of(*stub);
    // FNV-1a: stable across processes, unlike std::hash.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : identity)
      h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<ULong>(h % (static_cast<std::uint64_t>(maximum) + 1));
  }

  Boolean Object::_is_equivalent(Object_ptr other)
  {
    if (other == this)
      return true;
    // A local object is equivalent to itself alone, which the test above has already settled.
    if (other == nullptr || is_local_ || other->is_local_)
      return false;
    TAO_Stub* mine = evaluate();
    TAO_Stub* theirs = other->evaluate();
    // Equal address and key are enough when there is an IIOP profile: type ids and further
    // profiles may differ.
    return mine == theirs || identity_of(*mine) == identity_of(*theirs);
  }

  char* Object::_repository_id()
  {
    if (is_local_)
      return string_dup(_interface_repository_id());
    // The answer is the type id stated in the IOR, with no call to the server. There is no IOR
    // once steal_ior() has taken it.
    const IOP::IOR* ior = held_ior();
    if (ior == nullptr)
      throw INV_OBJREF(0, COMPLETED_NO);
    return string_dup(ior->type_id.c_str());
  }

  ORB* Object::_get_orb()
  {
    if (is_local_)
      throw NO_IMPLEMENT(0, COMPLETED_NO);
    TAO_ORB_Core* core = evaluate()->orb_core();
    core->check_shutdown();
    // The ORB comes back already counted, and that count passes to the caller. Null means that the
    // ORB is gone although its core lives on.
    ORB* orb = core->orb();
    if (orb == nullptr)
      throw OBJECT_NOT_EXIST(0, COMPLETED_NO);
    return orb;
  }

  void Object::_add_ref()
  {
    // Relaxed order is enough, since whoever adds a reference already holds one that keeps the
    // object alive.
    refcount_.fetch_add(1, std::memory_order_relaxed);
  }

  void Object::_remove_ref()
  {
    _decr_refcount();
  }

  void Object::_decr_refcount()
  {
    // The acquire-release order makes other threads' writes to the object visible before the last
    // holder deletes it.
    if (refcount_.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete this;
  }

  ULong Object::_refcount_value() const
  {
    return refcount_.load(std::memory_order_relaxed);
  }

  TAO_Abstract_ServantBase* Object::_servant() const
  {
    return servant_;
  }

  Boolean Object::_is_collocated() const
  {
    return is_collocated_;
  }

  Boolean Object::_is_local() const
  {
    return is_local_;
  }

  TAO::ObjectKey* Object::_key()
  {
    if (is_local_)
      throw NO_IMPLEMENT(0, COMPLETED_NO);
    // This is the current target, so during a temporary forward the key is the forwarded one,
    // unlike the key that _hash() uses.
    const auto profiles = evaluate()->profile_set();
    // Owned here until the return, so that an exception while the key is filled leaks nothing.
    // Without an IIOP profile the key stays empty.
    auto key = std::make_unique<TAO::ObjectKey>();
    if (profiles->empty())
      return key.release();
    const std::string& octets = profiles->front().object_key;
    key->length(static_cast<ULong>(octets.size()));
    for (ULong i = 0; i < key->length(); ++i)
      (*key)[i] = static_cast<Octet>(octets[i]);
    return key.release();
  }

  TAO_Stub* Object::_stubobj() const
  {
    return stub_.load(std::memory_order_acquire);
  }

  TAO_Stub* Object::_stubobj()
  {
    return stub_.load(std::memory_order_acquire);
  }

  TAO::Object_Proxy_Broker* Object::_proxy_broker() const
  {
    return nullptr;
  }

  Boolean Object::can_convert_to_ior() const
  {
    return !is_local_;
  }

  char* Object::convert_to_ior(Boolean, const char*) const
  {
    // Both arguments are ignored. Null is returned when there is no IOR to write.
    const IOP::IOR* ior = held_ior();
    return ior != nullptr ? TAO::ior::ior_string(*ior) : nullptr;
  }

  Boolean Object::is_evaluated() const
  {
    return is_local_ || stub_.load(std::memory_order_acquire) != nullptr;
  }

  IOP::IOR* Object::steal_ior()
  {
    std::lock_guard<std::mutex> lock(evaluation_mutex_);
    // Once a stub exists the IOR is no longer given away. After a successful steal the caller owns
    // the IOR, and evaluating this reference raises INV_OBJREF.
    if (stub_.load(std::memory_order_acquire) != nullptr)
      return nullptr;
    return ior_.release();
  }

  IOP::IOR* Object::copy_ior() const
  {
    // Under the lock: a thread that steals the IOR or evaluates the reference meanwhile
    // leaves either the held IOR or the stub's copy of it.
    std::lock_guard<std::mutex> lock(evaluation_mutex_);
    if (ior_)
      return new IOP::IOR(*ior_);
    if (const TAO_Stub* stub = stub_.load(std::memory_order_acquire))
      return new IOP::IOR(stub->ior());
    return nullptr;
  }

  TAO_ORB_Core* Object::orb_core() const
  {
    if (orb_core_ != nullptr)
      return orb_core_;
    // Null for a reference that was given no core and has no stub yet.
    const TAO_Stub* stub = stub_.load(std::memory_order_acquire);
    return stub != nullptr ? stub->orb_core() : nullptr;
  }

  const IOP::IOR* Object::held_ior() const
  {
    // The result is borrowed: it points into the stub or the held IOR and must not outlive this
    // reference.
    if (const TAO_Stub* stub = stub_.load(std::memory_order_acquire))
      return &stub->ior();
    std::lock_guard<std::mutex> lock(evaluation_mutex_);
    return ior_.get();
  }

  Boolean Object::names_own_type(const char* type_id) const
  {
    const IOP::IOR* ior = held_ior();
    // Only the exact type matches, so false does not mean that the object lacks the interface.
    return ior != nullptr && !ior->type_id.empty() && ior->type_id == type_id;
  }

  TAO_Stub* Object::evaluate()
  {
    if (TAO_Stub* stub = stub_.load(std::memory_order_acquire))
      return stub;
    std::lock_guard<std::mutex> lock(evaluation_mutex_);
    // Another thread may have made the stub while this one waited for the lock; a second stub
    // would leak the first.
    if (TAO_Stub* stub = stub_.load(std::memory_order_acquire))
      return stub;
    if (!ior_ || ior_->is_nil())
      throw INV_OBJREF(0, COMPLETED_NO);
    // Keeps the core alive, the default one included, until the stub has taken its own count.
    TAO::Core_Reference core(orb_core_);
    // If a profile does not decode, the constructor throws before anything is stored, and the next
    // call tries again.
    auto* stub = new TAO_Stub(*ior_, core.core);
    // Pairs with the acquire loads, so a thread that sees the pointer also sees the finished stub.
    stub_.store(stub, std::memory_order_release);
    // The IOR stays: a thread that found no stub a moment ago may be reading it now.
    return stub;
  }

  void Object::tao_object_initialize(Object* obj)
  {
    if (obj != nullptr && !obj->is_local_)
      obj->evaluate();
  }

  Object_ptr Object::_duplicate(Object_ptr obj)
  {
    if (obj != nullptr)
      obj->_add_ref();
    return obj;
  }

  Object_ptr Object::_narrow(Object_ptr obj)
  {
    // Every reference is an Object, so there is no type to check; the caller gets a count of its
    // own.
    return _duplicate(obj);
  }

  Object_ptr Object::_unchecked_narrow(Object_ptr obj)
  {
    return _duplicate(obj);
  }

  void Object::_tao_release(Object_ptr obj)
  {
    if (obj != nullptr)
      obj->_decr_refcount();
  }

  void Object::_tao_any_destructor(void* p)
  {
    // The pointer must have been stored as an Object_ptr, since the cast from void* adjusts
    // nothing.
    _tao_release(static_cast<Object_ptr>(p));
  }

  Boolean is_nil(Object_ptr obj)
  {
    return obj == nullptr;
  }

  void release(Object_ptr obj)
  {
    Object::_tao_release(obj);
  }
}

namespace TAO
{
  Core_Reference::Core_Reference(TAO_ORB_Core* given)
    : core(given != nullptr ? given : ORB_Table::instance().default_orb_core())
  {
    if (given != nullptr)
      core->_incr_refcnt();
  }

  Core_Reference::~Core_Reference()
  {
    core->_decr_refcnt();
  }

  CORBA::Object_ptr Object_Access::make_reference(IOP::IOR ior, TAO_ORB_Core* orb_core)
  {
    if (ior.is_nil())
      return nullptr;
    auto* stub = new TAO_Stub(std::move(ior), orb_core);
    try
    {
      // On success the new object takes over the stub's first count; if its construction fails,
      // the handler below gives that count back.
      return new CORBA::Object(stub);
    }
    catch (...)
    {
      stub->_decr_refcnt();
      throw;
    }
  }

  CORBA::Object* Objref_Traits<CORBA::Object>::duplicate(CORBA::Object* p)
  {
    return CORBA::Object::_duplicate(p);
  }

  void Objref_Traits<CORBA::Object>::release(CORBA::Object* p)
  {
    CORBA::Object::_tao_release(p);
  }

  CORBA::Object* Objref_Traits<CORBA::Object>::nil()
  {
    return nullptr;
  }

  CORBA::Boolean Objref_Traits<CORBA::Object>::marshal(CORBA::Object* const p, TAO_OutputCDR& cdr)
  {
    return marshal_object(p, cdr);
  }
}
