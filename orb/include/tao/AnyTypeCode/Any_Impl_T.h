#ifndef TAO_ANYTYPECODE_ANY_IMPL_T_H
#define TAO_ANYTYPECODE_ANY_IMPL_T_H

// The Any implementation of object references of interface T: one reference, released
// through the destructor function recorded at insertion, written with
// TAO::Objref_Traits<T>::marshal and read with T's CDR extraction.
#include "tao/AnyTypeCode/Any_Extraction_T.h"
#include "tao/Object.h"
#include "tao/Objref_Traits_T.h"
#include "tao/SystemException.h"

namespace TAO
{
  template <typename T>
  class Any_Impl_T final : public Any_Impl
  {
  public:
    /// Adopts the reference @a value (nil allowed).
    Any_Impl_T(Destructor destructor, CORBA::TypeCode_ptr tc, T* value) noexcept
      : Any_Impl(destructor, tc), value_(value)
    {
    }
    ~Any_Impl_T() override
    {
      if (value_destructor() != nullptr)
        value_destructor()(value_);
    }

    /// The Any takes over the reference @a value.
    static void insert(CORBA::Any& any, Destructor destructor, CORBA::TypeCode_ptr tc, T* value) noexcept
    {
      detail::install(
        any, [&] { return new Any_Impl_T(destructor, tc, value); },
        [&]
        {
          if (destructor != nullptr)
            destructor(value);
        });
    }

    /// @a value is set nil, then to the held reference (still owned by the Any) when the
    /// Any's TypeCode is equivalent to @a tc, decoding an encoded reference once.
    static CORBA::Boolean extract(const CORBA::Any& any, Destructor destructor, CORBA::TypeCode_ptr tc,
                                  T*& value) noexcept
    {
      value = Objref_Traits<T>::nil();
      Any_Impl_T* held =
        detail::matching_impl<Any_Impl_T>(any, tc,
                                          [destructor](CORBA::TypeCode_ptr type) {
                                            return new Any_Impl_T(destructor, type, Objref_Traits<T>::nil());
                                          });
      if (held == nullptr)
        return false;
      value = held->value_;
      return true;
    }

    void marshal_value(TAO_OutputCDR& cdr) const override
    {
      if (!Objref_Traits<T>::marshal(value_, cdr))
        throw CORBA::MARSHAL();
    }

    /// Reads a reference with T's CDR extraction; raises CORBA::MARSHAL when it fails.
    void demarshal_value(TAO_InputCDR& cdr)
    {
      T* decoded = Objref_Traits<T>::nil();
      if (!(cdr >> decoded))
        throw CORBA::MARSHAL();
      Objref_Traits<T>::release(value_);
      value_ = decoded;
    }

    CORBA::Boolean to_object(CORBA::Object*& obj) const override
    {
      obj = CORBA::Object::_duplicate(value_);
      return true;
    }

  private:
    T* value_;
  };
}

#endif
