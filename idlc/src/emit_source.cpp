#include "construct_texts.h"
#include "emitter.h"
#include "printer.h"
#include "templates.h"

#include <filesystem>

namespace idlc
{
  std::string emit_source(const Translation_Unit& unit, const Facts& facts, const Emit_Options& options)
  {
    std::vector<const Declaration*> types = own_types(unit);
    std::vector<Declaration_Texts> texts;
    for (const Declaration* d : types)
      texts.push_back(texts_of(*d, facts, options));

    Printer out;
    out.print(templates::source_top, {{"file", source_name(unit.file)}, {"header", unit.stem + "C.h"}});
    for (std::size_t i = 0; i < types.size(); ++i)
      out.place(facts.of(*types[i]).cpp_scope, texts[i].source_members);
    out.in_scope({});
    for (const Declaration* d : unit.definitions)
      if (facts.instantiation_of(*d) == Instantiation::here)
        out.print(templates::instantiation_definition, {{"element", facts.of(*d).qualified}});
    std::vector<std::string> storage;
    std::vector<std::string> constructions;
    for (const Declaration_Texts& t : texts)
    {
      out.place({}, t.source_operators);
      if (!t.typecode_storage.empty())
        storage.push_back(t.typecode_storage);
      if (!t.typecode_construction.empty())
        constructions.push_back(t.typecode_construction);
    }
    if (!storage.empty())
    {
      out.print(templates::typecode_support);
      out.print("namespace\n{\n" + join(storage, "\n\n") + "\n}");
    }
    for (std::size_t i = 0; i < types.size(); ++i)
      out.place(facts.of(*types[i]).cpp_scope, texts[i].typecode_constant);
    out.in_scope({});
    out.print(templates::load_function, {{"function", load_function_name(options, unit.stem)},
                                         {"constructions", join(constructions, "\n")}});
    return out.finish();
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
