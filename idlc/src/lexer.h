#ifndef IDLC_LEXER_H
#define IDLC_LEXER_H

#include "diagnostic.h"

#include <memory>
#include <string>

namespace idlc
{
  enum class Token_Kind
  {
    identifier,      // text holds the name, a leading escape underscore removed
    integer,         // text holds the digits as written
    string_literal,  // text holds the contents without quotes
    punctuation,     // text holds "::" or one character
    directive,       // a '#' line: text holds the directive name, argument the rest of the line
    end_of_file
  };

  struct Token
  {
    Token_Kind kind = Token_Kind::end_of_file;
    std::string text;
    std::string argument;
    bool escaped = false;  // an identifier written with a leading '_'
    Location where;
    bool imported = false;  // comes from an #include'd file (set by the preprocessor)

    bool is(const char* punctuation) const { return kind == Token_Kind::punctuation && text == punctuation; }
  };

  // Splits one IDL file into tokens; comments and white space vanish, '#' lines come
  // back whole as directives for the preprocessor.
  class Lexer
  {
  public:
    Lexer(std::string file_name, std::string text);
    Token next();
    const std::string& file_name() const { return *file_; }

  private:
    void skip_space_and_comments();
    Token read_directive(Location where);
    Token read_identifier(Location where);
    Token read_number(Location where);
    Token read_string(Location where);
    char peek(std::size_t ahead = 0) const;
    void advance();
    Location here() const;

    std::shared_ptr<const std::string> file_;
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
    bool line_start_ = true;  // only white space so far on this line
  };
}

#endif
