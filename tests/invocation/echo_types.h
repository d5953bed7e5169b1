#ifndef EDOR_TESTS_ECHO_TYPES_H
#define EDOR_TESTS_ECHO_TYPES_H

// The C++ mapping of Echo.idl's data types, written the way the IDL compiler writes it.
#include "tao/AnyTypeCode/Any.h"
#include "tao/corba.h"

namespace EdorTest
{
  struct Stamp
  {
    CORBA::Long id;
    CORBA::Short level;
    CORBA::UShort flags;
    CORBA::Char grade;

    static void _tao_any_destructor(void*);
  };

  struct Person
  {
    TAO::WString_Manager name;
    TAO::String_Manager tag;
    CORBA::Long age;
    TAO::WString_Manager city;

    static void _tao_any_destructor(void*);
  };

  class PersonSeq : public TAO::unbounded_value_sequence<Person>
  {
  public:
    PersonSeq() = default;
    explicit PersonSeq(CORBA::ULong max) : TAO::unbounded_value_sequence<Person>(max) {}
    PersonSeq(CORBA::ULong max, CORBA::ULong length, Person* buffer, CORBA::Boolean release = false)
      : TAO::unbounded_value_sequence<Person>(max, length, buffer, release)
    {
    }
    PersonSeq(const PersonSeq&) = default;
    PersonSeq& operator=(const PersonSeq&) = default;
    virtual ~PersonSeq() = default;
    static void _tao_any_destructor(void*);
  };
  using PersonSeq_out = TAO_Seq_Out_T<PersonSeq>;
  using PersonSeq_var = TAO_VarSeq_Var_T<PersonSeq>;
  using Person_out = TAO_Out_T<Person>;
  using Person_var = TAO_Var_Var_T<Person>;

  struct Record
  {
    TAO::String_Manager csn;
    TAO::String_Manager source;
    TAO::String_Manager kind;
    TAO::String_Manager text;
    TAO::String_Manager extra;

    static void _tao_any_destructor(void*);
  };

  class RecordSeq : public TAO::unbounded_value_sequence<Record>
  {
  public:
    RecordSeq() = default;
    explicit RecordSeq(CORBA::ULong max) : TAO::unbounded_value_sequence<Record>(max) {}
    RecordSeq(const RecordSeq&) = default;
    RecordSeq& operator=(const RecordSeq&) = default;
    virtual ~RecordSeq() = default;
    static void _tao_any_destructor(void*);
  };
  using RecordSeq_out = TAO_Seq_Out_T<RecordSeq>;
  using RecordSeq_var = TAO_VarSeq_Var_T<RecordSeq>;
}

namespace TAO
{
  template <>
  struct cdr_min_size<EdorTest::Person> : std::integral_constant<CORBA::ULong, 20>
  {
  };
  template <>
  struct cdr_min_size<EdorTest::Record> : std::integral_constant<CORBA::ULong, 25>
  {
  };
}

CORBA::Boolean operator<<(TAO_OutputCDR&, const EdorTest::Stamp&);
CORBA::Boolean operator>>(TAO_InputCDR&, EdorTest::Stamp&);
CORBA::Boolean operator<<(TAO_OutputCDR&, const EdorTest::Person&);
CORBA::Boolean operator>>(TAO_InputCDR&, EdorTest::Person&);
CORBA::Boolean operator<<(TAO_OutputCDR&, const EdorTest::PersonSeq&);
CORBA::Boolean operator>>(TAO_InputCDR&, EdorTest::PersonSeq&);
CORBA::Boolean operator<<(TAO_OutputCDR&, const EdorTest::Record&);
CORBA::Boolean operator>>(TAO_InputCDR&, EdorTest::Record&);
CORBA::Boolean operator<<(TAO_OutputCDR&, const EdorTest::RecordSeq&);
CORBA::Boolean operator>>(TAO_InputCDR&, EdorTest::RecordSeq&);

// Copying Any insertion, for the argument objects' interceptor values.
void operator<<=(CORBA::Any&, const EdorTest::Stamp&);
void operator<<=(CORBA::Any&, const EdorTest::Person&);
void operator<<=(CORBA::Any&, const EdorTest::PersonSeq&);
void operator<<=(CORBA::Any&, const EdorTest::RecordSeq&);

#endif
