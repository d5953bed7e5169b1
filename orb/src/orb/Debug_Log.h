#ifndef EDOR_ORB_ORB_DEBUG_LOG_H
#define EDOR_ORB_ORB_DEBUG_LOG_H

// The lines -ORBDebugLevel writes. Callers test the level first, so that a quiet ORB formats
// nothing.
namespace TAO::debug
{
  // One line "eDORorb: <text>" on standard error, written whole so that threads never mix lines.
  void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
}

#endif
