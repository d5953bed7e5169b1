#ifndef TAO_INVOCATION_UTILS_H
#define TAO_INVOCATION_UTILS_H

// The kinds of invocation a proxy asks for, and the table of user exceptions it can receive.
#include "tao/Basic_Types.h"

namespace CORBA
{
  class Exception;
  class TypeCode;
}

namespace TAO
{
  enum Invocation_Type
  {
    TAO_ONEWAY_INVOCATION,
    TAO_TWOWAY_INVOCATION
  };

  enum Invocation_Mode
  {
    TAO_SYNCHRONOUS_INVOCATION,
    TAO_ASYNCHRONOUS_CALLBACK_INVOCATION,
    TAO_ASYNCHRONOUS_POLLER_INVOCATION,
    TAO_DII_INVOCATION,
    TAO_DII_DEFERRED_INVOCATION
  };

  using Exception_Alloc = CORBA::Exception* (*)();

  // One user exception an operation may raise: its repository id, a factory for a default
  // instance to decode into, and its TypeCode.
  struct Exception_Data
  {
    const char* id;
    Exception_Alloc alloc;
    CORBA::TypeCode* tc_ptr;
  };
}

#endif
