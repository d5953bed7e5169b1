#ifndef EDOR_ORB_ANYTYPECODE_ANY_ENCODED_IMPL_H
#define EDOR_ORB_ANYTYPECODE_ANY_ENCODED_IMPL_H

// The content of an Any read from CDR: its TypeCode and a copy of the value's octets, in
// the byte order they arrived in and placed at the same offset from an 8-aligned start
// as in the message, so that reading them again sees the same alignment. It keeps the ORB
// the stream named, so that references read from the value later still belong to it.
#include "tao/AnyTypeCode/Any_Impl.h"

#include <cstdint>
#include <memory>

class TAO_ORB_Core;

namespace TAO
{
  class Any_Encoded_Impl final : public Any_Impl
  {
  public:
    /// Copies the @a length octets at @a value, which lie in a stream of @a byte_order that
    /// names @a orb_core (may be null); takes a reference on the ORB core.
    Any_Encoded_Impl(CORBA::TypeCode_ptr tc, const char* value, size_t length, int byte_order,
                     TAO_ORB_Core* orb_core);
    ~Any_Encoded_Impl() override;

    bool encoded() const noexcept override { return true; }
    TAO_InputCDR encoded_value() const override;

    /// The octets as they are when @a cdr has the same byte order and alignment, else the
    /// value re-encoded by walking its TypeCode.
    void marshal_value(TAO_OutputCDR& cdr) const override;

  private:
    std::unique_ptr<std::uint64_t[]> storage_;
    size_t const offset_;
    size_t const length_;
    int const byte_order_;
    TAO_ORB_Core* const orb_core_;
  };
}

#endif
