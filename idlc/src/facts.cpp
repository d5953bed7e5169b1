/*
 * Works out what the C++ mapping needs to know of each declaration and answers the emitters from
 * those tables. The constructor computes facts in definition order, since a declaration builds on
 * the facts of the types it names, then decides where sequence templates are instantiated, then
 * picks the argument forms of operations. Queries on a Type_Ref read either the named type's facts
 * or the basic type's row, so they need not follow alias chains. The maps are keyed by address:
 * the syntax tree must stay in place as long as the facts are used.
 */
#include "facts.h"

#include "printer.h"

#include "tao/CDR_Min_Size.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <stdexcept>

namespace idlc
{
  namespace
  {
    // Limits a structure's summed minimum size. The sum is clamped after each field, so deeply
    // nested structures cannot overflow the 64-bit value.
    constexpr std::uint64_t size_cap = 0x7fffffff;

    const std::set<std::string>& cpp_keywords()
    {
      // Built on the first call and kept, so it does not depend on the order in which static
      // objects are initialised.
      static const std::set<std::string> words = {
        "alignas",   "alignof",  "and",      "and_eq",    "asm",          "auto",          "bitand",
        "bitor",     "bool",     "break",    "case",      "catch",        "char",          "char16_t",
        "char32_t",  "class",    "compl",    "const",     "constexpr",    "const_cast",    "continue",
        "decltype",  "default",  "delete",   "do",        "double",       "dynamic_cast",  "else",
        "enum",      "explicit", "export",   "extern",    "false",        "float",         "for",
        "friend",    "goto",     "if",       "inline",    "int",          "long",          "mutable",
        "namespace", "new",      "noexcept", "not",       "not_eq",       "nullptr",       "operator",
        "or",        "or_eq",    "private",  "protected", "public",       "register",      "reinterpret_cast",
        "return",    "short",    "signed",   "sizeof",    "static",       "static_assert", "static_cast",
        "struct",    "switch",   "template", "this",      "thread_local", "throw",         "true",
        "try",       "typedef",  "typeid",   "typename",  "union",        "unsigned",      "using",
        "virtual",   "void",     "volatile", "wchar_t",   "while",        "xor",           "xor_eq"};
      return words;
    }

    // Everything the mapping says of each basic type, in Basic_Kind's order.
    const Basic_Type basic_types[] = {
      {Basic_Kind::short_, "short", "::CORBA::Short", "_tc_short", Shape::numeric, 2, nullptr, "2, 2", "",
       "::CORBA::Short_out"},
      {Basic_Kind::ushort, "unsigned short", "::CORBA::UShort", "_tc_ushort", Shape::numeric, 2, nullptr,
       "2, 2", "", "::CORBA::UShort_out"},
      {Basic_Kind::long_, "long", "::CORBA::Long", "_tc_long", Shape::numeric, 4, nullptr, "4, 4", "",
       "::CORBA::Long_out"},
      {Basic_Kind::ulong, "unsigned long", "::CORBA::ULong", "_tc_ulong", Shape::numeric, 4, nullptr, "4, 4",
       "", "::CORBA::ULong_out"},
      {Basic_Kind::longlong, "long long", "::CORBA::LongLong", "_tc_longlong", Shape::numeric, 8, nullptr,
       "8, 8", "", "::CORBA::LongLong_out"},
      {Basic_Kind::ulonglong, "unsigned long long", "::CORBA::ULongLong", "_tc_ulonglong", Shape::numeric, 8,
       nullptr, "8, 8", "", "::CORBA::ULongLong_out"},
      {Basic_Kind::char_, "char", "::CORBA::Char", "_tc_char", Shape::numeric, 1, "char", nullptr, "",
       "::CORBA::Char_out"},
      {Basic_Kind::wchar, "wchar", "::CORBA::WChar", "_tc_wchar", Shape::numeric, TAO::cdr_min_sizes::wchar,
       "wchar", nullptr, "", "::CORBA::WChar_out"},
      {Basic_Kind::boolean, "boolean", "::CORBA::Boolean", "_tc_boolean", Shape::numeric, 1, "boolean",
       nullptr, "", "::CORBA::Boolean_out"},
      {Basic_Kind::octet, "octet", "::CORBA::Octet", "_tc_octet", Shape::octet, 1, "octet", nullptr, "",
       "::CORBA::Octet_out"},
      {Basic_Kind::float_, "float", "::CORBA::Float", "_tc_float", Shape::numeric, 4, nullptr, "4, 4", "",
       "::CORBA::Float_out"},
      {Basic_Kind::double_, "double", "::CORBA::Double", "_tc_double", Shape::numeric, 8, nullptr, "8, 8", "",
       "::CORBA::Double_out"},
      {Basic_Kind::string, "string", "char *", "_tc_string", Shape::string, TAO::cdr_min_sizes::string,
       nullptr, "1, 1", "::CORBA::String_var", "::CORBA::String_out"},
      {Basic_Kind::wstring, "wstring", "::CORBA::WChar *", "_tc_wstring", Shape::wstring,
       TAO::cdr_min_sizes::wstring, nullptr, "2, 2", "::CORBA::WString_var", "::CORBA::WString_out"},
    };
    // Catches a missing or surplus row at compile time, provided wstring stays the last basic
    // kind. It cannot see rows in the wrong order; basic_type checks that when it is called.
    static_assert(std::size(basic_types) == static_cast<std::size_t>(Basic_Kind::wstring) + 1,
                  "one row per basic kind");

