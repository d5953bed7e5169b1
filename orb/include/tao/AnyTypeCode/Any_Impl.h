#ifndef TAO_ANYTYPECODE_ANY_IMPL_H
#define TAO_ANYTYPECODE_ANY_IMPL_H

// TAO::Any_Impl: what a CORBA::Any holds, shared between copies of the Any by a
// thread-safe reference count. It owns a reference to the TypeCode it was given and
// records the function that frees the value when the content goes.
#include "tao/AnyTypeCode/TypeCode.h"
#include "tao/CDR.h"

#include <atomic>

namespace CORBA
{
  class Object;
}

namespace TAO
{
  class Any_Impl
  {
  public:
    using Destructor = void (*)(void*);

    Any_Impl(const Any_Impl&) = delete;
    Any_Impl& operator=(const Any_Impl&) = delete;

    /// The TypeCode of the held value (not duplicated).
    CORBA::TypeCode_ptr type() const noexcept { return type_; }
    /// The function that frees the held value, as given at insertion (may be null).
    Destructor value_destructor() const noexcept { return destructor_; }

    /// Writes the value (the caller has written the TypeCode); raises CORBA::MARSHAL when
    /// the value cannot be written.
    virtual void marshal_value(TAO_OutputCDR& cdr) const = 0;

    /// True when the value is held as the CDR octets it arrived in.
    virtual bool encoded() const noexcept { return false; }
    /// For an encoded value: a private stream positioned at the value, so that reading it
    /// moves nothing in the Any. Raises CORBA::BAD_INV_ORDER for a decoded value.
    virtual TAO_InputCDR encoded_value() const;

    /// A new reference to the held object reference; false when the value is not one.
    virtual CORBA::Boolean to_object(CORBA::Object*& obj) const;

    void _add_ref() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void _remove_ref() noexcept
    {
      if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
    }

  protected:
    /// Takes a reference to @a tc.
    Any_Impl(Destructor destructor, CORBA::TypeCode_ptr tc) noexcept;
    virtual ~Any_Impl();

  private:
    CORBA::TypeCode_ptr const type_;
    Destructor const destructor_;
    std::atomic<unsigned long> refs_{1};
  };
}

#endif
