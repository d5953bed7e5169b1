// CORBA::Any in CDR: the value kept encoded, decoded on first extraction, written back,
// and hostile input.
#include "cdr_bytes.h"
#include "test_types.h"

#include <gtest/gtest.h>

namespace
{
  using test::Bytes;
  using test::Bytes_Builder;

  // Mixes a negative number, a wide string with a character beyond 16 bits and a sequence, so a
  // value lost or shifted in CDR shows up in the comparison.
  Sample::Point sample_point()
  {
    Sample::Point p;
    p.x = -5;
    p.label = L"\u00e9v\U0001F600";
    p.values = {10, 20};
    return p;
  }

  // The leading octets move the position at which the Any is written, and with it the padding
  // inside; they are cut off the result.
  Bytes encode(const CORBA::Any& any, size_t leading_octets = 0)
  {
    test::Zeroed_Output out;
    for (size_t i = 0; i < leading_octets; ++i)
      out.cdr().write_octet(0xaa);
    EXPECT_TRUE(out.cdr() << any);
    Bytes bytes = out.bytes();
    return Bytes(bytes.begin() + leading_octets, bytes.end());
  }

  /// Reads an Any from @a bytes (which start at an 8-aligned position).
  void decode(const Bytes& bytes, CORBA::Any& any, int byte_order = ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN)
  {
    // Malformed input leaves here as a CORBA exception, which rejected() relies on.
    test::Aligned_Input in(bytes, byte_order);
    in.cdr() >> any;
  }

  CORBA::Any point_any()
  {
    CORBA::Any any;
    any <<= sample_point();
    return any;
  }

  // Decoding an Any keeps its value as CDR; the first extraction replaces that with a decoded
  // Point.
  TEST(AnyCdr, EncodedValueIsDecodedOnceThenReused)
  {
    CORBA::Any any;
    decode(encode(point_any()), any);
    ASSERT_NE(any.impl(), nullptr);
    EXPECT_TRUE(any.impl()->encoded());
    CORBA::TypeCode_var type = any.type();
    EXPECT_TRUE(type->equal(Sample::_tc_Point));

    const Sample::Point* first = nullptr;
    ASSERT_TRUE(any >>= first);
    EXPECT_EQ(*first, sample_point());
    EXPECT_FALSE(any.impl()->encoded());
    const Sample::Point* second = nullptr;
    ASSERT_TRUE(any >>= second);
    // The same address, and not merely an equal value, shows that the second extraction did not
    // decode again.
    EXPECT_EQ(first, second);
  }

