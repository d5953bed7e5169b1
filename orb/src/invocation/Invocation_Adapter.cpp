#include "tao/Invocation_Adapter.h"

#include "invocation/Remote_Call.h"
#include "tao/Minor_Codes.h"
#include "tao/Object.h"
#include "tao/Objref_VarOut_T.h"
#include "tao/Stub.h"
#include "tao/SystemException.h"

#include <cstring>
#include <string>

namespace TAO
{
  Invocation_Adapter::Invocation_Adapter(CORBA::Object* target, Argument** args, int arg_count,
                                         const char* operation, std::size_t op_len, int, Invocation_Type type,
                                         Invocation_Mode mode)
    : target_(target), args_(args), arg_count_(arg_count), operation_(operation), op_len_(op_len),
      type_(type), mode_(mode)
  {
  }

  void Invocation_Adapter::invoke(Exception_Data* ex, unsigned long ex_count)
  {
    if (mode_ != TAO_SYNCHRONOUS_INVOCATION)
      throw CORBA::NO_IMPLEMENT(0, CORBA::COMPLETED_NO);
    if (target_ == nullptr)
      raise_nil_reference();
    // A length that disagrees with the name would send another operation's name, or read past it.
    if (operation_ == nullptr || std::strlen(operation_) != op_len_)
      throw CORBA::BAD_PARAM(minor::operation_length, CORBA::COMPLETED_NO,
                             operation_ == nullptr ? std::string("no operation name")
                                                   : "operation \"" + std::string(operation_) +
                                                       "\" given length " + std::to_string(op_len_));
    if (!target_->is_evaluated())
      CORBA::Object::tao_object_initialize(target_);
    TAO_Stub* stub = target_->_stubobj();
    if (stub == nullptr)
      throw CORBA::INV_OBJREF(0, CORBA::COMPLETED_NO);
    const invocation::Call_Spec spec{args_, arg_count_, operation_, op_len_, type_ == TAO_TWOWAY_INVOCATION,
                                     ex,    ex_count};
    invocation::Remote_Call(*stub, spec).run();
  }
}
