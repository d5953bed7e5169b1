// Built against an installed tree: encodes and decodes a string through the installed library.
#include <tao/corba.h>

#include <cstring>

int main()
{
  TAO_OutputCDR out;
  if (!(out << "installed"))
    return 1;
  TAO_InputCDR in(out);
  CORBA::String_var s;
  if (!(in >> s.out()))
    return 1;
  return std::strcmp(s.in(), "installed") == 0 ? 0 : 1;
}
