// The texts of a sequence typedef: its class, members, operators and its two TypeCodes.
#include "construct_texts.h"
#include "templates.h"

namespace idlc
{
  std::string sequence_text(const Sequence& s, Place place, const Facts& facts, const Emit_Options& options)
  {
    const Holes holes = with(declaration_holes(s, facts, options),
                             {{"base", facts.sequence_base(s)}, {"buffer", facts.sequence_buffer(s)}});
    const bool octets = facts.is_octet_sequence(s);
    const Declaration* element = facts.element_declaration(s);
    switch (place)
    {
    case Place::header_before:
      // A sequence of another unit's sequence class that that unit does not instantiate:
      // this unit instantiates and exports it, declared before the class that needs it.
      if (element != nullptr && element->imported && facts.instantiation_of(*element) == Instantiation::here)
        return fill(templates::instantiation_declaration,
                    with(holes, {{"element", facts.of(*element).qualified}}));
      return {};
    case Place::header:
      return fill(
        templates::sequence_class,
        with(holes, {{"message_block_constructor",
                      octets ? fill(templates::message_block_constructor, holes) : std::string()}}));
    case Place::header_after:
      return value_type_declarations(s, facts, holes);
    case Place::source_members:
      return fill(templates::sequence_members,
                  with(holes, {{"message_block_constructor",
                                octets ? fill(templates::message_block_constructor_definition, holes)
                                       : std::string()}})) +
             "\n\n" + fill(templates::any_destructor, holes);
    case Place::source_operators:
      return fill(templates::sequence_cdr, holes) + "\n\n" + fill(templates::any_operators, holes);
    case Place::typecode_storage:
      return fill(templates::sequence_typecode_storage, holes);
    case Place::typecode_constant:
      return fill(templates::typecode_constant, holes);
    case Place::typecode_construction:
      return fill(templates::construct_sequence,
                  with(holes, {{"element", facts.typecode_address(s.element)}}));
    }
    return {};
  }
}
