/*
 * Follows system exceptions from construction to the wire and back: the text printed for them,
 * rethrowing and copying through a base reference, encoding, and decoding. No state is shared
 * between the tests, so they can run in any order. Encoded bodies are compared as hex text with
 * octets put together by hand. Decoding goes in two steps: the repository id is read first and
 * handed to a factory, and the object it returns then reads the rest of the body.
 */
#include "cdr_bytes.h"

#include "tao/Minor_Codes.h"
#include "tao/SystemException.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

using namespace test_bytes;

namespace
{
  TEST(SystemExceptions, CarryIdNameMinorAndCompletion)
  {
    CORBA::MARSHAL e(0x4154000a, CORBA::COMPLETED_MAYBE);
    EXPECT_STREQ(e._rep_id(), "IDL:omg.org/CORBA/MARSHAL:1.0");
    EXPECT_STREQ(e._name(), "MARSHAL");
    EXPECT_EQ(e.minor(), 0x4154000aU);
    EXPECT_EQ(e.completed(), CORBA::COMPLETED_MAYBE);
    EXPECT_EQ(e._info(), "MARSHAL (minor 0x4154000a, COMPLETED_MAYBE)");
    // A default-constructed exception has minor code 0, still printed as eight hex digits, and
    // COMPLETED_NO.
    EXPECT_EQ(CORBA::TRANSIENT()._info(), "TRANSIENT (minor 0x00000000, COMPLETED_NO)");
  }

