// Built with nothing but `pkg-config --cflags --libs eDORfm`: carries an eDORfm record in an
// Any, which needs the eDORfm library and, through it, its sibling libraries at start.
#include "eDORfmTypesC.h"
#include "tao/corba.h"

#include <cstring>
#include <iostream>

int main()
{
  eDORfm::CorbaProperty property;
  property.name = "installed";
  property.value = "yes";
  CORBA::Any any;
  any <<= property;
  const eDORfm::CorbaProperty* held = nullptr;
  if (!(any >>= held) || std::strcmp(held->value, "yes") != 0)
    return 1;
  std::cout << "ok\n";
  return 0;
}
