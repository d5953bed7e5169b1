/*
 * Chooses by kind the function that writes a declaration's text, and collects the names that
 * function fills its templates with. The static casts rely on the kind tag alone, so a
 * declaration's tag must match its real class.
 */
#include "construct_texts.h"

#include "templates.h"

namespace idlc
{
  Holes declaration_holes(const Declaration& d, const Facts& facts, const Emit_Options& options)
  {
    const Type_Facts& f = facts.of(d);
    return {{"name", f.cpp_name},
            {"qualified", f.qualified},
            {"idl", d.name},
            {"id", f.repository_id},
            {"flat", f.flat_name},
            {"tc", "_tc_" + d.name},
            {"tc_qualified", f.typecode_constant},
            {"export", options.export_macro}};
  }

  std::string text_of(const Declaration& d, Place place, const Facts& facts, const Emit_Options& options)
  {
    switch (d.kind)
    {
    case Declaration_Kind::structure:
      return structure_text(static_cast<const Structure&>(d), place, facts, options);
    case Declaration_Kind::sequence:
      return sequence_text(static_cast<const Sequence&>(d), place, facts, options);
    case Declaration_Kind::alias:
      return alias_text(static_cast<const Alias&>(d), place, facts, options);
    case Declaration_Kind::interface:
      return interface_text(static_cast<const Interface&>(d), place, facts, options);
    case Declaration_Kind::interface_forward:
      return interface_forward_text(static_cast<const Interface_Forward&>(d), place, facts, options);
    // A module writes no text of its own; its name reaches the output through the scope of the
    // declarations inside it.
    case Declaration_Kind::module:
      return {};
    }
    return {};
  }
}
