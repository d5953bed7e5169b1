#ifndef TAO_ANYTYPECODE_ANY_EXTRACTION_T_H
#define TAO_ANYTYPECODE_ANY_EXTRACTION_T_H

// The extraction step every Any implementation template shares: match the TypeCode,
// then hand out the held implementation or decode an encoded value into a new one.
#include "tao/AnyTypeCode/Any.h"

#include <cerrno>
#include <memory>
#include <new>

namespace TAO
{
  namespace detail
  {
    /// The implementation of type @a Impl that @a any holds for a TypeCode equivalent to
    /// @a tc. An encoded value is decoded from a private stream into the Impl that
    /// @a make_empty returns (given the Any's TypeCode) and replaces the Any's content,
    /// although the Any is const: extraction is its first use. Null when the types differ,
    /// when the Any holds a value of another form, or when decoding fails (the encoded
    /// content is then kept). Never raises: CORBA exceptions give null, and allocation
    /// failures also set errno to ENOMEM.
    template <class Impl, class Make_Empty>
    Impl* matching_impl(const CORBA::Any& any, CORBA::TypeCode_ptr tc, Make_Empty make_empty) noexcept
    {
      try
      {
        Any_Impl* held = any.impl();
        if (held == nullptr || !held->type()->equivalent(tc))
          return nullptr;
        if (!held->encoded())
          return dynamic_cast<Impl*>(held);
        TAO_InputCDR value = held->encoded_value();
        std::unique_ptr<Impl> decoded(make_empty(held->type()));
        decoded->demarshal_value(value);
        Impl* result = decoded.get();
        const_cast<CORBA::Any&>(any).replace(decoded.release());
        return result;
      }
      catch (const CORBA::Exception&)
      {
        return nullptr;
      }
      catch (const std::bad_alloc&)
      {
        errno = ENOMEM;
        return nullptr;
      }
    }

    /// Installs a new implementation made by @a make, which owns the value from then on;
    /// on allocation failure the Any is unchanged, errno is ENOMEM and @a on_failure
    /// disposes of the value.
    template <class Make, class On_Failure>
    void install(CORBA::Any& any, Make make, On_Failure on_failure) noexcept
    {
      try
      {
        any.replace(make());
      }
      catch (const std::bad_alloc&)
      {
        errno = ENOMEM;
        on_failure();
      }
    }
  }
}

#endif
