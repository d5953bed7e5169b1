// The texts of an interface: its reference forms, the proxy class with one operation per IDL
// operation, the reference traits and operators, and its TypeCode.
#include "construct_texts.h"
#include "templates.h"

namespace idlc
{
  namespace
  {
    // Builds the text between the parentheses for both the declaration and the definition of an
    // operation, so the two signatures cannot drift apart. It pairs parameters with their forms by
    // index, which works because the forms were computed in the same order.
    std::string parameter_list(const Operation& op, const Operation_Facts& forms)
    {
      std::vector<std::string> parameters;
      for (std::size_t i = 0; i < op.parameters.size(); ++i)
      {
        const std::string& type = forms.parameters[i].signature;
        // A type that ends in & or * takes the name directly, as in "const char *name"; another
        // type needs a space, as in "::CORBA::Long count". Calling back() requires a signature
        // that is not empty, so a row of the argument table must not leave it blank.
        const bool declarator = type.back() == '&' || type.back() == '*';
        parameters.push_back(type + (declarator ? "" : " ") + cpp_identifier(op.parameters[i].name));
      }
      return join(parameters, ", ");
    }

    // The argument object of a parameter: prefixed apart from the body's own names
    // (_tao_retval, _tao_call), so that no parameter name can clash with them.
    std::string argument_object(const std::string& parameter)
    {
      return "_tao_arg_" + parameter;
    }

    // The argument objects in the order the ORB takes them: the result, then the parameters.
    std::string argument_objects(const Operation& op, const Operation_Facts& forms)
    {
      // The result object is declared even for a void operation, where its type is
      // ::TAO::RetArgument, because the first address in the argument list is that of the result.
      std::vector<std::string> lines{forms.result.argument + " _tao_retval;"};
      for (std::size_t i = 0; i < op.parameters.size(); ++i)
      {
        const std::string name = cpp_identifier(op.parameters[i].name);
        lines.push_back(forms.parameters[i].argument + " " + argument_object(name) + " (" + name + ");");
      }
      return join(lines, "\n");
    }

    // The order here must match what the ORB expects: slot 0 is the result and slot n the n-th
    // parameter. For parameters a and b it gives &_tao_retval, &_tao_arg_a and &_tao_arg_b.
    std::string argument_addresses(const Operation& op)
    {
      std::vector<std::string> addresses{"&_tao_retval"};
      for (const Parameter& p : op.parameters)
        addresses.push_back("&" + argument_object(cpp_identifier(p.name)));
      return join(addresses, ",\n");
    }

    // Only a result bound as a value is handed back through retn (). A void operation gets no
    // return statement, and the parameter binding, which no result row of the argument table uses,
    // is treated the same way.
    std::string result_statement(const Argument_Form& result)
    {
      switch (result.binding)
      {
      case Argument_Binding::result:
        return "return _tao_retval.retn ();";
      case Argument_Binding::none:
      case Argument_Binding::parameter:
        return "";
      }
      return "";
    }

    std::string operation_declarations(const Interface& i, const Facts& facts)
    {
      std::vector<std::string> declarations;
      for (const Operation& op : i.operations)
      {
        // The forms exist only for interfaces of the unit itself, the same ones the emitters
        // print.
        const Operation_Facts& forms = facts.of(op);
        declarations.push_back(
          fill(templates::operation_declaration, {{"result", forms.result.signature},
                                                  {"name", cpp_identifier(op.name)},
                                                  {"parameters", parameter_list(op, forms)}}));
      }
      return join(declarations, "\n");
    }

    std::string operation_definitions(const Interface& i, const Facts& facts)
    {
      std::vector<std::string> definitions;
      for (const Operation& op : i.operations)
      {
        const Operation_Facts& forms = facts.of(op);
        // The C++ name is escaped but the name sent in the request stays as in the IDL: an
        // operation called delete becomes _cxx_delete in C++, with "delete" and length 6 on the
        // wire. The count covers the result as well, so two parameters give 3, the number of
        // entries in the address list.
        definitions.push_back(
          fill(templates::operation_definition, {{"result", forms.result.signature},
                                                 {"interface", facts.of(i).cpp_name},
                                                 {"name", cpp_identifier(op.name)},
                                                 {"parameters", parameter_list(op, forms)},
                                                 {"arguments", argument_objects(op, forms)},
                                                 {"argument_addresses", argument_addresses(op)},
                                                 {"count", std::to_string(op.parameters.size() + 1)},
                                                 {"wire_name", op.name},
                                                 {"wire_length", std::to_string(op.name.size())},
                                                 {"return", result_statement(forms.result)}}));
      }
      return join(definitions, "\n\n");
    }

    // The reference forms and traits, which every use of the interface needs first.
    std::string forward_text(const Holes& holes, Place place)
    {
      switch (place)
      {
      case Place::header:
        return fill(templates::interface_forward, holes);
      case Place::header_after:
        return fill(templates::objref_traits_declaration, holes);
      case Place::header_before:
      case Place::source_members:
      case Place::source_operators:
      case Place::typecode_storage:
      case Place::typecode_constant:
      case Place::typecode_construction:
        return {};
      }
      return {};
    }

    // Leaves out the separating blank line when there is no first piece, so the text does not
    // begin with empty lines.
    std::string joined(const std::string& first, const std::string& second)
    {
      return first.empty() ? second : first + "\n\n" + second;
    }
  }

  std::string interface_forward_text(const Interface_Forward& f, Place place, const Facts& facts,
                                     const Emit_Options& options)
  {
    // The names come from the interface and not from the forward declaration, so both print the
    // same reference forms.
    return forward_text(declaration_holes(f.interface, facts, options), place);
  }

  std::string interface_text(const Interface& i, Place place, const Facts& facts, const Emit_Options& options)
  {
    const Holes holes = declaration_holes(i, facts, options);
    // A forward declaration of the same file has declared the reference forms already.
    const bool declared = i.forward != nullptr && i.forward->imported == i.imported;
    // This is empty for places other than header and header_after. There the reference forms must
    // come ahead of the class and its declarations, which make use of them.
    const std::string forward = declared ? std::string() : forward_text(holes, place);
    switch (place)
    {
    case Place::header_before:
      return {};
    case Place::header:
      return joined(forward,
                    fill(templates::interface_class,
                         with(holes, {{"operations", [&] { return operation_declarations(i, facts); }}})));
    case Place::header_after:
      return joined(forward, fill(templates::interface_declarations, holes));
    case Place::source_members:
      return fill(templates::interface_members,
                  with(holes, {{"operations", [&] { return operation_definitions(i, facts); }}}));
    case Place::source_operators:
      return fill(templates::interface_operators, holes);
    case Place::typecode_storage:
      return fill(templates::objref_typecode_storage, holes);
    case Place::typecode_constant:
      return fill(templates::typecode_constant, holes);
    case Place::typecode_construction:
      return fill(templates::construct_objref, holes);
    }
    return {};
  }
}
