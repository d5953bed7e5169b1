// Rules that hold for every structure and sequence, checked over the table of all of them
// with values written from their TypeCodes: every field non-default, in TypeCode order.
#include "type_cases.h"
#include "typecode_values.h"

#include <gtest/gtest.h>

#include <map>

using namespace types_test;

namespace
{
  // Aliases are stripped first, because a typedef's own kind is tk_alias, so a named sequence
  // would otherwise never count as tk_sequence.
  CORBA::TCKind kind_of(const Type_Case& c)
  {
    return unaliased(*c.tc)->kind();
  }

  class All_Types : public ::testing::TestWithParam<Type_Case>
  {
  protected:
    CORBA::TypeCode_ptr tc() const { return *GetParam().tc; }
    bool is_sequence() const { return kind_of(GetParam()) == CORBA::tk_sequence; }

    // Builds a value of the tested type from generated octets. Different seeds give different
    // contents, so a test can tell old data from new. A failed decode is reported through EXPECT,
    // since ASSERT cannot be used in a function that returns a value; the value is returned even
    // then.
    std::unique_ptr<Value> decoded(unsigned seed) const
    {
      std::unique_ptr<Value> value = GetParam().make();
      Input input(filled_octets(tc(), seed));
      EXPECT_TRUE(value->decode(input.cdr()));
      return value;
    }
  };

  // The three derived fixtures add no code. Each is a test suite of its own, so it can be
  // instantiated over a filtered list of types, and the tests written for All_Types are not
  // repeated for it.
  class All_Structures : public All_Types
  {
  };
  class All_Variable_Size_Types : public All_Types
  {
  };
  class All_Sequences : public All_Types
  {
  };

  // Copies the cases that the predicate accepts, in table order. It is called while the suites at
  // the end of the file are instantiated.
  template <typename Keep>
  std::vector<Type_Case> all_cases_where(Keep keep)
  {
    std::vector<Type_Case> kept;
    for (const auto* table : all_tables())
      for (const Type_Case& c : *table)
        if (keep(c))
          kept.push_back(c);
    return kept;
  }

  // One Any per type of the table, each holding a filled value of that type.
  const std::map<std::string, CORBA::Any>& filled_anys()
  {
    // Built on the first call and shared by the later ones, because each tested type is compared
    // with the whole map.
    static const std::map<std::string, CORBA::Any> anys = []
    {
      std::map<std::string, CORBA::Any> all;
      for (const auto* table : all_tables())
        for (const Type_Case& c : *table)
        {
          std::unique_ptr<Value> value = c.make();
          Input input(filled_octets(*c.tc, 7));
          // The map entry is created only after a successful decode, so a type that fails to
          // decode is absent instead of being present as an empty Any.
          if (value->decode(input.cdr()))
            value->insert_copy(all[c.name]);
        }
      return all;
    }();
    return anys;
  }
}

TEST_P(All_Types, cdr_round_trip_reproduces_every_field_in_typecode_order)
{
  const std::string filled = filled_octets(tc(), 1);
  std::unique_ptr<Value> value = GetParam().make();
  Input input(filled);
  ASSERT_TRUE(value->decode(input.cdr()));
  EXPECT_EQ(input.cdr().length(), 0u) << "the decoder left octets unread";
  EXPECT_EQ(value->encoded(), filled);

  // Decoding into a value that already holds data replaces all of it.
  const std::string other = filled_octets(tc(), 2);
  // The value still holds the data of seed 1 here. A decoder that appended to a sequence, or
  // skipped a member, would make the result differ from the octets of seed 2.
  Input again(other);
  ASSERT_TRUE(value->decode(again.cdr()));
  EXPECT_EQ(value->encoded(), other);
}

