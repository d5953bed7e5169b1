#include "ast.h"

#include <algorithm>

namespace idlc
{
  std::vector<std::string> scope_path(const Declaration& d)
  {
    std::vector<std::string> path;
    for (const Module* m = d.scope; m != nullptr && m->scope != nullptr; m = m->scope)
      path.push_back(m->name);
    // The file scope itself (the root) has no scope of its own and no name.
    std::reverse(path.begin(), path.end());
    return path;
  }
}
