/*
 * Turns the text of one IDL file into tokens, one per call of next(). Each call first skips white
 * space and comments, records where the token starts, then picks a reader by the first character.
 * The readers share the cursor, line, column and line-start flag, and move them through advance()
 * so that locations stay right. Malformed input ends in a Compile_Error; at the end of the text,
 * repeated calls keep returning end_of_file.
 */
#include "lexer.h"

#include <cctype>

namespace idlc
{
  namespace
  {
    bool is_identifier_start(char c)
    {
      // The cast is needed because the ctype functions are undefined for negative values, which a
      // plain char can hold for bytes above 0x7f.
      return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    }

    bool is_identifier_char(char c)
    {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    std::string printable(char c)
    {
      if (std::isprint(static_cast<unsigned char>(c)))
        return std::string("'") + c + "'";
      // Unprintable bytes are shown in hex, high half first: 0xef gives digits[14] and digits[15],
      // so "byte 0xef".
      static const char digits[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(c);
      return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 0xf];
    }
  }

  Lexer::Lexer(std::string file_name, std::string text)
    : file_(std::make_shared<const std::string>(std::move(file_name))), text_(std::move(text))
  {
    // Editors may start a UTF-8 file with a byte order mark; it is no character of the IDL.
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0)
      pos_ = 3;
  }

  char Lexer::peek(std::size_t ahead) const
  {
    // Past the end this yields '\0', which no identifier or number contains, so their readers need
    // no bounds check. A '\0' may also stand in the text itself, so loops that accept arbitrary
    // characters test pos_ as well.
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }

  // Requires pos_ to be inside the text, as it reads the current character before stepping over
  // it.
  void Lexer::advance()
  {
    if (text_[pos_] == '\n')
    {
      ++line_;
      column_ = 1;
      line_start_ = true;
    }
    else
    {
      ++column_;
    }
    ++pos_;
  }

  Location Lexer::here() const
  {
    return Location{file_, line_, column_};
  }

  void Lexer::skip_space_and_comments()
  {
    while (pos_ < text_.size())
    {
      const char c = peek();
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v')
      {
        advance();
      }
      else if (c == '/' && peek(1) == '/')
      {
        while (pos_ < text_.size() && peek() != '\n')
          advance();
      }
      else if (c == '/' && peek(1) == '*')
      {
        // Kept so that an unterminated comment is reported where it opens, not at the end of the
        // file.
        const Location start = here();
        advance();
        advance();
        while (pos_ < text_.size() && !(peek() == '*' && peek(1) == '/'))
          advance();
        if (pos_ >= text_.size())
          throw Compile_Error(start, "unterminated comment");
        advance();
        advance();
      }
      else
      {
        return;
      }
    }
  }

  Token Lexer::next()
  {
    skip_space_and_comments();
    const Location where = here();
    if (pos_ >= text_.size())
      return Token{Token_Kind::end_of_file, "", "", false, where, false};

    const char c = peek();
    if (c == '#')
    {
      // Space and comments leave line_start_ set, so a '#' may follow them; any earlier token on
      // the line clears it.
      if (!line_start_)
        throw Compile_Error(where, "'#' must begin a line");
      return read_directive(where);
    }
    line_start_ = false;
    if (is_identifier_start(c))
      return read_identifier(where);
    if (std::isdigit(static_cast<unsigned char>(c)))
      return read_number(where);
    if (c == '"')
      return read_string(where);
    // Must come before the single-character case, which would otherwise split "::" into two ':'
    // tokens. Other pairs do come back split: ">>" gives two '>' tokens.
    if (c == ':' && peek(1) == ':')
    {
      advance();
      advance();
      return Token{Token_Kind::punctuation, "::", "", false, where, false};
    }
    static const std::string punctuation = "{}()<>;,:=[]+-*/%&|^~!?.'";
    if (punctuation.find(c) != std::string::npos)
    {
      advance();
      return Token{Token_Kind::punctuation, std::string(1, c), "", false, where, false};
    }
    throw Compile_Error(where, "unexpected character " + printable(c));
  }

  Token Lexer::read_directive(Location where)
  {
    advance();
    while (peek() == ' ' || peek() == '\t')
      advance();
    std::string name;
    while (is_identifier_char(peek()))
    {
      name += peek();
      advance();
    }
    std::string rest;
    while (pos_ < text_.size() && peek() != '\n')
    {
      if (peek() == '/' && peek(1) == '/')
        break;
      if (peek() == '/' && peek(1) == '*')
      {
        const std::size_t close = text_.find("*/", pos_ + 2);
        const std::size_t newline = text_.find('\n', pos_);
        if (close == std::string::npos || close > newline)
          break;
        while (pos_ < close + 2)
          advance();
        rest += ' ';
        continue;
      }
      rest += peek();
      advance();
    }
    skip_space_and_comments();
    // Trimming includes '\r', so files with CRLF line ends give the same argument as those with
    // LF.
    const auto first = rest.find_first_not_of(" \t\r");
    const auto last = rest.find_last_not_of(" \t\r");
    rest = first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
    return Token{Token_Kind::directive, name, rest, false, where, false};
  }

  Token Lexer::read_identifier(Location where)
  {
    std::string name;
    while (is_identifier_char(peek()))
    {
      name += peek();
      advance();
    }
    // "_interface" becomes "interface" with escaped set, and only one underscore goes: "__x"
    // becomes "_x".
    const bool escaped = name.size() > 1 && name[0] == '_';
    if (escaped)
      name.erase(0, 1);
    else if (name == "_")
      throw Compile_Error(where, "'_' alone is not an identifier");
    return Token{Token_Kind::identifier, name, "", escaped, where, false};
  }

  Token Lexer::read_number(Location where)
  {
    std::string digits;
    // Letters are taken too, so "0x1F" and even "12ab" are one token; the digits are not checked
    // here.
    while (is_identifier_char(peek()))
    {
      digits += peek();
      advance();
    }
    return Token{Token_Kind::integer, digits, "", false, where, false};
  }

  Token Lexer::read_string(Location where)
  {
    advance();
    std::string value;
    // A backslash has no special meaning: the first '"' ends the literal, and a newline before it
    // is an error.
    while (pos_ < text_.size() && peek() != '"' && peek() != '\n')
    {
      value += peek();
      advance();
    }
    if (peek() != '"')
      throw Compile_Error(where, "unterminated string literal");
    advance();
    return Token{Token_Kind::string_literal, value, "", false, where, false};
  }
}
