// Loads the generated test library and watches its TypeCodes being built, in the order
// of idlc's command line and of declaration, and destroyed in exactly the reverse order
// when it is unloaded; checks what it exports.
#include "tao/AnyTypeCode/TypeCode.h"
#include "tao/AnyTypeCode/TypeCode_Lifecycle.h"

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
  // Filled only by record() while the hook is installed. The load test empties it before each
  // phase, so what loading and unloading report are compared separately.
  std::vector<std::string> events;

  // "struct Texts", "alias stTexts", "objref Service", "sequence" for an anonymous one.
  std::string describe(CORBA::TypeCode_ptr tc)
  {
    // The kind is looked at first because name() is valid only for kinds that carry a name; asking
    // a sequence for it raises BadKind.
    switch (tc->kind())
    {
    case CORBA::tk_struct:
      return std::string("struct ") + tc->name();
    case CORBA::tk_alias:
      return std::string("alias ") + tc->name();
    case CORBA::tk_sequence:
      return "sequence";
    case CORBA::tk_objref:
      return std::string("objref ") + tc->name();
    // Matches no entry of the expected list, so a TypeCode of an unforeseen kind makes the
    // comparison fail instead of being dropped.
    default:
      return "other";
    }
  }

  // Passed as the lifecycle hook. It reads the kind and name on destruction too, so the hook has
  // to be called while the TypeCode is still intact. Building Texts gives "+struct Texts",
  // destroying it "-struct Texts".
  void record(bool constructed, CORBA::TypeCode_ptr tc)
  {
    events.push_back((constructed ? "+" : "-") + describe(tc));
  }

  // libidltest_imported first (a dependency is initialised first), then zeta.idl, then
  // mapping.idl, as given to idlc; within a file in declaration order.
  const std::vector<std::string> construction = {
    "struct Stamp",   "sequence",       "alias StampSeq", "struct Label",    "sequence",
    "alias Names",    "struct Extra",   "alias stExtra",  "struct Keywords", "struct Item",
    "struct Item",    "alias Fdn",      "sequence",       "alias FdnSeq",    "sequence",
    "alias WNames",   "sequence",       "alias Octets",   "sequence",        "alias WNamesSeq",
    "sequence",       "alias Strings",  "sequence",       "alias Longs",     "struct Basics",
    "struct Texts",   "alias stTexts",  "struct Nested",  "struct Holder",   "objref Service",
    "sequence",       "alias TextsSeq", "sequence",       "alias NestedSeq", "sequence",
    "alias LabelSeq", "sequence",       "alias NamesSeq", "struct Lookalike"};

  std::string demangle(const std::string& symbol)
  {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer is released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), std::free);
    // A symbol that is no mangled C++ name, such as a plain C function, gives a nonzero status and
    // a null result; it is returned unchanged.
    return status == 0 ? std::string(name.get()) : symbol;
  }

  std::vector<std::string> exported_symbols(const char* library)
  {
    std::vector<std::string> symbols;
    // The posix format puts the name first on each line, which the cut at the first space relies
    // on. The quotes keep a path with spaces as one argument.
    const std::string command = std::string("nm -D --defined-only --format=posix '") + library + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    // An empty list still fails the tests, since both callers look for symbols that must be
    // present.
    if (pipe == nullptr)
      return symbols;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
    {
      std::string text(line);
      // For example "_ZN7mapping9_tc_TextsE D ..." is cut to its first word and becomes
      // "mapping::_tc_Texts".
      symbols.push_back(demangle(text.substr(0, text.find(' '))));
    }
    ::pclose(pipe);
    return symbols;
  }
}