TEST_P(All_Types, copies_and_assignments_reproduce_the_whole_value)
{
  const std::string filled = filled_octets(tc(), 1);
  std::unique_ptr<Value> source = decoded(1);
  std::unique_ptr<Value> copy = source->copy();
  std::unique_ptr<Value> target = decoded(2);
  // The target already holds other data, so assignment has to replace it and not merely fill an
  // empty value. The self-assignment that follows would lose the data if the old storage were
  // released before being copied.
  source->assign_to(*target);
  source->assign_to_itself();
  EXPECT_EQ(source->encoded(), filled);

  // Destroying the source before the comparison is what exposes shared storage: a shallow copy
  // would now refer to released memory.
  source.reset();
  EXPECT_EQ(copy->encoded(), filled) << "the copy shares storage with its source";
  EXPECT_EQ(target->encoded(), filled) << "the assigned value shares storage with its source";
}

TEST_P(All_Types, any_holds_a_copy_an_adopted_value_and_an_encoded_value)
{
  const std::string filled = filled_octets(tc(), 1);
  std::unique_ptr<Value> value = decoded(1);

  CORBA::Any copied;
  value->insert_copy(copied);
  EXPECT_TRUE(CORBA::TypeCode_var(copied.type())->equal(tc()));
  const void* held = value->extract(copied);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(value->encoded_at(held), filled);

  CORBA::Any adopting;
  const void* adopted = value->insert_adopted_copy(adopting);
  // Comparing addresses, not contents, shows that the Any holds the very object it was given.
  EXPECT_EQ(value->extract(adopting), adopted);

  // An Any is written as its TypeCode followed by its value. The receiving Any gets only octets,
  // so the first extraction has to decode them; the pointer comparison at the end checks that the
  // result is kept for the next extraction.
  TAO_OutputCDR out;
  ASSERT_TRUE(out << copied);
  Input input(octets_of(out));
  CORBA::Any received;
  ASSERT_TRUE(input.cdr() >> received);
  const void* decoded_value = value->extract(received);
  ASSERT_NE(decoded_value, nullptr);
  EXPECT_EQ(value->encoded_at(decoded_value), filled);
  EXPECT_EQ(value->extract(received), decoded_value) << "a second extraction decoded again";
}

TEST_P(All_Types, any_holding_another_type_or_nothing_does_not_extract)
{
  std::unique_ptr<Value> value = GetParam().make();
  EXPECT_EQ(value->extract(CORBA::Any()), nullptr);
  for (const auto& [name, any] : filled_anys())
  {
    // The type's own Any is the one from which extraction must succeed, so it is left out.
    if (name == GetParam().name)
      continue;
    EXPECT_EQ(value->extract(any), nullptr) << "extracted from an Any holding " << name;
  }
}

TEST_P(All_Types, every_truncated_input_fails_and_leaves_a_usable_value)
{
  const std::string filled = filled_octets(tc(), 1);
  const std::string old = filled_octets(tc(), 2);
  // The cut runs from no input at all to one octet short of the full encoding. Each of these must
  // fail, because an encoding ends with its last member and has no trailing padding that could be
  // missing unnoticed.
  for (std::size_t cut = 0; cut < filled.size(); ++cut)
  {
    std::unique_ptr<Value> value = decoded(2);
    Input input(filled.substr(0, cut));
    EXPECT_FALSE(value->decode(input.cdr())) << "cut at octet " << cut;
    const std::string left = value->encoded();
    EXPECT_EQ(value->copy()->encoded(), left);
    // A structure may be left partly overwritten, so only its ability to be encoded and copied is
    // checked. A sequence must keep its old contents entirely.
    if (!is_sequence())
      continue;
    EXPECT_EQ(left, old) << "a sequence changed by a failed decode, cut at octet " << cut;
  }
}

