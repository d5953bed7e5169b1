#ifndef TAO_STUB_H
#define TAO_STUB_H

// The client side of one object reference: the IOR, the IIOP profiles decoded from it, and
// the forward target a LOCATION_FORWARD reply set. Shared by every proxy made from one
// reference; reference-counted and safe to use from many threads.
#include "tao/IIOP_Profile.h"
#include "tao/IOP_IOR.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class TAO_ORB_Core;

namespace CORBA
{
  class ORB;
}

class TAO_Stub
{
public:
  using Profile_List = std::vector<TAO::IIOP_Profile>;

  // Takes a reference on `orb_core` (which must not be null). Raises CORBA::MARSHAL when an
  // IIOP profile of `ior` does not decode; profiles of other tags are kept in the IOR only.
  TAO_Stub(IOP::IOR ior, TAO_ORB_Core* orb_core);
  TAO_Stub(const TAO_Stub&) = delete;
  TAO_Stub& operator=(const TAO_Stub&) = delete;

  void _incr_refcnt() noexcept;
  void _decr_refcnt() noexcept;  // deletes the stub at 0

  TAO_ORB_Core* orb_core() const { return orb_core_; }
  const char* type_id() const { return ior_.type_id.c_str(); }
  const IOP::IOR& ior() const { return ior_; }

  // No collocation in a client-only runtime: always nil and false.
  CORBA::ORB* servant_orb_var();
  CORBA::Boolean optimize_collocation_objects() const { return false; }

  // The current targets: the forward profiles if set, else the IOR's IIOP profiles.
  Profile_List profiles() const;
  // The same list without copying it; stays valid while the caller holds it.
  std::shared_ptr<const Profile_List> profile_set() const;
  // The IOR's own IIOP profiles (or those of the last permanent forward).
  std::shared_ptr<const Profile_List> base_profiles() const;

  void set_forward(Profile_List target, bool permanent);  // permanent replaces the base profiles
  void reset_forward();                                   // back to the base profiles

private:
  ~TAO_Stub();

  std::atomic<unsigned long> refcount_{1};
  const IOP::IOR ior_;
  TAO_ORB_Core* const orb_core_;
  // The IOR's IIOP profiles, never changed: the targets until a forward changes them, read then
  // without the lock, so that calls through a shared reference do not queue on it.
  const std::shared_ptr<const Profile_List> own_;
  std::atomic<bool> retargeted_{false};  // the targets are other than `own_`; set under the lock
  mutable std::mutex mutex_;
  std::shared_ptr<const Profile_List> base_;
  std::shared_ptr<const Profile_List> forward_;  // null when not forwarded

  void note_targets();  // with mutex_ held, after base_ or forward_ changed
};

#endif
