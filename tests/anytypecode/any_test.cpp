// CORBA::Any and its implementation templates, in memory.
#include "test_types.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>

namespace
{
  Sample::Point sample_point()
  {
    Sample::Point p;
    p.x = 7;
    p.label = L"ne=1,\U0001F600";
    p.values = {1, -2, 3};
    return p;
  }

  class AnyDualImpl : public ::testing::Test
  {
  protected:
    void SetUp() override { Sample::Point::destroyed = 0; }
  };

  TEST_F(AnyDualImpl, CopyingInsertionIsIndependentOfTheCaller)
  {
    Sample::Point p = sample_point();
    CORBA::Any any;
    any <<= p;
    p.x = 99;
    const Sample::Point* held = nullptr;
    ASSERT_TRUE(any >>= held);
    EXPECT_NE(held, &p);
    EXPECT_EQ(*held, sample_point());
    CORBA::TypeCode_var type = any.type();
    EXPECT_EQ(type.in(), Sample::_tc_Point);
  }

  TEST_F(AnyDualImpl, NonCopyingInsertionHandsOutTheInsertedObjectAndFreesIt)
  {
    auto* p = new Sample::Point(sample_point());
    {
      CORBA::Any any;
      any <<= p;
      const Sample::Point* held = nullptr;
      ASSERT_TRUE(any >>= held);
      EXPECT_EQ(held, p);
      ASSERT_TRUE(any >>= held) << "a second extraction gives the same";
      EXPECT_EQ(held, p);
      EXPECT_EQ(Sample::Point::destroyed, 0);
    }
    EXPECT_EQ(Sample::Point::destroyed, 1);
  }

  TEST_F(AnyDualImpl, ReplacingTheContentCallsTheRecordedDestructor)
  {
    CORBA::Any any;
    any <<= new Sample::Point(sample_point());
    any <<= CORBA::Long(5);
    EXPECT_EQ(Sample::Point::destroyed, 1);
    CORBA::Long v = 0;
    EXPECT_TRUE(any >>= v);
    EXPECT_EQ(v, 5);
  }

  TEST_F(AnyDualImpl, WrongTypeAnswersFalseAndNullsThePointer)
  {
    const Sample::Point other = sample_point();
    CORBA::Any holds_long;
    holds_long <<= CORBA::Long(1);
    CORBA::Any holds_point;
    holds_point <<= other;
    CORBA::Any empty;

    const Sample::Point* p = &other;
    EXPECT_FALSE(holds_long >>= p);
    EXPECT_EQ(p, nullptr);
    p = &other;
    EXPECT_FALSE(empty >>= p);
    EXPECT_EQ(p, nullptr);
    p = &other;
    EXPECT_FALSE(TAO::Any_Dual_Impl_T<Sample::Point>::extract(holds_point, Sample::Point::_tao_any_destructor,
                                                              Sample::_tc_Twin, p))
      << "same fields, another id";
    EXPECT_EQ(p, nullptr);
    CORBA::Long v = 0;
    EXPECT_FALSE(holds_point >>= v);
  }