    // The types as the argument table tells them apart: basic kinds one by one, the others
    // by what they are once aliases are looked through.
    enum class Argument_Type
    {
      void_,
      basic,
      string,
      wstring,
      fixed_structure,
      variable_structure,
      sequence,
      interface
    };

    // One supported pair of type and role, with the C++ texts for it. The basic kind is compared
    // only for Argument_Type::basic; in the other rows it plays no part in the choice.
    struct Argument_Row
    {
      Argument_Type type;
      Basic_Kind basic;  // for Argument_Type::basic
      Role role;
      const char* signature;  // $T$: the IDL type's C++ name
      const char* argument;
      Argument_Binding binding;
    };

    // Every result and parameter kind that operations may have; any other is refused.
    const Argument_Row argument_table[] = {
      {Argument_Type::void_, Basic_Kind::long_, Role::result, "void", "::TAO::RetArgument",
       Argument_Binding::none},
      {Argument_Type::basic, Basic_Kind::long_, Role::result, "::CORBA::Long",
       "::TAO::Ret_Basic_Argument_T< ::CORBA::Long, ::TAO::Any_Insert_Policy_AnyTypeCode_Adapter>",
       Argument_Binding::result},
      {Argument_Type::basic, Basic_Kind::short_, Role::result, "::CORBA::Short",
       "::TAO::Ret_Basic_Argument_T< ::CORBA::Short, ::TAO::Any_Insert_Policy_AnyTypeCode_Adapter>",
       Argument_Binding::result},
      {Argument_Type::basic, Basic_Kind::ushort, Role::in, "::CORBA::UShort",
       "::TAO::In_Basic_Argument_T< ::CORBA::UShort, ::TAO::Any_Insert_Policy_AnyTypeCode_Adapter>",
       Argument_Binding::parameter},
      {Argument_Type::basic, Basic_Kind::long_, Role::in, "::CORBA::Long",
       "::TAO::In_Basic_Argument_T< ::CORBA::Long, ::TAO::Any_Insert_Policy_AnyTypeCode_Adapter>",
       Argument_Binding::parameter},
      {Argument_Type::basic, Basic_Kind::char_, Role::in, "::CORBA::Char",
       "::TAO::In_Special_Basic_Argument_T< ::CORBA::Char, ::ACE_InputCDR::to_char, "
       "::ACE_OutputCDR::from_char, "
       "::TAO::Any_Insert_Policy_AnyTypeCode_Adapter>",
       Argument_Binding::parameter},
      {Argument_Type::string, Basic_Kind::string, Role::in, "const char *",
       "::TAO::In_UB_String_Argument_T< ::TAO::String_var<char>, "
       "::TAO::Any_Insert_Policy_AnyTypeCode_Adapter>",
       Argument_Binding::parameter},
      {Argument_Type::wstring, Basic_Kind::wstring, Role::in, "const ::CORBA::WChar *",
       "::TAO::In_UB_String_Argument_T< ::TAO::String_var< ::CORBA::WChar>, "
       "::TAO::Any_Insert_Policy_AnyTypeCode_Adapter>",
       Argument_Binding::parameter},
      {Argument_Type::variable_structure, Basic_Kind::long_, Role::in, "const $T$ &",
       "::TAO::In_Var_Size_Argument_T<$T$, ::TAO::Any_Insert_Policy_Stream>", Argument_Binding::parameter},
      {Argument_Type::fixed_structure, Basic_Kind::long_, Role::in, "const $T$ &",
       "::TAO::In_Fixed_Size_Argument_T<$T$, ::TAO::Any_Insert_Policy_Stream>", Argument_Binding::parameter},
      {Argument_Type::sequence, Basic_Kind::long_, Role::in, "const $T$ &",
       "::TAO::In_Var_Size_Argument_T<$T$, ::TAO::Any_Insert_Policy_Stream>", Argument_Binding::parameter},
      {Argument_Type::basic, Basic_Kind::long_, Role::out, "::CORBA::Long &",
       "::TAO::Out_Basic_Argument_T< ::CORBA::Long, ::TAO::Any_Insert_Policy_AnyTypeCode_Adapter>",
       Argument_Binding::parameter},
      {Argument_Type::fixed_structure, Basic_Kind::long_, Role::out, "$T$ &",
       "::TAO::Out_Fixed_Size_Argument_T<$T$, ::TAO::Any_Insert_Policy_Stream>", Argument_Binding::parameter},
      {Argument_Type::variable_structure, Basic_Kind::long_, Role::out, "$T$_out",
       "::TAO::Out_Var_Size_Argument_T<$T$, ::TAO::Any_Insert_Policy_Stream>", Argument_Binding::parameter},
      {Argument_Type::sequence, Basic_Kind::long_, Role::out, "$T$_out",
       "::TAO::Out_Var_Size_Argument_T<$T$, ::TAO::Any_Insert_Policy_Stream>", Argument_Binding::parameter},
      {Argument_Type::interface, Basic_Kind::long_, Role::out, "$T$_out",
       "::TAO::Out_Object_Argument_T<$T$_ptr, $T$_out, ::TAO::Any_Insert_Policy_Stream>",
       Argument_Binding::parameter},
    };

