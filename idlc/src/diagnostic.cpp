/*
 * Keeps source places cheap to copy by sharing one file name among them, and turns an error with
 * its place into one printable line.
 */
#include "diagnostic.h"

namespace idlc
{
  Location::Location(std::string file_name, int line_number, int column_number)
    : Location(std::make_shared<const std::string>(std::move(file_name)), line_number, column_number)
  {
  }

  Location::Location(std::shared_ptr<const std::string> file_name, int line_number, int column_number)
    : shared_file(std::move(file_name)), line(line_number), column(column_number)
  {
  }

  const std::string& Location::file() const
  {
    // A default-constructed location has no name to refer to; the static empty string gives the
    // returned reference something that outlives the call.
    static const std::string none;
    return shared_file ? *shared_file : none;
  }

  Compile_Error::Compile_Error(const Location& where, const std::string& message)
    : std::runtime_error(message), where_(where)
  {
  }

  std::string format_diagnostic(const Compile_Error& error)
  {
    const Location& at = error.where();
    return at.file() + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
           ": error: " + error.what();
  }
}
