/*
 * Allocates, copies and frees narrow and wide CORBA strings through one pair of templates over the
 * common string storage. The shared empty strings are static arrays, recognised by address when
 * freed.
 */
#include "tao/CORBA_String.h"

#include "strings/String_Storage.h"

#include <cstring>
#include <cwchar>

const char TAO::details::shared_empty_string[1] = {};
const CORBA::WChar TAO::details::shared_empty_wstring[1] = {};

namespace
{
  template <typename CharT>
  CharT* allocate(std::size_t len)
  {
    // The extra character holds the terminator, so a length of 0 still asks for at least one
    // octet.
    auto* s = static_cast<CharT*>(TAO::details::allocate_string_storage((len + 1) * sizeof(CharT)));
    s[0] = CharT();
    return s;
  }

  template <typename CharT>
  CharT* duplicate(const CharT* str, std::size_t len)
  {
    auto* s = static_cast<CharT*>(TAO::details::allocate_string_storage((len + 1) * sizeof(CharT)));
    std::memcpy(s, str, (len + 1) * sizeof(CharT));
    return s;
  }
}

char* CORBA::string_alloc(ULong len)
{
  return allocate<char>(len);
}

char* CORBA::string_dup(const char* str)
{
  return str == nullptr ? nullptr : duplicate(str, std::strlen(str));
}

void CORBA::string_free(char* str)
{
  // The static array has no block header in front of it, so it must not reach the storage. Null
  // passes this test and is ignored there.
  if (str != TAO::details::shared_empty_string)
    TAO::details::release_string_storage(str);
}

CORBA::WChar* CORBA::wstring_alloc(ULong len)
{
  return allocate<WChar>(len);
}

CORBA::WChar* CORBA::wstring_dup(const WChar* str)
{
  return str == nullptr ? nullptr : duplicate(str, std::wcslen(str));
}

void CORBA::wstring_free(WChar* str)
{
  if (str != TAO::details::shared_empty_wstring)
    TAO::details::release_string_storage(str);
}
