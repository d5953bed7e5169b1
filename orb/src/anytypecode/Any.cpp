// CORBA::Any itself, the Any_Impl base, and the Any's CDR form.
#include "tao/AnyTypeCode/Any.h"

#include "anytypecode/Any_Encoded_Impl.h"
#include "anytypecode/Value_Walker.h"
#include "tao/SystemException.h"

namespace TAO
{
  // Takes its own reference to the TypeCode, so the caller keeps the one it passed. The destructor
  // function is stored only; the base destructor below does not call it.
  Any_Impl::Any_Impl(Destructor destructor, CORBA::TypeCode_ptr tc) noexcept
    : type_(CORBA::TypeCode::_duplicate(tc)), destructor_(destructor)
  {
  }

  Any_Impl::~Any_Impl()
  {
    CORBA::release(type_);
  }

  // Default for implementations that hold no encoded octets: asking them for a stream is an error,
  // not an empty result.
  TAO_InputCDR Any_Impl::encoded_value() const
  {
    throw CORBA::BAD_INV_ORDER();
  }

  // Default answer for a value that is no object reference; the caller's pointer is left
  // untouched.
  CORBA::Boolean Any_Impl::to_object(CORBA::Object*&) const
  {
    return false;
  }
}

namespace CORBA
{
  Any::Any(const Any& other) noexcept : impl_(other.impl_)
  {
    if (impl_ != nullptr)
      impl_->_add_ref();
  }

  Any& Any::operator=(const Any& other) noexcept
  {
    // Counted up before replace() drops the old one: on self-assignment the count goes 1, 2, 1 and
    // never touches 0.
    if (other.impl_ != nullptr)
      other.impl_->_add_ref();
    replace(other.impl_);
    return *this;
  }

  Any& Any::operator=(Any&& other) noexcept
  {
    if (this != &other)
    {
      replace(other.impl_);
      // The reference moved without a count change, so the source must forget it.
      other.impl_ = nullptr;
    }
    return *this;
  }

  Any::~Any()
  {
    if (impl_ != nullptr)
      impl_->_remove_ref();
  }

  TypeCode_ptr Any::type() const
  {
    return TypeCode::_duplicate(_tao_get_typecode());
  }

  // Lends the TypeCode without a new reference, unlike type(), whose result the caller must
  // release.
  TypeCode_ptr Any::_tao_get_typecode() const noexcept
  {
    return impl_ == nullptr ? _tc_null : impl_->type();
  }

  // Adopts the caller's reference to the new implementation. The old one is released last, when
  // the Any already holds its new state.
  void Any::replace(TAO::Any_Impl* impl) noexcept
  {
    TAO::Any_Impl* old = impl_;
    impl_ = impl;
    if (old != nullptr)
      old->_remove_ref();
  }
}

CORBA::Boolean operator<<(TAO_OutputCDR& cdr, const CORBA::Any& any)
{
  if (!(cdr << any._tao_get_typecode()))
    return false;
  if (any.impl() != nullptr)
    any.impl()->marshal_value(cdr);
  return cdr.good_bit();
}

CORBA::Boolean operator>>(TAO_InputCDR& cdr, CORBA::Any& any)
{
  CORBA::TypeCode_ptr tc = nullptr;
  cdr >> tc;
  CORBA::TypeCode_var type(tc);
  // Taken after the TypeCode and before the walk, so the difference measures the value alone: a
  // walk from octet 40 to octet 52 gives length 12.
  const char* start = cdr.rd_ptr();
  TAO::TypeCode::walk_value(tc, cdr, nullptr);
  if (tc->kind() == CORBA::tk_null)
  {
    // A null Any is kept as no implementation at all, which writes back as _tc_null with no value.
    any.replace(nullptr);
    return true;
  }
  const auto length = static_cast<size_t>(cdr.rd_ptr() - start);
  any.replace(new TAO::Any_Encoded_Impl(tc, start, length, cdr.byte_order(), cdr.orb_core()));
  return true;
}
