#include "sequence_types.h"

#include "tao/Seq_Out_T.h"
#include "tao/Seq_Var_T.h"
#include "tao/VarOut_T.h"

#include <gtest/gtest.h>

using namespace test_types;

namespace
{
  using RecordSeq_var = TAO_VarSeq_Var_T<RecordSeq>;
  using RecordSeq_out = TAO_Seq_Out_T<RecordSeq>;
  using Record_var = TAO_Var_Var_T<Record>;
  using Point_var = TAO_Fixed_Var_T<Point>;

  TEST(VarAndOut, OutFormsNullTheCallersPointerAndReleaseAVar)
  {
    RecordSeq* raw = new RecordSeq(1);
    RecordSeq* keep = raw;
    RecordSeq_out from_pointer(raw);
    EXPECT_EQ(raw, nullptr);
    delete keep;

    RecordSeq_var held(new RecordSeq(2));
    RecordSeq_out from_var(held);
    EXPECT_EQ(held.ptr(), nullptr) << "the held sequence was deleted";

    // The callee stores a new value through the out form; the caller's _var owns it.
    from_var = new RecordSeq(3);
    from_var->length(1);
    from_var[0].name = "filled";
    ASSERT_NE(held.ptr(), nullptr);
    EXPECT_STREQ(held[0].name.in(), "filled");
    EXPECT_EQ(held->maximum(), 3U);
  }

  TEST(VarAndOut, VarCopiesDeeplyAndHandsOver)
  {
    Record_var a(new Record);
    a->name = "a";
    Record_var b(a);
    b->name = "b";
    EXPECT_STREQ(a->name.in(), "a");

    Record_var& self = a;
    a = self;
    EXPECT_STREQ(a->name.in(), "a");

    Record* taken = a._retn();
    EXPECT_EQ(a.ptr(), nullptr);
    a = taken;
    EXPECT_EQ(a.ptr(), taken);

    Record_var empty;
    Record_var copy_of_empty(empty);
    EXPECT_EQ(copy_of_empty.ptr(), nullptr);
  }

  TEST(VarAndOut, FixedVarCopiesValuesIntoItsObject)
  {
    Point_var p;
    p = Point{1, 2};
    Point* object = p.ptr();
    p = Point{3, 4};
    EXPECT_EQ(p.ptr(), object) << "assigning a value reuses the held object";
    EXPECT_EQ(p->x, 3);
    Point_var q;
    q.out().y = 9;
    EXPECT_EQ(q->y, 9);
    EXPECT_EQ(q._retn().y, 9);
  }
}
