#ifndef TAO_ANYTYPECODE_NULL_REFCOUNT_POLICY_H
#define TAO_ANYTYPECODE_NULL_REFCOUNT_POLICY_H

namespace TAO
{
  /// The reference-count policy of TypeCodes that are static data: duplicating and
  /// releasing them does nothing, so the runtime never frees them.
  class Null_RefCount_Policy
  {
  public:
    void add_ref() noexcept {}
    /// True when the caller dropped the last reference and must delete the object.
    bool remove_ref() noexcept { return false; }
  };
}

#endif
