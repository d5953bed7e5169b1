#include "tao/CORBA_String.h"

#include <cstring>
#include <cwchar>

namespace
{
  template <typename CharT>
  CharT *allocate (CORBA::ULong len)
  {
    CharT *s = new CharT[static_cast<size_t> (len) + 1];
    s[0] = CharT ();
    return s;
  }

  template <typename CharT>
  CharT *duplicate (const CharT *str, size_t len)
  {
    CharT *s = new CharT[len + 1];
    std::memcpy (s, str, (len + 1) * sizeof (CharT));
    return s;
  }
}

char *CORBA::string_alloc (ULong len)
{
  return allocate<char> (len);
}

char *CORBA::string_dup (const char *str)
{
  return str == nullptr ? nullptr : duplicate (str, std::strlen (str));
}

void CORBA::string_free (char *str)
{
  delete[] str;
}

CORBA::WChar *CORBA::wstring_alloc (ULong len)
{
  return allocate<WChar> (len);
}

CORBA::WChar *CORBA::wstring_dup (const WChar *str)
{
  return str == nullptr ? nullptr : duplicate (str, std::wcslen (str));
}

void CORBA::wstring_free (WChar *str)
{
  delete[] str;
}
