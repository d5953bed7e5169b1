#ifndef IDLC_PRINTER_H
#define IDLC_PRINTER_H

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace idlc
{
  // What fills one $name$ hole: a text, or a callback that makes the text of a nested part
  // when the template is filled.
  class Hole
  {
  public:
    Hole(std::string text) : text_(std::move(text)) {}
    Hole(const char* text) : text_(text) {}
    template <typename Make, typename = std::enable_if_t<std::is_invocable_r_v<std::string, Make>>>
    Hole(Make make) : make_(std::move(make))
    {
    }

    std::string text() const { return make_ ? make_() : text_; }

  private:
    std::string text_;
    std::function<std::string()> make_;
  };

  using Holes = std::map<std::string, Hole>;

  // A declaration's set of holes with those of one template added (the added ones win).
  Holes with(Holes frame, const Holes& added);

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
    // Prints a text in the given scope; an empty text changes nothing.
    void place(const std::vector<std::string>& scope, const std::string& text);
    std::string finish();

  private:
    std::string text_;
    std::vector<std::string> scope_;
  };

  // Joins lines with a separator written after every line but the last.
  std::string join(const std::vector<std::string>& lines, const std::string& separator);
}

#endif
