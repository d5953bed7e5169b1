// What the compiler's facts make of a tree the parser would not produce: an error at the
// construct, never a silent stand-in type.
#include "diagnostic.h"
#include "facts.h"
#include "parser.h"

#include <gtest/gtest.h>

namespace
{
  template <typename Kind>
  Kind& only(idlc::Translation_Unit& unit, idlc::Declaration_Kind kind)
  {
    for (const auto& d : unit.owned)
      if (d->kind == kind)
        return static_cast<Kind&>(*d);
    throw std::logic_error("no such declaration");
  }
}

TEST(IdlcFacts, ASequenceOfReferencesIsRefusedAtItsElement)
{
  idlc::Translation_Unit unit =
    idlc::parse_text("t.idl", "module m {\n  interface I {};\n  typedef sequence<long> S;\n};\n", {});
  auto& sequence = only<idlc::Sequence>(unit, idlc::Declaration_Kind::sequence);
  sequence.element.named = &only<idlc::Interface>(unit, idlc::Declaration_Kind::interface);
  const idlc::Facts facts(unit);
  try
  {
    const std::string base = facts.sequence_base(sequence);
    ADD_FAILURE() << "a sequence of references became " << base;
  }
  catch (const idlc::Compile_Error& error)
  {
    EXPECT_EQ(idlc::format_diagnostic(error),
              "t.idl:3:20: error: sequences of object references are not supported");
  }
}
