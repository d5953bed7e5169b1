#ifndef TAO_SYSTEMEXCEPTION_H
#define TAO_SYSTEMEXCEPTION_H

// The standard CORBA system exceptions: a repository id, a minor code and a completion
// status, the three things that travel in a SYSTEM_EXCEPTION reply.
#include "tao/Exception.h"

#include <memory>
#include <string>

namespace CORBA
{
  enum CompletionStatus : ULong
  {
    COMPLETED_YES,
    COMPLETED_NO,
    COMPLETED_MAYBE
  };

  class SystemException : public Exception
  {
  public:
    ULong minor() const noexcept { return minor_; }
    void minor(ULong code) noexcept { minor_ = code; }
    CompletionStatus completed() const noexcept { return completed_; }
    void completed(CompletionStatus status) noexcept { completed_ = status; }

    SystemException* _tao_duplicate() const override = 0;

    /// Repository id string, ulong minor code, ulong completion status.
    void _tao_encode(TAO_OutputCDR& cdr) const override;
    /// Minor code and completion status; a truncated body or a completion status out of
    /// range raises CORBA::MARSHAL and leaves the exception unchanged.
    void _tao_decode(TAO_InputCDR& cdr) override;

    std::string _info() const override;
    std::string _tao_description() const override;

    /// What the runtime knows of the cause beyond the minor code (endpoint, operation, system
    /// error), empty when it knows nothing more; it never travels on the wire.
    const std::string& _tao_detail() const noexcept { return detail_; }
    void _tao_detail(std::string text) noexcept { detail_ = std::move(text); }

    static SystemException* _downcast(Exception* ex) noexcept;
    static const SystemException* _downcast(const Exception* ex) noexcept;

  protected:
    SystemException(const char* repository_id, const char* local_name, ULong code, CompletionStatus status,
                    std::string detail = {}) noexcept
      : Exception(repository_id, local_name), minor_(code), completed_(status), detail_(std::move(detail))
    {
    }

  private:
    // "NAME (minor 0x... "its name", COMPLETED_x)[: detail]", with the repository id after the
    // name when asked for.
    std::string text(bool with_repository_id) const;

    ULong minor_;
    CompletionStatus completed_;
    std::string detail_;
  };

  /// Text of a completion status: "COMPLETED_YES", "COMPLETED_NO" or "COMPLETED_MAYBE".
  const char* completion_status_name(CompletionStatus status) noexcept;
}

// One class per standard exception, all alike.
#define TAO_SYSTEM_EXCEPTION(NAME)                                                                         \
  namespace CORBA                                                                                          \
  {                                                                                                        \
    class NAME : public SystemException                                                                    \
    {                                                                                                      \
    public:                                                                                                \
      static constexpr const char* repository_id = "IDL:omg.org/CORBA/" #NAME ":1.0";                      \
      explicit NAME(ULong code = 0, CompletionStatus status = COMPLETED_NO) noexcept                       \
        : SystemException(repository_id, #NAME, code, status)                                              \
      {                                                                                                    \
      }                                                                                                    \
      NAME(ULong code, CompletionStatus status, std::string detail)                                        \
      noexcept : SystemException(repository_id, #NAME, code, status, std::move(detail))                    \
      {                                                                                                    \
      }                                                                                                    \
      void _raise() const override { throw *this; }                                                        \
      NAME* _tao_duplicate() const override { return new NAME(*this); }                                    \
      static NAME* _downcast(Exception* ex) noexcept { return dynamic_cast<NAME*>(ex); }                   \
      static const NAME* _downcast(const Exception* ex) noexcept { return dynamic_cast<const NAME*>(ex); } \
    };                                                                                                     \
  }

// Every standard system exception, for code that handles them all alike.
#define TAO_STANDARD_SYSTEM_EXCEPTIONS(X) \
  X(UNKNOWN)                              \
  X(BAD_PARAM)                            \
  X(NO_MEMORY)                            \
  X(IMP_LIMIT)                            \
  X(COMM_FAILURE)                         \
  X(INV_OBJREF)                           \
  X(NO_PERMISSION)                        \
  X(INTERNAL)                             \
  X(MARSHAL)                              \
  X(INITIALIZE)                           \
  X(NO_IMPLEMENT)                         \
  X(BAD_TYPECODE)                         \
  X(BAD_OPERATION)                        \
  X(NO_RESOURCES)                         \
  X(NO_RESPONSE)                          \
  X(PERSIST_STORE)                        \
  X(BAD_INV_ORDER)                        \
  X(TRANSIENT)                            \
  X(FREE_MEM)                             \
  X(INV_IDENT)                            \
  X(INV_FLAG)                             \
  X(INTF_REPOS)                           \
  X(BAD_CONTEXT)                          \
  X(OBJ_ADAPTER)                          \
  X(DATA_CONVERSION)                      \
  X(OBJECT_NOT_EXIST)                     \
  X(TRANSACTION_REQUIRED)                 \
  X(TRANSACTION_ROLLEDBACK)               \
  X(INVALID_TRANSACTION)                  \
  X(INV_POLICY)                           \
  X(CODESET_INCOMPATIBLE)                 \
  X(REBIND)                               \
  X(TIMEOUT)                              \
  X(TRANSACTION_UNAVAILABLE)              \
  X(TRANSACTION_MODE)                     \
  X(BAD_QOS)

TAO_STANDARD_SYSTEM_EXCEPTIONS(TAO_SYSTEM_EXCEPTION)

#undef TAO_SYSTEM_EXCEPTION

namespace TAO
{
  /// A new exception of the type that @a repository_id names, minor 0 and COMPLETED_NO
  /// (for the caller to _tao_decode into); nullptr for an id that is not a standard one.
  std::unique_ptr<CORBA::SystemException> create_system_exception(const char* repository_id);
}

#endif
