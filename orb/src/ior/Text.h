#ifndef EDOR_ORB_IOR_TEXT_H
#define EDOR_ORB_IOR_TEXT_H

// Character helpers of the string forms of references and of the ORB options, locale-free.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace TAO
{
  namespace chars
  {
    inline bool equals_ignoring_case(std::string_view a, std::string_view b)
    {
      if (a.size() != b.size())
        return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
          return false;
      return true;
    }

    inline bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
    {
      return text.size() >= prefix.size() && equals_ignoring_case(text.substr(0, prefix.size()), prefix);
    }

    // `text` in double quotes for a message, cut at 40 characters, other than printable ASCII
    // shown as \xNN.
    inline std::string quoted(std::string_view text)
    {
      constexpr std::size_t shown = 40;
      std::string out = "\"";
      for (std::size_t i = 0; i < text.size() && i < shown; ++i)
      {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
        {
          out += static_cast<char>(c);
          continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        out += escaped;
      }
      out += text.size() > shown ? "\"..." : "\"";
      return out;
    }

    // The value of one hex digit of either case, -1 for any other character.
    inline int hex_value(char c)
    {
      if (c >= '0' && c <= '9')
        return c - '0';
      if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
      if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
      return -1;
    }
  }
}

#endif
