// The texts of a structure: its class, members, CDR and Any operators and TypeCode.
#include "construct_texts.h"
#include "templates.h"

namespace idlc
{
  namespace
  {
    // Builds the expression that writes one field to the CDR stream. The caller joins these with
    // &&, so the generated operator stops at the first field that fails and returns false.
    std::string field_writer(const Facts& facts, const Field& m)
    {
      const std::string member = "_tao_aggregate." + cpp_identifier(m.name);
      std::string write;
      switch (facts.shape(m.type))
      {
      case Shape::string:
      case Shape::wstring:
        write = "strm << " + member + ".in ()";
        break;
      case Shape::numeric:
      case Shape::octet:
        // Char, wchar, boolean and octet go through a wrapper that tells the stream which CDR type
        // is meant, as their C++ types alone may not. Returning here also keeps the null
        // fragment_point of these rows away from the std::string built below.
        if (const char* wrapper = basic_type(facts.basic(m.type)).octet_wrapper)
          return "(strm << ::ACE_OutputCDR::from_" + std::string(wrapper) + " (" + member + "))";
        write = "strm << " + member;
        break;
      case Shape::structure:
      case Shape::sequence:
      case Shape::interface:
        return "(strm << " + member + ")";
      }
      // A long field called x gives (strm.fragment_stream (4, 4) == 0 && strm <<
      // _tao_aggregate.x).
      return "(strm.fragment_stream (" + std::string(basic_type(facts.basic(m.type)).fragment_point) +
             ") == 0 && " + write + ")";
    }

    // Mirrors field_writer and must handle the same shapes in the same way, or the two sides
    // disagree on the bytes. Strings are read through out (), which lets the member take ownership
    // of the new text; reading needs no fragment step.
    std::string field_reader(const Facts& facts, const Field& m)
    {
      const std::string member = "_tao_aggregate." + cpp_identifier(m.name);
      switch (facts.shape(m.type))
      {
      case Shape::string:
      case Shape::wstring:
        return "(strm >> " + member + ".out ())";
      case Shape::numeric:
      case Shape::octet:
        if (const char* wrapper = basic_type(facts.basic(m.type)).octet_wrapper)
          return "(strm >> ::ACE_InputCDR::to_" + std::string(wrapper) + " (" + member + "))";
        break;
      case Shape::structure:
      case Shape::sequence:
      case Shape::interface:
        break;
      }
      return "(strm >> " + member + ")";
    }
  }

  // The sequence instantiation over the type (where this unit makes it), its smallest
  // encoding and its operators.
  std::string value_type_declarations(const Declaration& d, const Facts& facts, const Holes& holes)
  {
    std::string text;
    // Comes ahead of the other text because code after it may already use the instantiation.
    if (facts.instantiation_of(d) == Instantiation::here)
      text += fill(templates::instantiation_declaration, with(holes, {{"element", facts.of(d).qualified}})) +
              "\n\n";
    text +=
      fill(templates::min_size_trait, with(holes, {{"size", std::to_string(facts.of(d).min_cdr_size)}}));
    return text + "\n\n" + fill(templates::operator_declarations, holes);
  }

  Declaration_Texts structure_texts(const Structure& s, const Facts& facts, const Emit_Options& options)
  {
    const Type_Facts& f = facts.of(s);
    const Holes holes = declaration_holes(s, facts, options);
    Declaration_Texts texts;
    const auto members = [&]
    {
      std::vector<std::string> lines;
      for (const Field& m : s.fields)
      {
        // In a variable-size structure, fields without a constructor of their own would start out
        // undefined, so they get an initialiser: a long n and a string s become "::CORBA::Long n
        // {};" and "::TAO::String_Manager s;". A fixed-size structure gets none.
        const bool zeroed = !f.fixed_size && facts.fixed_size(m.type);
        lines.push_back(facts.member_type(m.type) + " " + cpp_identifier(m.name) + (zeroed ? " {};" : ";"));
      }
      return join(lines, "\n");
    };
    texts.header = fill(f.fixed_size ? templates::fixed_struct_class : templates::variable_struct_class,
                        with(holes, {{"members", members}}));
    texts.header_after = value_type_declarations(s, facts, holes);
    texts.source_members =
      (f.fixed_size ? std::string() : fill(templates::variable_struct_members, holes) + "\n\n") +
      fill(templates::any_destructor, holes);
    // CDR carries no field names, so writers and readers must both follow the declared order of
    // the fields.
    const auto writers = [&]
    {
      std::vector<std::string> lines;
      for (const Field& m : s.fields)
        lines.push_back(field_writer(facts, m));
      return join(lines, " &&\n");
    };
    const auto readers = [&]
    {
      std::vector<std::string> lines;
      for (const Field& m : s.fields)
        lines.push_back(field_reader(facts, m));
      return join(lines, " &&\n");
    };
    texts.source_operators =
      fill(templates::struct_cdr, with(holes, {{"writers", writers}, {"readers", readers}})) + "\n\n" +
      fill(templates::any_operators, holes);
    const auto fields = [&]
    {
      std::vector<std::string> entries;
      // The TypeCode holds the IDL spelling of the name: a field called class is "class" here but
      // _cxx_class as a C++ member.
      for (const Field& m : s.fields)
        entries.push_back("{ \"" + m.name + "\", " + facts.typecode_address(m.type) + " }");
      return join(entries, ",\n");
    };
    texts.typecode_storage = fill(templates::struct_typecode_storage, with(holes, {{"fields", fields}}));
    texts.typecode_constant = fill(templates::typecode_constant, holes);
    texts.typecode_construction =
      fill(templates::construct_struct, with(holes, {{"count", std::to_string(s.fields.size())}}));
    return texts;
  }
}
