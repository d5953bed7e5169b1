#include "echo_proxy.h"

#include "tao/Basic_Arguments.h"
#include "tao/Fixed_Size_Argument_T.h"
#include "tao/Invocation_Adapter.h"
#include "tao/Object_Argument_T.h"
#include "tao/Special_Basic_Arguments.h"
#include "tao/Stub.h"
#include "tao/UB_String_Arguments.h"
#include "tao/Var_Size_Argument_T.h"

#include <cstring>

namespace EdorTest
{
  namespace
  {
    template <std::size_t N>
    void invoke(CORBA::Object* target, TAO::Argument* (&args)[N], const char* operation)
    {
      if (!target->is_evaluated())
        CORBA::Object::tao_object_initialize(target);
      TAO::Invocation_Adapter adapter(target, args, static_cast<int>(N), operation, std::strlen(operation), 1,
                                      TAO::TAO_TWOWAY_INVOCATION, TAO::TAO_SYNCHRONOUS_INVOCATION);
      adapter.invoke(nullptr, 0);
    }

    using Long_Ret = TAO::Ret_Basic_Argument_T<CORBA::Long, TAO::Any_Insert_Policy_AnyTypeCode_Adapter>;
    using Long_In = TAO::In_Basic_Argument_T<CORBA::Long, TAO::Any_Insert_Policy_AnyTypeCode_Adapter>;
    using ULong_In = TAO::In_Basic_Argument_T<CORBA::ULong, TAO::Any_Insert_Policy_AnyTypeCode_Adapter>;
    using Long_Out = TAO::Out_Basic_Argument_T<CORBA::Long, TAO::Any_Insert_Policy_AnyTypeCode_Adapter>;
    using String_In =
      TAO::In_UB_String_Argument_T<TAO::String_var<char>, TAO::Any_Insert_Policy_AnyTypeCode_Adapter>;
  }

  Echo_ptr Echo::_narrow(CORBA::Object_ptr obj)
  {
    if (CORBA::is_nil(obj) || !obj->_is_a(repository_id))
      return nullptr;
    return _unchecked_narrow(obj);
  }

  Echo_ptr Echo::_unchecked_narrow(CORBA::Object_ptr obj)
  {
    if (CORBA::is_nil(obj))
      return nullptr;
    if (!obj->is_evaluated())
      return new Echo(obj->steal_ior(), obj->orb_core());
    TAO_Stub* stub = obj->_stubobj();
    if (stub == nullptr)
      return nullptr;
    stub->_incr_refcnt();
    return new Echo(stub, false, obj->_servant(), nullptr);
  }

  Echo_ptr Echo::_duplicate(Echo_ptr obj)
  {
    if (obj != nullptr)
      obj->_add_ref();
    return obj;
  }

  void Echo::_tao_release(Echo_ptr obj)
  {
    if (obj != nullptr)
      obj->_decr_refcount();
  }

  CORBA::Boolean Echo::_is_a(const char* type_id)
  {
    if (std::strcmp(type_id, repository_id) == 0 || std::strcmp(type_id, CORBA::Object::repository_id) == 0)
      return true;
    return CORBA::Object::_is_a(type_id);
  }

  CORBA::Long Echo::basics(CORBA::UShort small, CORBA::Long value, CORBA::Char grade, CORBA::Long& mixed)
  {
    Long_Ret ret;
    TAO::In_Basic_Argument_T<CORBA::UShort, TAO::Any_Insert_Policy_AnyTypeCode_Adapter> a_small(small);
    Long_In a_value(value);
    TAO::In_Special_Basic_Argument_T<CORBA::Char, ACE_InputCDR::to_char, ACE_OutputCDR::from_char,
                                     TAO::Any_Insert_Policy_AnyTypeCode_Adapter>
      a_grade(grade);
    Long_Out a_mixed(mixed);
    TAO::Argument* args[] = {&ret, &a_small, &a_value, &a_grade, &a_mixed};
    invoke(this, args, "basics");
    return ret.retn();
  }

