#ifndef TAO_OBJECT_KEY_H
#define TAO_OBJECT_KEY_H

// The object key of an IIOP profile: the octets that name an object within its server.
#include "tao/Seq_Var_T.h"
#include "tao/Unbounded_Octet_Sequence_T.h"

namespace TAO
{
  class ObjectKey : public unbounded_value_sequence<CORBA::Octet>
  {
  public:
    using unbounded_value_sequence<CORBA::Octet>::unbounded_value_sequence;
  };

  using ObjectKey_var = TAO_VarSeq_Var_T<ObjectKey>;
}

#endif
