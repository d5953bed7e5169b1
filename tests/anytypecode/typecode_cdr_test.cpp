// TypeCodes in CDR: the standard encoding, round trips, recursion, and hostile input.
#include "cdr_bytes.h"
#include "test_types.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace
{
  using test::Bytes;
  using test::Bytes_Builder;

  using Field = TAO::TypeCode::Struct_Field<char const*, CORBA::TypeCode_ptr const*>;
  Field const fields_Pt[] = {{"x", &CORBA::_tc_long}, {"y", &CORBA::_tc_short}};
  TAO::TypeCode::Struct<char const*, CORBA::TypeCode_ptr const*, Field const*, TAO::Null_RefCount_Policy>
    tc_Pt(CORBA::tk_struct, "IDL:T/Pt:1.0", "Pt", fields_Pt, 2);

  CORBA::TypeCode_var decode(const Bytes& bytes)
  {
    test::Aligned_Input in(bytes);
    CORBA::TypeCode_ptr tc = nullptr;
    in.cdr() >> tc;
    return tc;
  }

  Bytes encode(CORBA::TypeCode_ptr tc)
  {
    test::Zeroed_Output out;
    EXPECT_TRUE(out.cdr() << tc);
    return out.bytes();
  }

  TEST(TypeCodeCdr, StructGoldenBytes)
  {
    // Little-endian: this machine's native order, which the stream writes.
    const Bytes expected = {0x0f, 0,   0, 0,  // tk_struct
                            0x3c, 0,   0, 0,  // encapsulation of 60 octets
                            1,    0,   0, 0,  // little endian, padding
                            0x0d, 0,   0, 0, 'I', 'D', 'L', ':', 'T', '/', 'P', 't', ':', '1',
                            '.',  '0', 0, 0, 0,   0,   3,   0,   0,   0,   'P', 't', 0,   0,  // name
                            2,    0,   0, 0,                                                  // two members
                            2,    0,   0, 0, 'x', 0,   0,   0,   3,   0,   0,   0,            // x: tk_long
                            2,    0,   0, 0, 'y', 0,   0,   0,   2,   0,   0,   0};           // y: tk_short
    EXPECT_EQ(encode(&tc_Pt), expected);
    CORBA::TypeCode_var back = decode(expected);
    EXPECT_TRUE(back->equal(&tc_Pt));
  }

  TEST(TypeCodeCdr, RoundTripKeepsEveryParameter)
  {
    for (CORBA::TypeCode_ptr tc : {Sample::_tc_Point, Sample::_tc_PointSeq, Sample::_tc_Manager,
                                   CORBA::_tc_Object, CORBA::_tc_wstring, CORBA::_tc_any, Sample::_tc_CWFdn})
    {
      CORBA::TypeCode_var back = decode(encode(tc));
      EXPECT_TRUE(back->equal(tc)) << tc->kind();
      EXPECT_EQ(encode(back.in()), encode(tc));
    }
  }

  TEST(TypeCodeCdr, SimpleKindsDecodeToTheBasicConstants)
  {
    EXPECT_EQ(decode(Bytes_Builder().ulong(CORBA::tk_long).bytes()).in(), CORBA::_tc_long);
    EXPECT_EQ(decode(Bytes_Builder().ulong(CORBA::tk_string).ulong(0).bytes()).in(), CORBA::_tc_string);
    CORBA::TypeCode_var bounded = decode(Bytes_Builder().ulong(CORBA::tk_wstring).ulong(7).bytes());
    EXPECT_EQ(bounded->length(), 7u);
  }

  TEST(TypeCodeCdr, EncapsulationInTheOtherByteOrderIsRead)
  {
    Bytes_Builder body;
    body.octet(0)
      .raw({0, 0, 0})
      .raw({0, 0, 0, 5})
      .raw({'I', 'D', ':', 'O', 0})
      .raw({0, 0, 0})
      .raw({0, 0, 0, 2})
      .raw({'O', 0});
    const Bytes bytes = Bytes_Builder().ulong(CORBA::tk_objref).encapsulation(body).bytes();
    CORBA::TypeCode_var tc = decode(bytes);
    EXPECT_STREQ(tc->id(), "ID:O");
    EXPECT_STREQ(tc->name(), "O");
  }

  TEST(TypeCodeCdr, RecursionTravelsAsIndirectionAndComesBackAsACycle)
  {
    const Bytes bytes = encode(Sample::_tc_Node);
    CORBA::TypeCode_var node = decode(bytes);
    CORBA::TypeCode_var children = node->member_type(1);
    CORBA::TypeCode_var element = children->content_type();
    EXPECT_EQ(element.in(), node.in());
    EXPECT_TRUE(node->equal(Sample::_tc_Node));
    EXPECT_EQ(encode(node.in()), bytes);
  }

  TEST(TypeCodeCdr, RepeatedTypeMayTravelAsIndirection)
  {
    // struct R { P a; P b; } with P sent once and then referred to.
    Bytes_Builder p_body = test::encapsulation_body();
    p_body.string("IDL:P:1.0").string("P").ulong(1).string("v").ulong(CORBA::tk_long);
    Bytes_Builder r_body = test::encapsulation_body();
    r_body.string("IDL:R:1.0").string("R").ulong(2).string("a");
    const size_t p_at = (8 + r_body.bytes().size() + 3) & ~size_t(3);  // after R's kind and length
    r_body.ulong(CORBA::tk_struct).encapsulation(p_body).string("b").ulong(0xffffffffu);
    const size_t offset_at = 8 + r_body.bytes().size();
    r_body.ulong(static_cast<std::uint32_t>(static_cast<std::int32_t>(p_at - offset_at)));
    CORBA::TypeCode_var r = decode(Bytes_Builder().ulong(CORBA::tk_struct).encapsulation(r_body).bytes());
    CORBA::TypeCode_var a = r->member_type(0);
    CORBA::TypeCode_var b = r->member_type(1);
    EXPECT_EQ(a.in(), b.in());
    EXPECT_STREQ(b->id(), "IDL:P:1.0");
  }

  /// A sequence nested @a depth times around a long.
  Bytes nested_sequences(int depth)
  {
    if (depth == 0)
      return Bytes_Builder().ulong(CORBA::tk_long).bytes();
    Bytes_Builder body = test::encapsulation_body();
    body.raw({0, 0, 0}).raw(nested_sequences(depth - 1)).ulong(0);
    return Bytes_Builder().ulong(CORBA::tk_sequence).encapsulation(body).bytes();
  }

  TEST(TypeCodeCdr, NestingIsBounded)
  {
    EXPECT_NO_THROW(decode(nested_sequences(60)));
    EXPECT_THROW(decode(nested_sequences(100)), CORBA::MARSHAL);
  }

  Bytes with_ulong_at(Bytes bytes, size_t at, std::uint32_t v)
  {
    for (int i = 0; i < 4; ++i)
      bytes.at(at + i) = static_cast<unsigned char>(v >> (8 * i));
    return bytes;
  }

  /// Whether decoding fails with one of the two exceptions a bad TypeCode may raise.
  ::testing::AssertionResult rejected(const Bytes& bytes)
  {
    try
    {
      decode(bytes);
      return ::testing::AssertionFailure() << "decoded";
    }
    catch (const CORBA::MARSHAL&)
    {
      return ::testing::AssertionSuccess();
    }
    catch (const CORBA::BAD_TYPECODE&)
    {
      return ::testing::AssertionSuccess();
    }
  }

  TEST(TypeCodeCdrHostile, EveryTruncationIsRejected)
  {
    for (CORBA::TypeCode_ptr tc :
         {static_cast<CORBA::TypeCode_ptr>(&tc_Pt), Sample::_tc_PointSeq, Sample::_tc_Node})
    {
      const Bytes whole = encode(tc);
      for (size_t n = 0; n < whole.size(); ++n)
        EXPECT_TRUE(rejected(Bytes(whole.begin(), whole.begin() + n))) << n;
    }
  }

  TEST(TypeCodeCdrHostile, LengthsAndCountsBeyondTheInput)
  {
    const Bytes pt = encode(&tc_Pt);
    EXPECT_TRUE(rejected(with_ulong_at(pt, 4, 0xffffffffu))) << "encapsulation length";
    EXPECT_TRUE(rejected(with_ulong_at(pt, 4, 0))) << "empty encapsulation";
    EXPECT_TRUE(rejected(with_ulong_at(pt, 12, 0xffffffffu))) << "id length";
    EXPECT_TRUE(rejected(with_ulong_at(pt, 40, 0xffffffffu))) << "member count";
    EXPECT_TRUE(rejected(with_ulong_at(pt, 40, 0))) << "struct without members";
    EXPECT_TRUE(rejected(with_ulong_at(pt, 52, 0xffffffffu))) << "member kind";
    EXPECT_TRUE(rejected(with_ulong_at(pt, 52, CORBA::tk_void))) << "member without a value";
    EXPECT_TRUE(rejected(with_ulong_at(pt, 52, CORBA::tk_union))) << "unsupported kind";
    Bytes bad_order = pt;
    bad_order[8] = 7;
    EXPECT_TRUE(rejected(bad_order)) << "byte order octet";
  }

  /// Tc_Pt with the type of member y (its kind at 64) replaced by an indirection whose
  /// offset field is at 68.
  Bytes pt_with_indirection(std::int32_t offset)
  {
    Bytes bytes = with_ulong_at(encode(&tc_Pt), 64, 0xffffffffu);
    bytes.resize(72);
    bytes = with_ulong_at(bytes, 4, 64);
    return with_ulong_at(bytes, 68, static_cast<std::uint32_t>(offset));
  }

  TEST(TypeCodeCdrHostile, IndirectionsThatPointNowhereUseful)
  {
    const std::vector<std::pair<const char*, std::int32_t>> offsets = {
      {"to its own marker", -4},
      {"into a member name", -8},
      {"forward", 8},
      {"before the input", -4000},
      {"far away", 0x7fffffff},
      {"into the id", -40},
      {"to the enclosing struct, no sequence between", -68}};
    for (const auto& [what, offset] : offsets)
      EXPECT_TRUE(rejected(pt_with_indirection(offset))) << what;
    EXPECT_TRUE(rejected(Bytes_Builder().ulong(0xffffffffu).ulong(0xfffffff8u).bytes())) << "top level";
  }

  TEST(TypeCodeCdr, IndirectionToAnEarlierMemberTypeIsARepeat)
  {
    CORBA::TypeCode_var tc = decode(pt_with_indirection(52 - 68));
    CORBA::TypeCode_var y = tc->member_type(1);
    EXPECT_EQ(y.in(), CORBA::_tc_long);
  }

  TEST(TypeCodeCdr, NilAndTooDeepAreNotWritten)
  {
    test::Zeroed_Output out;
    EXPECT_FALSE(out.cdr() << CORBA::TypeCode_ptr());

    using Sequence = TAO::TypeCode::Sequence<CORBA::TypeCode_ptr const*, TAO::Null_RefCount_Policy>;
    std::deque<Sequence> chain;
    std::deque<CORBA::TypeCode_ptr> constants{CORBA::_tc_long};
    for (int i = 0; i < 70; ++i)
    {
      chain.emplace_back(CORBA::tk_sequence, &constants.back(), 0);
      constants.push_back(&chain.back());
    }
    EXPECT_THROW(out.cdr() << constants.back(), CORBA::MARSHAL);
  }
}
