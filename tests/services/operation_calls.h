#ifndef EDOR_TESTS_SERVICES_OPERATION_CALLS_H
#define EDOR_TESTS_SERVICES_OPERATION_CALLS_H

// Every operation of the peer's fixed objects as one row that calls it through our generated
// proxy, and the one checker that makes a row's call in a mode and says what differs.
#include "peer_call.h"
#include "peer_process.h"

#include "tao/ORB.h"

#include <functional>
#include <string>
#include <vector>

namespace services_test
{
  /// The peer's fixed objects of one mode, narrowed to our proxies.
  struct Targets
  {
    eDORfm::FaultManager_var manager;
    eDORfm::AlarmOperation_var operation;
    eDORfm::ITAlarmSeqIterator_var iterator;
  };

  Targets targets_of(const edor::test::Peer_Process& peer, CORBA::ORB_ptr orb, Mode mode);

  struct Call_Row
  {
    Interface interface;
    const char* name;
    /// Calls the operation with the arguments of @a call; returns its status (0 for none).
    std::function<CORBA::Long(Peer_Call& call, const Targets& targets)> invoke;
  };

  /// The operations of FaultManager, AlarmOperation and ITAlarmSeqIterator in table order.
  /// The record iterators' getNext and destroy are called by the checker of the operations
  /// that hand them out.
  const std::vector<Call_Row>& call_rows();

  /// Makes the row's call on the objects of @a mode: empty when the status, the out values
  /// and the iterators handed out are what the peer answers in that mode (the failing mode's
  /// exception, with the out variables as it leaves them); otherwise what differs.
  std::string checked_call(const Call_Row& row, const Targets& targets, Mode mode);
}

#endif
