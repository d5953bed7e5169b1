/*
 * Writes the source file of one IDL file, and the load unit that calls the load functions of the
 * library's files. The source is made in passes over the unit's own declarations: members,
 * operators, TypeCode objects, _tc_ constants and last the load function. Both outputs take the
 * load function's name and the marker from the same helpers, so the names agree when the library
 * is linked.
 */
#include "construct_texts.h"
#include "emitter.h"
#include "printer.h"
#include "templates.h"

#include <filesystem>

namespace idlc
{
  void emit_source(const Translation_Unit& unit, const Facts& facts, const Emit_Options& options,
                   Text_Sink& sink)
  {
    const std::vector<const Declaration*> types = own_types(unit);
    Printer out(sink);
    out.print(templates::source_top, {{"file", source_name(unit.file)}, {"header", unit.stem + "C.h"}});
    for (const Declaration* d : types)
      out.place(facts.of(*d).cpp_scope, text_of(*d, Place::source_members, facts, options));
    out.in_scope({});
    // This pass covers imported definitions too, because a sequence class of another unit may have
    // to be instantiated here.
    for (const Declaration* d : unit.definitions)
      if (facts.instantiation_of(*d) == Instantiation::here)
        out.print(templates::instantiation_definition, {{"element", facts.of(*d).qualified}});
    for (const Declaration* d : types)
      out.place({}, text_of(*d, Place::source_operators, facts, options));
    bool storage_open = false;
    for (const Declaration* d : types)
    {
      const std::string storage = text_of(*d, Place::typecode_storage, facts, options);
      if (storage.empty())
        continue;
      // The support text and the unnamed namespace wait for the first declaration that has
      // TypeCode storage, so a file with only modules or forward interfaces gets neither. Later
      // pieces are set apart by a blank line.
      if (!storage_open)
      {
        out.print(templates::typecode_support);
        out.write("namespace\n{\n");
      }
      else
        out.write("\n\n");
      out.write(storage);
      storage_open = true;
    }
    if (storage_open)
      out.print("\n}");
    for (const Declaration* d : types)
      out.place(facts.of(*d).cpp_scope, text_of(*d, Place::typecode_constant, facts, options));
    out.in_scope({});
    out.write(fill(templates::load_function_opening, {{"function", load_function_name(options, unit.stem)}}) +
              "\n");
    // Definition order puts the construction of a sequence's TypeCode after that of its element
    // type.
    for (const Declaration* d : types)
    {
      const std::string construction = text_of(*d, Place::typecode_construction, facts, options);
      if (!construction.empty())
        out.write(templates::load_function_indent + indented(construction, templates::load_function_indent) +
                  "\n");
    }
    out.print("}");
    out.print(templates::load_unit_reference, {{"marker", load_unit_marker(options)}});
    out.finish();
  }

  std::string source_name(const std::string& file)
  {
    return std::filesystem::path(file).filename().string();
  }

  std::string load_function_name(const Emit_Options& options, const std::string& stem)
  {
    // Load unit my-lib and stem shapes give _tao_load_typecodes_my_lib_shapes.
    return "_tao_load_typecodes_" + identifier_part(options.load_unit) + "_" + identifier_part(stem);
  }

  std::string load_unit_marker(const Emit_Options& options)
  {
    return identifier_part(options.load_unit) + "_cpp_not_linked";
  }

  void emit_load_unit(const std::vector<std::string>& files, const std::vector<std::string>& stems,
                      const Emit_Options& options, Text_Sink& sink)
  {
    std::vector<std::string> names;
    for (const std::string& file : files)
      names.push_back(source_name(file));
    std::vector<std::string> declarations;
    std::vector<std::string> calls;
    for (const std::string& stem : stems)
    {
      const std::string function = load_function_name(options, stem);
      // Hidden visibility lets the files of one library call these functions without exporting
      // them from it.
      declarations.push_back("__attribute__ ((visibility (\"hidden\"))) void " + function + " ();");
      calls.push_back(function + " ();");
    }
    Printer out(sink);
    out.print(templates::load_unit, {{"files", join(names, ", ")},
                                     {"declarations", join(declarations, "\n")},
                                     {"marker", load_unit_marker(options)},
                                     {"calls", join(calls, "\n")}});
    out.finish();
  }
}
