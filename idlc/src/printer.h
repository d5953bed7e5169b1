#ifndef IDLC_PRINTER_H
#define IDLC_PRINTER_H

#include <map>
#include <string>
#include <vector>

namespace idlc
{
  using Holes = std::map<std::string, std::string>;

  // Fills a template's $name$ holes. A multi-line value takes the indentation of the
  // line its hole is on; a line that holds only an empty hole disappears.
  std::string fill(const char* templ, const Holes& holes);

  // Collects generated text: namespaces opened and closed as the scope changes between
  // pieces, runs of blank lines collapsed.
  class Printer
  {
  public:
    void in_scope(const std::vector<std::string>& scope);
    void print(const std::string& text);
    void print(const char* templ, const Holes& holes) { print(fill(templ, holes)); }
    std::string finish();

  private:
    std::string text_;
    std::vector<std::string> scope_;
  };

  // Joins lines with a separator written after every line but the last.
  std::string join(const std::vector<std::string>& lines, const std::string& separator);
}

#endif
