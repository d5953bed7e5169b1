// The texts of a sequence typedef: its class, members, operators and its two TypeCodes.
#include "construct_texts.h"
#include "templates.h"

namespace idlc
{
  Declaration_Texts sequence_texts(const Sequence& s, const Facts& facts, const Emit_Options& options)
  {
    const Holes holes = with(declaration_holes(s, facts, options),
                             {{"base", facts.sequence_base(s)}, {"buffer", facts.sequence_buffer(s)}});
    const bool octets = facts.is_octet_sequence(s);
    Declaration_Texts texts;
    // A sequence of another unit's sequence class that that unit does not instantiate:
    // this unit instantiates and exports it, declared before the class that needs it.
    const Declaration* element = facts.element_declaration(s);
    if (element != nullptr && element->imported && facts.instantiation_of(*element) == Instantiation::here)
      texts.header_before =
        fill(templates::instantiation_declaration, with(holes, {{"element", facts.of(*element).qualified}}));
    texts.header =
      fill(templates::sequence_class,
           with(holes, {{"message_block_constructor",
                         octets ? fill(templates::message_block_constructor, holes) : std::string()}}));
    texts.header_after = value_type_declarations(s, facts, holes);
    texts.source_members =
      fill(templates::sequence_members,
           with(holes,
                {{"message_block_constructor",
                  octets ? fill(templates::message_block_constructor_definition, holes) : std::string()}})) +
      "\n\n" + fill(templates::any_destructor, holes);
    texts.source_operators =
      fill(templates::sequence_cdr, holes) + "\n\n" + fill(templates::any_operators, holes);
    texts.typecode_storage = fill(templates::sequence_typecode_storage, holes);
    texts.typecode_constant = fill(templates::typecode_constant, holes);
    texts.typecode_construction =
      fill(templates::construct_sequence, with(holes, {{"element", facts.typecode_address(s.element)}}));
    return texts;
  }
}
