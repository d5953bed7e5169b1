#ifndef TAO_SEQ_VAR_T_H
#define TAO_SEQ_VAR_T_H

// The _var form of a sequence: owns a heap sequence, with element access.
#include "tao/VarOut_T.h"

template <typename T>
class TAO_VarSeq_Var_T : public TAO_Var_Var_T<T>
{
public:
  using TAO_Var_Var_T<T>::TAO_Var_Var_T;
  using TAO_Var_Var_T<T>::operator=;

  decltype(auto) operator[](CORBA::ULong index) { return (*this->ptr())[index]; }
  decltype(auto) operator[](CORBA::ULong index) const { return (*static_cast<const T*>(this->ptr()))[index]; }
};

#endif
