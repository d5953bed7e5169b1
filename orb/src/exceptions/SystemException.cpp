/*
 * Carries system exceptions over CDR, describes them as text and creates them from a repository
 * id. Encoding writes id, minor code and completion status, while decoding reads only the last
 * two: the id has to be consumed first, as it selects the class to create.
 */
#include "tao/SystemException.h"

#include "tao/CDR.h"
#include "tao/Minor_Codes.h"

#include <cstdio>
#include <cstring>

const char* CORBA::completion_status_name(CompletionStatus status) noexcept
{
  switch (status)
  {
  case COMPLETED_YES:
    return "COMPLETED_YES";
  case COMPLETED_NO:
    return "COMPLETED_NO";
  case COMPLETED_MAYBE:
    return "COMPLETED_MAYBE";
  }
  // Reached only by a value that equals none of the enumerators, since every case returns.
  return "COMPLETED_<invalid>";
}

void CORBA::SystemException::_tao_encode(TAO_OutputCDR& cdr) const
{
  if (!(cdr.write_string(_rep_id()) && cdr.write_ulong(minor_) && cdr.write_ulong(completed_)))
    throw MARSHAL(0, COMPLETED_MAYBE);
}

void CORBA::SystemException::_tao_decode(TAO_InputCDR& cdr)
{
  ULong code = 0;
  ULong status = 0;
  // The range is checked before the cast to the enum. Both values wait in locals, so a failed read
  // or a bad status throws with the members unchanged.
  if (!(cdr.read_ulong(code) && cdr.read_ulong(status)) || status > COMPLETED_MAYBE)
    throw MARSHAL(0, COMPLETED_MAYBE);
  minor_ = code;
  completed_ = static_cast<CompletionStatus>(status);
}

std::string CORBA::SystemException::text(bool with_repository_id) const
{
  std::string out = _name();
  out += " (";
  if (with_repository_id)
    out.append(_rep_id()).append(", ");
  char code[32];
  // Always eight hex digits: a minor of 26 gives "minor 0x0000001a", 16 characters and the null,
  // well within the buffer.
  std::snprintf(code, sizeof code, "minor 0x%08x", static_cast<unsigned>(minor_));
  out += code;
  if (const char* name = TAO::minor_code_name(_name(), minor_))
    out.append(" \"").append(name).append("\"");
  out.append(", ").append(completion_status_name(completed_)).append(")");
  if (!detail_.empty())
    out.append(": ").append(detail_);
  return out;
}

std::string CORBA::SystemException::_info() const
{
  return text(false);
}

std::string CORBA::SystemException::_tao_description() const
{
  return text(true);
}

CORBA::SystemException* CORBA::SystemException::_downcast(Exception* ex) noexcept
{
  return dynamic_cast<SystemException*>(ex);
}

const CORBA::SystemException* CORBA::SystemException::_downcast(const Exception* ex) noexcept
{
  return dynamic_cast<const SystemException*>(ex);
}

namespace
{
  struct Factory_Entry
  {
    const char* repository_id;
    std::unique_ptr<CORBA::SystemException> (*make)();
  };

  template <typename E>
  std::unique_ptr<CORBA::SystemException> make_exception()
  {
    return std::make_unique<E>();
  }

#define TAO_FACTORY_ENTRY(NAME) {CORBA::NAME::repository_id, &make_exception<CORBA::NAME>},

  // The macro list supplies one row per standard exception, pairing its id with a function that
  // default-constructs it.
  const Factory_Entry factory[] = {TAO_STANDARD_SYSTEM_EXCEPTIONS(TAO_FACTORY_ENTRY)};

#undef TAO_FACTORY_ENTRY
}

// Null for a null or unlisted id, so callers must test the result before decoding into it.
std::unique_ptr<CORBA::SystemException> TAO::create_system_exception(const char* repository_id)
{
  if (repository_id == nullptr)
    return nullptr;
  for (const Factory_Entry& entry : factory)
    if (std::strcmp(entry.repository_id, repository_id) == 0)
      return entry.make();
  return nullptr;
}
