#ifndef TAO_ANYTYPECODE_ANY_DUAL_IMPL_T_H
#define TAO_ANYTYPECODE_ANY_DUAL_IMPL_T_H

// The Any implementation of IDL structures and sequences: one heap T, freed through the
// destructor function recorded at insertion, written and read with T's CDR operators.
#include "tao/AnyTypeCode/Any_Extraction_T.h"
#include "tao/SystemException.h"

namespace TAO
{
  template <typename T>
  class Any_Dual_Impl_T final : public Any_Impl
  {
  public:
    /// Adopts @a value (null allowed).
    Any_Dual_Impl_T(Destructor destructor, CORBA::TypeCode_ptr tc, T* value) noexcept
      : Any_Impl(destructor, tc), value_(value)
    {
    }
    ~Any_Dual_Impl_T() override
    {
      if (value_destructor() != nullptr)
        value_destructor()(value_);
    }

    /// Non-copying insertion: the Any adopts @a value (null: a typed Any with no value).
    static void insert(CORBA::Any& any, Destructor destructor, CORBA::TypeCode_ptr tc, T* value) noexcept
    {
      detail::install(
        any, [&] { return new Any_Dual_Impl_T(destructor, tc, value); },
        [&]
        {
          if (destructor != nullptr)
            destructor(value);
        });
    }

    /// Copying insertion: the Any holds a copy made with T's copy constructor.
    static void insert_copy(CORBA::Any& any, Destructor destructor, CORBA::TypeCode_ptr tc,
                            const T& value) noexcept
    {
      detail::install(
        any,
        [&]
        {
          std::unique_ptr<T> copy(new T(value));
          auto impl = new Any_Dual_Impl_T(destructor, tc, copy.get());
          copy.release();
          return impl;
        },
        [] {});
    }

    /// @a value is set null, then to the held T when the Any's TypeCode is equivalent to
    /// @a tc (decoding an encoded value once). The Any keeps ownership.
    static CORBA::Boolean extract(const CORBA::Any& any, Destructor destructor, CORBA::TypeCode_ptr tc,
                                  const T*& value) noexcept
    {
      value = nullptr;
      Any_Dual_Impl_T* held = detail::matching_impl<Any_Dual_Impl_T>(any, tc,
                                                                     [destructor](CORBA::TypeCode_ptr type)
                                                                     {
                                                                       std::unique_ptr<T> empty(new T);
                                                                       auto impl = new Any_Dual_Impl_T(
                                                                         destructor, type, empty.get());
                                                                       empty.release();
                                                                       return impl;
                                                                     });
      if (held == nullptr)
        return false;
      value = held->value_;
      return true;
    }

    void marshal_value(TAO_OutputCDR& cdr) const override
    {
      if (value_ == nullptr || !(cdr << *value_))
        throw CORBA::MARSHAL();
    }

    /// Reads the held T with T's CDR extraction; raises CORBA::MARSHAL when it fails.
    void demarshal_value(TAO_InputCDR& cdr)
    {
      if (!(cdr >> *value_))
        throw CORBA::MARSHAL();
    }

  private:
    T* const value_;
  };
}

#endif
