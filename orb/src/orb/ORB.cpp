/*
 * Implements the ORB reference: its start-up, the conversion between object references and
 * strings, and its destruction. ORB_init takes the ORB options out of argv and has the ORB table
 * find or create the ORB for the id. The ORB holds a count on its core, while the core's pointer
 * back is uncounted and is cleared by the destructor. After destroy() the conversions and id()
 * raise OBJECT_NOT_EXIST, but the object itself lives until its last release.
 */
#include "tao/ORB.h"

#include "tao/Minor_Codes.h"
#include "ior/Object_String.h"
#include "object/Object_Access.h"
#include "orb/ORB_Options.h"
#include "orb/ORB_Table.h"
#include "tao/CORBA_String.h"
#include "tao/ORB_Core.h"
#include "tao/SystemException.h"

namespace CORBA
{
  // Takes over the caller's count on the core, which the destructor gives back.
  ORB::ORB(TAO_ORB_Core* core) : orb_core_(core)
  {
    orb_core_->orb(this);
  }

  ORB::~ORB()
  {
    // Stubs may keep the core alive longer than the ORB, so its pointer back must be cleared
    // first.
    orb_core_->orb(nullptr);
    orb_core_->_decr_refcnt();
  }

  void ORB::check_alive() const
  {
    if (destroyed_.load(std::memory_order_acquire))
      throw OBJECT_NOT_EXIST(0, COMPLETED_NO);
  }

  Object_ptr ORB::string_to_object(const char* str)
  {
    check_alive();
    if (str == nullptr)
      throw BAD_PARAM(TAO::omg_minor::bad_string, COMPLETED_NO, "string_to_object: a null string");
    IOP::IOR ior = TAO::ior::parse_object_string(str);
    try
    {
      return TAO::Object_Access::make_reference(std::move(ior), orb_core_);
    }
    catch (const MARSHAL&)
    {
      // The fault lies in the caller's string, so it is raised as a bad parameter and not as
      // MARSHAL.
      throw BAD_PARAM(TAO::omg_minor::bad_scheme_specific_part, COMPLETED_NO,
                      "a profile of the reference cannot be decoded");
    }
  }

  char* ORB::object_to_string(Object_ptr obj)
  {
    check_alive();
    const IOP::IOR nil_ior;
    const IOP::IOR* ior = obj == nullptr ? &nil_ior : TAO::Object_Access::ior_of(*obj);
    // A local object has no IOR, unlike nil, which is written as the nil IOR.
    if (ior == nullptr)
      throw MARSHAL(TAO::omg_minor::local_object, COMPLETED_NO);
    return TAO::ior::ior_string(*ior);
  }

  void ORB::destroy()
  {
    // The exchange lets only the first call go on, even when several threads destroy the ORB at
    // once.
    if (destroyed_.exchange(true, std::memory_order_acq_rel))
      return;
    orb_core_->shutdown();
    TAO::ORB_Table::instance().remove(this);
  }

  const char* ORB::id() const
  {
    check_alive();
    return orb_core_->orbid();
  }

  ORB_ptr ORB::_duplicate(ORB_ptr orb)
  {
    if (orb != nullptr)
      orb->_add_ref();
    return orb;
  }

  void ORB::_tao_release(ORB_ptr orb)
  {
    if (orb != nullptr)
      orb->_remove_ref();
  }

  void ORB::_add_ref() noexcept
  {
    refcount_.fetch_add(1, std::memory_order_relaxed);
  }

  void ORB::_remove_ref() noexcept
  {
    if (refcount_.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete this;
  }

  bool ORB::_tao_try_add_ref() noexcept
  {
    unsigned long count = refcount_.load(std::memory_order_relaxed);
    // A plain add could revive an ORB whose count has reached zero and whose deletion has begun. A
    // failed exchange reloads the count, so zero is tested again.
    while (count != 0)
      if (refcount_.compare_exchange_weak(count, count + 1, std::memory_order_relaxed))
        return true;
    return false;
  }

  ORB_ptr ORB_init(int& argc, char* argv[], const char* orb_id)
  {
    TAO::ORB_Options options = TAO::consume_orb_options(argc, argv);
    // An -ORBId in argv wins over the argument; without either the id is empty.
    const std::string id = options.orb_id ? *options.orb_id : std::string(orb_id != nullptr ? orb_id : "");
    return TAO::ORB_Table::instance().find_or_create(id, options.params);
  }

  Boolean is_nil(ORB_ptr orb)
  {
    return orb == nullptr;
  }

  void release(ORB_ptr orb)
  {
    ORB::_tao_release(orb);
  }
}

namespace TAO
{
  CORBA::ORB* Objref_Traits<CORBA::ORB>::duplicate(CORBA::ORB* p)
  {
    return CORBA::ORB::_duplicate(p);
  }

  void Objref_Traits<CORBA::ORB>::release(CORBA::ORB* p)
  {
    CORBA::ORB::_tao_release(p);
  }

  CORBA::ORB* Objref_Traits<CORBA::ORB>::nil()
  {
    return nullptr;
  }

  CORBA::Boolean Objref_Traits<CORBA::ORB>::marshal(CORBA::ORB* const, TAO_OutputCDR&)
  {
    return false;
  }
}
