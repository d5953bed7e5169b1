#ifndef TAO_ANYTYPECODE_STATIC_TYPECODE_BASE_T_H
#define TAO_ANYTYPECODE_STATIC_TYPECODE_BASE_T_H

// What the TypeCode class templates that generated code instantiates have in common:
// the reference-count policy, the lifecycle report, and reading the data they were given.
#include "tao/AnyTypeCode/TypeCode_Lifecycle.h"

namespace TAO
{
  namespace TypeCode
  {
    /// A TypeCode referred to through the address of a `_tc_` constant is read only when
    /// used, because the constant may be filled in after the referring object is built.
    inline CORBA::TypeCode_ptr dereference(CORBA::TypeCode_ptr const* tc) noexcept
    {
      return *tc;
    }
    inline CORBA::TypeCode_ptr dereference(CORBA::TypeCode_ptr tc) noexcept
    {
      return tc;
    }
    inline const char* c_str(const char* s) noexcept
    {
      return s;
    }

    template <class RefCountPolicy>
    class Static_TypeCode_Base : public CORBA::TypeCode, private RefCountPolicy
    {
    public:
      void tao_duplicate() noexcept override { RefCountPolicy::add_ref(); }
      void tao_release() noexcept override
      {
        if (RefCountPolicy::remove_ref())
          delete this;
      }

    protected:
      explicit Static_TypeCode_Base(CORBA::TCKind kind) noexcept : CORBA::TypeCode(kind) {}
      ~Static_TypeCode_Base() override = default;

      /// Called by the most derived constructor and destructor, when the object is whole.
      void report(bool constructed) noexcept { detail::report_lifecycle(constructed, this); }
    };
  }
}

#endif