TEST(TypeCodeLifecycle, BuiltInOrderAtLoadAndDestroyedInReverseAtUnload)
{
  events.clear();
  // Must be installed before dlopen(), because the library's static objects are constructed inside
  // that call.
  TAO::TypeCode::set_lifecycle_hook(&record);
  // Constructors run only if the library is not loaded yet; a second dlopen() of a loaded library
  // just raises its reference count. The imported library comes in as a dependency, which is why
  // its TypeCodes are in the list as well.
  void* library = ::dlopen(MAPPING_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  std::vector<std::string> expected;
  for (const std::string& e : construction)
    expected.push_back("+" + e);
  // Comparing whole vectors checks order, count and repeats at once: "struct Item" has to appear
  // twice, for the two scopes that declare one.
  EXPECT_EQ(events, expected);

  events.clear();
  // Destructors run inside this call when the last reference goes, so the hook stays installed
  // until it returns.
  ASSERT_EQ(::dlclose(library), 0);
  TAO::TypeCode::set_lifecycle_hook(nullptr);
  std::vector<std::string> reversed;
  for (auto e = construction.rbegin(); e != construction.rend(); ++e)
    reversed.push_back("-" + *e);
  EXPECT_EQ(events, reversed);
}

TEST(TypeCodeLifecycle, ConstantsExistBeforeAnyCodeOfTheLibraryRuns)
{
  void* library = ::dlopen(MAPPING_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  // dlsym() gives the address of the constant, which is itself a pointer, hence the pointer to a
  // TypeCode_ptr and the extra dereference below. The numbers in the mangled name are the lengths
  // of the parts: 7 for "mapping", 9 for "_tc_Texts".
  auto* texts = static_cast<CORBA::TypeCode_ptr const*>(::dlsym(library, "_ZN7mapping9_tc_TextsE"));
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ((*texts)->kind(), CORBA::tk_struct);
  ::dlclose(library);
}

TEST(TypeCodeLifecycle, OnlyNamedTypesExportATypeCodeConstant)
{
  // A set, because the order in which nm lists symbols does not matter here.
  std::set<std::string> constants;
  for (const std::string& symbol : exported_symbols(MAPPING_LIBRARY))
  {
    EXPECT_EQ(symbol.find("_tao_load_typecodes"), std::string::npos) << "load functions stay hidden";
    // The demangler prints an unnamed namespace as "(anonymous namespace)", so this also catches
    // symbols leaking from one.
    EXPECT_EQ(symbol.find("anonymous"), std::string::npos) << symbol;
    if (symbol.find("_tc_") != std::string::npos)
      constants.insert(symbol);
  }
  // No constant of the shared module belongs here: those are defined in the imported library, and
  // only symbols defined in this one are listed.
  const std::set<std::string> expected = {
    "mapping::_tc_Extra",       "mapping::_tc_stExtra",   "mapping::_tc_Keywords",  "mapping_scope::_tc_Item",
    "mapping::scope::_tc_Item", "mapping::_tc_Fdn",       "mapping::_tc_FdnSeq",    "mapping::_tc_WNames",
    "mapping::_tc_Octets",      "mapping::_tc_WNamesSeq", "mapping::_tc_Strings",   "mapping::_tc_Longs",
    "mapping::_tc_Basics",      "mapping::_tc_Texts",     "mapping::_tc_stTexts",   "mapping::_tc_Nested",
    "mapping::_tc_Holder",      "mapping::_tc_TextsSeq",  "mapping::_tc_NestedSeq", "mapping::_tc_LabelSeq",
    "mapping::_tc_NamesSeq",    "mapping::_tc_Lookalike", "mapping::_tc_Service"};
  EXPECT_EQ(constants, expected);
}

TEST(TypeCodeLifecycle, SequenceTemplatesAreExportedByTheLibraryOfTheirElement)
{
  const auto exports = [](const char* library, const std::string& element)
  {
    // The closing "::" restricts the match to members of exactly this instantiation. A symbol such
    // as "vtable for TAO::..." does not count, because the match must start at the first
    // character.
    const std::string prefix = "TAO::unbounded_value_sequence<" + element + ">::";
    const std::vector<std::string> symbols = exported_symbols(library);
    // rfind() with position 0 tries only the start of the string, so it works as a starts-with
    // test.
    return std::any_of(symbols.begin(), symbols.end(),
                       [&prefix](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(exports(MAPPING_LIBRARY, "mapping::Texts")) << "a structure the unit declares";
  EXPECT_TRUE(exports(MAPPING_LIBRARY, "mapping::WNames")) << "a sequence class the unit uses as an element";
  EXPECT_TRUE(exports(MAPPING_LIBRARY, "shared::Names"))
    << "an imported sequence class its own unit does not hold";
  EXPECT_TRUE(exports(IMPORTED_LIBRARY, "shared::Label")) << "a structure only declared there, held here";
  EXPECT_TRUE(exports(IMPORTED_LIBRARY, "shared::Stamp"));
}
