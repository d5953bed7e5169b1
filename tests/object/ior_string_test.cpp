/*
 * Decodes stringified object references and prints them back, comparing both the decoded fields
 * and the exact text. The fixture tests pass a string to object_from, read the stub and its first
 * profile, then use string_of to show that nothing was lost on the way. The IIOP_Profile tests
 * skip the ORB and run a profile through encode_iiop_profile and decode_iiop_profile. The last
 * tests feed in broken strings and expect BAD_PARAM, with a minor code that tells a wrong scheme
 * from a bad remainder.
 */
#include "test_support.h"

#include <algorithm>
#include <cctype>

namespace objref_test
{
  namespace
  {
    using IOR_String = ORB_Fixture;

    // Works on its own by-value copy, so the shared constant passed in stays as it was. The lambda
    // takes unsigned char because std::toupper is undefined for negative char values.
    std::string upper(std::string text)
    {
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
      return text;
    }

    TEST_F(IOR_String, OmniORBReferenceDecodesAndPrintsBackUnchanged)
    {
      CORBA::Object_var obj = object_from(omniorb_ior);
      ASSERT_FALSE(CORBA::is_nil(obj.in()));
      ASSERT_TRUE(obj->is_evaluated());
      EXPECT_STREQ(obj->_stubobj()->type_id(), "IDL:probe/Pinger:1.0");

      TAO_Stub::Profile_List holder;
      const TAO::IIOP_Profile& profile = first_profile(obj.in(), holder);
      EXPECT_EQ(profile.major, 1);
      EXPECT_EQ(profile.minor, 2);
      EXPECT_EQ(profile.endpoint.host, "127.0.0.1");
      EXPECT_EQ(profile.endpoint.port, 40123);
      EXPECT_EQ(profile.object_key, "Pinger");
      ASSERT_EQ(profile.components.size(), 2u);
      EXPECT_EQ(profile.components[0].tag, IOP::TAG_ORB_TYPE);
      EXPECT_EQ(profile.components[1].tag, IOP::TAG_CODE_SETS);
      ASSERT_TRUE(profile.code_sets.has_value());
      EXPECT_EQ(profile.code_sets->for_char_data.native_code_set, 0x00010001u);
      EXPECT_EQ(profile.code_sets->for_char_data.conversion_code_sets,
                std::vector<CORBA::ULong>{0x05010001u});
      EXPECT_EQ(profile.code_sets->for_wchar_data.native_code_set, 0x00010109u);
      EXPECT_TRUE(profile.alternate_endpoints.empty());

      // Comparing the whole string catches what the field checks above can't, such as changed
      // padding or a dropped component.
      EXPECT_EQ(string_of(obj.in()), omniorb_ior);
    }

    TEST_F(IOR_String, BigEndianIIOP10ProfileDecodesInItsOwnByteOrder)
    {
      CORBA::Object_var obj = object_from(big_endian_ior);
      TAO_Stub::Profile_List holder;
      const TAO::IIOP_Profile& profile = first_profile(obj.in(), holder);
      EXPECT_EQ(profile.minor, 0);
      EXPECT_EQ(profile.endpoint.host, "example.net");
      EXPECT_EQ(profile.endpoint.port, 2809);
      // The explicit length of 3 matters: built from the bare literal, the string would stop at
      // the leading null octet and be empty.
      EXPECT_EQ(profile.object_key, std::string("\x00\xff\x41", 3));
      EXPECT_TRUE(profile.components.empty());
      EXPECT_FALSE(profile.code_sets.has_value());
      // Printed in native order around the profile, which travels on exactly as received.
      const std::string printed = string_of(obj.in());
      // The literal is the little-endian header: order octet and padding, type id length 13 (12
      // characters and a null), the text padded to a multiple of four, one profile, tag 0, length
      // 0x1f. That length is 31 octets, hence the last 62 hex digits of the input. The expectation
      // holds where native order is little-endian.
      EXPECT_EQ(printed, "IOR:010000000d00000049444c3a4563686f3a312e3000000000010000000000000"
                         "01f000000" +
                           big_endian_ior.substr(big_endian_ior.size() - 62));
      // A second pass must change nothing: the outer data is now little-endian while the profile
      // inside keeps its big-endian octets.
      CORBA::Object_var again = object_from(printed);
      EXPECT_EQ(string_of(again.in()), printed);
    }

