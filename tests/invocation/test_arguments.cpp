// The argument objects on their own: what each writes and reads, and the copy each puts into an
// Any for interceptors.
#include "EchoC.h"

#include "tao/AnyTypeCode/Any.h"
#include "tao/AnyTypeCode/TypeCode.h"
#include "tao/Basic_Arguments.h"
#include "tao/Fixed_Size_Argument_T.h"
#include "tao/Object_Argument_T.h"
#include "tao/Special_Basic_Arguments.h"
#include "tao/UB_String_Arguments.h"
#include "tao/Var_Size_Argument_T.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
  template <typename S>
  using Basic_Policy = TAO::Any_Insert_Policy_AnyTypeCode_Adapter<S>;

  using Char_In =
    TAO::In_Special_Basic_Argument_T<CORBA::Char, ACE_InputCDR::to_char, ACE_OutputCDR::from_char,
                                     TAO::Any_Insert_Policy_AnyTypeCode_Adapter>;
  using WString_In =
    TAO::In_UB_String_Argument_T<TAO::String_var<CORBA::WChar>, TAO::Any_Insert_Policy_AnyTypeCode_Adapter>;
  using String_In =
    TAO::In_UB_String_Argument_T<TAO::String_var<char>, TAO::Any_Insert_Policy_AnyTypeCode_Adapter>;
  using Person_In = TAO::In_Var_Size_Argument_T<EdorTest::Person, TAO::Any_Insert_Policy_Stream>;
  using Person_Out = TAO::Out_Var_Size_Argument_T<EdorTest::Person, TAO::Any_Insert_Policy_Stream>;

  // Inserts the argument into a fresh Any and gives back the kind of its type code. A fresh Any
  // holds tk_null, so that result means the argument inserted nothing. The type code comes back as
  // a reference the caller owns, which the _var releases.
  CORBA::TCKind kind_of(const TAO::Argument& arg)
  {
    CORBA::Any any;
    arg.interceptor_value(&any);
    CORBA::TypeCode_var tc = any.type();
    return tc->kind();
  }

  // Reads back, with `out`, what `in` wrote.
  bool through_cdr(TAO::Argument& in, TAO::Argument& out)
  {
    TAO_OutputCDR cdr;
    // A failed write and a failed read both come back as false, so one ASSERT_TRUE in the caller
    // covers both directions.
    if (!in.marshal(cdr))
      return false;
    TAO_InputCDR input(cdr);
    return out.demarshal(input);
  }

  TEST(Argument_Objects, InArgumentsWriteAndOutArgumentsReadTheSameValue)
  {
    CORBA::Long value = -77;
    // Starts at a value other than the one written, so that finding -77 later proves the read
    // stored it.
    CORBA::Long read = 0;
    TAO::In_Basic_Argument_T<CORBA::Long, TAO::Any_Insert_Policy_AnyTypeCode_Adapter> long_in(value);
    TAO::Out_Basic_Argument_T<CORBA::Long, TAO::Any_Insert_Policy_AnyTypeCode_Adapter> long_out(read);
    ASSERT_TRUE(through_cdr(long_in, long_out));
    EXPECT_EQ(read, -77);

    const EdorTest::Stamp stamp{1, -2, 3, 'x'};
    EdorTest::Stamp stamp_read{};
    TAO::In_Fixed_Size_Argument_T<EdorTest::Stamp, TAO::Any_Insert_Policy_Stream> stamp_in(stamp);
    TAO::Out_Fixed_Size_Argument_T<EdorTest::Stamp, TAO::Any_Insert_Policy_Stream> stamp_out(stamp_read);
    ASSERT_TRUE(through_cdr(stamp_in, stamp_out));
    EXPECT_EQ(stamp_read.level, -2);
    EXPECT_EQ(stamp_read.grade, 'x');

    EdorTest::Person person;
    // U+1F600 lies outside the BMP and takes two units in UTF-16, D83D DE00. A conversion that
    // took one 16-bit unit for each character would not give back an equal string.
    person.name = L"w\U0001F600";
    person.tag = "t";
    person.age = 9;
    EdorTest::Person_var person_read;
    Person_In person_in(person);
    // The argument works on the _var's own pointer, null at this point. Reading makes the Person
    // there, and the _var then owns it.
    Person_Out person_out(person_read.out());
    ASSERT_TRUE(through_cdr(person_in, person_out));
    ASSERT_NE(person_read.ptr(), nullptr);
    EXPECT_EQ(std::wstring(person_read->name.in()), L"w\U0001F600");
    EXPECT_EQ(person_read->age, 9);
  }

  TEST(Argument_Objects, ResultsAndOutsWriteNothingAndInsReadNothing)
  {
    CORBA::Long out_value = 5;
    TAO::Ret_Basic_Argument_T<CORBA::Boolean, TAO::Any_Insert_Policy_AnyTypeCode_Adapter> ret;
    TAO::Out_Basic_Argument_T<CORBA::Long, TAO::Any_Insert_Policy_AnyTypeCode_Adapter> out(out_value);
    TAO::RetArgument void_ret;
    TAO_OutputCDR cdr;
    // These three stand for values that come with the reply, so marshalling them into a request
    // must succeed and add no octets.
    for (TAO::Argument* arg : std::initializer_list<TAO::Argument*>{&ret, &out, &void_ret})
    {
      EXPECT_TRUE(arg->marshal(cdr));
      EXPECT_EQ(arg->mode(), CORBA::PARAM_OUT);
    }
    EXPECT_EQ(cdr.total_length(), 0u);

    const CORBA::Char c = 'q';
    Char_In in(c);
    EXPECT_EQ(in.mode(), CORBA::PARAM_IN);
    // A stream with no octets fails any real read, so a true result shows that an in argument does
    // not touch the reply.
    TAO_InputCDR empty(static_cast<const char*>(nullptr), 0);
    EXPECT_TRUE(in.demarshal(empty));
  }

  TEST(Argument_Objects, InterceptorValuesCarryTheArgumentsType)
  {
    const CORBA::Char c = 'q';
    const CORBA::UShort small = 3;
    EdorTest::Person person;
    // Char_In goes through the to_char and from_char wrappers, and the Any must still get tk_char
    // rather than the code of another one-octet type.
    EXPECT_EQ(kind_of(Char_In(c)), CORBA::tk_char);
    EXPECT_EQ(
      kind_of(TAO::In_Basic_Argument_T<CORBA::UShort, TAO::Any_Insert_Policy_AnyTypeCode_Adapter>(small)),
      CORBA::tk_ushort);
    EXPECT_EQ(kind_of(String_In("s")), CORBA::tk_string);
    EXPECT_EQ(kind_of(WString_In(L"w")), CORBA::tk_wstring);
    EXPECT_EQ(kind_of(Person_In(person)), CORBA::tk_struct);
    EXPECT_EQ(
      kind_of(TAO::Ret_Basic_Argument_T<CORBA::Boolean, TAO::Any_Insert_Policy_AnyTypeCode_Adapter>()),
      CORBA::tk_boolean);
  }

  TEST(Argument_Objects, VariableSizeOutBeforeTheReplyInsertsNothing)
  {
    // No demarshal has run, so the pointer behind the argument is still null. Inserting must cope
    // with that and leave the Any at tk_null.
    EdorTest::Person_var none;
    Person_Out out(none.out());
    EXPECT_EQ(kind_of(out), CORBA::tk_null);
  }

  TEST(Argument_Objects, FailedReadOfAVariableSizeOutLeavesTheValueToTheCaller)
  {
    TAO_OutputCDR cdr;
    cdr.write_ulong(100);  // a wide string that claims more octets than follow
    TAO_InputCDR input(cdr);
    EdorTest::Person_var person;
    Person_Out out(person.out());
    EXPECT_FALSE(out.demarshal(input));
    // The Person was made before the read of its name failed, and it stays in the _var, which
    // frees it at the end of the scope.
    EXPECT_NE(person.ptr(), nullptr);
  }
}
