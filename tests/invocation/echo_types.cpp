#include "echo_types.h"

namespace EdorTest
{
  void Stamp::_tao_any_destructor(void* p)
  {
    delete static_cast<Stamp*>(p);
  }
  void Person::_tao_any_destructor(void* p)
  {
    delete static_cast<Person*>(p);
  }
  void PersonSeq::_tao_any_destructor(void* p)
  {
    delete static_cast<PersonSeq*>(p);
  }
  void Record::_tao_any_destructor(void* p)
  {
    delete static_cast<Record*>(p);
  }
  void RecordSeq::_tao_any_destructor(void* p)
  {
    delete static_cast<RecordSeq*>(p);
  }
}

CORBA::Boolean operator<<(TAO_OutputCDR& cdr, const EdorTest::Stamp& s)
{
  return (cdr << s.id) && (cdr << s.level) && (cdr << s.flags) && (cdr << ACE_OutputCDR::from_char(s.grade));
}

CORBA::Boolean operator>>(TAO_InputCDR& cdr, EdorTest::Stamp& s)
{
  return (cdr >> s.id) && (cdr >> s.level) && (cdr >> s.flags) && (cdr >> ACE_InputCDR::to_char(s.grade));
}

CORBA::Boolean operator<<(TAO_OutputCDR& cdr, const EdorTest::Person& p)
{
  return (cdr << p.name.in()) && (cdr << p.tag.in()) && (cdr << p.age) && (cdr << p.city.in());
}

CORBA::Boolean operator>>(TAO_InputCDR& cdr, EdorTest::Person& p)
{
  return (cdr >> p.name.out()) && (cdr >> p.tag.out()) && (cdr >> p.age) && (cdr >> p.city.out());
}

CORBA::Boolean operator<<(TAO_OutputCDR& cdr, const EdorTest::PersonSeq& s)
{
  return TAO::marshal_sequence(cdr, s);
}

CORBA::Boolean operator>>(TAO_InputCDR& cdr, EdorTest::PersonSeq& s)
{
  return TAO::demarshal_sequence(cdr, s);
}

CORBA::Boolean operator<<(TAO_OutputCDR& cdr, const EdorTest::Record& r)
{
  return (cdr << r.csn.in()) && (cdr << r.source.in()) && (cdr << r.kind.in()) && (cdr << r.text.in()) &&
         (cdr << r.extra.in());
}

CORBA::Boolean operator>>(TAO_InputCDR& cdr, EdorTest::Record& r)
{
  return (cdr >> r.csn.out()) && (cdr >> r.source.out()) && (cdr >> r.kind.out()) && (cdr >> r.text.out()) &&
         (cdr >> r.extra.out());
}

CORBA::Boolean operator<<(TAO_OutputCDR& cdr, const EdorTest::RecordSeq& s)
{
  return TAO::marshal_sequence(cdr, s);
}

CORBA::Boolean operator>>(TAO_InputCDR& cdr, EdorTest::RecordSeq& s)
{
  return TAO::demarshal_sequence(cdr, s);
}
