// The texts of a typedef that names another type: its typedefs and its alias TypeCode.
#include "construct_texts.h"
#include "templates.h"

namespace idlc
{
  std::string alias_text(const Alias& a, Place place, const Facts& facts, const Emit_Options& options)
  {
    const Holes holes = declaration_holes(a, facts, options);
    const Type_Ref& target = a.target;
    switch (place)
    {
    case Place::header:
    {
      const std::string var_type = facts.var_type(target);
      const std::string var_typedef =
        var_type.empty() ? std::string()
                         : fill(templates::var_typedef, with(holes, {{"target_var", var_type}}));
      return fill(templates::alias_typedefs, with(holes, {{"target", facts.value_type(target)},
                                                          {"var_typedef", var_typedef},
                                                          {"target_out", facts.out_type(target)}}));
    }
    case Place::typecode_storage:
      return fill(templates::alias_typecode_storage, holes);
    case Place::typecode_constant:
      return fill(templates::typecode_constant, holes);
    case Place::typecode_construction:
      return fill(templates::construct_alias, with(holes, {{"content", facts.typecode_address(target)}}));
    case Place::header_before:
    case Place::header_after:
    case Place::source_members:
    case Place::source_operators:
      return {};
    }
    return {};
  }
}
