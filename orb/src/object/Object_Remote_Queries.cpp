// The two questions the base reference puts to the remote object itself.
#include "tao/Basic_Arguments.h"
#include "tao/Invocation_Adapter.h"
#include "tao/Object.h"
#include "tao/SystemException.h"
#include "tao/UB_String_Arguments.h"

#include <cstring>

namespace CORBA
{
  Boolean Object::_is_a(const char* type_id)
  {
    if (type_id == nullptr)
      throw BAD_PARAM(0, COMPLETED_NO);
    // The cheap answers come first: every object is an Object, whatever its own type is.
    if (std::strcmp(type_id, repository_id) == 0)
      return true;
    // A local object has no server to ask, so only its own id can match.
    if (is_local_)
      return std::strcmp(type_id, _interface_repository_id()) == 0;
    // A match with the IOR's type id saves a round trip. A mismatch proves nothing, as the object
    // may be of a derived type, so the server is asked.
    if (names_own_type(type_id))
      return true;
    TAO::Ret_Basic_Argument_T<Boolean, TAO::Any_Insert_Policy_AnyTypeCode_Adapter> result;
    TAO::In_UB_String_Argument_T<TAO::String_var<char>, TAO::Any_Insert_Policy_AnyTypeCode_Adapter> id(
      type_id);
    // The result slot comes first and is included in the count of 2.
    TAO::Argument* args[] = {&result, &id};
    TAO::Invocation_Adapter call(this, args, 2, "_is_a", 5, 1, TAO::TAO_TWOWAY_INVOCATION,
                                 TAO::TAO_SYNCHRONOUS_INVOCATION);
    call.invoke(nullptr, 0);
    return result.retn();
  }

  Boolean Object::_non_existent()
  {
    if (is_local_)
      return false;
    TAO::Ret_Basic_Argument_T<Boolean, TAO::Any_Insert_Policy_AnyTypeCode_Adapter> result;
    TAO::Argument* args[] = {&result};
    TAO::Invocation_Adapter call(this, args, 1, "_non_existent", 13, 1, TAO::TAO_TWOWAY_INVOCATION,
                                 TAO::TAO_SYNCHRONOUS_INVOCATION);
    try
    {
      call.invoke(nullptr, 0);
    }
    catch (const OBJECT_NOT_EXIST&)
    {
      // Only this exception answers the question; others, such as a failed connection, pass
      // through to the caller.
      return true;
    }
    return result.retn();
  }
}