  TEST_F(AnyDualImpl, AliasOfTheTypeExtractsTheValue)
  {
    CORBA::Any any;
    any <<= sample_point();
    const Sample::Point* p = nullptr;
    EXPECT_TRUE(TAO::Any_Dual_Impl_T<Sample::Point>::extract(any, Sample::Point::_tao_any_destructor,
                                                             Sample::_tc_stPoint, p));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, sample_point());
  }

  TEST_F(AnyDualImpl, NullValueGivesATypedAnyThatExtractsNull)
  {
    {
      CORBA::Any any;
      any <<= static_cast<Sample::Point*>(nullptr);
      CORBA::TypeCode_var type = any.type();
      EXPECT_EQ(type.in(), Sample::_tc_Point);
      const Sample::Point* p = nullptr;
      EXPECT_TRUE(any >>= p);
      EXPECT_EQ(p, nullptr);
    }
    EXPECT_EQ(Sample::Point::destroyed, 1) << "the destructor runs, with null";
  }

  TEST_F(AnyDualImpl, CopiesOfAnAnyShareTheValueUntilReplaced)
  {
    CORBA::Any a;
    a <<= sample_point();
    CORBA::Any b(a);
    const Sample::Point* pa = nullptr;
    const Sample::Point* pb = nullptr;
    ASSERT_TRUE(a >>= pa);
    ASSERT_TRUE(b >>= pb);
    EXPECT_EQ(pa, pb);
    a <<= CORBA::Short(1);
    EXPECT_EQ(Sample::Point::destroyed, 0);
    ASSERT_TRUE(b >>= pb);
    EXPECT_EQ(*pb, sample_point());
    b = a;
    EXPECT_EQ(Sample::Point::destroyed, 1);
  }

  TEST(AnyImplT, ReferencesAreAdoptedHandedOutAndReleased)
  {
    auto* manager = new Sample::Manager;  // the test's own reference
    {
      CORBA::Any any;
      Sample::Manager* adopted = Sample::Manager::_duplicate(manager);
      any <<= &adopted;
      EXPECT_EQ(manager->_refcount_value(), 2u);
      Sample::Manager* held = nullptr;
      ASSERT_TRUE(any >>= held);
      EXPECT_EQ(held, manager);
      CORBA::Object_ptr obj = nullptr;
      ASSERT_TRUE(any >>= CORBA::Any::to_object(obj));
      EXPECT_EQ(obj, manager);
      EXPECT_EQ(manager->_refcount_value(), 3u);
      CORBA::release(obj);

      CORBA::Any other;
      other <<= CORBA::Long(1);
      held = manager;
      EXPECT_FALSE(other >>= held);
      EXPECT_EQ(held, nullptr);
      EXPECT_FALSE(other >>= CORBA::Any::to_object(obj));
    }
    EXPECT_EQ(manager->_refcount_value(), 1u);
    Sample::Manager::_tao_release(manager);
  }

  TEST(AnyBasic, EveryBasicKindComesBackAsInserted)
  {
    CORBA::Any any;
    const auto round_trip = [&any](auto value)
    {
      any <<= value;
      decltype(value) out{};
      return (any >>= out) && out == value;
    };
    EXPECT_TRUE(round_trip(CORBA::Short(-3)));
    EXPECT_TRUE(round_trip(CORBA::UShort(65535)));
    EXPECT_TRUE(round_trip(CORBA::Long(-70000)));
    EXPECT_TRUE(round_trip(CORBA::ULong(4000000000u)));
    EXPECT_TRUE(round_trip(CORBA::LongLong(-(1LL << 40))));
    EXPECT_TRUE(round_trip(CORBA::ULongLong(1ULL << 63)));
    EXPECT_TRUE(round_trip(CORBA::Float(1.5f)));
    EXPECT_TRUE(round_trip(CORBA::Double(-2.25)));

    CORBA::Boolean b = false;
    CORBA::Char c = 0;
    CORBA::Octet o = 0;
    CORBA::WChar w = 0;
    any <<= CORBA::Any::from_boolean(true);
    EXPECT_TRUE((any >>= CORBA::Any::to_boolean(b)) && b);
    EXPECT_FALSE(any >>= CORBA::Any::to_octet(o)) << "boolean is not octet";
    any <<= CORBA::Any::from_char('z');
    EXPECT_TRUE((any >>= CORBA::Any::to_char(c)) && c == 'z');
    any <<= CORBA::Any::from_octet(0xfe);
    EXPECT_TRUE((any >>= CORBA::Any::to_octet(o)) && o == 0xfe);
    any <<= CORBA::Any::from_wchar(L'\u00e9');
    EXPECT_TRUE((any >>= CORBA::Any::to_wchar(w)) && w == L'\u00e9');
  }

  TEST(AnyBasic, StringsAndTheirBounds)
  {
    CORBA::Any any;
    any <<= "alarm";
    const char* s = nullptr;
    ASSERT_TRUE(any >>= s);
    EXPECT_STREQ(s, "alarm");
    EXPECT_FALSE(any >>= CORBA::Any::to_string(s, 5)) << "unbounded is not bounded";

    any <<= CORBA::Any::from_string("alarm", 5);
    EXPECT_TRUE(any >>= CORBA::Any::to_string(s, 5));
    EXPECT_FALSE(any >>= s);
    CORBA::TypeCode_var type = any.type();
    EXPECT_EQ(type->length(), 5u);

    any <<= CORBA::Any::from_string("too long", 3);
    EXPECT_TRUE(any >>= CORBA::Any::to_string(s, 5)) << "a string over its bound is not inserted";

    any <<= CORBA::Any::from_string(CORBA::string_dup("adopted"), 0, true);
    ASSERT_TRUE(any >>= s);
    EXPECT_STREQ(s, "adopted");

    const CORBA::WChar* w = nullptr;
    any <<= L"\U0001F600 wide";
    ASSERT_TRUE(any >>= w);
    EXPECT_STREQ(w, L"\U0001F600 wide");
    EXPECT_FALSE(any >>= s);
  }

  TEST(AnyBasic, AnyAndTypeCodeAsValues)
  {
    CORBA::Any inner;
    inner <<= CORBA::Long(42);
    CORBA::Any outer;
    outer <<= inner;
    const CORBA::Any* held = nullptr;
    ASSERT_TRUE(outer >>= held);
    CORBA::Long v = 0;
    EXPECT_TRUE((*held >>= v) && v == 42);

    outer <<= new CORBA::Any(inner);
    ASSERT_TRUE(outer >>= held);

    outer <<= Sample::_tc_Point;
    CORBA::TypeCode_ptr tc = nullptr;
    ASSERT_TRUE(outer >>= tc);
    EXPECT_EQ(tc, Sample::_tc_Point);
  }

  TEST(AnyBasic, EmptyAnyCarriesTheNullTypeCode)
  {
    CORBA::Any any;
    CORBA::TypeCode_var type = any.type();
    EXPECT_EQ(type->kind(), CORBA::tk_null);
    EXPECT_EQ(any.impl(), nullptr);
    CORBA::Any_var var(new CORBA::Any(any));
    EXPECT_EQ(var->_tao_get_typecode(), CORBA::_tc_null);
  }
}

