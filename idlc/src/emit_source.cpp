#include "emitter.h"

#include "printer.h"
#include "templates.h"

#include <filesystem>

namespace idlc
{
  namespace
  {
    // The wrapper ACE's streams take a one-octet kind through, if any.
    const char* octet_wrapper(Basic_Kind kind)
    {
      switch (kind)
      {
      case Basic_Kind::char_:
        return "char";
      case Basic_Kind::boolean:
        return "boolean";
      case Basic_Kind::octet:
        return "octet";
      case Basic_Kind::wchar:
        return "wchar";
      default:
        return nullptr;
      }
    }

    // The fragment point a basic writer asks for first: its alignment and size ("1, 1"
    // for a string's length, "2, 2" for a wide string's); none for one-octet kinds.
    const char* fragment_point(Basic_Kind kind)
    {
      switch (kind)
      {
      case Basic_Kind::short_:
      case Basic_Kind::ushort:
      case Basic_Kind::wstring:
        return "2, 2";
      case Basic_Kind::long_:
      case Basic_Kind::ulong:
      case Basic_Kind::float_:
        return "4, 4";
      case Basic_Kind::longlong:
      case Basic_Kind::ulonglong:
      case Basic_Kind::double_:
        return "8, 8";
      case Basic_Kind::string:
        return "1, 1";
      default:
        return nullptr;
      }
    }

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
        if (const char* wrapper = octet_wrapper(facts.basic(m.type)))
          return "(strm << ::ACE_OutputCDR::from_" + std::string(wrapper) + " (" + member + "))";
        write = "strm << " + member;
        break;
      default:
        return "(strm << " + member + ")";
      }
      return "(strm.fragment_stream (" + std::string(fragment_point(facts.basic(m.type))) + ") == 0 && " +
             write + ")";
    }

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
        if (const char* wrapper = octet_wrapper(facts.basic(m.type)))
          return "(strm >> ::ACE_InputCDR::to_" + std::string(wrapper) + " (" + member + "))";
        break;
      default:
        break;
      }
      return "(strm >> " + member + ")";
    }

    class Source_Emitter
    {
    public:
      Source_Emitter(const Translation_Unit& unit, const Facts& facts, const Emit_Options& options)
        : unit_(unit), facts_(facts), options_(options), types_(own_types(unit))
      {
      }

      std::string run()
      {
        out_.print(templates::source_top,
                   {{"file", source_name(unit_.file)}, {"header", unit_.stem + "C.h"}});
        for (const Declaration* d : types_)
          define_members(*d);
        out_.in_scope({});
        for (const Declaration* d : unit_.definitions)
          if (facts_.instantiation_of(*d) == Instantiation::here)
            out_.print(templates::instantiation_definition, {{"element", facts_.of(*d).qualified}});
        for (const Declaration* d : types_)
          define_operators(*d);
        define_typecodes();
        return out_.finish();
      }

    private:
      void define_members(const Declaration& d)
      {
        const Type_Facts& f = facts_.of(d);
        if (d.kind == Declaration_Kind::structure)
        {
          out_.in_scope(f.cpp_scope);
          if (!f.fixed_size)
            out_.print(templates::variable_struct_members, {{"name", f.cpp_name}});
          out_.print(templates::any_destructor, {{"name", f.cpp_name}});
        }
        else if (d.kind == Declaration_Kind::sequence)
        {
          out_.in_scope(f.cpp_scope);
          const auto& s = static_cast<const Sequence&>(d);
          const Holes holes = {
            {"name", f.cpp_name}, {"base", facts_.sequence_base(s)}, {"buffer", facts_.sequence_buffer(s)}};
          Holes with_message_block = holes;
          with_message_block["message_block_constructor"] =
            facts_.is_octet_sequence(s) ? fill(templates::message_block_constructor_definition, holes)
                                        : std::string();
          out_.print(templates::sequence_members, with_message_block);
          out_.print(templates::any_destructor, {{"name", f.cpp_name}});
        }
      }

      void define_operators(const Declaration& d)
      {
        const Type_Facts& f = facts_.of(d);
        if (d.kind == Declaration_Kind::structure)
        {
          const auto& s = static_cast<const Structure&>(d);
          std::vector<std::string> writers;
          std::vector<std::string> readers;
          for (const Field& m : s.fields)
          {
            writers.push_back(field_writer(facts_, m));
            readers.push_back(field_reader(facts_, m));
          }
          out_.print(templates::struct_cdr, {{"qualified", f.qualified},
                                             {"writers", join(writers, " &&\n")},
                                             {"readers", join(readers, " &&\n")}});
        }
        else if (d.kind == Declaration_Kind::sequence)
          out_.print(templates::sequence_cdr, {{"qualified", f.qualified}});
        else
          return;
        out_.print(templates::any_operators, {{"qualified", f.qualified}, {"tc", f.typecode_constant}});
      }

      void define_typecodes()
      {
        std::vector<std::string> storage;
        std::vector<std::string> constructions;
        for (const Declaration* d : types_)
          describe(*d, storage, constructions);
        if (!storage.empty())
        {
          out_.print(templates::typecode_support);
          out_.print("namespace\n{\n" + join(storage, "\n\n") + "\n}");
        }
        for (const Declaration* d : types_)
        {
          const Type_Facts& f = facts_.of(*d);
          out_.in_scope(f.cpp_scope);
          out_.print(templates::typecode_constant, {{"tc", "_tc_" + d->name}, {"flat", f.flat_name}});
        }
        out_.in_scope({});
        out_.print(templates::load_function, {{"function", load_function_name(options_, unit_.stem)},
                                              {"constructions", join(constructions, "\n")}});
      }

      void describe(const Declaration& d, std::vector<std::string>& storage,
                    std::vector<std::string>& constructions) const
      {
        const Type_Facts& f = facts_.of(d);
        const Holes names = {{"flat", f.flat_name}, {"id", f.repository_id}, {"idl", d.name}};
        if (d.kind == Declaration_Kind::structure)
        {
          const auto& s = static_cast<const Structure&>(d);
          std::vector<std::string> fields;
          for (const Field& m : s.fields)
            fields.push_back("{ \"" + m.name + "\", " + facts_.typecode_address(m.type) + " }");
          storage.push_back(fill(templates::struct_typecode_storage,
                                 {{"flat", f.flat_name}, {"fields", join(fields, ",\n")}}));
          Holes holes = names;
          holes["count"] = std::to_string(s.fields.size());
          constructions.push_back(fill(templates::construct_struct, holes));
        }
        else if (d.kind == Declaration_Kind::sequence)
        {
          storage.push_back(fill(templates::sequence_typecode_storage, names));
          Holes holes = names;
          holes["element"] = facts_.typecode_address(static_cast<const Sequence&>(d).element);
          constructions.push_back(fill(templates::construct_sequence, holes));
        }
        else
        {
          storage.push_back(fill(templates::alias_typecode_storage, names));
          Holes holes = names;
          holes["content"] = facts_.typecode_address(static_cast<const Alias&>(d).target);
          constructions.push_back(fill(templates::construct_alias, holes));
        }
      }

      const Translation_Unit& unit_;
      const Facts& facts_;
      const Emit_Options& options_;
      const std::vector<const Declaration*> types_;
      Printer out_;
    };
  }

  std::string emit_source(const Translation_Unit& unit, const Facts& facts, const Emit_Options& options)
  {
    return Source_Emitter(unit, facts, options).run();
  }

  std::string source_name(const std::string& file)
  {
    return std::filesystem::path(file).filename().string();
  }

  std::string load_function_name(const Emit_Options& options, const std::string& stem)
  {
    return "_tao_load_typecodes_" + identifier_part(options.load_unit) + "_" + identifier_part(stem);
  }

  std::string emit_load_unit(const std::vector<std::string>& files, const std::vector<std::string>& stems,
                             const Emit_Options& options)
  {
    std::vector<std::string> names;
    for (const std::string& file : files)
      names.push_back(source_name(file));
    std::vector<std::string> declarations;
    std::vector<std::string> calls;
    for (const std::string& stem : stems)
    {
      const std::string function = load_function_name(options, stem);
      declarations.push_back("__attribute__ ((visibility (\"hidden\"))) void " + function + " ();");
      calls.push_back(function + " ();");
    }
    Printer out;
    out.print(templates::load_unit, {{"files", join(names, ", ")},
                                     {"declarations", join(declarations, "\n")},
                                     {"calls", join(calls, "\n")}});
    return out.finish();
  }
}
