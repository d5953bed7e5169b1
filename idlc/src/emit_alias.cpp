// The texts of a typedef that names another type: its typedefs and its alias TypeCode.
#include "construct_texts.h"
#include "templates.h"

namespace idlc
{
  Declaration_Texts alias_texts(const Alias& a, const Facts& facts, const Emit_Options& options)
  {
    const Holes holes = declaration_holes(a, facts, options);
    const Type_Ref& target = a.target;
    const std::string var_type = facts.var_type(target);
    Declaration_Texts texts;
    // A numeric or octet target such as long has no _var type, so this hole is filled with
    // nothing. A plain string gives ::CORBA::String_var, a named structure its own name plus _var.
    const std::string var_typedef = var_type.empty()
                                      ? std::string()
                                      : fill(templates::var_typedef, with(holes, {{"target_var", var_type}}));
    texts.header = fill(templates::alias_typedefs, with(holes, {{"target", facts.value_type(target)},
                                                                {"var_typedef", var_typedef},
                                                                {"target_out", facts.out_type(target)}}));
    texts.typecode_storage = fill(templates::alias_typecode_storage, holes);
    texts.typecode_constant = fill(templates::typecode_constant, holes);
    // The content is the TypeCode of the type named in the typedef, so an alias of an alias points
    // at the nearer alias, not at the end of the chain.
    texts.typecode_construction =
      fill(templates::construct_alias, with(holes, {{"content", facts.typecode_address(target)}}));
    return texts;
  }
}
