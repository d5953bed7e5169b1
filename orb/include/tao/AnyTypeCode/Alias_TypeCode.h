/*
 * Keeps an alias's id, name and aliased content as constants and hands them out through the
 * protected overrides that the base class declares.
 */
#ifndef TAO_ANYTYPECODE_ALIAS_TYPECODE_H
#define TAO_ANYTYPECODE_ALIAS_TYPECODE_H

// The alias TypeCode of a typedef, built statically by generated code.
#include "tao/AnyTypeCode/Static_TypeCode_Base_T.h"

namespace TAO
{
  namespace TypeCode
  {
    template <typename StringType, typename TypeCodeType, class RefCountPolicy>
    class Alias final : public Static_TypeCode_Base<RefCountPolicy>
    {
    public:
      Alias(CORBA::TCKind kind, char const* id, char const* name, TypeCodeType const& content) noexcept
        : Static_TypeCode_Base<RefCountPolicy>(kind), id_(id), name_(name), content_(content)
      {
        // Called here and not in the base constructor, because virtual calls reach this class's
        // overrides only once the base is built; the destructor likewise reports while the members
        // still exist.
        this->report(true);
      }
      ~Alias() override { this->report(false); }

    protected:
      const char* id_i() const noexcept override { return c_str(id_); }
      const char* name_i() const noexcept override { return c_str(name_); }
      CORBA::TypeCode_ptr content_type_i() const noexcept override { return dereference(content_); }

    private:
      StringType const id_;
      StringType const name_;
      TypeCodeType const content_;
    };
  }
}

#endif
