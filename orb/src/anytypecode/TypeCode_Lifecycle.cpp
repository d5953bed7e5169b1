// The observer of static TypeCode construction and destruction (tests only).
#include "tao/AnyTypeCode/TypeCode_Lifecycle.h"

namespace TAO
{
  namespace TypeCode
  {
    namespace detail
    {
      std::atomic<Lifecycle_Hook> lifecycle_hook{nullptr};
    }

    void set_lifecycle_hook(Lifecycle_Hook hook) noexcept
    {
      detail::lifecycle_hook.store(hook, std::memory_order_relaxed);
    }
  }
}
