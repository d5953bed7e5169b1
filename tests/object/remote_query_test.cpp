/*
 * Queries an object served by a separate peer process through a real ORB. The peer is started once
 * for the suite and stopped after it, while each test creates and destroys its own ORB. Each test
 * turns the reference text reported by the peer into a fresh object.
 */
#include "peer_process.h"
#include "test_support.h"

#include <memory>
#include <string>

namespace objref_test
{
  namespace
  {
    constexpr const char* echo_id = "IDL:EdorTest/Echo:1.0";

    class Remote_Query : public ::testing::Test
    {
    protected:
      static void SetUpTestSuite()
      {
        peer_ = std::make_unique<edor::test::Peer_Process>(ECHO_PEER, edor::test::omni_loopback_args());
      }
      static void TearDownTestSuite() { peer_.reset(); }

      void SetUp() override
      {
        int argc = 0;
        orb_ = CORBA::ORB_init(argc, nullptr, "remote-query");
      }
      void TearDown() override { orb_->destroy(); }

      CORBA::Object_var echo() { return orb_->string_to_object(peer_->value("echo").c_str()); }

      static std::unique_ptr<edor::test::Peer_Process> peer_;
      CORBA::ORB_var orb_;
    };
    std::unique_ptr<edor::test::Peer_Process> Remote_Query::peer_;

    TEST_F(Remote_Query, NarrowingAsksTheObjectAndRefusesOtherTypes)
    {
      CORBA::Object_var obj = echo();
      // The id argument decides the outcome, not the C++ type: Probe has a different id, yet
      // echo_id narrows and the other id gives nil.
      Probe_var narrowed = TAO::Narrow_Utils<Probe>::narrow(obj.in(), echo_id);
      EXPECT_FALSE(CORBA::is_nil(narrowed.in()));
      Probe_var refused = TAO::Narrow_Utils<Probe>::narrow(obj.in(), "IDL:EdorTest/Other:1.0");
      EXPECT_TRUE(CORBA::is_nil(refused.in()));
    }

    TEST_F(Remote_Query, ProxyOfAnUnevaluatedReferenceIsEvaluatedByItsFirstCall)
    {
      CORBA::Object_var obj = echo();
      // The IOR is copied because the constructor below takes a raw pointer; obj keeps its own.
      auto ior = std::make_unique<IOP::IOR>(obj->_stubobj()->ior());
      CORBA::Object_var held = new Unevaluated(ior.release(), orb_->orb_core());
      Probe_var probe = Probe::_unchecked_narrow(held.in());
      ASSERT_FALSE(probe->is_evaluated());
      EXPECT_FALSE(probe->_non_existent());
      EXPECT_TRUE(probe->is_evaluated());
    }
  }
}
