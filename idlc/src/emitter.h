#ifndef IDLC_EMITTER_H
#define IDLC_EMITTER_H

#include "ast.h"
#include "facts.h"
#include "printer.h"

#include <string>
#include <vector>

namespace idlc
{
  struct Emit_Options
  {
    std::string export_macro;  // marks what the library exports
    std::string load_unit;     // name of the library's TypeCode load sequence
  };

  // Each emitter writes its file to @a out as it makes it.

  // <file>C.h: classes, typedefs, _tc_ constants and operator declarations.
  void emit_header(const Translation_Unit& unit, const Facts& facts, const Emit_Options& options,
                   Text_Sink& out);

  // <file>C.cpp: special members, CDR and Any operators, TypeCode objects and the
  // file's part of the load sequence.
  void emit_source(const Translation_Unit& unit, const Facts& facts, const Emit_Options& options,
                   Text_Sink& out);

  // <load unit>.cpp: the one sequence that builds the TypeCodes of all files of the
  // library in the order given.
  void emit_load_unit(const std::vector<std::string>& files, const std::vector<std::string>& stems,
                      const Emit_Options& options, Text_Sink& out);

  // The hidden function through which a file's TypeCodes join the load sequence.
  std::string load_function_name(const Emit_Options& options, const std::string& stem);

  // The symbol that only the load sequence defines and every generated source refers to; its
  // name says what a link that lacks it misses (<load unit>.cpp).
  std::string load_unit_marker(const Emit_Options& options);

  // How a generated file names the IDL file it comes from: by its file name alone, so
  // that the output does not depend on where the sources lie.
  std::string source_name(const std::string& file);

  // The generated definitions of the unit itself (not the ones it imports), in order.
  std::vector<const Declaration*> own_types(const Translation_Unit& unit);
}

#endif
