#ifndef IDLC_DIAGNOSTIC_H
#define IDLC_DIAGNOSTIC_H

#include <memory>
#include <stdexcept>
#include <string>

namespace idlc
{
  // A place in an IDL file; lines and columns count from 1. The places in one file share its
  // name: every token, declaration and use of a type keeps a place.
  struct Location
  {
    Location() = default;
    Location(std::string file_name, int line_number, int column_number);
    Location(std::shared_ptr<const std::string> file_name, int line_number, int column_number);
    const std::string& file() const;

    std::shared_ptr<const std::string> shared_file;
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
