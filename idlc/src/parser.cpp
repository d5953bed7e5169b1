/*
 * Parses one IDL file by recursive descent into a Translation_Unit, with a single token of
 * lookahead in current_. definition() picks a handler by the leading keyword; the handlers resolve
 * type names against the chain of open modules, enter new names in the current module and append
 * declarations to unit_.definitions. The first error throws Compile_Error and ends the parse, so
 * no state is restored on failure. Names are compared with their case folded, because IDL does not
 * let two names in a scope differ in case alone. check_one_library() applies the same rule across
 * several parsed units.
 */
#include "parser.h"

#include "preprocessor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace idlc
{
  namespace
  {
    // The folded form serves as the key of the scope maps and is not shown to the user; messages
    // quote names as written. The lambda takes an unsigned char because tolower is undefined for
    // negative values other than EOF.
    std::string fold(const std::string& name)
    {
      std::string folded = name;
      std::transform(folded.begin(), folded.end(), folded.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      return folded;
    }

    // These are exact spellings: 'TRUE' is a keyword by this set and 'true' is not. Spellings in
    // another case are caught by keyword_folding_to().
    const std::set<std::string>& keywords()
    {
      static const std::set<std::string> words = {
        "abstract", "any",       "attribute",  "boolean",     "case",      "char",   "component",
        "const",    "consumes",  "context",    "custom",      "default",   "double", "emits",
        "enum",     "eventtype", "exception",  "factory",     "FALSE",     "finder", "fixed",
        "float",    "getraises", "home",       "import",      "in",        "inout",  "interface",
        "local",    "long",      "module",     "multiple",    "native",    "Object", "octet",
        "oneway",   "out",       "primarykey", "private",     "provides",  "public", "publishes",
        "raises",   "readonly",  "sequence",   "setraises",   "short",     "string", "struct",
        "supports", "switch",    "TRUE",       "truncatable", "typedef",   "typeid", "typeprefix",
        "unsigned", "union",     "uses",       "ValueBase",   "valuetype", "void",   "wchar",
        "wstring"};
      return words;
    }

    const std::string* keyword_folding_to(const std::string& name)
    {
      const std::string folded = fold(name);
      // Both sides are folded because some keywords contain capitals: 'object' has to match
      // 'Object'. The pointer returned stays valid, as it points into the static set.
      for (const std::string& word : keywords())
        if (fold(word) == folded)
          return &word;
      return nullptr;
    }

    std::string describe(const Location& at)
    {
      return at.file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
    }

    const char* kind_name(Declaration_Kind kind)
    {
      switch (kind)
      {
      case Declaration_Kind::module:
        return "module";
      case Declaration_Kind::structure:
        return "structure";
      case Declaration_Kind::sequence:
        return "sequence";
      case Declaration_Kind::alias:
        return "typedef";
      case Declaration_Kind::interface:
      case Declaration_Kind::interface_forward:
        return "interface";
      }
      return "declaration";
    }

    // A name as written, not yet looked up: '::A::B' has absolute set and the parts A and B.
    // scoped_name() puts in at least one part, and lookup() and note_name_use() rely on that.
    struct Scoped_Name
    {
      bool absolute = false;
      std::vector<std::string> parts;
      Location where;

      std::string text() const
      {
        std::string s = absolute ? "::" : "";
        for (std::size_t i = 0; i < parts.size(); ++i)
          s += (i ? "::" : "") + parts[i];
        return s;
      }
    };

    // What the type after 'typedef' (or a member, parameter or result) was, before the
    // declarator names are known.
    struct Type_Spec
    {
      // One of three forms applies: a sequence with element set, a basic type with basic set, or,
      // with both flags false, a name to look up. The default of basic means nothing unless
      // is_basic is set.
      bool is_sequence = false;
      bool is_basic = false;
      Basic_Kind basic = Basic_Kind::long_;
      Scoped_Name name;
      std::unique_ptr<Type_Spec> element;  // of a sequence
      Location where;
    };

    // Tells resolve_spec() where a type stands, since an interface is accepted only as a parameter
    // or result. For member, resolve_spec() lets an interface through and check_member_type()
    // refuses it.
    enum class Use
    {
      member,
      element,
      alias_target,
      parameter
    };

    class Parser
    {
    public:
      explicit Parser(const std::string& file, Preprocessor source) : source_(std::move(source))
      {
        unit_.file = file;
        unit_.stem = std::filesystem::path(file).stem().string();
        // The unnamed root module is the file's global scope, and its null parent is what ends the
        // outward searches. The advance() below loads the first token, as the handlers expect
        // current_ to hold the next unread one.
        unit_.root =
          std::make_unique<Module>(Declaration_Kind::module, "", Location{file, 1, 1}, nullptr, false);
        scope_ = unit_.root.get();
        advance();
      }

      Translation_Unit run()
      {
        while (current_.kind != Token_Kind::end_of_file)
          definition();
        // Taken after the last token, so that they cover all that reading the source brought in.
        // Moving the unit out keeps its plain pointers valid, because the declarations sit behind
        // unique_ptr and do not move themselves. The parser cannot be run a second time.
        unit_.direct_includes = source_.direct_includes();
        unit_.files_read = source_.files_read();
        return std::move(unit_);
      }

    private:
      // ---- tokens
      void advance() { current_ = source_.next(); }

      [[noreturn]] void fail(const Location& at, const std::string& message) const
      {
        throw Compile_Error(at, message);
      }

      // Gives the wording after 'found' in a message. An escaped identifier is shown as a plain
      // name, because is_keyword() is false for it.
      std::string spelled(const Token& t) const
      {
        switch (t.kind)
        {
        case Token_Kind::end_of_file:
          return "the end of the file";
        case Token_Kind::identifier:
          return (is_keyword(t) ? "the keyword '" : "'") + t.text + "'";
        case Token_Kind::string_literal:
          return "a string literal";
        case Token_Kind::integer:
          return "the number " + t.text;
        default:
          return "'" + t.text + "'";
        }
      }

      bool is_keyword(const Token& t) const
      {
        // Escaping turns a keyword's spelling into an ordinary name, so an escaped 'interface' may
        // name a member or a type.
        return t.kind == Token_Kind::identifier && !t.escaped && keywords().count(t.text) != 0;
      }

      bool at_keyword(const char* word) const { return is_keyword(current_) && current_.text == word; }

      bool accept_keyword(const char* word)
      {
        if (!at_keyword(word))
          return false;
        advance();
        return true;
      }

      bool accept(const char* punctuation)
      {
        if (!current_.is(punctuation))
          return false;
        advance();
        return true;
      }

      void expect(const char* punctuation)
      {
        if (!accept(punctuation))
          fail(current_.where, std::string("expected '") + punctuation + "', found " + spelled(current_));
      }

      void expect_keyword(const char* word)
      {
        if (!accept_keyword(word))
          fail(current_.where, std::string("expected '") + word + "', found " + spelled(current_));
      }

      Token identifier(const char* what)
      {
        // An exact keyword such as 'struct' stops at this test and 'Struct' at the next one, with
        // a message that explains the clash. An escaped identifier passes both.
        if (current_.kind != Token_Kind::identifier || is_keyword(current_))
          fail(current_.where, std::string("expected ") + what + ", found " + spelled(current_));
        if (!current_.escaped)
          if (const std::string* word = keyword_folding_to(current_.text))
            fail(current_.where, "'" + current_.text + "' collides with the keyword '" + *word +
                                   "' (IDL keywords are reserved in any case)");
        // Copied because advance() overwrites current_, and callers need the position as well as
        // the text.
        Token name = current_;
        advance();
        return name;
      }

      // The phrase passed in has to be a plural, since the message goes on with 'are not
      // supported'.
      [[noreturn]] void unsupported(const Token& t, const std::string& what)
      {
        fail(t.where, what + " are not supported");
      }

      // ---- definitions
      void definition()
      {
        // Kept because accept_keyword() moves past this token: its imported flag goes to the new
        // declaration, and a refusal is reported at its position.
        const Token start = current_;
        if (accept_keyword("module"))
          module_definition(start);
        else if (accept_keyword("struct"))
          struct_definition(start);
        else if (accept_keyword("typedef"))
          typedef_definition(start);
        else if (accept_keyword("interface"))
          interface_definition(start);
        else
          refuse_definition(start);
      }

      void refuse_definition(const Token& t)
      {
        static const std::map<std::string, std::string> refused = {
          {"union", "unions"},
          {"enum", "enumerations"},
          {"exception", "exceptions"},
          {"const", "constants"},
          {"native", "native types"},
          {"valuetype", "valuetypes"},
          {"custom", "valuetypes"},
          {"eventtype", "event types"},
          {"component", "components"},
          {"home", "component homes"},
          {"import", "imports"},
          {"typeid", "typeid declarations"},
          {"typeprefix", "typeprefix declarations"},
          {"abstract", "abstract interfaces and valuetypes"},
          {"local", "local interfaces"}};
        // IDL constructs in the table get a message of their own. Anything else, such as
        // punctuation, a plain name or another keyword, falls through to the general message.
        if (is_keyword(t))
        {
          const auto found = refused.find(t.text);
          if (found != refused.end())
            unsupported(t, found->second);
        }
        fail(t.where, "expected a definition (module, struct, typedef or interface), found " + spelled(t));
      }

      void module_definition(const Token& start)
      {
        const Token name = identifier("a module name");
        // A reopened module gains members in the object it already has. It keeps the imported flag
        // of its first opening, since start.imported is used only when the module is new.
        Module* module = declare_or_reopen<Module>(Declaration_Kind::module, name, start.imported);
        // Bounds the recursion between this method and definition(), and with it the use of the
        // stack. The 256th nested module is accepted and the 257th refused.
        if (++module_depth_ > max_module_depth)
          fail(name.where, "modules nested too deeply");
        expect("{");
        if (current_.is("}"))
          fail(current_.where, "a module needs at least one definition");
        Module* outer = scope_;
        scope_ = module;
        while (!current_.is("}"))
        {
          // definition() would fail at the end of the file as well, but its message would not say
          // which module is still open.
          if (current_.kind == Token_Kind::end_of_file)
            fail(current_.where,
                 "expected '}' to close module '" + module->name + "', found the end of the file");
          definition();
        }
        scope_ = outer;
        --module_depth_;
        advance();
        expect(";");
      }

      void struct_definition(const Token& start)
      {
        const Token name = identifier("a structure name");
        if (current_.is(";"))
          fail(current_.where, "forward declarations of structures are not supported");
        // Declared before the members are read, so that 'struct S { S next; };' finds this S,
        // still incomplete, and resolve_spec() can refuse it. Declared later, the member would be
        // reported as undeclared or would take an S from an outer module.
        auto* structure = declare<Structure>(Declaration_Kind::structure, name, start.imported);
        expect("{");
        if (current_.is("}"))
          fail(current_.where, "a structure needs at least one member");
        Scope_Names names{"member", "structure '" + name.text + "'", {}, {}};
        while (!current_.is("}"))
          member(*structure, names);
        advance();
        expect(";");
        // From here on other types may use the structure. The named types of its members were
        // added to unit_.definitions earlier, so the list has each structure after the types it is
        // built from.
        structure->complete = true;
        unit_.definitions.push_back(structure);
      }

      // IDL's name introduction: inside a structure, an interface or an operation, a name used
      // as a type and a name declared there may not coincide, whatever their case.
      struct Scope_Names
      {
        std::string declared_kind;  // "member", "operation", "parameter"
        std::string scope;          // "structure 'S'", "interface 'I'", "operation 'f'"
        std::map<std::string, std::pair<std::string, Location>> declared;  // folded name -> name, place
        std::map<std::string, std::string> used;                           // folded name -> name
      };

      void note_name_use(const Type_Spec& spec, Scope_Names& names) const
      {
        // A basic type introduces no name, and a name starting with '::' is exempt. Of 'M::T' only
        // 'M' counts. Callers must have refused sequences by now, as a sequence has no name parts
        // and front() would be invalid.
        if (spec.is_basic || spec.name.absolute)
          return;
        const std::string& first = spec.name.parts.front();
        const auto declared = names.declared.find(fold(first));
        if (declared != names.declared.end())
          fail(spec.where, "the name '" + first + "' clashes with " + names.declared_kind + " '" +
                             declared->second.first + "' of " + names.scope);
        // A repeated use leaves the first spelling in place, which is the one a later clash
        // message quotes.
        names.used.emplace(fold(first), first);
      }

      // Checks `name` against the names used and declared so far, then declares it.
      void note_declaration(const Token& name, Scope_Names& names) const
      {
        const auto used = names.used.find(fold(name.text));
        if (used != names.used.end())
          fail(name.where, names.declared_kind + " '" + name.text + "' clashes with the name '" +
                             used->second + "' used in " + names.scope);
        const auto other = names.declared.find(fold(name.text));
        // The folded names are equal when an entry is found, so check_distinct() throws in either
        // of its two cases. The line that adds the name is therefore reached only by a new one.
        if (other != names.declared.end())
          check_distinct(name, other->second.first, other->second.second, names.declared_kind.c_str());
        names.declared.emplace(fold(name.text), std::make_pair(name.text, name.where));
      }

      void member(Structure& structure, Scope_Names& names)
      {
        // type_spec() would refuse these keywords too; testing them here gives a message about the
        // nested definition instead.
        if (at_keyword("struct") || at_keyword("union") || at_keyword("enum"))
          unsupported(current_, "type definitions inside a structure");
        const Type_Spec spec = type_spec();
        if (spec.is_sequence)
          fail(spec.where,
               "anonymous sequence members are not supported; declare the sequence with a typedef");
        const Type_Ref type = resolve_spec(spec, Use::member, nullptr);
        check_member_type(type, spec, structure);
        // Noted before the member names are read, so 'Color color;' fails at 'color', which folds
        // to the name just used. In 'long color; Color c;' the second use of the name fails here
        // instead.
        note_name_use(spec, names);
        do
        {
          const Token name = identifier("a member name");
          note_declaration(name, names);
          if (current_.is("["))
            unsupported(current_, "arrays");
          if (fold(name.text) == fold(structure.name))
            fail(name.where, "member '" + name.text + "' has the name of its structure");
          // One type serves all the names up to the semicolon: 'long x, y;' gives two fields that
          // differ only in name and position.
          structure.fields.push_back(Field{name.text, type, name.where});
        } while (accept(","));
        expect(";");
      }

      void check_member_type(const Type_Ref& type, const Type_Spec& spec, const Structure& structure)
      {
        if (type.named == &structure)
          fail(spec.where, "structure '" + structure.name + "' cannot contain itself");
        // Testing the kind directly is enough: resolve_spec() refuses aliases of interfaces, so no
        // typedef can stand between a member and an interface.
        if (type.named && type.named->kind == Declaration_Kind::interface)
          fail(spec.where, "members of interface type are not supported");
      }

      void typedef_definition(const Token& start)
      {
        const Type_Spec spec = type_spec();
        do
        {
          const Token name = identifier("a type name");
          if (current_.is("["))
            unsupported(current_, "arrays");
          // The type is resolved before the new name is declared, so 'typedef T T;' in an inner
          // module refers to the T outside it. Each name makes a declaration of its own: 'typedef
          // sequence<long> A, B;' gives two sequences.
          if (spec.is_sequence)
          {
            Type_Ref element = resolve_spec(*spec.element, Use::element, &name);
            auto* sequence = declare<Sequence>(Declaration_Kind::sequence, name, start.imported);
            sequence->element = element;
            unit_.definitions.push_back(sequence);
          }
          else
          {
            Type_Ref target = resolve_spec(spec, Use::alias_target, &name);
            auto* alias = declare<Alias>(Declaration_Kind::alias, name, start.imported);
            alias->target = target;
            unit_.definitions.push_back(alias);
          }
        } while (accept(","));
        expect(";");
      }

      void interface_definition(const Token& start)
      {
        const Token name = identifier("an interface name");
        // The name enters the scope before any body is read. Operations can thus take or return
        // their own interface, or one that has so far only been declared forward.
        Interface* interface =
          declare_or_reopen<Interface>(Declaration_Kind::interface, name, start.imported);
        if (accept(";"))
        {
          forward_declaration(*interface, name);
          return;
        }
        // Tested before the position is replaced below, so that the message points at the first
        // definition.
        if (interface->defined)
          fail(name.where,
               "interface '" + name.text + "' is already defined at " + describe(interface->where));
        // The definition, not an earlier forward declaration, says where it is and which file makes it.
        interface->where = name.where;
        interface->imported = start.imported;
        if (current_.is(":"))
          fail(current_.where, "interface inheritance is not supported");
        expect("{");
        Scope_Names names{"operation", "interface '" + name.text + "'", {}, {}};
        while (!current_.is("}"))
          operation(*interface, names);
        advance();
        expect(";");
        interface->defined = true;
        unit_.definitions.push_back(interface);
      }

      // Only the first forward declaration before the definition has something to declare.
      void forward_declaration(Interface& interface, const Token& name)
      {
        if (interface.defined || interface.forward != nullptr)
          return;
        // The forward entry goes into definitions and owned but not into the members of the
        // module. A lookup therefore finds the Interface itself, whether or not it is defined yet.
        auto forward = std::make_unique<Interface_Forward>(interface, name.where);
        interface.forward = forward.get();
        unit_.definitions.push_back(forward.get());
        unit_.owned.push_back(std::move(forward));
      }

      void operation(Interface& interface, Scope_Names& interface_names)
      {
        const Token start = current_;
        if (at_keyword("attribute") || at_keyword("readonly"))
          unsupported(start, "attributes");
        if (at_keyword("oneway"))
          unsupported(start, "oneway operations");
        if (at_keyword("typedef") || at_keyword("struct") || at_keyword("union") || at_keyword("enum") ||
            at_keyword("const") || at_keyword("exception"))
          fail(start.where, "declarations inside an interface other than operations are not supported");
        Operation op;
        // 'void' is accepted only in this place; as a parameter or member type it ends up in
        // identifier(), which refuses it as a keyword. For a void operation op.result keeps its
        // default value.
        if (!accept_keyword("void"))
          op.result = operation_type({&interface_names});
        const Token name = identifier("an operation name");
        // The name of the result type has been noted by now, so 'Color color();' is refused.
        note_declaration(name, interface_names);
        op.name = name.text;
        op.where = name.where;
        // Made anew for each operation, so two operations of an interface may both have a
        // parameter 'x'.
        Scope_Names parameter_names{"parameter", "operation '" + name.text + "'", {}, {}};
        expect("(");
        // An empty list is allowed, but a comma has to be followed by another parameter: 'f(in
        // long x,)' fails at the closing bracket.
        if (!current_.is(")"))
          do
            op.parameters.push_back(parameter(interface_names, parameter_names));
          while (accept(","));
        expect(")");
        if (at_keyword("raises"))
          unsupported(current_, "raises clauses");
        if (at_keyword("context"))
          unsupported(current_, "context clauses");
        expect(";");
        interface.operations.push_back(std::move(op));
      }

      // A parameter's type is used in the operation's scope and, through it, in the interface's.
      Parameter parameter(Scope_Names& interface_names, Scope_Names& parameter_names)
      {
        Parameter p;
        if (at_keyword("inout"))
          unsupported(current_, "inout parameters");
        if (accept_keyword("in"))
          p.direction = Direction::in;
        else if (accept_keyword("out"))
          p.direction = Direction::out;
        else
          fail(current_.where, "expected 'in' or 'out', found " + spelled(current_));
        // The type name is noted in both scopes, the parameter name only in that of the operation.
        // After a parameter of type 'Color', no operation of the interface may be called 'color',
        // though an operation may share its name with a parameter.
        p.type = operation_type({&parameter_names, &interface_names});
        const Token name = identifier("a parameter name");
        note_declaration(name, parameter_names);
        p.name = name.text;
        p.where = name.where;
        return p;
      }

      // ---- types
      // The type of a result or parameter: any declared type, object references included. Its
      // name is used in each of the scopes given.
      Type_Ref operation_type(std::initializer_list<Scope_Names*> scopes)
      {
        const Type_Spec spec = type_spec();
        if (spec.is_sequence)
          fail(spec.where, "anonymous sequence types are not supported; declare the sequence with a typedef");
        const Type_Ref type = resolve_spec(spec, Use::parameter, nullptr);
        // Noted only after the type has been resolved, so an unknown name is reported as
        // undeclared and not as a clash.
        for (Scope_Names* names : scopes)
          note_name_use(spec, *names);
        return type;
      }

      Type_Spec type_spec()
      {
        Type_Spec spec;
        spec.where = current_.where;
        if (accept_keyword("sequence"))
        {
          spec.is_sequence = true;
          expect("<");
          // Refusing this before the recursive call also keeps type_spec() from recursing more
          // than one level, however the input is nested.
          if (at_keyword("sequence"))
            fail(
              current_.where,
              "anonymous sequences of sequences are not supported; name the inner sequence with a typedef");
          spec.element = std::make_unique<Type_Spec>(type_spec());
          if (current_.is(","))
            fail(current_.where, "bounded sequences are not supported");
          expect(">");
          return spec;
        }
        // The order matters. basic_type() consumes nothing when it returns false, so refuse_type()
        // can test the same token for a precise message before scoped_name() reads it as a name.
        if (basic_type(spec))
        {
          spec.is_basic = true;
          return spec;
        }
        refuse_type(current_);
        spec.name = scoped_name();
        return spec;
      }

      void refuse_type(const Token& t)
      {
        static const std::map<std::string, std::string> refused = {{"any", "the type 'any'"},
                                                                   {"Object", "the type 'Object'"},
                                                                   {"fixed", "fixed-point types"},
                                                                   {"ValueBase", "valuetypes"},
                                                                   {"struct", "anonymous structure types"},
                                                                   {"union", "unions"},
                                                                   {"enum", "enumerations"}};
        // A keyword missing from the table is let through here and stopped by identifier() with
        // the general wording.
        if (is_keyword(t))
        {
          const auto found = refused.find(t.text);
          // The verb follows the last letter of the phrase: 'unions' takes 'are', while the phrase
          // for 'any' ends in a quote and takes 'is'.
          if (found != refused.end())
            fail(t.where, found->second + (found->second.back() == 's' ? " are" : " is") + " not supported");
        }
      }

      bool basic_type(Type_Spec& spec)
      {
        static const std::pair<const char*, Basic_Kind> one_word_kinds[] = {
          {"short", Basic_Kind::short_},    {"char", Basic_Kind::char_},  {"wchar", Basic_Kind::wchar},
          {"boolean", Basic_Kind::boolean}, {"octet", Basic_Kind::octet}, {"float", Basic_Kind::float_},
          {"double", Basic_Kind::double_}};
        // Kept because 'long double' is noticed only at its second word, when the start of the
        // type has already been consumed.
        const Token t = current_;
        for (const auto& [word, kind] : one_word_kinds)
          if (accept_keyword(word))
          {
            spec.basic = kind;
            return true;
          }
        if (accept_keyword("long"))
          spec.basic = long_rest(t, Basic_Kind::long_, Basic_Kind::longlong);
        else if (accept_keyword("unsigned"))
        {
          // 'unsigned long long' is read in three steps: 'unsigned' above, the first 'long' here
          // and the second in long_rest(), which then returns ulonglong. A lone 'unsigned' is an
          // error.
          if (accept_keyword("short"))
            spec.basic = Basic_Kind::ushort;
          else if (accept_keyword("long"))
            spec.basic = long_rest(t, Basic_Kind::ulong, Basic_Kind::ulonglong);
          else
            fail(current_.where, "expected 'short' or 'long' after 'unsigned', found " + spelled(current_));
        }
        else if (accept_keyword("string"))
          spec.basic = string_rest(Basic_Kind::string);
        else if (accept_keyword("wstring"))
          spec.basic = string_rest(Basic_Kind::wstring);
        else
          return false;
        return true;
      }

      Basic_Kind long_rest(const Token& start, Basic_Kind single, Basic_Kind twice)
      {
        // Called with the first 'long' already consumed. The test comes before the return because
        // 'double' would otherwise be left for the caller, which expects a name there.
        if (at_keyword("double"))
          fail(start.where, "the type 'long double' is not supported");
        return accept_keyword("long") ? twice : single;
      }

      Basic_Kind string_rest(Basic_Kind kind)
      {
        if (current_.is("<"))
          fail(current_.where, "bounded strings are not supported");
        return kind;
      }

      Scoped_Name scoped_name()
      {
        Scoped_Name name;
        name.where = current_.where;
        name.absolute = accept("::");
        name.parts.push_back(identifier("a type name").text);
        // Each part goes through identifier(), so a keyword is refused inside a qualified name
        // too.
        while (accept("::"))
          name.parts.push_back(identifier("a name after '::'").text);
        return name;
      }

      Type_Ref resolve_spec(const Type_Spec& spec, Use use, const Token* being_declared)
      {
        Type_Ref ref;
        ref.where = spec.where;
        if (spec.is_basic)
        {
          ref.basic = spec.basic;
          return ref;
        }
        // Only typedefs pass a name being declared. When no open module has a T, 'typedef T T;' is
        // reported here as containing itself; lookup() would call T undeclared, which is less
        // help. If an outer T exists, the typedef is valid and goes on.
        if (being_declared && !spec.name.absolute && spec.name.parts.size() == 1 &&
            spec.name.parts[0] == being_declared->text && !find_outward(spec.name.parts[0]))
          fail(spec.where, "'" + being_declared->text + "' cannot contain itself");
        const Declaration* found = lookup(spec.name);
        if (found->kind == Declaration_Kind::module)
          fail(spec.where, "'" + spec.name.text() + "' is a module, not a type");
        if (found->kind == Declaration_Kind::interface && use != Use::parameter)
        {
          if (use == Use::element)
            fail(spec.where, "sequences of object references are not supported");
          if (use == Use::alias_target)
            fail(spec.where, "aliases of interfaces are not supported");
        }
        // Structures do not nest and an error ends the parse, so an incomplete structure can only
        // be the one whose members are being read.
        if (found->kind == Declaration_Kind::structure && !static_cast<const Structure*>(found)->complete)
          fail(spec.where, "structure '" + found->name + "' cannot contain itself");
        ref.named = found;
        return ref;
      }

      // ---- scopes
      const Declaration* find_in(const Module& module, const std::string& name, const Location& at) const
      {
        const auto found = module.members.find(fold(name));
        if (found == module.members.end())
          return nullptr;
        // A match in another case is an error and not a miss, even when an outer module has the
        // exact spelling.
        if (found->second->name != name)
          fail(at, "'" + name + "' differs only in case from '" + found->second->name + "' declared at " +
                     describe(found->second->where));
        return found->second;
      }

      // Walks the same modules as lookup() but does not throw. A name that differs only in case
      // counts as found, which leaves the report to lookup().
      const Declaration* find_outward(const std::string& name) const
      {
        for (const Module* m = scope_; m != nullptr; m = m->scope)
        {
          const auto found = m->members.find(fold(name));
          if (found != m->members.end())
            return found->second;
        }
        return nullptr;
      }

      const Declaration* lookup(const Scoped_Name& name) const
      {
        const Declaration* found = nullptr;
        // The first part alone decides where to look, from the innermost module outwards, and the
        // search is not resumed later. If an inner A has no B, 'A::B' fails even when an outer A
        // has one. An absolute name is looked for only in the root.
        if (name.absolute)
          found = find_in(*unit_.root, name.parts[0], name.where);
        else
          for (const Module* m = scope_; m != nullptr && found == nullptr; m = m->scope)
            found = find_in(*m, name.parts[0], name.where);
        for (std::size_t i = 1; found != nullptr && i < name.parts.size(); ++i)
        {
          // Only modules have members to search, and the cast below is valid because of this test.
          // An alias or an interface before '::' is therefore an error.
          if (found->kind != Declaration_Kind::module)
            fail(name.where, "'" + found->name + "' is a " + kind_name(found->kind) + ", not a module");
          found = find_in(*static_cast<const Module*>(found), name.parts[i], name.where);
        }
        if (found == nullptr)
          fail(name.where, "'" + name.text() + "' is not declared");
        return found;
      }

      void check_distinct(const Token& name, const std::string& other, const Location& other_at,
                          const char* what) const
      {
        if (name.text == other)
          fail(name.where,
               std::string(what) + " '" + name.text + "' is already declared at " + describe(other_at));
        if (fold(name.text) == fold(other))
          fail(name.where, "'" + name.text + "' differs only in case from '" + other + "' declared at " +
                             describe(other_at));
      }

      // The declaration already in the current scope under this name, after the IDL
      // clash rules; null when the name is new.
      Declaration* existing(const Token& name) const
      {
        // Only the current module is searched, so a declaration may hide one of the same name
        // further out.
        const auto found = scope_->members.find(fold(name.text));
        if (found == scope_->members.end())
          return nullptr;
        Declaration* previous = found->second;
        if (previous->name != name.text)
          fail(name.where, "'" + name.text + "' differs only in case from '" + previous->name +
                             "' declared at " + describe(previous->where));
        return previous;
      }

      [[noreturn]] void redeclared(const Token& name, const Declaration& previous) const
      {
        fail(name.where, "'" + name.text + "' is already declared at " + describe(previous.where));
      }

      template <typename T>
      T* declare(Declaration_Kind kind, const Token& name, bool imported)
      {
        if (const Declaration* previous = existing(name))
          redeclared(name, *previous);
        // T has to be the class that belongs to kind, since resolve_spec() and lookup() later cast
        // on the strength of kind alone. The scope map gets a plain pointer; unit_.owned keeps the
        // object alive.
        auto owned = std::make_unique<T>(kind, name.text, name.where, scope_, imported);
        T* declared = owned.get();
        scope_->members[fold(name.text)] = declared;
        unit_.owned.push_back(std::move(owned));
        return declared;
      }

      // Modules are reopened and interfaces declared again (forward, then defined): a name
      // already declared as the same kind is that declaration.
      template <typename T>
      T* declare_or_reopen(Declaration_Kind kind, const Token& name, bool imported)
      {
        if (Declaration* previous = existing(name))
        {
          // Equal kinds are what make the cast to T valid. A module and a structure of the same
          // name in one scope are thus a redeclaration.
          if (previous->kind != kind)
            redeclared(name, *previous);
          return static_cast<T*>(previous);
        }
        return declare<T>(kind, name, imported);
      }

      static constexpr int max_module_depth = 256;

      Preprocessor source_;
      // Counts the modules open at the moment, not those seen so far: it goes down again at each
      // closing brace.
      int module_depth_ = 0;
      Token current_;
      Translation_Unit unit_;
      // The module that new names go into and where relative lookups start. It is not null once
      // the constructor is done, and module_definition() puts the outer module back when it closes
      // one.
      Module* scope_ = nullptr;
    };
  }

  // declare() already prevents duplicates within a unit, so a hit here comes from two units.
  // Modules are not entered in definitions, which lets several files open the same one.
  void check_one_library(const std::vector<Translation_Unit>& units)
  {
    std::map<std::string, const Declaration*> generated;
    for (const Translation_Unit& unit : units)
      for (const Declaration* d : unit.definitions)
      {
        // An imported definition is skipped because otherwise two files including the same third
        // one would clash over its contents. Forward declarations may be repeated in any number of
        // files.
        if (d->imported || d->kind == Declaration_Kind::interface_forward)
          continue;
        std::string key;
        // With path and name folded, M::S in one file and m::s in another get the same key, while
        // an S in two different modules does not clash.
        for (const std::string& scope : scope_path(*d))
          key += fold(scope) + "::";
        // emplace() leaves an existing entry as it is, so on a clash previous is the earlier
        // declaration, in the order of the units, and the error is placed at the later one.
        const auto [previous, inserted] = generated.emplace(key + fold(d->name), d);
        if (!inserted)
          throw Compile_Error(d->where, "'" + d->name + "' is already declared at " +
                                          describe(previous->second->where) +
                                          ", in another file of the library");
      }
  }

  // An error in the IDL leaves as an exception, so a caller gets a whole unit or none.
  Translation_Unit parse_file(const std::string& file, const std::vector<std::string>& include_dirs)
  {
    return Parser(file, Preprocessor(file, include_dirs)).run();
  }

  // Parses text handed in by the caller; the file name still gives the unit its name and stem.
  Translation_Unit parse_text(const std::string& file, std::string text,
                              const std::vector<std::string>& include_dirs)
  {
    return Parser(file, Preprocessor(file, std::move(text), include_dirs)).run();
  }
}