    TEST_F(IOR_String, UpperCaseHexAndSchemeAreAccepted)
    {
      // Dropping the first four characters keeps the scheme out of the conversion, so this case
      // varies the hex digits alone. Printing gives lower-case digits again.
      const std::string shouted = "IOR:" + upper(omniorb_ior.substr(4));
      CORBA::Object_var obj = object_from(shouted);
      EXPECT_EQ(string_of(obj.in()), omniorb_ior);
      // The other case varies the scheme and adds a trailing newline, which must be ignored rather
      // than read as a bad hex digit.
      CORBA::Object_var lower_scheme = object_from("ior:" + omniorb_ior.substr(4) + "\n");
      EXPECT_EQ(string_of(lower_scheme.in()), omniorb_ior);
    }

    TEST_F(IOR_String, NilReferenceRoundTrips)
    {
      // Four groups of four octets: the byte order with padding, a type id length of 1, its lone
      // null with padding, and a profile count of zero.
      const std::string nil_ior = "IOR:01000000010000000000000000000000";
      EXPECT_EQ(string_of(nullptr), nil_ior);
      CORBA::Object_var obj = object_from(nil_ior);
      EXPECT_TRUE(CORBA::is_nil(obj.in()));
    }

    TEST_F(IOR_String, UnknownProfileTagsAreKeptButGiveNoTarget)
    {
      // One profile of tag 0x42 with four octets of data.
      const std::string ior = "IOR:0100000005000000494f523a0000000001000000420000000400000001020304";
      CORBA::Object_var obj = object_from(ior);
      ASSERT_FALSE(CORBA::is_nil(obj.in()));
      // The list of decoded profiles is empty because the tag is not IIOP, yet the reference is
      // not nil and the raw profile is still there to be printed below.
      EXPECT_TRUE(obj->_stubobj()->profiles().empty());
      EXPECT_EQ(string_of(obj.in()), ior);
    }

    TEST(IIOP_Profile, EachVersionEncodesAndDecodesWithItsComponents)
    {
      // A tag with no decoded form of its own; it must come through as raw octets beside the
      // component that is understood.
      const IOP::TaggedComponent unknown{0x7777, {1, 2, 3}};
      for (CORBA::Octet minor : {0, 1, 2})
      {
        SCOPED_TRACE(int(minor));
        TAO::IIOP_Profile profile;
        profile.minor = minor;
        profile.endpoint = {"fe80::1", 7};
        profile.object_key = std::string("k\0y", 3);
        // An IIOP 1.0 body has no component list, so components set for minor 0 could not come
        // back and the comparison would fail.
        if (minor > 0)
          profile.components = {TAO::make_alternate_address_component({"alt", 9}), unknown};
        const TAO::IIOP_Profile decoded = TAO::decode_iiop_profile(TAO::encode_iiop_profile(profile));
        EXPECT_EQ(decoded.minor, minor);
        EXPECT_EQ(decoded.endpoint, profile.endpoint);
        EXPECT_EQ(decoded.object_key, profile.object_key);
        EXPECT_EQ(decoded.components, profile.components);
        // The input's alternate_endpoints is never filled in. Decoding derives it from the address
        // component, so {"alt", 9} is expected for minor 1 and 2 and an empty list for 0.
        const std::vector<TAO::IIOP_Endpoint> alternates =
          minor > 0 ? std::vector<TAO::IIOP_Endpoint>{{"alt", 9}} : std::vector<TAO::IIOP_Endpoint>{};
        EXPECT_EQ(decoded.alternate_endpoints, alternates);
      }
    }

    TEST(IIOP_Profile, BigEndianCodeSetComponentDecodes)
    {
      TAO::IIOP_Profile profile;
      profile.endpoint = {"h", 1};
      // The component is an encapsulation with its own byte-order octet. Here that is 00,
      // big-endian, whatever order the profile around it uses. It reads as native char set
      // 0x00010001, one conversion set 0x05010001, then native wchar set 0x00010109 with zero
      // conversion sets.
      profile.components = {{IOP::TAG_CODE_SETS,
                             from_hex("00000000"
                                      "00010001"
                                      "00000001"
                                      "05010001"  // char: ISO-8859-1, UTF-8
                                      "00010109"
                                      "00000000")}};  // wchar: UTF-16
      const TAO::IIOP_Profile decoded = TAO::decode_iiop_profile(TAO::encode_iiop_profile(profile));
      ASSERT_TRUE(decoded.code_sets.has_value());
      EXPECT_EQ(decoded.code_sets->for_char_data.native_code_set, 0x00010001u);
      EXPECT_EQ(decoded.code_sets->for_char_data.conversion_code_sets,
                std::vector<CORBA::ULong>{0x05010001u});
      EXPECT_EQ(decoded.code_sets->for_wchar_data.native_code_set, 0x00010109u);
      EXPECT_TRUE(decoded.code_sets->for_wchar_data.conversion_code_sets.empty());
    }

