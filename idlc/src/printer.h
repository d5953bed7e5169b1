#ifndef IDLC_PRINTER_H
#define IDLC_PRINTER_H

#include <functional>
#include <map>
#include <string>
#include <string_view>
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

  // @a text with every line after the first indented, as a hole's value is: blank lines stay empty.
  std::string indented(const std::string& text, const std::string& indent);

  // Fills a template's $name$ holes. A multi-line value takes the indentation of the
  // line its hole is on; a line that holds only an empty hole disappears.
  std::string fill(const char* templ, const Holes& holes);

  // Where generated text goes, piece by piece as it is made.
  class Text_Sink
  {
  public:
    virtual void write(std::string_view text) = 0;

  protected:
    ~Text_Sink() = default;
  };

  // Keeps the text in memory, for a caller that wants it whole.
  class String_Sink : public Text_Sink
  {
  public:
    void write(std::string_view text) override { text_ += text; }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
  };

  // Passes generated text on to a sink as it comes: namespaces opened and closed as the
  // scope changes between pieces, runs of blank lines collapsed. Holds nothing but the
  // newlines not yet known to end in text, so that a file of any size streams.
  class Printer
  {
  public:
    explicit Printer(Text_Sink& sink) : sink_(sink) {}
    void in_scope(const std::vector<std::string>& scope);
    // Adds a piece followed by a blank line.
    void print(std::string_view text);
    void print(const char* templ, const Holes& holes) { print(fill(templ, holes)); }
    // Adds text as it stands.
    void write(std::string_view text);
    // Prints a text in the given scope; an empty text changes nothing.
    void place(const std::vector<std::string>& scope, const std::string& text);
    // Closes the open namespaces and ends the text with one newline.
    void finish();

  private:
    void write_newlines(std::size_t most);

    Text_Sink& sink_;
    std::vector<std::string> scope_;
    std::size_t pending_newlines_ = 0;
  };

  // Joins lines with a separator written after every line but the last.
  std::string join(const std::vector<std::string>& lines, const std::string& separator);
}

#endif
