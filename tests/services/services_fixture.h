#ifndef EDOR_TESTS_SERVICES_SERVICES_FIXTURE_H
#define EDOR_TESTS_SERVICES_SERVICES_FIXTURE_H

// The alarm service peer and an ORB of our runtime, new for each test, since tests destroy
// the peer's iterators.
#include "echo_fixture.h"
#include "operation_calls.h"
#include "peer_process.h"

#include <gtest/gtest.h>

#include <memory>

namespace services_test
{
  class Alarm_Service : public ::testing::Test
  {
  protected:
    void SetUp() override
    {
      peer_ =
        std::make_unique<edor::test::Peer_Process>(ALARM_SERVICE_PEER, edor::test::omni_loopback_args());
      orb_ = std::make_unique<edor::test::Test_ORB>("alarm-service");
    }

    void TearDown() override
    {
      orb_.reset();
      peer_.reset();
    }

    Targets targets(Mode mode) const { return targets_of(*peer_, orb_->orb(), mode); }

    std::unique_ptr<edor::test::Peer_Process> peer_;
    std::unique_ptr<edor::test::Test_ORB> orb_;
  };
}

#endif
