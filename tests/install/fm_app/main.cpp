// Encodes and decodes an application type that holds an eDORfm type, then carries an eDORfm
// type in an Any: prints "ok" when all agree.
#include "fm_appC.h"

#include <cstring>
#include <iostream>

int main()
{
  fm_app::Tagged tagged;
  tagged.tag = "t";
  tagged.property.name = "severity";
  tagged.property.value = "major";
  TAO_OutputCDR out;
  if (!(out << tagged))
    return 1;
  TAO_InputCDR in(out);
  fm_app::Tagged back;
  if (!(in >> back) || std::strcmp(back.property.value, "major") != 0)
    return 1;

  CORBA::Any any;
  any <<= back.property;
  const eDORfm::CorbaProperty* held = nullptr;
  if (!(any >>= held) || std::strcmp(held->name, "severity") != 0)
    return 1;
  std::cout << "ok\n";
  return 0;
}
