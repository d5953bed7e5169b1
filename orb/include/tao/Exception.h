#ifndef TAO_EXCEPTION_H
#define TAO_EXCEPTION_H

// The root of every CORBA exception. Exceptions are thrown by value and caught by
// reference; _raise() rethrows a copy by its dynamic type, _tao_duplicate() clones it.
#include "tao/Basic_Types.h"

#include <cstdio>
#include <iosfwd>
#include <string>

class TAO_OutputCDR;
class TAO_InputCDR;

namespace CORBA
{
  class Exception
  {
  public:
    virtual ~Exception() = default;

    /// Throws *this as its most derived type.
    virtual void _raise() const = 0;
    /// A heap copy of the same dynamic type; the caller owns it.
    virtual Exception* _tao_duplicate() const = 0;

    /// Writes the exception as it travels in a reply body.
    virtual void _tao_encode(TAO_OutputCDR& cdr) const = 0;
    /// Reads the members that follow the repository id (read by the caller, who picks the
    /// type by it); raises CORBA::MARSHAL on malformed input.
    virtual void _tao_decode(TAO_InputCDR& cdr) = 0;

    /// A readable one-line description, e.g. "MARSHAL (minor 0x4154000a, COMPLETED_NO)"; a system
    /// exception adds the name of a minor code the runtime knows and what it knows of the cause:
    /// TRANSIENT (minor 0x45440001 "connect failed", COMPLETED_NO): operation "ping", endpoint
    /// 127.0.0.1:9: Connection refused
    virtual std::string _info() const;

    /// The name, the repository id and, for a system exception, the minor code, the completion
    /// status and the cause; what operator<< prints.
    virtual std::string _tao_description() const;

    /// Writes "info: " and _tao_description() as one line to `f`.
    void _tao_print_exception(const char* info, FILE* f = stderr) const;

    /// The repository id, e.g. "IDL:omg.org/CORBA/MARSHAL:1.0".
    const char* _rep_id() const noexcept { return id_; }
    /// The unqualified name, e.g. "MARSHAL".
    const char* _name() const noexcept { return name_; }

    static Exception* _downcast(Exception* ex) noexcept { return ex; }
    static const Exception* _downcast(const Exception* ex) noexcept { return ex; }

  protected:
    /// Both strings must outlive the exception (they are the type's static names).
    Exception(const char* repository_id, const char* local_name) noexcept
      : id_(repository_id), name_(local_name)
    {
    }
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

  private:
    const char* id_;
    const char* name_;
  };

  /// The base of the exceptions an IDL interface declares.
  class UserException : public Exception
  {
  public:
    static UserException* _downcast(Exception* ex) noexcept;
    static const UserException* _downcast(const Exception* ex) noexcept;

  protected:
    using Exception::Exception;
  };

  /// Prints e._tao_description().
  std::ostream& operator<<(std::ostream& os, const Exception& e);
}

#endif
