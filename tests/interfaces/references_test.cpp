// References of the generated interfaces through CDR and Any, their reference counts, their
// traits and their TypeCodes.
#include "interfaces_fixture.h"

#include "tao/AnyTypeCode/TypeCode.h"

namespace
{
  using edor::test::Interfaces_Test;
  using EdorTest::Echo;
  using EdorTest::Echo_ptr;
  using EdorTest::Echo_var;
  using EdorTest::Relay;
  using EdorTest::Relay_ptr;
  using EdorTest::Relay_var;

  using References = Interfaces_Test;

  // The count goes from 1 to 3 with the two duplicates and to 4 with the Any. Extraction and
  // marshaling add nothing, and leaving the block brings it back to 1.
  TEST_F(References, CountsBalanceOverDuplicateReleaseAnyAndCdr)
  {
    Echo_var echo = Echo::_narrow(plain("echo").in());
    ASSERT_EQ(echo->_refcount_value(), 1u);
    {
      Echo_var copy = Echo::_duplicate(echo.in());
      Echo_var traits_copy = TAO::Objref_Traits<Echo>::duplicate(echo.in());
      EXPECT_EQ(echo->_refcount_value(), 3u);
      CORBA::Any any;
      any <<= echo.in();
      EXPECT_EQ(echo->_refcount_value(), 4u);
      // The extracted pointer is borrowed from the Any. Holding it in an Echo_var would release a
      // reference the Any still owns.
      Echo_ptr held = nullptr;
      ASSERT_TRUE(any >>= held);
      EXPECT_EQ(held, echo.in());
      EXPECT_EQ(echo->_refcount_value(), 4u) << "the Any keeps its reference";
      TAO_OutputCDR cdr;
      ASSERT_TRUE(cdr << echo.in());
      ASSERT_TRUE(TAO::Objref_Traits<Echo>::marshal(echo.in(), cdr));
      EXPECT_EQ(echo->_refcount_value(), 4u);
    }
    EXPECT_EQ(echo->_refcount_value(), 1u);

    Echo_ptr adopted = Echo::_duplicate(echo.in());
    {
      CORBA::Any any;
      any <<= &adopted;  // the Any takes this reference over
      // The two are echo and the Any. Inserting by pointer takes the duplicate over; a copying
      // insertion would have made it 3.
      EXPECT_EQ(echo->_refcount_value(), 2u);
    }
    EXPECT_EQ(echo->_refcount_value(), 1u);
  }

  TEST_F(References, CdrRoundTripGivesAWorkingProxyAndNilStaysNil)
  {
    Echo_var echo = Echo::_narrow(plain("echo").in());
    TAO_OutputCDR cdr;
    ASSERT_TRUE(cdr << echo.in());
    ASSERT_TRUE(cdr << Relay_ptr(nullptr));
    TAO_InputCDR in(cdr);
    Echo_var back;
    // Extraction from CDR creates a new proxy that the caller owns, hence a _var to receive it.
    ASSERT_TRUE(in >> back.out());
    ASSERT_FALSE(CORBA::is_nil(back.in()));
    EXPECT_NE(back.in(), echo.in());
    EXPECT_TRUE(back->is_evaluated());
    back->ping();
    Relay_var before = Relay::_unchecked_narrow(echo.in());
    // Starts as a non-nil pointer, so that the check proves the read stored nil. The proxy itself
    // stays owned by the _var.
    Relay_ptr nil = before.in();
    ASSERT_TRUE(in >> nil);  // a nil reference in the stream reads as nil
    EXPECT_EQ(nil, nullptr);
  }

  TEST_F(References, ATruncatedReferenceIsAFailedReadThatLeavesTheTarget)
  {
    Echo_var echo = Echo::_narrow(plain("echo").in());
    TAO_OutputCDR cdr;
    ASSERT_TRUE(cdr << echo.in());
    // Without its last 3 octets the stream holds less than its own length fields announce, so the
    // read has to run out of data.
    const std::string octets(cdr.buffer(), cdr.total_length() - 3);
    TAO_InputCDR in(octets.data(), octets.size());
    // Borrowed without a duplicate: a failed read may neither release nor overwrite it.
    Echo_ptr target = echo.in();
    EXPECT_FALSE(in >> target);
    EXPECT_EQ(target, echo.in());
  }

