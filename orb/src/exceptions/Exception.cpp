/*
 * Renders exceptions as text and narrows them to user exceptions. Printing and streaming both take
 * their wording from _tao_description, so a change there shows in both.
 */
#include "tao/Exception.h"

#include <ostream>

std::string CORBA::Exception::_info() const
{
  return _name();
}

std::string CORBA::Exception::_tao_description() const
{
  return std::string(_name()) + " (" + _rep_id() + ")";
}

void CORBA::Exception::_tao_print_exception(const char* info, FILE* f) const
{
  const std::string line = _tao_description();
  if (info != nullptr && *info != '\0')
    std::fprintf(f, "%s: %s\n", info, line.c_str());
  else
    std::fprintf(f, "%s\n", line.c_str());
}

std::ostream& CORBA::operator<<(std::ostream& os, const Exception& e)
{
  return os << e._tao_description();
}

// Null or an exception of another kind gives null; the result points at the same object, so
// ownership stays put.
CORBA::UserException* CORBA::UserException::_downcast(Exception* ex) noexcept
{
  return dynamic_cast<UserException*>(ex);
}

const CORBA::UserException* CORBA::UserException::_downcast(const Exception* ex) noexcept
{
  return dynamic_cast<const UserException*>(ex);
}
