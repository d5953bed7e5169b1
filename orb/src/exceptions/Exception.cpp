#include "tao/Exception.h"

std::string CORBA::Exception::_info() const
{
  return _name();
}

CORBA::UserException* CORBA::UserException::_downcast(Exception* ex) noexcept
{
  return dynamic_cast<UserException*>(ex);
}

const CORBA::UserException* CORBA::UserException::_downcast(const Exception* ex) noexcept
{
  return dynamic_cast<const UserException*>(ex);
}
