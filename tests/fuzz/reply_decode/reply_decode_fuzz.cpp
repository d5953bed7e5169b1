// Reply decoding on arbitrary bytes: the GIOP header check, the Reply header, and the results of
// an operation with a long result, a variable-size out structure, an out sequence and an out
// object reference (read as a generated proxy).
#include "EchoC.h"
#include "giop/GIOP_Message.h"
#include "giop/Message_Buffer.h"
#include "invocation/Reply_Decoder.h"

#include "tao/Basic_Arguments.h"
#include "tao/Object_Argument_T.h"
#include "tao/SystemException.h"
#include "tao/Var_Size_Argument_T.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size < TAO::GIOP::header_size)
    return 0;
  TAO::GIOP::Message_Header header;
  if (TAO::GIOP::parse_header(reinterpret_cast<const char*>(data), header) != TAO::GIOP::Header_Check::ok ||
      header.type != TAO::GIOP::Message_Type::reply)
    return 0;
  // The transport hands over exactly the octets the header announces.
  if (std::size_t{header.body_size} != size - TAO::GIOP::header_size)
    return 0;
  TAO::GIOP::Message_Buffer message;
  message.resize(size);
  std::memcpy(message.data(), data, size);

  TAO::Ret_Basic_Argument_T<CORBA::Long, TAO::Any_Insert_Policy_AnyTypeCode_Adapter> ret;
  EdorTest::Person* person = nullptr;
  EdorTest::RecordSeq* records = nullptr;
  TAO::Out_Var_Size_Argument_T<EdorTest::Person, TAO::Any_Insert_Policy_Stream> person_arg{
    EdorTest::Person_out(person)};
  TAO::Out_Var_Size_Argument_T<EdorTest::RecordSeq, TAO::Any_Insert_Policy_Stream> records_arg{
    EdorTest::RecordSeq_out(records)};
  EdorTest::Echo_var echo;
  TAO::Out_Object_Argument_T<EdorTest::Echo_ptr, EdorTest::Echo_out, TAO::Any_Insert_Policy_Stream> echo_arg{
    EdorTest::Echo_out(echo)};
  TAO::Argument* args[] = {&ret, &person_arg, &records_arg, &echo_arg};
  try
  {
    TAO::invocation::Reply_Outcome outcome;
    TAO::invocation::decode_reply(message, header.little_endian(),
                                  TAO::invocation::Reply_Target{args, 4, nullptr, 0, nullptr}, outcome);
  }
  catch (const CORBA::Exception&)
  {
  }
  std::unique_ptr<EdorTest::Person> person_owner(person);
  std::unique_ptr<EdorTest::RecordSeq> records_owner(records);
  return 0;
}
