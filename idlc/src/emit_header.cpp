#include "emitter.h"

#include "printer.h"
#include "templates.h"

namespace idlc
{
  namespace
  {
    std::string include_guard(const std::string& stem)
    {
      return "IDLC_GENERATED_" + identifier_part(stem, true) + "C_H";
    }

    std::string typecode_name(const Declaration& d)
    {
      return "_tc_" + d.name;
    }

    class Header_Emitter
    {
    public:
      Header_Emitter(const Translation_Unit& unit, const Facts& facts, const Emit_Options& options)
        : unit_(unit), facts_(facts), options_(options)
      {
      }

      std::string run()
      {
        std::vector<std::string> imports;
        for (const std::string& stem : unit_.direct_includes)
          imports.push_back("#include \"" + stem + "C.h\"");
        const std::string guard = include_guard(unit_.stem);
        out_.print(templates::header_top, {{"file", source_name(unit_.file)},
                                           {"guard", guard},
                                           {"imports", join(imports, "\n")},
                                           {"export", options_.export_macro}});
        // Each type's global companions follow it at once: the instantiation declaration
        // must come before any sequence class derives from the template.
        for (const Declaration* d : own_types(unit_))
        {
          declare_imported_instantiation(*d);
          declare(*d);
          declare_globals(*d);
        }
        out_.print(templates::header_bottom, {{"guard", guard}});
        return out_.finish();
      }

    private:
      void declare(const Declaration& d)
      {
        const Type_Facts& f = facts_.of(d);
        out_.in_scope(f.cpp_scope);
        switch (d.kind)
        {
        case Declaration_Kind::structure:
          declare_struct(static_cast<const Structure&>(d), f);
          break;
        case Declaration_Kind::sequence:
          declare_sequence(static_cast<const Sequence&>(d), f);
          break;
        case Declaration_Kind::alias:
          declare_alias(static_cast<const Alias&>(d), f);
          break;
        default:
          break;
        }
      }

      void declare_struct(const Structure& s, const Type_Facts& f)
      {
        std::vector<std::string> members;
        for (const Field& m : s.fields)
        {
          const bool zeroed = !f.fixed_size && facts_.fixed_size(m.type);
          members.push_back(facts_.member_type(m.type) + " " + cpp_identifier(m.name) +
                            (zeroed ? " {};" : ";"));
        }
        out_.print(f.fixed_size ? templates::fixed_struct_class : templates::variable_struct_class,
                   {{"name", f.cpp_name},
                    {"export", options_.export_macro},
                    {"members", join(members, "\n")},
                    {"tc", typecode_name(s)}});
      }

      void declare_sequence(const Sequence& s, const Type_Facts& f)
      {
        const std::string message_block =
          facts_.is_octet_sequence(s) ? fill(templates::message_block_constructor, {{"name", f.cpp_name}})
                                      : std::string();
        out_.print(templates::sequence_class, {{"name", f.cpp_name},
                                               {"export", options_.export_macro},
                                               {"base", facts_.sequence_base(s)},
                                               {"buffer", facts_.sequence_buffer(s)},
                                               {"message_block_constructor", message_block},
                                               {"tc", typecode_name(s)}});
      }

      void declare_alias(const Alias& a, const Type_Facts& f)
      {
        const Type_Ref& target = a.target;
        std::string var_type;
        std::string out_type;
        switch (facts_.shape(target))
        {
        case Shape::string:
          var_type = target.named ? facts_.value_type(target) + "_var" : "::CORBA::String_var";
          out_type = target.named ? facts_.value_type(target) + "_out" : "::CORBA::String_out";
          break;
        case Shape::wstring:
          var_type = target.named ? facts_.value_type(target) + "_var" : "::CORBA::WString_var";
          out_type = target.named ? facts_.value_type(target) + "_out" : "::CORBA::WString_out";
          break;
        case Shape::numeric:
        case Shape::octet:
          out_type = facts_.value_type(target) + "_out";
          break;
        default:
          var_type = facts_.value_type(target) + "_var";
          out_type = facts_.value_type(target) + "_out";
          break;
        }
        const std::string var_typedef =
          var_type.empty() ? std::string()
                           : fill(templates::var_typedef, {{"target_var", var_type}, {"name", f.cpp_name}});
        out_.print(templates::alias_typedefs, {{"target", facts_.value_type(target)},
                                               {"name", f.cpp_name},
                                               {"var_typedef", var_typedef},
                                               {"target_out", out_type},
                                               {"export", options_.export_macro},
                                               {"tc", typecode_name(a)}});
      }

      // A sequence of another unit's sequence class that that unit does not instantiate:
      // this unit instantiates and exports it, declared before the class that needs it.
      void declare_imported_instantiation(const Declaration& d)
      {
        if (d.kind != Declaration_Kind::sequence)
          return;
        const Declaration* element = facts_.element_declaration(static_cast<const Sequence&>(d));
        if (element == nullptr || !element->imported ||
            facts_.instantiation_of(*element) != Instantiation::here)
          return;
        out_.in_scope({});
        out_.print(templates::instantiation_declaration,
                   {{"export", options_.export_macro}, {"element", facts_.of(*element).qualified}});
      }

      void declare_globals(const Declaration& d)
      {
        if (d.kind != Declaration_Kind::structure && d.kind != Declaration_Kind::sequence)
          return;
        const Type_Facts& f = facts_.of(d);
        out_.in_scope({});
        if (facts_.instantiation_of(d) == Instantiation::here)
          out_.print(templates::instantiation_declaration,
                     {{"export", options_.export_macro}, {"element", f.qualified}});
        out_.print(templates::min_size_trait,
                   {{"idl", d.name}, {"qualified", f.qualified}, {"size", std::to_string(f.min_cdr_size)}});
        out_.print(templates::operator_declarations,
                   {{"export", options_.export_macro}, {"qualified", f.qualified}});
      }

      const Translation_Unit& unit_;
      const Facts& facts_;
      const Emit_Options& options_;
      Printer out_;
    };
  }

  std::vector<const Declaration*> own_types(const Translation_Unit& unit)
  {
    std::vector<const Declaration*> types;
    for (const Declaration* d : unit.definitions)
      if (!d->imported && d->kind != Declaration_Kind::interface)
        types.push_back(d);
    return types;
  }

  std::string emit_header(const Translation_Unit& unit, const Facts& facts, const Emit_Options& options)
  {
    return Header_Emitter(unit, facts, options).run();
  }
}