    // Names a type for an error message in the user's terms. Basic types and strings use their IDL
    // spelling, so unsigned long appears as such and not as ::CORBA::ULong.
    const char* type_description(Argument_Type type, Basic_Kind basic)
    {
      switch (type)
      {
      case Argument_Type::void_:
        return "void";
      case Argument_Type::basic:
      case Argument_Type::string:
      case Argument_Type::wstring:
        return basic_type(basic).idl;
      case Argument_Type::fixed_structure:
        return "fixed-size structure";
      case Argument_Type::variable_structure:
        return "variable-size structure";
      case Argument_Type::sequence:
        return "sequence";
      case Argument_Type::interface:
        return "object reference";
      }
      return "?";
    }

    // Words the error for a pair that the argument table lacks. A double result, for example,
    // gives "results of type double are not supported".
    std::string refusal(Role role, Argument_Type type, Basic_Kind basic)
    {
      const std::string what = type_description(type, basic);
      switch (role)
      {
      case Role::result:
        return "results of type " + what + " are not supported";
      case Role::in:
        return "in parameters of type " + what + " are not supported";
      case Role::out:
        return "out parameters of type " + what + " are not supported";
      }
      return what;
    }
  }

  // Only an exact match is escaped: delete becomes _cxx_delete, while Delete stays as it is.
  // Declarations and uses must both go through here, or the generated names differ.
  std::string cpp_identifier(const std::string& idl_name)
  {
    return cpp_keywords().count(idl_name) ? "_cxx_" + idl_name : idl_name;
  }

