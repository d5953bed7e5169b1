#ifndef EDOR_ORB_ORB_ORB_TABLE_H
#define EDOR_ORB_ORB_ORB_TABLE_H

// The live ORBs of the process by id. ORB_init finds or makes one here; destroy takes it out.
#include "tao/ORB.h"
#include "tao/ORB_Core.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace TAO
{
  class ORB_Table
  {
  public:
    static ORB_Table& instance();

    // The live ORB called `id` (its settings unchanged), else a new one with `params`;
    // the caller owns the reference returned.
    CORBA::ORB_ptr find_or_create(const std::string& id, const TAO_ORB_Parameters& params);
    // The core of the ORB with the empty id, else of the oldest live ORB, else of a new default
    // ORB; the caller owns the core reference returned.
    TAO_ORB_Core* default_orb_core();
    // Drops the table's reference to `orb`.
    void remove(CORBA::ORB_ptr orb);

    ORB_Table(const ORB_Table&) = delete;
    ORB_Table& operator=(const ORB_Table&) = delete;

  private:
    ORB_Table() = default;
    ~ORB_Table();
    CORBA::ORB_ptr create(const std::string& id, const TAO_ORB_Parameters& params);

    std::mutex mutex_;
    std::vector<std::pair<std::string, CORBA::ORB_ptr>> orbs_;  // oldest first; one reference each
  };
}

#endif