  CORBA::Short Echo::strings(const char* narrow, const CORBA::WChar* wide, Person_out made)
  {
    TAO::Ret_Basic_Argument_T<CORBA::Short, TAO::Any_Insert_Policy_AnyTypeCode_Adapter> ret;
    String_In a_narrow(narrow);
    TAO::In_UB_String_Argument_T<TAO::String_var<CORBA::WChar>, TAO::Any_Insert_Policy_AnyTypeCode_Adapter>
      a_wide(wide);
    TAO::Out_Var_Size_Argument_T<Person, TAO::Any_Insert_Policy_Stream> a_made(made);
    TAO::Argument* args[] = {&ret, &a_narrow, &a_wide, &a_made};
    invoke(this, args, "strings");
    return ret.retn();
  }

  CORBA::Long Echo::echo_person(const Person& p, Person_out copy)
  {
    Long_Ret ret;
    TAO::In_Var_Size_Argument_T<Person, TAO::Any_Insert_Policy_Stream> a_p(p);
    TAO::Out_Var_Size_Argument_T<Person, TAO::Any_Insert_Policy_Stream> a_copy(copy);
    TAO::Argument* args[] = {&ret, &a_p, &a_copy};
    invoke(this, args, "echo_person");
    return ret.retn();
  }

  CORBA::Long Echo::echo_stamp(const Stamp& s, Stamp& copy)
  {
    Long_Ret ret;
    TAO::In_Fixed_Size_Argument_T<Stamp, TAO::Any_Insert_Policy_Stream> a_s(s);
    TAO::Out_Fixed_Size_Argument_T<Stamp, TAO::Any_Insert_Policy_Stream> a_copy(copy);
    TAO::Argument* args[] = {&ret, &a_s, &a_copy};
    invoke(this, args, "echo_stamp");
    return ret.retn();
  }

  CORBA::Long Echo::people(const PersonSeq& s, PersonSeq_out copy)
  {
    Long_Ret ret;
    TAO::In_Var_Size_Argument_T<PersonSeq, TAO::Any_Insert_Policy_Stream> a_s(s);
    TAO::Out_Var_Size_Argument_T<PersonSeq, TAO::Any_Insert_Policy_Stream> a_copy(copy);
    TAO::Argument* args[] = {&ret, &a_s, &a_copy};
    invoke(this, args, "people");
    return ret.retn();
  }

  CORBA::Long Echo::self(Echo_out me)
  {
    Long_Ret ret;
    TAO::Out_Object_Argument_T<Echo_ptr, Echo_out, TAO::Any_Insert_Policy_Stream> a_me(me);
    TAO::Argument* args[] = {&ret, &a_me};
    invoke(this, args, "self");
    return ret.retn();
  }

  void Echo::ping()
  {
    TAO::RetArgument ret;
    TAO::Argument* args[] = {&ret};
    invoke(this, args, "ping");
  }

  CORBA::Long Echo::records(CORBA::Long count, RecordSeq_out rs)
  {
    Long_Ret ret;
    Long_In a_count(count);
    TAO::Out_Var_Size_Argument_T<RecordSeq, TAO::Any_Insert_Policy_Stream> a_rs(rs);
    TAO::Argument* args[] = {&ret, &a_count, &a_rs};
    invoke(this, args, "records");
    return ret.retn();
  }

  CORBA::Long Echo::fail(const char* exception_name, CORBA::ULong minor)
  {
    Long_Ret ret;
    String_In a_name(exception_name);
    ULong_In a_minor(minor);
    TAO::Argument* args[] = {&ret, &a_name, &a_minor};
    invoke(this, args, "fail");
    return ret.retn();
  }
}

CORBA::Boolean operator>>(TAO_InputCDR& cdr, EdorTest::Echo_ptr& p)
{
  CORBA::Object_var obj;
  if (!(cdr >> obj.out()))
    return false;
  p = EdorTest::Echo::_unchecked_narrow(obj.in());
  return true;
}

CORBA::Boolean operator<<(TAO_OutputCDR& cdr, const EdorTest::Echo_ptr p)
{
  return cdr << static_cast<const CORBA::Object*>(p);
}