  std::string identifier_part(const std::string& text, bool upper_case)
  {
    std::string part;
    for (const char c : text)
    {
      // The character functions are undefined for negative values, which a plain char can hold for
      // bytes outside ASCII, hence the cast.
      const auto byte = static_cast<unsigned char>(c);
      // Letters and digits stay and other characters become underscores: my-file.v2 gives
      // my_file_v2, or MY_FILE_V2 in upper case.
      part += !std::isalnum(byte) ? '_' : upper_case ? static_cast<char>(std::toupper(byte)) : c;
    }
    return part;
  }

  const Basic_Type& basic_type(Basic_Kind kind)
  {
    // The kind's numeric value is the row's index, so adding a kind means adding its row at the
    // same position. The check below turns a misplaced row into an error at its first use instead
    // of a wrong mapping.
    const Basic_Type& row = basic_types[static_cast<std::size_t>(kind)];
    if (row.kind != kind)
      throw std::logic_error("the basic type table is out of Basic_Kind's order");
    return row;
  }

  Facts::Facts(const Translation_Unit& unit)
  {
    // A single pass is enough because IDL names a type only after it has been declared.
    for (const Declaration* d : unit.definitions)
    {
      // An interface is known by its first declaration, which may be a forward one.
      if (d->kind == Declaration_Kind::interface_forward)
        compute(static_cast<const Interface_Forward&>(*d).interface);
      // An interface with a forward declaration is computed twice, with the same outcome, since
      // its facts depend only on its name and scope.
      compute(*d);
    }
    // Needs the facts of all declarations, as it looks through aliases to find what a sequence
    // holds.
    compute_uses(unit);
    // Imported interfaces are skipped: this unit prints none of their operations, so an
    // unsupported parameter type there raises no error here.
    for (const Declaration* d : unit.definitions)
      if (d->kind == Declaration_Kind::interface && !d->imported)
        compute_operations(static_cast<const Interface&>(*d));
  }

  void Facts::compute_operations(const Interface& interface)
  {
    for (const Operation& op : interface.operations)
    {
      Operation_Facts forms;
      // A void result has no type and thus no place of its own, so the operation's place is used
      // instead.
      forms.result = argument_form(op.result, Role::result, op.result ? op.result->where : op.where);
      for (const Parameter& p : op.parameters)
        forms.parameters.push_back(
          argument_form(p.type, p.direction == Direction::in ? Role::in : Role::out, p.type.where));
      operations_[&op] = forms;
    }
  }