  TEST_F(References, AnyRoundTripsAndAnotherInterfaceIsRefused)
  {
    Echo_var echo = Echo::_narrow(plain("echo").in());
    CORBA::Any any;
    any <<= echo.in();
    CORBA::TypeCode_var type = any.type();
    EXPECT_TRUE(type->equal(EdorTest::_tc_Echo));

    Relay_ptr relay = Relay::_unchecked_narrow(echo.in());
    // The refused extraction below sets relay to nil, so the proxy needs this second holder to be
    // released at the end.
    Relay_var owner = relay;
    EXPECT_FALSE(any >>= relay);
    EXPECT_EQ(relay, nullptr);

    CORBA::Object_var as_object;
    ASSERT_TRUE(any >>= CORBA::Any::to_object(as_object.out()));
    EXPECT_EQ(as_object.in(), static_cast<CORBA::Object_ptr>(echo.in()));
    // The three are echo, the Any and as_object: to_object hands out a reference of its own,
    // unlike extraction to an Echo_ptr. The Relay proxy is a separate object and does not count
    // here.
    EXPECT_EQ(echo->_refcount_value(), 3u);

    CORBA::Any nil_any;
    nil_any <<= Echo_ptr(nullptr);
    Echo_ptr nil = echo.in();
    ASSERT_TRUE(nil_any >>= nil);
    EXPECT_EQ(nil, nullptr);
    // Duplicated because the _var owns what it holds; out() releases that reference before the nil
    // is stored.
    CORBA::Object_var nil_object = CORBA::Object::_duplicate(echo.in());
    ASSERT_TRUE(nil_any >>= CORBA::Any::to_object(nil_object.out()));
    EXPECT_EQ(nil_object.in(), nullptr);
  }

  // The value arrives as CDR and not as an object. The wrong type is tried first, to show that a
  // refusal leaves the encoded reference intact for the right one.
  TEST_F(References, AnAnyReceivedInCdrDecodesItsReferenceOnExtraction)
  {
    Echo_var echo = Echo::_narrow(plain("echo").in());
    CORBA::Any sent;
    sent <<= echo.in();
    TAO_OutputCDR cdr;
    ASSERT_TRUE(cdr << sent);
    TAO_InputCDR in(cdr);
    CORBA::Any received;
    ASSERT_TRUE(in >> received);
    Relay_ptr relay = nullptr;
    EXPECT_FALSE(received >>= relay);
    // As with a local insertion, the decoded proxy belongs to the Any, so it is used while the Any
    // is alive and not released here.
    Echo_ptr back = nullptr;
    ASSERT_TRUE(received >>= back);
    ASSERT_NE(back, nullptr);
    back->ping();
  }

  // The TypeCodes are constants of the generated code, so neither the peer nor the fixture's ORB
  // is needed.
  TEST(Interface_TypeCodes, KindIdAndNameOfEachInterface)
  {
    const struct
    {
      CORBA::TypeCode_ptr tc;
      const char* id;
      const char* name;
    } cases[] = {{EdorTest::_tc_Echo, "IDL:EdorTest/Echo:1.0", "Echo"},
                 {EdorTest::_tc_Relay, "IDL:EdorTest/Relay:1.0", "Relay"}};
    for (const auto& c : cases)
    {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(c.tc->kind(), CORBA::tk_objref);
      EXPECT_STREQ(c.tc->id(), c.id);
      EXPECT_STREQ(c.tc->name(), c.name);
    }
    EXPECT_FALSE(EdorTest::_tc_Echo->equivalent(EdorTest::_tc_Relay));
  }
}