  TEST(SystemExceptions, PrintedWithNameIdMinorCodeCompletionAndCause)
  {
    const CORBA::TRANSIENT refused(TAO::minor::connect_failed, CORBA::COMPLETED_NO,
                                   "operation \"ping\": endpoint 127.0.0.1:9: Connection refused");
    const std::string described =
      "TRANSIENT (IDL:omg.org/CORBA/TRANSIENT:1.0, minor 0x45440001 \"connect failed\", "
      "COMPLETED_NO): operation \"ping\": endpoint 127.0.0.1:9: Connection refused";
    std::ostringstream streamed;
    // The static type here is the base class, so the expected name and id can come only from the
    // dynamic type.
    streamed << static_cast<const CORBA::Exception&>(refused);
    EXPECT_EQ(streamed.str(), described);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    refused._tao_print_exception("calling ping", file);
    // With a null prefix the line starts at the exception's name, without a leading ": ".
    CORBA::MARSHAL(0x4154000a, CORBA::COMPLETED_MAYBE)._tao_print_exception(nullptr, file);
    // Switching a stream from writing to reading needs a repositioning call in between; this one
    // also goes back to the first line.
    std::rewind(file);
    char text[512] = {};
    const std::size_t read = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, read),
              "calling ping: " + described +
                "\nMARSHAL (IDL:omg.org/CORBA/MARSHAL:1.0, minor 0x4154000a, COMPLETED_MAYBE)\n");

    // The same OMG number means different things under different exceptions.
    EXPECT_EQ(CORBA::BAD_INV_ORDER(0x4f4d0004)._info(),
              "BAD_INV_ORDER (minor 0x4f4d0004 \"ORB has shut down\", COMPLETED_NO)");
    EXPECT_EQ(CORBA::MARSHAL(0x4f4d0004)._info(),
              "MARSHAL (minor 0x4f4d0004 \"local object cannot be marshalled\", COMPLETED_NO)");
    // TRANSIENT has no text for this number, so the quoted part is left out instead of being
    // borrowed from another exception.
    EXPECT_EQ(CORBA::TRANSIENT(0x4f4d0004)._info(), "TRANSIENT (minor 0x4f4d0004, COMPLETED_NO)");
  }

  TEST(SystemExceptions, RaiseAndDuplicateKeepTheDynamicType)
  {
    const CORBA::OBJECT_NOT_EXIST original(7, CORBA::COMPLETED_YES);
    // Only the base type is visible from here on. Were _raise to throw a sliced SystemException,
    // the handler below would not match and the test would fail.
    const CORBA::SystemException& as_base = original;
    try
    {
      as_base._raise();
      FAIL() << "_raise returned";
    }
    catch (const CORBA::OBJECT_NOT_EXIST& caught)
    {
      EXPECT_EQ(caught.minor(), 7U);
    }

    // _tao_duplicate hands over a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CORBA::SystemException> copy(as_base._tao_duplicate());
    EXPECT_NE(CORBA::OBJECT_NOT_EXIST::_downcast(copy.get()), nullptr);
    EXPECT_EQ(CORBA::TIMEOUT::_downcast(copy.get()), nullptr);
    EXPECT_EQ(CORBA::UserException::_downcast(copy.get()), nullptr);
    EXPECT_EQ(copy->completed(), CORBA::COMPLETED_YES);
  }

  TEST(SystemExceptions, EncodeAsInAReplyAndDecodeThroughTheFactory)
  {
    TAO_OutputCDR out;
    CORBA::BAD_PARAM(0x4f4d0017, CORBA::COMPLETED_NO)._tao_encode(out);
    const std::string id = "IDL:omg.org/CORBA/BAD_PARAM:1.0";
    Bytes id_bytes(id.begin(), id.end());
    // An encoded string counts its terminating zero: 31 characters plus 1 give the 32 below. The
    // minor code then starts at offset 36, a multiple of four, so no padding comes between.
    id_bytes.push_back(0);
    EXPECT_EQ(hex(written(out)), hex(native({0, 0, 0, 32}) + id_bytes + native({0x4f, 0x4d, 0x00, 0x17}) +
                                     native({0, 0, 0, 1})));

    TAO_InputCDR in(out);
    std::string read_id;
    ASSERT_TRUE(in >> read_id);
    std::unique_ptr<CORBA::SystemException> decoded = TAO::create_system_exception(read_id.c_str());
    ASSERT_NE(decoded, nullptr);
    // _tao_decode reads just the minor code and the completion status, so the id must already be
    // off the stream.
    decoded->_tao_decode(in);
    EXPECT_NE(CORBA::BAD_PARAM::_downcast(decoded.get()), nullptr);
    EXPECT_EQ(decoded->minor(), 0x4f4d0017U);
    EXPECT_EQ(decoded->completed(), CORBA::COMPLETED_NO);
  }

  TEST(SystemExceptions, MalformedBodiesRaiseMarshalAndChangeNothing)
  {
    // The first body ends after the minor code; the second has completion status 3, while valid
    // values run from 0 to 2. Both hold a readable minor code of 1, so a decoder that stored it
    // before checking the rest would turn the 5 below into 1.
    const Bytes bodies[] = {native({0, 0, 0, 1}), native({0, 0, 0, 1}) + native({0, 0, 0, 3})};
    for (const Bytes& body : bodies)
    {
      Input input(body, ACE_CDR_BYTE_ORDER);
      CORBA::INTERNAL e(5, CORBA::COMPLETED_YES);
      EXPECT_THROW(e._tao_decode(input.strm()), CORBA::MARSHAL);
      EXPECT_EQ(e.minor(), 5U);
      EXPECT_EQ(e.completed(), CORBA::COMPLETED_YES);
    }
  }

  TEST(SystemExceptions, FactoryKnowsEveryStandardIdAndNothingElse)
  {
// The list macro expands this once per exception name: #NAME is joined into the id string, and
// NAME picks the class for the downcast. ASSERT_NE leaves the test on a null result, before made
// is dereferenced.
#define EDOR_CHECK_FACTORY(NAME)                                                 \
  {                                                                              \
    auto made = TAO::create_system_exception("IDL:omg.org/CORBA/" #NAME ":1.0"); \
    ASSERT_NE(made, nullptr) << #NAME;                                           \
    EXPECT_NE(CORBA::NAME::_downcast(made.get()), nullptr) << #NAME;             \
    EXPECT_EQ(made->minor(), 0U);                                                \
  }
    TAO_STANDARD_SYSTEM_EXCEPTIONS(EDOR_CHECK_FACTORY)
#undef EDOR_CHECK_FACTORY
    for (const char* unknown :
         {"IDL:omg.org/CORBA/NOT_A_THING:1.0", "IDL:omg.org/CORBA/MARSHAL:1.1", "", "MARSHAL"})
      EXPECT_EQ(TAO::create_system_exception(unknown), nullptr) << unknown;
    EXPECT_EQ(TAO::create_system_exception(nullptr), nullptr);
  }
}
