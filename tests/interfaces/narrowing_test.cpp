// Narrowing plain references to the generated proxies, and the repository-id check.
#include "interfaces_fixture.h"

#include "tao/Minor_Codes.h"
#include "tao/SystemException.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
  using edor::test::Interfaces_Test;
  using EdorTest::Echo;
  using EdorTest::Echo_out;
  using EdorTest::Echo_var;
  using EdorTest::Relay;
  using EdorTest::Relay_var;

  using Narrowing = Interfaces_Test;

  // An unreachable target separates local answers from remote ones: whatever returns without
  // CORBA::TRANSIENT was answered without a connection.
  TEST_F(Narrowing, TheOwnIdAndObjectsAreAnsweredLocallyAnyOtherIdIsAsked)
  {
    // Only the unchecked form can make this proxy, because a checked narrow of a plain reference
    // would ask the dead address and throw.
    Echo_var far = Echo::_unchecked_narrow(unreachable().in());
    ASSERT_FALSE(CORBA::is_nil(far.in()));
    EXPECT_TRUE(far->_is_a("IDL:EdorTest/Echo:1.0"));
    EXPECT_TRUE(far->_is_a("IDL:omg.org/CORBA/Object:1.0"));
    EXPECT_THROW(far->_is_a("IDL:EdorTest/Relay:1.0"), CORBA::TRANSIENT);
    // BAD_PARAM instead of TRANSIENT shows that the null id is rejected before any connection is
    // tried.
    EXPECT_THROW(far->_is_a(nullptr), CORBA::BAD_PARAM);
    EXPECT_STREQ(far->_interface_repository_id(), "IDL:EdorTest/Echo:1.0");

    Echo_var near = Echo::_narrow(plain("echo").in());
    // The same question to a live peer comes back as false, so the exception above was due to the
    // address and not to the id.
    EXPECT_FALSE(near->_is_a("IDL:EdorTest/Relay:1.0"));
  }

  // What _narrow gives for each kind of reference; the remote answers come from the peer.
  TEST_F(Narrowing, NarrowFollowsTheRepositoryIdCheck)
  {
    EXPECT_EQ(Echo::_narrow(nullptr), nullptr);

    // Already an Echo proxy: answered locally, so even an unreachable one narrows.
    Echo_var far = Echo::_unchecked_narrow(unreachable().in());
    Echo_var again = Echo::_narrow(far.in());
    ASSERT_FALSE(CORBA::is_nil(again.in()));
    // Narrowing to the same interface still makes a new proxy object; what the two have in common
    // is the stub.
    EXPECT_NE(again.in(), far.in());
    EXPECT_EQ(again->_stubobj(), far->_stubobj());

    Echo_var echo = Echo::_narrow(plain("echo").in());
    ASSERT_FALSE(CORBA::is_nil(echo.in()));
    echo->ping();
    Relay_var relay = Relay::_narrow(plain("relay").in());
    ASSERT_FALSE(CORBA::is_nil(relay.in()));
    EXPECT_EQ(relay->pass(1), 2);

    // An echo object is no Relay and the reverse, so the peer's answer is no and the result is
    // nil, without an exception.
    EXPECT_EQ(Relay::_narrow(plain("echo").in()), nullptr);
    EXPECT_EQ(Echo::_narrow(plain("relay").in()), nullptr);
    // An exception of the remote question reaches the caller of _narrow.
    EXPECT_THROW(Relay::_narrow(unreachable().in()), CORBA::TRANSIENT);
    // Being an Echo proxy settles only Echo's own id; for Relay the question still goes to the
    // address and fails.
    EXPECT_THROW(Relay::_narrow(far.in()), CORBA::TRANSIENT);
  }

  TEST_F(Narrowing, UncheckedNarrowAsksNothingAndSharesTheStub)
  {
    CORBA::Object_var far = unreachable();
    Relay_var relay = Relay::_unchecked_narrow(far.in());
    ASSERT_FALSE(CORBA::is_nil(relay.in()));
    EXPECT_EQ(relay->_stubobj(), far->_stubobj());
    // Each proxy has a count of its own. Narrowing shares the stub without adding a reference to
    // the source object, so both counts stay at 1.
    EXPECT_EQ(far->_refcount_value(), 1u);
    EXPECT_EQ(relay->_refcount_value(), 1u);
    Relay_var second = Relay::_unchecked_narrow(far.in());
    EXPECT_NE(second.in(), relay.in());
    // Assigning nil releases the first proxy. The second must keep the shared stub, since it does
    // not depend on the first one's lifetime.
    relay = Relay::_nil();
    EXPECT_EQ(second->_stubobj(), far->_stubobj());
  }

  TEST_F(Narrowing, AnUnevaluatedReferenceStaysWholeAfterTwoNarrowings)
  {
    CORBA::Object_var held = held_ior("echo");
    // Taken before any narrowing, so that the comparison at the end shows whether the caller's
    // reference has changed.
    const std::string text = text_of(held.in());
    Echo_var first = Echo::_unchecked_narrow(held.in());
    Echo_var second = Echo::_narrow(held.in());
    ASSERT_FALSE(CORBA::is_nil(first.in()));
    ASSERT_FALSE(CORBA::is_nil(second.in()));
    EXPECT_NE(first.in(), second.in());
    // Even the checked narrow of held in between leaves the first proxy unevaluated; its own first
    // call evaluates it.
    EXPECT_FALSE(first->is_evaluated());

    first->ping();
    second->ping();
    EXPECT_TRUE(first->is_evaluated());
    // The caller's reference: called, narrowed again, written and printed as before.
    EXPECT_TRUE(held->_is_a("IDL:EdorTest/Echo:1.0"));
    Echo_var third = Echo::_narrow(held.in());
    ASSERT_FALSE(CORBA::is_nil(third.in()));
    third->ping();
    TAO_OutputCDR cdr;
    EXPECT_TRUE(held->marshal(cdr));
    EXPECT_EQ(text_of(held.in()), text);
    // Neither the proxies nor the marshaling may leave an extra reference on the caller's object.
    EXPECT_EQ(held->_refcount_value(), 1u);
  }

  // Two things are raced here: narrowing the same held reference, and the first call through one
  // shared proxy that is not yet evaluated.
  TEST_F(Narrowing, ThreadsNarrowingAndCallingOneUnevaluatedReferenceAllSucceed)
  {
    CORBA::Object_var held = held_ior("echo");
    Echo_var shared = Echo::_unchecked_narrow(held.in());
    constexpr int thread_count = 8;
    std::atomic<int> waiting{thread_count};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < thread_count; ++i)
      threads.emplace_back(
        [&]
        {
          // A starting gate: the count goes from 8 down to 0 as the threads arrive, and each
          // yields until the last is there, so that the narrowings overlap.
          waiting.fetch_sub(1);
          while (waiting.load() > 0)
            std::this_thread::yield();
          Echo_var own = Echo::_unchecked_narrow(held.in());
          CORBA::Long mixed = 0;
          // The expected results equal the second argument, 2 and 4, so a reply delivered to the
          // wrong call would show up as a failure.
          if (CORBA::is_nil(own.in()) || own->basics(1, 2, 'a', mixed) != 2 ||
              shared->basics(3, 4, 'b', mixed) != 4)
            ++failures;
        });
    // The lambdas hold references to the locals of this test, so the threads must end before those
    // are read or destroyed.
    for (std::thread& t : threads)
      t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(text_of(held.in()), text_of(shared.in()));
  }

  // A member reached through a nil reference, in each way a program comes to hold one, raises
  // INV_OBJREF rather than following the null pointer.
  TEST_F(Narrowing, ACallThroughANilReferenceRaisesInvObjref)
  {
    // Each case makes its own nil reference inside its lambda. Nothing is captured, because
    // plain() is a static member of the fixture.
    const struct
    {
      const char* reference;
      std::function<void()> call;
    } cases[] = {
      {"default Echo_var",
       []
       {
         Echo_var never_set;
         never_set->ping();
       }},
      {"_narrow of another type",
       []
       {
         Relay_var refused = Relay::_narrow(plain("echo").in());
         refused->pass(1);
       }},
      {"Echo_out of a _var",
       []
       {
         // The variable holds a live proxy at first; constructing the Echo_out from it resets it
         // to nil, which is what the call then meets.
         Echo_var filled = Echo::_narrow(plain("echo").in());
         Echo_out out(filled);
         out->ping();
       }},
      {"default CORBA::Object_var",
       []
       {
         CORBA::Object_var never_set;
         never_set->_non_existent();
       }},
    };
    for (const auto& c : cases)
    {
      SCOPED_TRACE(c.reference);
      // A hand-written try block instead of EXPECT_THROW, because the minor code and completion
      // status are checked too. ADD_FAILURE is not fatal, so the remaining cases still run.
      try
      {
        c.call();
        ADD_FAILURE() << "no exception";
      }
      catch (const CORBA::INV_OBJREF& ex)
      {
        EXPECT_EQ(ex.minor(), TAO::minor::nil_reference);
        EXPECT_EQ(ex.completed(), CORBA::COMPLETED_NO);
      }
    }
  }
}
