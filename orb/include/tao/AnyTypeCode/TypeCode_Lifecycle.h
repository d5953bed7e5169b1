#ifndef TAO_ANYTYPECODE_TYPECODE_LIFECYCLE_H
#define TAO_ANYTYPECODE_TYPECODE_LIFECYCLE_H

// Makes construction and destruction of the static TypeCode objects observable, so that
// tests can check the order in which a library builds and tears down its TypeCodes.
#include "tao/AnyTypeCode/TypeCode.h"

#include <atomic>

namespace TAO
{
  namespace TypeCode
  {
    using Lifecycle_Hook = void (*)(bool constructed, CORBA::TypeCode_ptr tc);

    /// Installs @a hook (null removes it); called from then on for every static TypeCode
    /// built or destroyed, in the thread that does it.
    void set_lifecycle_hook(Lifecycle_Hook hook) noexcept;

    namespace detail
    {
      extern std::atomic<Lifecycle_Hook> lifecycle_hook;

      inline void report_lifecycle(bool constructed, CORBA::TypeCode_ptr tc) noexcept
      {
        if (Lifecycle_Hook hook = lifecycle_hook.load(std::memory_order_relaxed))
          hook(constructed, tc);
      }
    }
  }
}

#endif
