/*
 * Writes the header of one IDL file: guard and imported headers, then the unit's own declarations
 * in definition order, then the closing of the guard. A declaration is placed in three steps, at
 * file scope, in its namespace and at file scope again, and the Printer is told the scope at each
 * step.
 */
#include "construct_texts.h"
#include "emitter.h"
#include "printer.h"
#include "templates.h"

namespace idlc
{
  namespace
  {
    std::string include_guard(const std::string& stem)
    {
      // The stem is made fit for a macro name: my-file gives IDLC_GENERATED_MY_FILEC_H.
      return "IDLC_GENERATED_" + identifier_part(stem, true) + "C_H";
    }
  }

  std::vector<const Declaration*> own_types(const Translation_Unit& unit)
  {
    std::vector<const Declaration*> types;
    for (const Declaration* d : unit.definitions)
      if (!d->imported)
        types.push_back(d);
    return types;
  }

  void emit_header(const Translation_Unit& unit, const Facts& facts, const Emit_Options& options,
                   Text_Sink& sink)
  {
    Printer out(sink);
    std::vector<std::string> imports;
    for (const std::string& stem : unit.direct_includes)
      imports.push_back("#include \"" + stem + "C.h\"");
    const std::string guard = include_guard(unit.stem);
    out.print(templates::header_top, {{"file", source_name(unit.file)},
                                      {"guard", guard},
                                      {"imports", join(imports, "\n")},
                                      {"export", options.export_macro}});
    // Each declaration's file-scope companions follow it at once: an instantiation must be
    // declared before a sequence class derives from it, a reference's traits before its use.
    for (const Declaration* d : own_types(unit))
    {
      out.place({}, text_of(*d, Place::header_before, facts, options));
      out.place(facts.of(*d).cpp_scope, text_of(*d, Place::header, facts, options));
      out.place({}, text_of(*d, Place::header_after, facts, options));
    }
    // The closing text belongs at file scope, whatever scope the last declaration was placed in.
    out.in_scope({});
    out.print(templates::header_bottom, {{"guard", guard}});
    out.finish();
  }
}
