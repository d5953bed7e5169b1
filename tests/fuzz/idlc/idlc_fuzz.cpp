// Feeds arbitrary text to the IDL compiler's front and back ends: every input either
// compiles or gets a diagnostic; anything else (a crash, a hang, another exception) is a fault.
#include "diagnostic.h"
#include "emitter.h"
#include "facts.h"
#include "parser.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  try
  {
    const idlc::Translation_Unit unit =
      idlc::parse_text("fuzz.idl", std::string(reinterpret_cast<const char*>(data), size), {});
    const idlc::Facts facts(unit);
    const idlc::Emit_Options options{"FUZZ_Export", "fuzz_TypeCodes"};
    idlc::String_Sink header;
    idlc::emit_header(unit, facts, options, header);
    idlc::String_Sink source;
    idlc::emit_source(unit, facts, options, source);
  }
  catch (const idlc::Compile_Error&)
  {
  }
  return 0;
}
