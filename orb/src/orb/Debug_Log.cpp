/*
 * Formats a line, cut at 511 characters, and writes it in one call.
 */
#include "orb/Debug_Log.h"

#include <cstdarg>
#include <cstdio>

void TAO::debug::line(const char* format, ...)
{
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "eDORorb: %s\n", text);
}
