#ifndef IDLC_OPTIONS_H
#define IDLC_OPTIONS_H

#include <stdexcept>
#include <string>
#include <vector>

namespace idlc
{
  struct Options
  {
    std::vector<std::string> include_dirs;
    std::string output_dir = ".";
    std::string export_macro;
    std::string load_unit;
    std::string depfile;
    std::vector<std::string> files;
    bool help = false;
    bool version = false;
  };

  // A command line that cannot be used; the program exits with status 2.
  class Usage_Error : public std::runtime_error
  {
  public:
    using std::runtime_error::runtime_error;
  };

  Options parse_command_line(int argc, char** argv);
  const char* usage_text();
}

#endif