namespace
{
  /// Values whose copy, or whose construction, runs out of memory.
  struct Uncopyable
  {
    Uncopyable() = default;
    Uncopyable(const Uncopyable&) { throw std::bad_alloc(); }
    static void _tao_any_destructor(void* p) { delete static_cast<Uncopyable*>(p); }
  };
  struct Unconstructible
  {
    Unconstructible() { throw std::bad_alloc(); }
    static void _tao_any_destructor(void* p) { delete static_cast<Unconstructible*>(p); }
  };

  bool operator<<(TAO_OutputCDR&, const Uncopyable&)
  {
    return true;
  }
  bool operator<<(TAO_OutputCDR&, const Unconstructible&)
  {
    return true;
  }
  bool operator>>(TAO_InputCDR&, Unconstructible&)
  {
    return true;
  }

  TEST(AnyAllocationFailure, InsertionLeavesTheAnyAsItWasWithEnomem)
  {
    CORBA::Any any;
    any <<= CORBA::Long(3);
    errno = 0;
    TAO::Any_Dual_Impl_T<Uncopyable>::insert_copy(any, Uncopyable::_tao_any_destructor, CORBA::_tc_octet,
                                                  Uncopyable());
    EXPECT_EQ(errno, ENOMEM);
    CORBA::Long v = 0;
    EXPECT_TRUE((any >>= v) && v == 3);
  }

  TEST(AnyAllocationFailure, ExtractionAnswersFalseWithEnomemAndKeepsTheEncodedValue)
  {
    TAO_OutputCDR out;
    CORBA::Any original;
    original <<= CORBA::Long(3);
    ASSERT_TRUE(out << original);
    TAO_InputCDR in(out);
    CORBA::Any any;
    ASSERT_TRUE(in >> any);
    errno = 0;
    const Unconstructible* p = nullptr;
    EXPECT_FALSE(TAO::Any_Dual_Impl_T<Unconstructible>::extract(any, Unconstructible::_tao_any_destructor,
                                                                CORBA::_tc_long, p));
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_TRUE(any.impl()->encoded());
    CORBA::Long v = 0;
    EXPECT_TRUE((any >>= v) && v == 3);
  }
}
