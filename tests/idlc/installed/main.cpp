// Encodes and decodes a generated sequence and reads its TypeCode: prints "ok" when all agree.
#include "shapesC.h"

#include <cstring>
#include <iostream>

int main()
{
  shapes::PointSeq points;
  points.length(1);
  points[0].x = 3;
  points[0].label = "p";
  TAO_OutputCDR out;
  if (!(out << points))
    return 1;
  TAO_InputCDR in(out);
  shapes::PointSeq back;
  if (!(in >> back) || back.length() != 1 || back[0].x != 3 || std::strcmp(back[0].label, "p") != 0)
    return 1;
  if (std::strcmp(shapes::_tc_Point->name(), "Point") != 0)
    return 1;
  std::cout << "ok\n";
  return 0;
}
