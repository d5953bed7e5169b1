#ifndef EDOR_TESTS_TYPES_TYPECODE_VALUES_H
#define EDOR_TESTS_TYPES_TYPECODE_VALUES_H

// Writes CDR values of any type from its TypeCode alone, so that one test can drive every
// structure and sequence of the module without knowing their fields.
#include "tao/AnyTypeCode/TypeCode.h"
#include "tao/CDR.h"

#include "leaf_values.h"

#include <memory>
#include <string>

namespace types_test
{
  /// The octets an output stream holds, as one string.
  std::string octets_of(const TAO_OutputCDR& cdr);

  /// An input stream over a copy of @a octets, aligned as the start of a GIOP 1.2 body.
  class Input
  {
  public:
    explicit Input(const std::string& octets);
    TAO_InputCDR& cdr() { return cdr_; }

  private:
    std::unique_ptr<char[]> buffer_;
    TAO_InputCDR cdr_;
  };

  using peer_values::Wide_Range;

  /// Writes the filled values of peer_values: every basic field non-zero, every string
  /// non-empty and every sequence holding two elements. Each writer with its own seed gives
  /// other values, the same ones on every run and in the omniORB peer.
  class Filled_Writer
  {
  public:
    explicit Filled_Writer(unsigned seed, Wide_Range range = Wide_Range::beyond_bmp)
      : leaves_(seed), range_(range)
    {
    }

    void write(TAO_OutputCDR& cdr, CORBA::TypeCode_ptr tc);

  private:
    void write_basic(TAO_OutputCDR& cdr, CORBA::TCKind kind);

    peer_values::Leaf_Numbers leaves_;
    Wide_Range range_;
  };

  /// Writes the value that default construction of a variable-size type gives: basic
  /// fields zero, strings and sequences empty.
  void write_empty(TAO_OutputCDR& cdr, CORBA::TypeCode_ptr tc);

  /// A filled value of @a tc, seed @a seed, as octets.
  std::string filled_octets(CORBA::TypeCode_ptr tc, unsigned seed, Wide_Range range = Wide_Range::beyond_bmp);
  std::string empty_octets(CORBA::TypeCode_ptr tc);

  /// What a structure holds after a decode that met the end of the input right where
  /// member @a failing begins, when the input carried the value of seed @a input_seed and
  /// the structure held the value of seed @a old_seed: members before @a failing are new,
  /// @a failing is as its reader leaves it (a string emptied, the first leaf of a nested
  /// structure likewise, a sequence or basic value unchanged), the later ones are old.
  std::string expected_after_failure(CORBA::TypeCode_ptr struct_tc, CORBA::ULong failing, unsigned input_seed,
                                     unsigned old_seed);

  /// The octets of the first @a count members of a filled structure of seed @a seed.
  std::string member_prefix(CORBA::TypeCode_ptr struct_tc, CORBA::ULong count, unsigned seed);

  /// The TypeCode behind any aliases.
  CORBA::TypeCode_ptr unaliased(CORBA::TypeCode_ptr tc);
}

#endif
