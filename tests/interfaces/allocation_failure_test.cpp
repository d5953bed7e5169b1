// Memory running out inside narrowing, the reference Any insertions and reference reading:
// each allocation of the operation is made to fail in turn, and every time the operation
// reports it, leaks nothing and leaves its target as it was.
#include "failing_allocation.h"
#include "interfaces_fixture.h"

#include <cerrno>
#include <functional>
#include <new>

namespace
{
  using edor::test::Interfaces_Test;
  using EdorTest::Echo;
  using EdorTest::Echo_ptr;
  using EdorTest::Echo_var;

  using Allocation_Failure = Interfaces_Test;

  // Runs `attempt` with the first, second, ... allocation after its set-up failing (it makes
  // the Failing_Allocation for `nth` itself), until a run completes without reaching it;
  // `attempt` answers whether its run was cut short.
  void with_each_allocation_failing(const std::function<bool(std::size_t nth)>& attempt)
  {
    for (std::size_t nth = 1; nth < 1000; ++nth)
      if (!attempt(nth))
        return;
    ADD_FAILURE() << "the operation never completed";
  }

  TEST_F(Allocation_Failure, NarrowingGivesNilWithEnomemAndLeavesTheReference)
  {
    CORBA::Object_var references[] = {plain("echo"), held_ior("echo")};
    for (CORBA::Object_var& obj : references)
    {
      const std::string text = text_of(obj.in());
      int failures = 0;
      with_each_allocation_failing(
        [&](std::size_t nth)
        {
          errno = 0;
          const Failing_Allocation failing(nth);
          Echo_var proxy = Echo::_unchecked_narrow(obj.in());
          if (failing.failed())
          {
            ++failures;
            EXPECT_EQ(proxy.in(), nullptr);
            EXPECT_EQ(errno, ENOMEM);
          }
          else
            EXPECT_NE(proxy.in(), nullptr);
          return failing.failed();
        });
      EXPECT_GT(failures, 0);
      EXPECT_EQ(obj->_refcount_value(), 1u);
      EXPECT_EQ(text_of(obj.in()), text);
      Echo_var proxy = Echo::_unchecked_narrow(obj.in());
      proxy->ping();
    }
  }

  TEST_F(Allocation_Failure, ReferenceInsertionsLeaveTheAnyAsItWas)
  {
    Echo_var echo = Echo::_narrow(plain("echo").in());
    for (const bool copying : {true, false})
    {
      SCOPED_TRACE(copying ? "copying" : "non-copying");
      with_each_allocation_failing(
        [&](std::size_t nth)
        {
          CORBA::Any any;
          any <<= CORBA::Long(7);
          const Failing_Allocation failing(nth);
          if (copying)
            any <<= echo.in();
          else
          {
            Echo_ptr given = Echo::_duplicate(echo.in());
            any <<= &given;
          }
          CORBA::Long held = 0;
          EXPECT_EQ(any >>= held, failing.failed());
          EXPECT_EQ(echo->_refcount_value(), failing.failed() ? 1u : 2u);
          return failing.failed();
        });
      EXPECT_EQ(echo->_refcount_value(), 1u);
    }
  }

  // A reference in the stream that cannot become a proxy is a failed read, never a nil one.
  TEST_F(Allocation_Failure, ReadingAReferenceFailsWithoutTouchingTheTarget)
  {
    Echo_var echo = Echo::_narrow(plain("echo").in());
    TAO_OutputCDR cdr;
    ASSERT_TRUE(cdr << echo.in());
    int refused = 0;
    with_each_allocation_failing(
      [&](std::size_t nth)
      {
        TAO_InputCDR in(cdr);
        Echo_ptr target = echo.in();
        const Failing_Allocation failing(nth);
        bool read = false;
        bool raised = false;
        try
        {
          read = static_cast<bool>(in >> target);
        }
        catch (const std::bad_alloc&)
        {
          raised = true;  // the ORB's reply decoding turns this into NO_MEMORY
        }
        if (failing.failed())
        {
          refused += read || raised ? 0 : 1;
          EXPECT_FALSE(read);
          EXPECT_EQ(target, echo.in());
        }
        else
        {
          EXPECT_TRUE(read);
          EXPECT_NE(target, echo.in());
          if (read)
            Echo::_tao_release(target);
        }
        return failing.failed();
      });
    EXPECT_GT(refused, 0) << "no failure reported as a failed read";
    EXPECT_EQ(echo->_refcount_value(), 1u);
  }
}
