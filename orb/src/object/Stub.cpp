/*
 * Holds a reference's IOR, the IIOP profiles decoded from it and the targets that forwards put in
 * their place. A permanent forward replaces the base list, while a temporary one takes precedence
 * until it is reset. Lists are handed out as shared pointers to const, so a reader keeps its list
 * while another thread changes the target. As long as the IOR's own list is the target, readers
 * need no lock.
 */
#include "tao/Stub.h"

#include "tao/ORB_Core.h"

namespace
{
  std::shared_ptr<const TAO_Stub::Profile_List> iiop_profiles_of(const IOP::IOR& ior)
  {
    auto profiles = std::make_shared<TAO_Stub::Profile_List>();
    // Profiles with other tags are skipped, so the list may be empty.
    for (const IOP::TaggedProfile& tagged : ior.profiles)
      if (tagged.tag == IOP::TAG_INTERNET_IOP)
        profiles->push_back(TAO::decode_iiop_profile(tagged));
    return profiles;
  }
}

TAO_Stub::TAO_Stub(IOP::IOR ior, TAO_ORB_Core* orb_core)
  : ior_(std::move(ior)), orb_core_(orb_core), own_(iiop_profiles_of(ior_)), base_(own_)
{
  // Counted last: if decoding throws, no destructor runs to give the count back.
  orb_core_->_incr_refcnt();
}

TAO_Stub::~TAO_Stub()
{
  orb_core_->_decr_refcnt();
}

void TAO_Stub::_incr_refcnt() noexcept
{
  refcount_.fetch_add(1, std::memory_order_relaxed);
}

void TAO_Stub::_decr_refcnt() noexcept
{
  if (refcount_.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete this;
}

CORBA::ORB* TAO_Stub::servant_orb_var()
{
  return nullptr;
}

TAO_Stub::Profile_List TAO_Stub::profiles() const
{
  return *profile_set();
}

std::shared_ptr<const TAO_Stub::Profile_List> TAO_Stub::profile_set() const
{
  if (!retargeted_.load(std::memory_order_acquire))
    return own_;
  std::lock_guard<std::mutex> lock(mutex_);
  return forward_ ? forward_ : base_;
}

std::shared_ptr<const TAO_Stub::Profile_List> TAO_Stub::base_profiles() const
{
  if (!retargeted_.load(std::memory_order_acquire))
    return own_;
  std::lock_guard<std::mutex> lock(mutex_);
  return base_;
}

void TAO_Stub::set_forward(Profile_List target, bool permanent)
{
  auto profiles = std::make_shared<const Profile_List>(std::move(target));
  std::lock_guard<std::mutex> lock(mutex_);
  if (permanent)
  {
    // A permanent target also ends any temporary forward, which would otherwise still hide it.
    base_ = std::move(profiles);
    forward_.reset();
  }
  else
    forward_ = std::move(profiles);
  note_targets();
}

void TAO_Stub::reset_forward()
{
  std::lock_guard<std::mutex> lock(mutex_);
  forward_.reset();
  note_targets();
}

void TAO_Stub::note_targets()
{
  // A reader that sees false returns own_, which is then the target: every change is made
  // under the lock and told here before the lock is released.
  retargeted_.store(forward_ != nullptr || base_ != own_, std::memory_order_release);
}
