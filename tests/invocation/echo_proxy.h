#ifndef EDOR_TESTS_ECHO_PROXY_H
#define EDOR_TESTS_ECHO_PROXY_H

// The client proxy of EdorTest::Echo, written the way the IDL compiler writes proxies.
#include "echo_types.h"

#include "tao/Object.h"
#include "tao/Objref_VarOut_T.h"

namespace EdorTest
{
  class Echo;
  using Echo_ptr = Echo*;
  using Echo_var = TAO_Objref_Var_T<Echo>;
  using Echo_out = TAO_Objref_Out_T<Echo>;

  class Echo : public virtual CORBA::Object
  {
  public:
    static constexpr const char* repository_id = "IDL:EdorTest/Echo:1.0";

    static Echo_ptr _narrow(CORBA::Object_ptr obj);
    static Echo_ptr _unchecked_narrow(CORBA::Object_ptr obj);
    static Echo_ptr _duplicate(Echo_ptr obj);
    static Echo_ptr _nil() { return nullptr; }
    static void _tao_release(Echo_ptr obj);

    virtual CORBA::Long basics(CORBA::UShort small, CORBA::Long value, CORBA::Char grade, CORBA::Long& mixed);
    virtual CORBA::Short strings(const char* narrow, const CORBA::WChar* wide, Person_out made);
    virtual CORBA::Long echo_person(const Person& p, Person_out copy);
    virtual CORBA::Long echo_stamp(const Stamp& s, Stamp& copy);
    virtual CORBA::Long people(const PersonSeq& s, PersonSeq_out copy);
    virtual CORBA::Long self(Echo_out me);
    virtual void ping();
    virtual CORBA::Long records(CORBA::Long count, RecordSeq_out rs);
    virtual CORBA::Long fail(const char* exception_name, CORBA::ULong minor);

    CORBA::Boolean _is_a(const char* type_id) override;
    const char* _interface_repository_id() const override { return repository_id; }

  protected:
    Echo(TAO_Stub* stub, CORBA::Boolean collocated, TAO_Abstract_ServantBase* servant, TAO_ORB_Core* core)
      : CORBA::Object(stub, collocated, servant, core)
    {
    }
    Echo(IOP::IOR* ior, TAO_ORB_Core* core) : CORBA::Object(ior, core) {}
    ~Echo() override = default;
  };
}

CORBA::Boolean operator<<(TAO_OutputCDR&, const EdorTest::Echo_ptr);
CORBA::Boolean operator>>(TAO_InputCDR&, EdorTest::Echo_ptr&);
void operator<<=(CORBA::Any&, EdorTest::Echo_ptr);

#endif
