#include "diagnostic.h"

namespace idlc
{
  Compile_Error::Compile_Error(const Location& where, const std::string& message)
    : std::runtime_error(message), where_(where)
  {
  }

  std::string format_diagnostic(const Compile_Error& error)
  {
    const Location& at = error.where();
    return at.file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
           ": error: " + error.what();
  }
}