TEST_P(All_Structures, decode_ending_before_a_member_keeps_the_later_members)
{
  const std::string filled = filled_octets(tc(), 1);
  // The alias is removed before asking for members, since an alias TypeCode has none of its own.
  const CORBA::ULong members = unaliased(tc())->member_count();
  for (CORBA::ULong failing = 0; failing < members; ++failing)
  {
    std::unique_ptr<Value> value = decoded(2);
    // The input holds just the members before the failing one, with seed 1, while the value starts
    // with seed 2. With three members and failing = 1, the first member comes from seed 1 and the
    // third must still be that of seed 2.
    Input input(filled.substr(0, member_prefix(tc(), failing, 1).size()));
    EXPECT_FALSE(value->decode(input.cdr()));
    EXPECT_EQ(value->encoded(), expected_after_failure(tc(), failing, 1, 2))
      << "input ending before member " << failing << " (" << unaliased(tc())->member_name(failing) << ")";
  }
}

TEST_P(All_Variable_Size_Types, default_construction_leaves_nothing_unset)
{
  std::unique_ptr<Value> value = GetParam().make();
  EXPECT_EQ(value->encoded_when_default_constructed(), empty_octets(tc()));
}

TEST_P(All_Sequences, count_is_bounded_by_the_smallest_element_encoding)
{
  CORBA::TypeCode_ptr element = unaliased(tc())->tao_content_type();
  // Writes a sequence whose count need not match its contents: elements(4, 3) claims four elements
  // but carries three.
  auto elements = [&](CORBA::ULong claimed, CORBA::ULong present)
  {
    TAO_OutputCDR out;
    out.write_ulong(claimed);
    for (CORBA::ULong i = 0; i < present; ++i)
      write_empty(out, element);
    return octets_of(out);
  };

  // As many of the smallest elements as the input holds are accepted ...
  const std::string exact = elements(3, 3);
  std::unique_ptr<Value> value = GetParam().make();
  Input input(exact);
  ASSERT_TRUE(value->decode(input.cdr()));
  EXPECT_EQ(value->encoded(), exact);

  // ... one more, or a count no input could hold, is refused and changes nothing.
  for (CORBA::ULong claimed : {4u, 0x10000000u, 0xFFFFFFFFu})
  {
    std::unique_ptr<Value> target = decoded(2);
    Input too_many(elements(claimed, 3));
    EXPECT_FALSE(target->decode(too_many.cdr())) << claimed << " elements claimed";
    EXPECT_EQ(target->encoded(), filled_octets(tc(), 2));
  }
}

TEST_P(All_Types, assumed_smallest_encoding_is_never_larger_than_the_real_one)
{
  const CORBA::ULong real = static_cast<CORBA::ULong>(empty_octets(tc()).size());
  EXPECT_GE(real, GetParam().make()->assumed_min_size());
  // A minimum of zero would put no limit on the count a sequence may claim.
  EXPECT_GE(GetParam().make()->assumed_min_size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SharedTypesUnit, All_Types, ::testing::ValuesIn(shared_unit_cases()),
                         case_test_name);
INSTANTIATE_TEST_SUITE_P(NeAlarmUnit, All_Types, ::testing::ValuesIn(ne_alarm_unit_cases()), case_test_name);
INSTANTIATE_TEST_SUITE_P(AlarmSeqIteratorUnit, All_Types,
                         ::testing::ValuesIn(alarm_seq_iterator_unit_cases()), case_test_name);
INSTANTIATE_TEST_SUITE_P(SiblingLibraries, All_Types, ::testing::ValuesIn(sibling_cases()), case_test_name);
INSTANTIATE_TEST_SUITE_P(Every, All_Structures,
                         ::testing::ValuesIn(all_cases_where([](const Type_Case& c)
                                                             { return kind_of(c) == CORBA::tk_struct; })),
                         case_test_name);
INSTANTIATE_TEST_SUITE_P(Every, All_Sequences,
                         ::testing::ValuesIn(all_cases_where([](const Type_Case& c)
                                                             { return kind_of(c) == CORBA::tk_sequence; })),
                         case_test_name);
// Plain types are left out because their default construction sets no members, so there would be
// no defined contents to encode.
INSTANTIATE_TEST_SUITE_P(Every, All_Variable_Size_Types,
                         ::testing::ValuesIn(all_cases_where([](const Type_Case& c)
                                                             { return !c.make()->is_plain(); })),
                         case_test_name);