  // The one row of the argument table for this type and role; a pair the table lacks is an
  // error at the value.
  Argument_Form Facts::argument_form(const std::optional<Type_Ref>& type, Role role,
                                     const Location& where) const
  {
    // These values describe void and stay as they are when there is no type. The basic kind then
    // has no influence on the choice of row.
    Argument_Type kind = Argument_Type::void_;
    Basic_Kind basic_kind = Basic_Kind::long_;
    if (type)
    {
      basic_kind = basic(*type);
      // The shape has aliases already looked through, so a typedef of long is matched as long
      // itself.
      switch (shape(*type))
      {
      case Shape::numeric:
      case Shape::octet:
        kind = Argument_Type::basic;
        break;
      case Shape::string:
        kind = Argument_Type::string;
        break;
      case Shape::wstring:
        kind = Argument_Type::wstring;
        break;
      case Shape::structure:
        kind = fixed_size(*type) ? Argument_Type::fixed_structure : Argument_Type::variable_structure;
        break;
      case Shape::sequence:
        kind = Argument_Type::sequence;
        break;
      case Shape::interface:
        kind = Argument_Type::interface;
        break;
      }
    }
    // The basic kind has to match only for numeric and octet types; the other types are told apart
    // by kind and role alone. To support a further combination, add a row to the table.
    for (const Argument_Row& row : argument_table)
      if (row.type == kind && row.role == role && (kind != Argument_Type::basic || row.basic == basic_kind))
      {
        // Fills $T$ with the name used in the IDL: for a variable-size structure Info in module M,
        // the out signature $T$_out becomes ::M::Info_out. The void row has no such hole, so an
        // empty name does no harm.
        const Holes names = {{"T", type ? value_type(*type) : std::string()}};
        return Argument_Form{fill(row.signature, names), fill(row.argument, names), row.binding};
      }
    throw Compile_Error(where, refusal(role, kind, basic_kind));
  }

  // Derives names, ids and size facts for one declaration. For Foo in module M they are ::M::Foo,
  // the flat name 1M_3Foo, the id IDL:M/Foo:1.0 and the constant ::M::_tc_Foo. Types named by d
  // must have been computed before.
  void Facts::compute(const Declaration& d)
  {
    Type_Facts f;
    std::string id_path;
    for (const std::string& scope : scope_path(d))
    {
      f.cpp_scope.push_back(cpp_identifier(scope));
      f.qualified += "::" + cpp_identifier(scope);
      // The length prefix keeps flat names apart where underscores alone would not: C in A_B gives
      // 3A_B_1C, and B_C in A gives 1A_3B_C. Flat names and repository ids use the IDL spelling,
      // without the keyword escape.
      f.flat_name += std::to_string(scope.size()) + scope + "_";
      id_path += scope + "/";
    }
    f.cpp_name = cpp_identifier(d.name);
    // Taken before the type's own name is appended, because the _tc_ constant is a sibling of the
    // type. At global scope it is empty, which gives ::_tc_Foo.
    const std::string scope_prefix = f.qualified;
    f.qualified += "::" + f.cpp_name;
    f.flat_name += std::to_string(d.name.size()) + d.name;
    f.repository_id = "IDL:" + id_path + d.name + ":1.0";
    f.typecode_constant = scope_prefix + "::_tc_" + d.name;

    switch (d.kind)
    {
    case Declaration_Kind::structure:
    {
      const auto& s = static_cast<const Structure&>(d);
      f.shape = Shape::structure;
      f.resolved = &d;
      // A single string, or another field of variable size, makes the whole structure
      // variable-size, also through nested structures and aliases.
      f.fixed_size =
        std::all_of(s.fields.begin(), s.fields.end(), [this](const Field& m) { return fixed_size(m.type); });
      // Adds the fields' minimum sizes without alignment padding, so the sum is a lower bound: an
      // octet and a long count 1 + 4 = 5 bytes, though padding can make the encoding longer.
      for (const Field& m : s.fields)
        f.min_cdr_size = std::min(size_cap, f.min_cdr_size + min_cdr_size(m.type));
      break;
    }
    case Declaration_Kind::sequence:
      f.shape = Shape::sequence;
      f.resolved = &d;
      f.min_cdr_size = TAO::cdr_min_sizes::sequence;
      break;
    case Declaration_Kind::alias:
    {
      // An alias copies what its target already resolved to, so a chain of aliases is settled in
      // one step at each link. Only the names, the id and the TypeCode constant remain its own.
      const Type_Ref& target = static_cast<const Alias&>(d).target;
      f.shape = shape(target);
      f.basic = target.named ? of(*target.named).basic : target.basic;
      f.resolved = target.named ? of(*target.named).resolved : nullptr;
      f.fixed_size = fixed_size(target);
      f.min_cdr_size = min_cdr_size(target);
      break;
    }
    case Declaration_Kind::interface:
    case Declaration_Kind::interface_forward:
      f.shape = Shape::interface;
      break;
    case Declaration_Kind::module:
      break;
    }
    facts_[&d] = f;
  }