  TEST(AnyCdr, ValueThatDoesNotDecodeStaysEncoded)
  {
    // A sender's Point with only its first member: equivalent by id, short for our Point.
    Bytes_Builder body = test::encapsulation_body();
    body.string("IDL:Sample/Point:1.0").string("Point").ulong(1).string("x").ulong(CORBA::tk_long);
    // After the TypeCode comes just the 3 for x, so extraction as our Point runs out of bytes at
    // the next member.
    const Bytes bytes = Bytes_Builder().ulong(CORBA::tk_struct).encapsulation(body).ulong(3).bytes();
    CORBA::Any any;
    decode(bytes, any);
    // Remembered so that the test can see that the failed extraction did not swap the Any's
    // content.
    TAO::Any_Impl* encoded = any.impl();
    const Sample::Point* p = nullptr;
    EXPECT_FALSE(any >>= p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(any.impl(), encoded);
    EXPECT_TRUE(any.impl()->encoded());
    EXPECT_EQ(encode(any), bytes) << "the encoded content is intact";
  }

  // Reading and writing both start at an aligned position and in the same byte order, so the
  // octets must match exactly, without the value being extracted first.
  TEST(AnyCdr, EncodedValueIsWrittenBackAsItCame)
  {
    const Bytes original = encode(point_any());
    CORBA::Any any;
    decode(original, any);
    EXPECT_EQ(encode(any), original);
  }

  TEST(AnyCdr, EncodedValueAtAnotherAlignmentIsReencoded)
  {
    CORBA::Any any;
    decode(encode(point_any()), any);
    // The TypeCode ends 4-aligned; after 4 leading octets the value's long and the
    // sequence count land on other positions relative to 8.
    for (size_t leading : {1u, 2u, 4u})
    {
      const Bytes shifted = encode(any, leading);
      CORBA::Any back;
      // Puts as many filler octets in front as were cut off, so each value is read at the offset
      // it was written for. With 1 leading octet the TypeCode kind starts at offset 4, and
      // `shifted` begins with 3 octets of padding.
      Bytes realigned(leading, 0xaa);
      realigned.insert(realigned.end(), shifted.begin(), shifted.end());
      test::Aligned_Input in(realigned);
      in.cdr().skip_bytes(leading);
      in.cdr() >> back;
      const Sample::Point* p = nullptr;
      ASSERT_TRUE(back >>= p) << leading;
      EXPECT_EQ(*p, sample_point());
    }
  }

  TEST(AnyCdr, OtherByteOrderIsReadAndWrittenNatively)
  {
    const Bytes big_endian = {0, 0, 0, CORBA::tk_long, 0x12, 0x34, 0x56, 0x78};
    CORBA::Any any;
    decode(big_endian, any, ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
    const Bytes native = encode(any);
    // The expected octets are little-endian, so this holds on a host of that order: both the
    // TypeCode kind and the value are swapped from the input.
    EXPECT_EQ(native, (Bytes{CORBA::tk_long, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}));
    CORBA::Long v = 0;
    EXPECT_TRUE((any >>= v) && v == 0x12345678);
  }

  TEST(AnyCdr, BasicKindsRoundTrip)
  {
    // Returns a new Any that has gone through CDR once, so each extraction below works on received
    // content.
    const auto through_cdr = [](const CORBA::Any& any)
    {
      CORBA::Any back;
      decode(encode(any), back);
      return back;
    };
    CORBA::Any any;
    any <<= CORBA::Double(3.5);
    CORBA::Double d = 0;
    EXPECT_TRUE((through_cdr(any) >>= d) && d == 3.5);
    any <<= CORBA::ULongLong(0x0102030405060708ull);
    CORBA::ULongLong ull = 0;
    EXPECT_TRUE((through_cdr(any) >>= ull) && ull == 0x0102030405060708ull);
    any <<= CORBA::Any::from_wchar(L'\u20ac');
    CORBA::WChar w = 0;
    EXPECT_TRUE((through_cdr(any) >>= CORBA::Any::to_wchar(w)) && w == L'\u20ac');
    any <<= L"\U0001F600";
    const CORBA::WChar* ws = nullptr;
    // Kept in a variable because the extracted pointer refers to memory owned by the Any; a
    // temporary would be gone before the comparison. The strings, nested Any and TypeCode below
    // are held for the same reason.
    CORBA::Any wide = through_cdr(any);
    EXPECT_TRUE((wide >>= ws) && std::wstring(ws) == L"\U0001F600");
    any <<= CORBA::Any::from_string("abc", 4);
    const char* s = nullptr;
    CORBA::Any bounded = through_cdr(any);
    // The bound belongs to the type, so extraction has to name the same 4 that was used for
    // insertion.
    EXPECT_TRUE((bounded >>= CORBA::Any::to_string(s, 4)) && std::string(s) == "abc");

    CORBA::Any nested;
    nested <<= point_any();
    CORBA::Any nested_back = through_cdr(nested);
    const CORBA::Any* inner = nullptr;
    ASSERT_TRUE(nested_back >>= inner);
    const Sample::Point* p = nullptr;
    // The inner Any is extracted in its own right, so the value is checked through both levels.
    ASSERT_TRUE(*inner >>= p);
    EXPECT_EQ(*p, sample_point());

    CORBA::Any typecode;
    typecode <<= Sample::_tc_PointSeq;
    CORBA::Any typecode_back = through_cdr(typecode);
    CORBA::TypeCode_ptr tc = nullptr;
    ASSERT_TRUE(typecode_back >>= tc);
    EXPECT_TRUE(tc->equal(Sample::_tc_PointSeq));

    // An Any without a value travels as a null TypeCode and comes back without an implementation
    // object.
    CORBA::Any empty_back = through_cdr(CORBA::Any());
    EXPECT_EQ(empty_back.impl(), nullptr);
  }

  TEST(AnyCdr, ObjectReferenceTravels)
  {
    CORBA::Any any;
    Sample::Manager* nil = nullptr;
    // Passing the address selects the insertion that takes over the reference.
    any <<= &nil;
    CORBA::Any back;
    decode(encode(any), back);
    // A non-null address that is only compared, never followed: the null found afterwards must
    // have been stored by the extraction.
    Sample::Manager* held = reinterpret_cast<Sample::Manager*>(&back);
    ASSERT_TRUE(back >>= held);
    EXPECT_EQ(held, nullptr);
    CORBA::Any again;
    // Decoded afresh, so that the extraction as a plain Object does not meet content already
    // extracted as a Manager.
    decode(encode(any), again);
    CORBA::Object_ptr obj = reinterpret_cast<CORBA::Object_ptr>(&again);
    EXPECT_TRUE(again >>= CORBA::Any::to_object(obj));
    EXPECT_EQ(obj, nullptr);
  }

  TEST(AnyCdr, TypedAnyWithoutValueIsNotWritten)
  {
    CORBA::Any any;
    // The null pointer gives the Any a type but no value, and there is nothing valid to encode
    // after the TypeCode.
    any <<= static_cast<Sample::Point*>(nullptr);
    test::Zeroed_Output out;
    EXPECT_THROW(out.cdr() << any, CORBA::MARSHAL);
  }

  ::testing::AssertionResult rejected(const Bytes& bytes)
  {
    CORBA::Any any;
    // A known value in the target lets the check below see whether a failed decode changed it.
    any <<= CORBA::Short(9);
    try
    {
      decode(bytes, any);
      return ::testing::AssertionFailure() << "decoded";
    }
    catch (const CORBA::SystemException& ex)
    {
      // Decoding must either succeed or leave the target as it was, so the 9 has to be there
      // still.
      CORBA::Short v = 0;
      if (!(any >>= v) || v != 9)
        return ::testing::AssertionFailure() << "target changed";
      // Bad input may be reported as either of these two; another system exception counts as a
      // failure, with its text in the message.
      if (dynamic_cast<const CORBA::MARSHAL*>(&ex) == nullptr &&
          dynamic_cast<const CORBA::BAD_TYPECODE*>(&ex) == nullptr)
        return ::testing::AssertionFailure() << ex._info();
      return ::testing::AssertionSuccess();
    }
  }

  TEST(AnyCdrHostile, EveryTruncationIsRejectedAndTheTargetKept)
  {
    CORBA::Any nested;
    nested <<= point_any();
    for (const CORBA::Any& any : {point_any(), nested})
    {
      const Bytes whole = encode(any);
      // Tries each proper prefix, from no octets to all but the last. The nested Any makes the
      // cuts fall inside an inner TypeCode and value too.
      for (size_t n = 0; n < whole.size(); ++n)
        EXPECT_TRUE(rejected(Bytes(whole.begin(), whole.begin() + n))) << n;
    }
  }

  TEST(AnyCdrHostile, ValuesThatDoNotFitTheirTypeCode)
  {
    Bytes_Builder seq_body = test::encapsulation_body();
    // An element type of long and a bound of 0, which means unbounded, so the bound cannot be what
    // refuses the count.
    seq_body.ulong(CORBA::tk_long).ulong(0);
    // The count promises 4 * (2^32 - 1) octets, more than 32 bits can hold, but a single element
    // follows.
    const Bytes huge_sequence =
      Bytes_Builder().ulong(CORBA::tk_sequence).encapsulation(seq_body).ulong(0xffffffffu).ulong(1).bytes();
    EXPECT_TRUE(rejected(huge_sequence)) << "count of 2^32-1";

    Bytes_Builder bounded_body = test::encapsulation_body();
    // The bound is 2 while three complete elements follow, so the input is not short and the bound
    // alone is broken.
    bounded_body.ulong(CORBA::tk_long).ulong(2);
    EXPECT_TRUE(rejected(Bytes_Builder()
                           .ulong(CORBA::tk_sequence)
                           .encapsulation(bounded_body)
                           .ulong(3)
                           .ulong(1)
                           .ulong(2)
                           .ulong(3)
                           .bytes()))
      << "over the sequence bound";

    Bytes_Builder enum_body = test::encapsulation_body();
    // Two enumerators make 0 and 1 the valid values; the 2 sent below is the first one past the
    // end.
    enum_body.string("IDL:E:1.0").string("E").ulong(2).string("A").string("B");
    EXPECT_TRUE(rejected(Bytes_Builder().ulong(CORBA::tk_enum).encapsulation(enum_body).ulong(2).bytes()))
      << "enumerator out of range";

    // "abc" has three characters against a bound of 2.
    EXPECT_TRUE(rejected(Bytes_Builder().ulong(CORBA::tk_string).ulong(2).string("abc").bytes()))
      << "over the string bound";
    // The string is unbounded, but its length is close to 2^32 and no characters follow; added to
    // a 32-bit position it could wrap.
    EXPECT_TRUE(rejected(Bytes_Builder().ulong(CORBA::tk_string).ulong(0).ulong(0xfffffff0u).bytes()))
      << "string length";
  }

  TEST(AnyCdrHostile, AnysNestedWithoutEndAreCut)
  {
    // Each level costs 4 octets, so about 4000 octets ask for 1000 nested decodes. The innermost
    // long is complete, which leaves the depth as the reason to refuse; without a limit, input
    // like this could use up the stack.
    Bytes_Builder bomb;
    for (int i = 0; i < 1000; ++i)
      bomb.ulong(CORBA::tk_any);
    bomb.ulong(CORBA::tk_long).ulong(1);
    EXPECT_TRUE(rejected(bomb.bytes()));
  }

  TEST(AnyCdr, EnumAndExceptionValuesAreCarried)
  {
    Bytes_Builder enum_body = test::encapsulation_body();
    enum_body.string("IDL:E:1.0").string("E").ulong(2).string("A").string("B");
    // The 1 selects "B", the last valid enumerator. The types here exist only as TypeCodes in the
    // input, so the test compares octets instead of extracting a value.
    const Bytes bytes = Bytes_Builder().ulong(CORBA::tk_enum).encapsulation(enum_body).ulong(1).bytes();
    CORBA::Any any;
    decode(bytes, any);
    EXPECT_EQ(encode(any), bytes);

    Bytes_Builder except_body = test::encapsulation_body();
    except_body.string("IDL:X:1.0").string("X").ulong(1).string("code").ulong(CORBA::tk_long);
    // An exception's value starts with its repository id, ahead of the members, so the id appears
    // both in the TypeCode and in front of the 4.
    const Bytes raised =
      Bytes_Builder().ulong(CORBA::tk_except).encapsulation(except_body).string("IDL:X:1.0").ulong(4).bytes();
    // Reuses the Any that held the enum, so the new content must replace the old type as well as
    // the value.
    decode(raised, any);
    EXPECT_EQ(encode(any), raised);
  }
}
