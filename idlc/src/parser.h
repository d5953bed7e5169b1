#ifndef IDLC_PARSER_H
#define IDLC_PARSER_H

#include "ast.h"

#include <string>
#include <vector>

namespace idlc
{
  // Reads one IDL file (and what it includes) into a checked translation unit: names
  // resolved as IDL scopes them, duplicates, case clashes and self-containment refused,
  // every construct this compiler does not map refused with a clear message.
  // Throws Compile_Error at the first problem.
  Translation_Unit parse_file(const std::string& file, const std::vector<std::string>& include_dirs);

  // The same over IDL text in memory, named @a file in diagnostics.
  Translation_Unit parse_text(const std::string& file, std::string text,
                              const std::vector<std::string>& include_dirs);

  // The files compiled together make one library: a type or interface that two of them
  // declare, without one including the other, would be defined twice in it.
  void check_one_library(const std::vector<Translation_Unit>& units);
}

#endif