  // The structure or sequence class a sequence holds, or null for basic elements.
  const Declaration* Facts::element_declaration(const Sequence& s) const
  {
    return s.element.named ? of(*s.element.named).resolved : nullptr;
  }

  // A structure's template is instantiated by the unit that declares it; a sequence
  // class's by the unit that declares it when that unit also uses it as an element.
  // A unit that holds a sequence class of another unit, which that unit does not
  // instantiate, instantiates it itself.
  void Facts::compute_uses(const Translation_Unit& unit)
  {
    // Sequence classes used as an element in the very file that declares them. File names are
    // compared rather than the imported flag, so the answer for an imported file is the one that
    // file's own run arrives at.
    std::set<const Declaration*> elements_of_own_file;
    for (const Declaration* d : unit.definitions)
      if (d->kind == Declaration_Kind::sequence)
      {
        const Declaration* element = element_declaration(static_cast<const Sequence&>(*d));
        if (element && element->kind == Declaration_Kind::sequence &&
            element->where.file() == d->where.file())
          elements_of_own_file.insert(element);
      }
    // Structures are entered whether or not a sequence holds them, which is why the last pass
    // below can only add sequence classes.
    for (const Declaration* d : unit.definitions)
      if (d->kind == Declaration_Kind::structure || elements_of_own_file.count(d))
        instantiations_[d] = d->imported ? Instantiation::elsewhere : Instantiation::here;
    // Say one file declares Row as sequence<long> and this one declares Table as sequence<Row>.
    // Row has no entry yet, so this unit instantiates it. Had the first file also held a sequence
    // of Row, the entry would already say elsewhere and would be kept.
    for (const Declaration* d : unit.definitions)
      if (d->kind == Declaration_Kind::sequence && !d->imported)
      {
        const Declaration* element = element_declaration(static_cast<const Sequence&>(*d));
        if (element && !instantiations_.count(element))
          instantiations_[element] = Instantiation::here;
      }
  }

  Instantiation Facts::instantiation_of(const Declaration& d) const
  {
    // A sequence class that no relevant sequence holds has no entry, and nothing is instantiated
    // for it.
    const auto found = instantiations_.find(&d);
    return found == instantiations_.end() ? Instantiation::none : found->second;
  }

  Shape Facts::shape(const Type_Ref& t) const
  {
    return t.named ? of(*t.named).shape : basic_type(t.basic).shape;
  }

  // Meaningful only when the shape is numeric, octet, string or wstring; for classes and
  // references the value says nothing about the type.
  Basic_Kind Facts::basic(const Type_Ref& t) const
  {
    return t.named ? of(*t.named).basic : t.basic;
  }

  bool Facts::fixed_size(const Type_Ref& t) const
  {
    if (t.named)
      return of(*t.named).fixed_size;
    // Among the basic types only the two string types own storage of varying length.
    return t.basic != Basic_Kind::string && t.basic != Basic_Kind::wstring;
  }

  std::uint64_t Facts::min_cdr_size(const Type_Ref& t) const
  {
    return t.named ? of(*t.named).min_cdr_size : basic_type(t.basic).min_cdr_size;
  }

  std::string Facts::value_type(const Type_Ref& t) const
  {
    return t.named ? of(*t.named).qualified : basic_type(t.basic).cpp;
  }

  // Strings inside a structure are held by manager classes that own the text, where value_type
  // would give a bare pointer. Other types are stored as they are.
  std::string Facts::member_type(const Type_Ref& t) const
  {
    switch (shape(t))
    {
    case Shape::string:
      return "::TAO::String_Manager";
    case Shape::wstring:
      return "::TAO::WString_Manager";
    case Shape::numeric:
    case Shape::octet:
    case Shape::structure:
    case Shape::sequence:
    case Shape::interface:
      return value_type(t);
    }
    return value_type(t);
  }

