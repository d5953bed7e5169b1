#ifndef TAO_SEQ_OUT_T_H
#define TAO_SEQ_OUT_T_H

// The _out form of a sequence: the out-parameter form of TAO_Out_T, with element access.
#include "tao/VarOut_T.h"

template <typename T>
class TAO_Seq_Out_T : public TAO_Out_T<T>
{
public:
  using TAO_Out_T<T>::TAO_Out_T;
  using TAO_Out_T<T>::operator=;

  decltype(auto) operator[](CORBA::ULong index) { return (*this->ptr())[index]; }
};

#endif
