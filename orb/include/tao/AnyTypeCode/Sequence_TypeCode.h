#ifndef TAO_ANYTYPECODE_SEQUENCE_TYPECODE_H
#define TAO_ANYTYPECODE_SEQUENCE_TYPECODE_H

// The anonymous sequence (or array) TypeCode, built statically by generated code.
#include "tao/AnyTypeCode/Static_TypeCode_Base_T.h"

namespace TAO
{
  namespace TypeCode
  {
    template <typename TypeCodeType, class RefCountPolicy>
    class Sequence final : public Static_TypeCode_Base<RefCountPolicy>
    {
    public:
      /// @a length is the bound of a sequence (0: unbounded) or the length of an array.
      Sequence(CORBA::TCKind kind, TypeCodeType const& content, CORBA::ULong length) noexcept
        : Static_TypeCode_Base<RefCountPolicy>(kind), content_(content), length_(length)
      {
        this->report(true);
      }
      ~Sequence() override { this->report(false); }

    protected:
      CORBA::TypeCode_ptr content_type_i() const noexcept override { return dereference(content_); }
      CORBA::ULong length_i() const noexcept override { return length_; }

    private:
      TypeCodeType const content_;
      CORBA::ULong const length_;
    };
  }
}

#endif
