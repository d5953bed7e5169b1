/*
 * Keeps one reference per ORB in a mutex-guarded list and gives callers references of their own.
 * Lookup and creation share one hold of the mutex, so two threads asking for the same new id get
 * the same ORB. The free function at the end lends out a core its caller must not release.
 */
#include "orb/ORB_Table.h"

#include <algorithm>

namespace TAO
{
  ORB_Table& ORB_Table::instance()
  {
    static ORB_Table table;
    return table;
  }

  ORB_Table::~ORB_Table()
  {
    for (auto& entry : orbs_)
      CORBA::release(entry.second);
  }

  CORBA::ORB_ptr ORB_Table::create(const std::string& id, const TAO_ORB_Parameters& params)
  {
    // Needs mutex_ held by the caller. The new ORB's first reference becomes the table's, so
    // find_or_create duplicates the result.
    auto* orb = new CORBA::ORB(new TAO_ORB_Core(id, params));
    orbs_.emplace_back(id, orb);
    return orb;
  }

  CORBA::ORB_ptr ORB_Table::find_or_create(const std::string& id, const TAO_ORB_Parameters& params)
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : orbs_)
      if (entry.first == id)
        return CORBA::ORB::_duplicate(entry.second);
    return CORBA::ORB::_duplicate(create(id, params));
  }

  TAO_ORB_Core* ORB_Table::default_orb_core()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found =
      std::find_if(orbs_.begin(), orbs_.end(), [](const auto& entry) { return entry.first.empty(); });
    CORBA::ORB_ptr orb = found != orbs_.end() ? found->second
                         : !orbs_.empty()     ? orbs_.front().second
                                              : create(std::string(), TAO_ORB_Parameters{});
    TAO_ORB_Core* core = orb->orb_core();
    // Counted while the lock is held, so that a concurrent remove cannot drop the core first.
    core->_incr_refcnt();
    return core;
  }

  void ORB_Table::remove(CORBA::ORB_ptr orb)
  {
    CORBA::ORB_ptr removed = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found =
        std::find_if(orbs_.begin(), orbs_.end(), [orb](const auto& entry) { return entry.second == orb; });
      if (found == orbs_.end())
        return;
      removed = found->second;
      orbs_.erase(found);
    }
    // Released outside the lock, as this may be the last reference and the teardown should not
    // hold up the table.
    CORBA::release(removed);
  }
}

TAO_ORB_Core* TAO_ORB_Core_instance()
{
  TAO_ORB_Core* core = TAO::ORB_Table::instance().default_orb_core();
  // The default ORB's table entry keeps the core alive for its callers.
  core->_decr_refcnt();
  return core;
}
