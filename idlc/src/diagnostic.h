#ifndef IDLC_DIAGNOSTIC_H
#define IDLC_DIAGNOSTIC_H

#include <stdexcept>
#include <string>

namespace idlc
{
  // A place in an IDL file; lines and columns count from 1.
  struct Location
  {
    std::string file;
    int line = 0;
    int column = 0;
  };

  // The one error the compiler reports for malformed or unsupported IDL; it ends the run.
  class Compile_Error : public std::runtime_error
  {
  public:
    Compile_Error(const Location& where, const std::string& message);
    const Location& where() const { return where_; }

  private:
    Location where_;
  };

  // "file:line:column: error: message", the form editors and build tools read.
  std::string format_diagnostic(const Compile_Error& error);
}

#endif
