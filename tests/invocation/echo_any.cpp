// TypeCodes and copying Any insertion of Echo.idl's types, as the IDL compiler writes them.
#include "echo_proxy.h"

#include "tao/AnyTypeCode/Alias_TypeCode.h"
#include "tao/AnyTypeCode/Any.h"
#include "tao/AnyTypeCode/Any_Dual_Impl_T.h"
#include "tao/AnyTypeCode/Any_Impl_T.h"
#include "tao/AnyTypeCode/Null_RefCount_Policy.h"
#include "tao/AnyTypeCode/Objref_TypeCode.h"
#include "tao/AnyTypeCode/Sequence_TypeCode.h"
#include "tao/AnyTypeCode/Struct_TypeCode.h"
#include "tao/AnyTypeCode/TypeCode_Constants.h"

namespace
{
  using Field = TAO::TypeCode::Struct_Field<char const*, CORBA::TypeCode_ptr const*>;
  using Struct_TC =
    TAO::TypeCode::Struct<char const*, CORBA::TypeCode_ptr const*, Field const*, TAO::Null_RefCount_Policy>;
  using Sequence_TC = TAO::TypeCode::Sequence<CORBA::TypeCode_ptr const*, TAO::Null_RefCount_Policy>;
  using Alias_TC = TAO::TypeCode::Alias<char const*, CORBA::TypeCode_ptr const*, TAO::Null_RefCount_Policy>;

  Field const stamp_fields[] = {{"id", &CORBA::_tc_long},
                                {"level", &CORBA::_tc_short},
                                {"flags", &CORBA::_tc_ushort},
                                {"grade", &CORBA::_tc_char}};
  Struct_TC stamp_tc(CORBA::tk_struct, "IDL:EdorTest/Stamp:1.0", "Stamp", stamp_fields, 4);
  CORBA::TypeCode_ptr const tc_stamp = &stamp_tc;

  Field const person_fields[] = {{"name", &CORBA::_tc_wstring},
                                 {"tag", &CORBA::_tc_string},
                                 {"age", &CORBA::_tc_long},
                                 {"city", &CORBA::_tc_wstring}};
  Struct_TC person_tc(CORBA::tk_struct, "IDL:EdorTest/Person:1.0", "Person", person_fields, 4);
  CORBA::TypeCode_ptr const tc_person = &person_tc;

  Sequence_TC person_seq_content(CORBA::tk_sequence, &tc_person, 0);
  CORBA::TypeCode_ptr const tc_person_seq_content = &person_seq_content;
  Alias_TC person_seq_tc(CORBA::tk_alias, "IDL:EdorTest/PersonSeq:1.0", "PersonSeq", &tc_person_seq_content);
  CORBA::TypeCode_ptr const tc_person_seq = &person_seq_tc;

  Field const record_fields[] = {{"csn", &CORBA::_tc_string},
                                 {"source", &CORBA::_tc_string},
                                 {"kind", &CORBA::_tc_string},
                                 {"text", &CORBA::_tc_string},
                                 {"extra", &CORBA::_tc_string}};
  Struct_TC record_tc(CORBA::tk_struct, "IDL:EdorTest/Record:1.0", "Record", record_fields, 5);
  CORBA::TypeCode_ptr const tc_record = &record_tc;

  Sequence_TC record_seq_content(CORBA::tk_sequence, &tc_record, 0);
  CORBA::TypeCode_ptr const tc_record_seq_content = &record_seq_content;
  Alias_TC record_seq_tc(CORBA::tk_alias, "IDL:EdorTest/RecordSeq:1.0", "RecordSeq", &tc_record_seq_content);
  CORBA::TypeCode_ptr const tc_record_seq = &record_seq_tc;

  TAO::TypeCode::Objref<char const*, TAO::Null_RefCount_Policy> echo_tc(CORBA::tk_objref,
                                                                        "IDL:EdorTest/Echo:1.0", "Echo");
  CORBA::TypeCode_ptr const tc_echo = &echo_tc;

  void echo_any_destructor(void* p)
  {
    EdorTest::Echo::_tao_release(static_cast<EdorTest::Echo*>(p));
  }
}

void operator<<=(CORBA::Any& any, const EdorTest::Stamp& v)
{
  TAO::Any_Dual_Impl_T<EdorTest::Stamp>::insert_copy(any, EdorTest::Stamp::_tao_any_destructor, tc_stamp, v);
}

void operator<<=(CORBA::Any& any, const EdorTest::Person& v)
{
  TAO::Any_Dual_Impl_T<EdorTest::Person>::insert_copy(any, EdorTest::Person::_tao_any_destructor, tc_person,
                                                      v);
}

void operator<<=(CORBA::Any& any, const EdorTest::PersonSeq& v)
{
  TAO::Any_Dual_Impl_T<EdorTest::PersonSeq>::insert_copy(any, EdorTest::PersonSeq::_tao_any_destructor,
                                                         tc_person_seq, v);
}

void operator<<=(CORBA::Any& any, const EdorTest::RecordSeq& v)
{
  TAO::Any_Dual_Impl_T<EdorTest::RecordSeq>::insert_copy(any, EdorTest::RecordSeq::_tao_any_destructor,
                                                         tc_record_seq, v);
}

void operator<<=(CORBA::Any& any, EdorTest::Echo_ptr v)
{
  TAO::Any_Impl_T<EdorTest::Echo>::insert(any, echo_any_destructor, tc_echo, EdorTest::Echo::_duplicate(v));
}