  std::string Facts::var_type(const Type_Ref& t) const
  {
    // The table's entry is empty for basic types other than string and wstring. Callers take an
    // empty result to mean that no _var typedef is wanted.
    if (!t.named)
      return basic_type(t.basic).var_type;
    switch (shape(t))
    {
    case Shape::numeric:
    case Shape::octet:
      return "";
    case Shape::string:
    case Shape::wstring:
    case Shape::structure:
    case Shape::sequence:
    case Shape::interface:
      // An alias of a string has a _var name of its own: Name in module M gives ::M::Name_var.
      return value_type(t) + "_var";
    }
    return "";
  }

  std::string Facts::out_type(const Type_Ref& t) const
  {
    // A named type has an _out name even if it stands for a number, because alias_texts always
    // fills in the target's out type.
    return t.named ? value_type(t) + "_out" : basic_type(t.basic).out_type;
  }

  std::string Facts::typecode_address(const Type_Ref& t) const
  {
    // Gives the address of the _tc_ constant, not its value, so the generated tables can refer to
    // a TypeCode before it has been constructed.
    if (t.named)
      return "&" + of(*t.named).typecode_constant;
    return std::string("&::CORBA::") + basic_type(t.basic).typecode;
  }

  bool Facts::is_octet_sequence(const Sequence& s) const
  {
    // Goes by shape, so a sequence of an alias of octet counts as well and gets the message block
    // constructor.
    return shape(s.element) == Shape::octet;
  }

  // The parser refuses sequences of references; one that reaches here anyway is refused at
  // its element, never given another element type.
  std::string Facts::element_class(const Sequence& s) const
  {
    const Type_Ref& e = s.element;
    switch (shape(e))
    {
    case Shape::structure:
    case Shape::sequence:
      // The element is named by the class behind any aliases, so sequences over a structure and
      // over an alias of it share one template instantiation. Basic elements follow the same rule:
      // with Count an alias of long, a sequence of Count uses ::CORBA::Long.
      return of(*of(*e.named).resolved).qualified;
    case Shape::numeric:
    case Shape::octet:
    case Shape::string:
    case Shape::wstring:
      return basic_type(basic(e)).cpp;
    case Shape::interface:
      break;
    }
    throw Compile_Error(e.where, "sequences of object references are not supported");
  }

  // Strings need a template of their own because their elements own memory; other elements are
  // held by value. A sequence of long derives from ::TAO::unbounded_value_sequence<
  // ::CORBA::Long>.
  std::string Facts::sequence_base(const Sequence& s) const
  {
    switch (shape(s.element))
    {
    case Shape::string:
      return "::TAO::unbounded_basic_string_sequence<char>";
    case Shape::wstring:
      return "::TAO::unbounded_basic_string_sequence< ::CORBA::WChar>";
    case Shape::numeric:
    case Shape::octet:
    case Shape::structure:
    case Shape::sequence:
    case Shape::interface:
      return "::TAO::unbounded_value_sequence< " + element_class(s) + ">";
    }
    return "::TAO::unbounded_value_sequence< " + element_class(s) + ">";
  }

  // Must agree with the element type of sequence_base, whose constructor receives this buffer. A
  // sequence of string gives char ** and a sequence of long gives ::CORBA::Long *.
  std::string Facts::sequence_buffer(const Sequence& s) const
  {
    switch (shape(s.element))
    {
    case Shape::string:
      return "char **";
    case Shape::wstring:
      return "::CORBA::WChar **";
    case Shape::numeric:
    case Shape::octet:
    case Shape::structure:
    case Shape::sequence:
    case Shape::interface:
      return element_class(s) + " *";
    }
    return element_class(s) + " *";
  }
}
