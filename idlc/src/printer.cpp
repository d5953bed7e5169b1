/*
 * Fills text templates and streams the results to a sink with tidy spacing. fill() works line by
 * line and evaluates each hole as it meets it, so a callback hole can fill a nested template whose
 * lines are then indented to fit the outer one. Printer passes its output through write(), which
 * holds newlines back until text follows, and finish() must come last to close the namespace and
 * release the final newline.
 */
#include "printer.h"

#include <algorithm>
#include <stdexcept>

namespace idlc
{
  namespace
  {
    std::string leading_space(const std::string& line)
    {
      return line.substr(0, line.find_first_not_of(' '));
    }
  }

  // Text "a\nb\n\nc" with an indent of two spaces becomes "a\n  b\n\n  c". A newline at the very
  // end gets no indent after it.
  std::string indented(const std::string& text, const std::string& indent)
  {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
      out += text[i];
      if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] != '\n')
        out += indent;
    }
    return out;
  }

  std::string fill(const char* templ, const Holes& holes)
  {
    const std::string source(templ);
    std::string out;
    std::size_t line_start = 0;
    while (line_start < source.size())
    {
      std::size_t line_end = source.find('\n', line_start);
      if (line_end == std::string::npos)
        line_end = source.size();
      const std::string line = source.substr(line_start, line_end - line_start);
      std::string filled;
      bool only_empty_holes = true;
      bool had_hole = false;
      for (std::size_t pos = 0; pos < line.size();)
      {
        const std::size_t open = line.find('$', pos);
        if (open == std::string::npos)
        {
          filled += line.substr(pos);
          break;
        }
        // Each '$' in a template opens or closes a hole, and both must be on one line. Values are
        // not scanned again, so they may contain '$'.
        const std::size_t close = line.find('$', open + 1);
        if (close == std::string::npos)
          throw std::logic_error("unclosed template hole in: " + line);
        filled += line.substr(pos, open - pos);
        const std::string name = line.substr(open + 1, close - open - 1);
        const auto value = holes.find(name);
        if (value == holes.end())
          throw std::logic_error("template hole without value: " + name);
        // Taken once and kept, since text() runs a callback hole's function at each call.
        const std::string text = value->second.text();
        filled += indented(text, leading_space(line));
        had_hole = true;
        only_empty_holes = only_empty_holes && text.empty();
        pos = close + 1;
      }
      // With an empty value, "  $a$" is dropped but "  $a$;" stays as "  ;". A blank line without
      // holes is kept.
      const bool blank_remainder = filled.find_first_not_of(' ') == std::string::npos;
      if (!(had_hole && only_empty_holes && blank_remainder))
        out += filled + "\n";
      line_start = line_end + 1;
    }
    // Each kept line got a newline above; a template that does not end in one must not gain one.
    if (!source.empty() && source.back() != '\n' && !out.empty())
      out.pop_back();
    return out;
  }

  // One brace closes the whole scope, because {"a", "b"} is opened as the single "namespace a::b".
  // An empty scope is the global one and writes nothing.
  void Printer::in_scope(const std::vector<std::string>& scope)
  {
    if (scope == scope_)
      return;
    if (!scope_.empty())
      write("}\n\n");
    scope_ = scope;
    if (!scope_.empty())
      write("namespace " + join(scope_, "::") + "\n{\n");
  }

  void Printer::print(std::string_view text)
  {
    write(text);
    if (!text.empty() && text.back() != '\n')
      write("\n");
    write("\n");
  }

  // Newlines wait until text follows them: then at most two (one blank line) go out.
  void Printer::write(std::string_view text)
  {
    std::size_t start = 0;
    while (start < text.size())
    {
      const std::size_t newline = text.find('\n', start);
      const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
      if (end > start)
      {
        // Three pending newlines before a text go out as two, even if they came from separate
        // calls.
        write_newlines(2);
        sink_.write(text.substr(start, end - start));
      }
      if (newline == std::string_view::npos)
        return;
      ++pending_newlines_;
      start = newline + 1;
    }
  }

  void Printer::write_newlines(std::size_t most)
  {
    static constexpr std::string_view newlines = "\n\n";
    if (pending_newlines_ == 0)
      return;
    sink_.write(newlines.substr(0, std::min(pending_newlines_, most)));
    pending_newlines_ = 0;
  }

  void Printer::place(const std::vector<std::string>& scope, const std::string& text)
  {
    // Returning before in_scope() keeps an empty piece from opening a namespace with nothing in
    // it.
    if (text.empty())
      return;
    in_scope(scope);
    print(text);
  }

  void Printer::finish()
  {
    // Closing the namespace leaves two newlines pending, of which the next call writes one.
    in_scope({});
    write_newlines(1);
  }

  Holes with(Holes frame, const Holes& added)
  {
    // Hole has no default constructor, so operator[] could not be used here.
    for (const auto& [name, hole] : added)
      frame.insert_or_assign(name, hole);
    return frame;
  }

  std::string join(const std::vector<std::string>& lines, const std::string& separator)
  {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
      out += (i ? separator : "") + lines[i];
    return out;
  }
}
