#ifndef EDOR_ORB_IOR_MINOR_CODES_H
#define EDOR_ORB_IOR_MINOR_CODES_H

// The OMG standard minor codes the reference and ORB code raises.
#include "tao/Basic_Types.h"

namespace TAO
{
  namespace omg_minor
  {
    constexpr CORBA::ULong vmcid = 0x4f4d0000;

    // BAD_PARAM: string_to_object could not convert the string.
    constexpr CORBA::ULong bad_scheme = vmcid | 7;
    constexpr CORBA::ULong bad_address = vmcid | 8;
    constexpr CORBA::ULong bad_scheme_specific_part = vmcid | 9;
    constexpr CORBA::ULong bad_string = vmcid | 10;
    // BAD_INV_ORDER: the ORB has shut down.
    constexpr CORBA::ULong orb_shut_down = vmcid | 4;
    // MARSHAL: a local object cannot be marshalled.
    constexpr CORBA::ULong local_object = vmcid | 4;
  }
}

#endif
