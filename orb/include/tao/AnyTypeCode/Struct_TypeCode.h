#ifndef TAO_ANYTYPECODE_STRUCT_TYPECODE_H
#define TAO_ANYTYPECODE_STRUCT_TYPECODE_H

// The struct (or exception) TypeCode that generated code builds statically from its
// field table. Nothing is copied: the strings and the table must outlive the object.
#include "tao/AnyTypeCode/Static_TypeCode_Base_T.h"

namespace TAO
{
  namespace TypeCode
  {
    template <typename StringType, typename TypeCodeType>
    struct Struct_Field
    {
      StringType name;
      TypeCodeType type;
    };

    template <typename StringType, typename TypeCodeType, class FieldArrayType, class RefCountPolicy>
    class Struct final : public Static_TypeCode_Base<RefCountPolicy>
    {
    public:
      Struct(CORBA::TCKind kind, char const* id, char const* name, FieldArrayType const& fields,
             CORBA::ULong nfields) noexcept
        : Static_TypeCode_Base<RefCountPolicy>(kind), id_(id), name_(name), fields_(fields), nfields_(nfields)
      {
        this->report(true);
      }
      ~Struct() override { this->report(false); }

    protected:
      const char* id_i() const noexcept override { return c_str(id_); }
      const char* name_i() const noexcept override { return c_str(name_); }
      CORBA::ULong member_count_i() const noexcept override { return nfields_; }
      const char* member_name_i(CORBA::ULong i) const noexcept override { return c_str(fields_[i].name); }
      CORBA::TypeCode_ptr member_type_i(CORBA::ULong i) const noexcept override
      {
        return dereference(fields_[i].type);
      }

    private:
      StringType const id_;
      StringType const name_;
      FieldArrayType const fields_;
      CORBA::ULong const nfields_;
    };
  }
}

#endif
