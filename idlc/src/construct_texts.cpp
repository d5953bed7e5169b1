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

  Declaration_Texts texts_of(const Declaration& d, const Facts& facts, const Emit_Options& options)
  {
    switch (d.kind)
    {
    case Declaration_Kind::structure:
      return structure_texts(static_cast<const Structure&>(d), facts, options);
    case Declaration_Kind::sequence:
      return sequence_texts(static_cast<const Sequence&>(d), facts, options);
    case Declaration_Kind::alias:
      return alias_texts(static_cast<const Alias&>(d), facts, options);
    case Declaration_Kind::interface:
      return interface_texts(static_cast<const Interface&>(d), facts, options);
    case Declaration_Kind::interface_forward:
      return interface_forward_texts(static_cast<const Interface_Forward&>(d), facts, options);
    case Declaration_Kind::module:
      return {};
    }
    return {};
  }
}
