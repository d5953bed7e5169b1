#ifndef EDOR_ORB_ANYTYPECODE_ANY_ENCODED_IMPL_H
#define EDOR_ORB_ANYTYPECODE_ANY_ENCODED_IMPL_H

// The content of an Any read from CDR: its TypeCode and a copy of the value's octets, in
// the byte order they arrived in and placed at the same offset from an 8-aligned start
// as in the message, so that reading them again sees the same alignment.
#include "tao/AnyTypeCode/Any_Impl.h"

#include <cstdint>
#include <memory>

namespace TAO
{
  class Any_Encoded_Impl final : public Any_Impl
  {
  public:
    /// Copies the @a length octets at @a value, which lie in a stream of @a byte_order.
    Any_Encoded_Impl(CORBA::TypeCode_ptr tc, const char* value, size_t length, int byte_order);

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
  };
}

#endif
