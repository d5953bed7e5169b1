#ifndef IDLC_FACTS_H
#define IDLC_FACTS_H

#include "ast.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace idlc
{
  // What a type is once aliases are looked through.
  enum class Shape
  {
    numeric,
    string,
    wstring,
    octet,
    structure,
    sequence,
    interface
  };

  // Everything the emitters need to know about one named type, decided once from the IDL.
  struct Type_Facts
  {
    std::vector<std::string> cpp_scope;  // C++ namespaces, outermost first
    std::string cpp_name;                // the C++ identifier
    std::string qualified;               // "::M::T"
    std::string repository_id;           // "IDL:M/T:1.0"
    std::string typecode_constant;       // "::M::_tc_T"
    std::string flat_name;               // "1M_1T": each name after its length, so unique
    Shape shape = Shape::numeric;
    Basic_Kind basic = Basic_Kind::long_;   // when the shape is a basic one
    const Declaration* resolved = nullptr;  // the structure or sequence behind an alias
    bool fixed_size = false;
    std::uint64_t min_cdr_size = 0;  // smallest encoding of one value, in octets
  };

  // Where a value stands in an operation.
  enum class Role
  {
    result,
    in,
    out
  };

  // How an argument object is made from what the operation has.
  enum class Argument_Binding
  {
    none,       // a void result: the argument object holds nothing
    result,     // the argument object holds the result, which the operation returns
    parameter,  // the argument object refers to the parameter
  };

  // The C++ form of a result or parameter and the ORB argument object that carries it.
  struct Argument_Form
  {
    std::string signature;  // the type as the operation's signature spells it
    std::string argument;   // the ORB's argument class
    Argument_Binding binding = Argument_Binding::none;
  };

  struct Operation_Facts
  {
    Argument_Form result;
    std::vector<Argument_Form> parameters;  // in parameter order
  };

  // A sequence's ORB base and how the unit instantiates its element template.
  enum class Instantiation
  {
    none,
    here,
    elsewhere
  };

  class Facts
  {
  public:
    explicit Facts(const Translation_Unit& unit);

    const Type_Facts& of(const Declaration& d) const { return facts_.at(&d); }
    // The argument forms of an operation of one of the unit's own interfaces.
    const Operation_Facts& of(const Operation& op) const { return operations_.at(&op); }

    // Shape, fixedness and smallest encoding of a use of a type.
    Shape shape(const Type_Ref& t) const;
    bool fixed_size(const Type_Ref& t) const;
    std::uint64_t min_cdr_size(const Type_Ref& t) const;
    // The basic kind behind a use whose shape is numeric, string, wstring or octet.
    Basic_Kind basic(const Type_Ref& t) const;

    // C++ spellings.
    std::string value_type(const Type_Ref& t) const;   // as the IDL names it
    std::string member_type(const Type_Ref& t) const;  // string managers for strings
    // The _var and _out forms of a typedef of the type ("" when it has no _var).
    std::string var_type(const Type_Ref& t) const;
    std::string out_type(const Type_Ref& t) const;
    std::string typecode_address(const Type_Ref& t) const;  // "&::CORBA::_tc_long"
    std::string sequence_base(const Sequence& s) const;
    std::string sequence_buffer(const Sequence& s) const;  // the element pointer type
    std::string element_class(const Sequence& s) const;    // of unbounded_value_sequence
    bool is_octet_sequence(const Sequence& s) const;

    // Whether the unbounded_value_sequence over this structure or sequence class is
    // instantiated by this unit (and exported), by the unit that declares it, or not at all.
    Instantiation instantiation_of(const Declaration& d) const;

    const Declaration* element_declaration(const Sequence& s) const;

  private:
    void compute(const Declaration& d);
    void compute_uses(const Translation_Unit& unit);
    void compute_operations(const Interface& interface);
    Argument_Form argument_form(const std::optional<Type_Ref>& type, Role role, const Location& where) const;

    std::map<const Declaration*, Type_Facts> facts_;
    std::map<const Declaration*, Instantiation> instantiations_;
    std::map<const Operation*, Operation_Facts> operations_;
  };

  std::string cpp_identifier(const std::string& idl_name);
  // @a text with every character that cannot be in a C++ identifier made '_'.
  std::string identifier_part(const std::string& text, bool upper_case = false);

  // Everything the mapping says of one basic type.
  struct Basic_Type
  {
    Basic_Kind kind;
    const char* idl;       // as IDL spells it
    const char* cpp;       // the mapping's C++ type
    const char* typecode;  // the ORB's constant in namespace CORBA
    Shape shape;
    std::uint64_t min_cdr_size;  // smallest encoding, in octets
    const char* octet_wrapper;   // ACE's from_/to_ wrapper of a one-octet kind, or null
    const char* fragment_point;  // alignment and size a field writer asks for first, or null
    const char* var_type;        // the _var of a typedef of it ("" for none)
    const char* out_type;        // the _out of a typedef of it
  };

  const Basic_Type& basic_type(Basic_Kind kind);
}

#endif
