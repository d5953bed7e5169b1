// The texts of a typedef that names another type: its typedefs and its alias TypeCode.
#include "construct_texts.h"
#include "templates.h"

namespace idlc
{
  Declaration_Texts alias_texts(const Alias& a, const Facts& facts, const Emit_Options& options)
  {
    const Holes holes = declaration_holes(a, facts, options);
    const Type_Ref& target = a.target;
    std::string var_type;
    std::string out_type;
    switch (facts.shape(target))
    {
    case Shape::string:
      var_type = target.named ? facts.value_type(target) + "_var" : "::CORBA::String_var";
      out_type = target.named ? facts.value_type(target) + "_out" : "::CORBA::String_out";
      break;
    case Shape::wstring:
      var_type = target.named ? facts.value_type(target) + "_var" : "::CORBA::WString_var";
      out_type = target.named ? facts.value_type(target) + "_out" : "::CORBA::WString_out";
      break;
    case Shape::numeric:
    case Shape::octet:
      out_type = facts.value_type(target) + "_out";
      break;
    case Shape::structure:
    case Shape::sequence:
    case Shape::interface:
      var_type = facts.value_type(target) + "_var";
      out_type = facts.value_type(target) + "_out";
      break;
    }
    Declaration_Texts texts;
    const std::string var_typedef = var_type.empty()
                                      ? std::string()
                                      : fill(templates::var_typedef, with(holes, {{"target_var", var_type}}));
    texts.header = fill(templates::alias_typedefs, with(holes, {{"target", facts.value_type(target)},
                                                                {"var_typedef", var_typedef},
                                                                {"target_out", out_type}}));
    texts.typecode_storage = fill(templates::alias_typecode_storage, holes);
    texts.typecode_constant = fill(templates::typecode_constant, holes);
    texts.typecode_construction =
      fill(templates::construct_alias, with(holes, {{"content", facts.typecode_address(target)}}));
    return texts;
  }
}
