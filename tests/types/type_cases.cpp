#include "type_cases.h"

#include "type_list.h"
#include "typecode_values.h"

#include <cstring>
#include <new>

#include <stdexcept>

namespace types_test
{
  namespace
  {
    template <typename T>
    class Typed_Value : public Value
    {
    public:
      bool decode(TAO_InputCDR& cdr) override { return cdr >> value_; }

      std::string encoded() const override { return encoded_at(&value_); }

      std::unique_ptr<Value> copy() const override { return std::make_unique<Typed_Value>(*this); }

      void assign_to(Value& target) const override { dynamic_cast<Typed_Value&>(target).value_ = value_; }

      void assign_to_itself() override
      {
        const T& self = value_;
        value_ = self;
      }

      void insert_copy(CORBA::Any& any) const override { any <<= value_; }

      const void* insert_adopted_copy(CORBA::Any& any) const override
      {
        T* heap = new T(value_);
        any <<= heap;
        return heap;
      }

      const void* extract(const CORBA::Any& any) const override
      {
        const T* held = nullptr;
        return (any >>= held) ? held : nullptr;
      }

      std::string encoded_at(const void* address) const override
      {
        TAO_OutputCDR cdr;
        if (!(cdr << *static_cast<const T*>(address)))
          throw std::runtime_error("the encoder reported failure");
        return octets_of(cdr);
      }

      bool is_plain() const override { return std::is_trivially_default_constructible_v<T>; }

      std::string encoded_when_default_constructed() const override
      {
        alignas(T) unsigned char storage[sizeof(T)];
        std::memset(storage, 0xA5, sizeof storage);
        T* value = new (storage) T;
        std::string octets = encoded_at(value);
        value->~T();
        return octets;
      }

      CORBA::ULong assumed_min_size() const override { return TAO::cdr_min_size<T>::value; }

    private:
      T value_;
    };

    template <typename T>
    std::unique_ptr<Value> make_value()
    {
      return std::make_unique<Typed_Value<T>>();
    }
  }

#define TYPE_CASE(scope, name) Type_Case{#name, &scope::_tc_##name, &make_value<scope::name>},

  const std::vector<Type_Case>& shared_unit_cases()
  {
    static const std::vector<Type_Case> cases{EDOR_SHARED_UNIT_TYPES(TYPE_CASE)};
    return cases;
  }

  const std::vector<Type_Case>& ne_alarm_unit_cases()
  {
    static const std::vector<Type_Case> cases{EDOR_NE_ALARM_UNIT_TYPES(TYPE_CASE)};
    return cases;
  }

  const std::vector<Type_Case>& alarm_seq_iterator_unit_cases()
  {
    static const std::vector<Type_Case> cases{EDOR_ALARM_SEQ_ITERATOR_UNIT_TYPES(TYPE_CASE)};
    return cases;
  }

  const std::vector<Type_Case>& sibling_cases()
  {
    static const std::vector<Type_Case> cases{EDOR_SIBLING_TYPES(TYPE_CASE)};
    return cases;
  }

  const std::vector<const std::vector<Type_Case>*>& all_tables()
  {
    static const std::vector<const std::vector<Type_Case>*> tables{
      &ne_alarm_unit_cases(), &shared_unit_cases(), &alarm_seq_iterator_unit_cases(), &sibling_cases()};
    return tables;
  }

#undef TYPE_CASE

  const Type_Case& case_named(const std::string& name)
  {
    for (const auto* table : all_tables())
      for (const Type_Case& c : *table)
        if (name == c.name)
          return c;
    throw std::invalid_argument("no type case " + name);
  }

  void PrintTo(const Type_Case& c, std::ostream* out)
  {
    *out << c.name;
  }

  std::string case_test_name(const ::testing::TestParamInfo<Type_Case>& info)
  {
    return info.param.name;
  }
}
