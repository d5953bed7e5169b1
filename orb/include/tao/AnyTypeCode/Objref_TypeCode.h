#ifndef TAO_ANYTYPECODE_OBJREF_TYPECODE_H
#define TAO_ANYTYPECODE_OBJREF_TYPECODE_H

// The TypeCode of an interface, built statically by generated code.
#include "tao/AnyTypeCode/Static_TypeCode_Base_T.h"

namespace TAO
{
  namespace TypeCode
  {
    template <typename StringType, class RefCountPolicy>
    class Objref final : public Static_TypeCode_Base<RefCountPolicy>
    {
    public:
      Objref(CORBA::TCKind kind, char const* id, char const* name) noexcept
        : Static_TypeCode_Base<RefCountPolicy>(kind), id_(id), name_(name)
      {
        this->report(true);
      }
      ~Objref() override { this->report(false); }

    protected:
      const char* id_i() const noexcept override { return c_str(id_); }
      const char* name_i() const noexcept override { return c_str(name_); }

    private:
      StringType const id_;
      StringType const name_;
    };
  }
}

#endif
