#ifndef TAO_CORBA_H
#define TAO_CORBA_H

// Everything an application or generated code needs from the ORB runtime.
#include "tao/Basic_Types.h"
#include "tao/CDR.h"
#include "tao/CORBA_String.h"
#include "tao/Exception.h"
#include "tao/IIOP_Profile.h"
#include "tao/IOP_IOR.h"
#include "tao/ORB.h"
#include "tao/ORB_Core.h"
#include "tao/Object.h"
#include "tao/Object_T.h"
#include "tao/Objref_Traits_T.h"
#include "tao/Objref_VarOut_T.h"
#include "tao/Seq_Out_T.h"
#include "tao/Seq_Var_T.h"
#include "tao/Sequence_CDR_T.h"
#include "tao/String_Manager_T.h"
#include "tao/SystemException.h"
#include "tao/Unbounded_Basic_String_Sequence_T.h"
#include "tao/Unbounded_Octet_Sequence_T.h"
#include "tao/Unbounded_Value_Sequence_T.h"
#include "tao/VarOut_T.h"

#endif
