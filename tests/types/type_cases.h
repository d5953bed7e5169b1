#ifndef EDOR_TESTS_TYPES_TYPE_CASES_H
#define EDOR_TESTS_TYPES_TYPE_CASES_H

// Every structure and sequence of the module's four units (and of the sibling libraries'
// stand-ins) behind one interface, so that a rule that holds for all of them is tested
// once, over a table.
#include "eDORfmAlarmSeqIteratorC.h"
#include "eDORfmNeAlarmC.h"
#include "eDORfmTypesC.h"
#include "pokettC.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace types_test
{
  /// One value of a mapped type.
  class Value
  {
  public:
    virtual ~Value() = default;

    virtual bool decode(TAO_InputCDR& cdr) = 0;
    /// The encoding; throws when the encoder reports failure.
    virtual std::string encoded() const = 0;

    /// A copy made with the copy constructor.
    virtual std::unique_ptr<Value> copy() const = 0;
    /// This value assigned to @a target, which must hold the same type.
    virtual void assign_to(Value& target) const = 0;
    virtual void assign_to_itself() = 0;

    /// Copying insertion of this value.
    virtual void insert_copy(CORBA::Any& any) const = 0;
    /// Non-copying insertion of a heap copy; returns the address the Any now owns.
    virtual const void* insert_adopted_copy(CORBA::Any& any) const = 0;
    /// Extraction: the address of the value the Any holds, or null when it answered false.
    virtual const void* extract(const CORBA::Any& any) const = 0;
    /// Encoding of the value at @a address, of this value's type.
    virtual std::string encoded_at(const void* address) const = 0;

    /// Plain data: default construction sets nothing.
    virtual bool is_plain() const = 0;
    /// The encoding of a default-constructed value built over storage full of garbage.
    virtual std::string encoded_when_default_constructed() const = 0;
    /// The smallest encoding the decoder assumes for one value of this type.
    virtual CORBA::ULong assumed_min_size() const = 0;
  };

  struct Type_Case
  {
    const char* name;
    CORBA::TypeCode_ptr const* tc;
    std::unique_ptr<Value> (*make)();
  };

  /// The 117 structures and sequences of the shared types unit, in declaration order.
  const std::vector<Type_Case>& shared_unit_cases();
  /// The structures and sequences of the NE alarm unit, in declaration order.
  const std::vector<Type_Case>& ne_alarm_unit_cases();
  /// The structures and sequences of the ITAlarmSeqIterator unit, in declaration order.
  const std::vector<Type_Case>& alarm_seq_iterator_unit_cases();
  /// The structures and sequences of the four sibling libraries' stand-ins.
  const std::vector<Type_Case>& sibling_cases();
  /// Every table above.
  const std::vector<const std::vector<Type_Case>*>& all_tables();

  /// The case of the type called @a name in any table; throws when there is none.
  const Type_Case& case_named(const std::string& name);

  /// How test reports show a case.
  void PrintTo(const Type_Case& c, std::ostream* out);
  /// The case's type name, as the suffix of its test names.
  std::string case_test_name(const ::testing::TestParamInfo<Type_Case>& info);
}

#endif