    // One row of the table of malformed strings: what names the row in failure output, minor is
    // the code the exception must carry.
    struct Bad_String
    {
      const char* what;
      std::string text;
      CORBA::ULong minor;
    };

    // Expected when the text doesn't begin with a scheme the ORB takes; bad_part is for a known
    // scheme whose remainder fails to decode.
    constexpr CORBA::ULong bad_scheme = 0x4f4d0007;
    constexpr CORBA::ULong bad_part = 0x4f4d0009;

    // An IOR of type "" with one IIOP profile whose body is `body` (hex, little-endian
    // encapsulation, the length given by the body itself).
    std::string ior_with_profile(const std::string& body)
    {
      char length[9];
      // Two hex digits make one octet, so a body of 16 digits gives "08000000". Just the lowest
      // length octet is written, so a body must stay under 256 octets.
      std::snprintf(length, sizeof length, "%02x000000", static_cast<unsigned>(body.size() / 2));
      return "IOR:0100000001000000000000000100000000000000" + std::string(length) + body;
    }

    // An IIOP 1.2 profile body up to and including the key; the components follow.
    const std::string iiop12_head = "01010200"      // order, IIOP 1.2, pad
                                    "020000006800"  // host "h"
                                    "d204"          // port 1234
                                    "0100000041"    // key "A"
                                    "000000";       // pad

    TEST_F(IOR_String, MalformedAndHostileStringsRaiseBadParam)
    {
      // The rows go inward: scheme, hex digits, header, profile list, profile body, components.
      // Type id length zero is an error because a CDR string counts its terminating null. A huge
      // count, such as 0000ff7f read as 0x7fff0000, must also end in BAD_PARAM; an allocation
      // failure would escape the catch below and fail the test.
      const std::vector<Bad_String> cases = {
        {"no scheme", "010000000100000000000000", bad_scheme},
        {"other scheme", "corbaname::host#name", bad_scheme},
        {"empty hex", "IOR:", bad_part},
        {"odd digit count", "IOR:010", bad_part},
        {"not hex", "IOR:01zz0000", bad_part},
        {"bad byte-order octet", "IOR:02000000010000000000000000000000", bad_part},
        {"type id longer than the data", "IOR:01000000ffffffff41", bad_part},
        {"type id without terminating null", "IOR:01000000020000004142000000000000", bad_part},
        {"type id of length zero", "IOR:010000000000000000000000", bad_part},
        {"profile count beyond the data", "IOR:0100000001000000000000000000ff7f", bad_part},
        {"profile length beyond the data", "IOR:01000000010000000000000001000000000000000000ff7f", bad_part},
        {"truncated profile list", "IOR:010000000100000000000000020000000000000000000000", bad_part},
        {"empty IIOP profile body", ior_with_profile(""), bad_part},
        {"IIOP body cut in the host", ior_with_profile("01010200ff000000"), bad_part},
        {"IIOP major version 2", ior_with_profile("01020000020000006800000001000000000000000000"), bad_part},
        {"component count beyond the data", ior_with_profile(iiop12_head + "ffffff0f"), bad_part},
        {"component length beyond the data", ior_with_profile(iiop12_head + "0100000001000000ffffff00"),
         bad_part},
        {"code-set component cut short",
         ior_with_profile(iiop12_head + "01000000010000000800000001000000"
                                        "01000100"),
         bad_part},
        {"code-set conversion count huge",
         ior_with_profile(iiop12_head + "0100000001000000100000000100000001000100ffffffff00000000"),
         bad_part},
        {"alternate address cut short", ior_with_profile(iiop12_head + "010000000300000004000000010000ff"),
         bad_part},
      };
      for (const Bad_String& c : cases)
      {
        SCOPED_TRACE(c.what);
        // Caught by hand rather than with EXPECT_THROW, because the minor code and completion
        // status are checked too.
        try
        {
          object_from(c.text);
          ADD_FAILURE() << "accepted";
        }
        catch (const CORBA::BAD_PARAM& ex)
        {
          EXPECT_EQ(ex.minor(), c.minor);
          EXPECT_EQ(ex.completed(), CORBA::COMPLETED_NO);
        }
      }
    }

    TEST_F(IOR_String, NullStringRaisesBadParam)
    {
      // Goes straight to string_to_object, and asserts the exception type without a minor code.
      EXPECT_THROW(orb_->string_to_object(nullptr), CORBA::BAD_PARAM);
    }
  }
}
