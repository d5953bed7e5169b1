/*
 * Turns the command line into an Options record, or throws Usage_Error. The arguments are read
 * once from left to right, each setting or extending one field; then, unless help or version was
 * asked for, the defaults that depend on the first input file are filled in and the names checked.
 * The order of the input files is kept, as the first one names the load unit and the export macro.
 */
#include "options.h"

#include "facts.h"

#include <cctype>
#include <filesystem>
#include <map>

namespace idlc
{
  namespace
  {
    // The casts are needed because isdigit and isalnum are undefined for negative char values.
    // '_a' and 'a_1' pass; the empty text, '1a' and 'a-b' do not.
    bool is_identifier(const std::string& text)
    {
      if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
      for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
          return false;
      return true;
    }

    class Arguments
    {
    public:
      Arguments(int argc, char** argv) : args_(argv + 1, argv + argc) {}
      bool done() const { return pos_ >= args_.size(); }
      // Callers must check done() first, since pos_ is not tested here.
      std::string take() { return args_[pos_++]; }
      std::string value_of(const std::string& option)
      {
        // The next argument is taken as it stands, even one beginning with '-': in '-o -I' the
        // output directory becomes '-I'.
        if (done())
          throw Usage_Error("option " + option + " needs a value");
        return take();
      }

    private:
      std::vector<std::string> args_;
      std::size_t pos_ = 0;
    };

    void complete(Options& options)
    {
      if (options.files.empty())
        throw Usage_Error("no IDL file given");
      // Include guards and load functions are made from the names in upper case with
      // every other character '_', so names that map alike collide as surely as equal ones.
      std::map<std::string, std::string> stems;
      for (const std::string& file : options.files)
      {
        const std::string stem = std::filesystem::path(file).stem().string();
        // The map value keeps the stem as typed for the message: a-b.idl followed by a_b.idl is
        // refused with both spellings quoted.
        const auto [previous, inserted] = stems.emplace(identifier_part(stem, true), stem);
        if (!inserted)
          throw Usage_Error("two input files share the name '" + previous->second + "'" +
                            (previous->second == stem ? "" : " ('" + stem + "')") +
                            ": their generated files would collide");
      }
      const std::string first = std::filesystem::path(options.files.front()).stem().string();
      if (options.load_unit.empty())
        options.load_unit = first + "_TypeCodes";
      if (options.export_macro.empty())
        options.export_macro = identifier_part(first, true) + "_Export";
      if (!is_identifier(options.export_macro))
        throw Usage_Error("the export macro '" + options.export_macro + "' is not an identifier");
      // The default load unit keeps the stem unchanged, so a first file my-types.idl gives
      // my-types_TypeCodes, which is refused here unless --load-unit names another.
      if (!is_identifier(options.load_unit))
        throw Usage_Error("the load unit name '" + options.load_unit + "' is not an identifier");
    }
  }

  const char* usage_text()
  {
    return "usage: idlc [-I DIR]... [-o OUTDIR] [--export-macro NAME] [--load-unit NAME]\n"
           "            [--depfile FILE] FILE.idl...\n"
           "Generates <file>C.h and <file>C.cpp for every FILE.idl, and <load unit>.cpp, which\n"
           "builds the TypeCodes of all the files at load in the order given.\n"
           "  -I DIR               search DIR for #include'd files (after the including file's\n"
           "                       directory for \"file\" includes)\n"
           "  -o OUTDIR            write the generated files to OUTDIR (default: .)\n"
           "  --export-macro NAME  macro marking exported symbols (default: <FIRST FILE>_Export)\n"
           "  --load-unit NAME     name of the load sequence file (default: <first file>_TypeCodes)\n"
           "  --depfile FILE       write the files read, in Makefile form, for the build\n"
           "  --help, --version\n"
           "Exit status: 0 generated, 1 error in the IDL, 2 bad usage, 3 an output file could not\n"
           "be written, 4 internal error (such as running out of memory).\n";
  }

  Options parse_command_line(int argc, char** argv)
  {
    Options options;
    Arguments args(argc, argv);
    while (!args.done())
    {
      // The exact '-I' is tested before the prefix, so '-I inc' and '-Iinc' both add 'inc'.
      // Repeated -I options add up in order, while for the other options with a value the last one
      // wins.
      const std::string arg = args.take();
      if (arg == "--help" || arg == "-h")
        options.help = true;
      else if (arg == "--version")
        options.version = true;
      else if (arg == "-I")
        options.include_dirs.push_back(args.value_of(arg));
      else if (arg.rfind("-I", 0) == 0)
        options.include_dirs.push_back(arg.substr(2));
      else if (arg == "-o")
        options.output_dir = args.value_of(arg);
      else if (arg == "--export-macro")
        options.export_macro = args.value_of(arg);
      else if (arg == "--load-unit")
        options.load_unit = args.value_of(arg);
      else if (arg == "--depfile")
        options.depfile = args.value_of(arg);
      else if (!arg.empty() && arg[0] == '-')
        throw Usage_Error("unknown option " + arg);
      else
        options.files.push_back(arg);
    }
    // Help and version need no input file, so the checks are skipped for them. An unknown option
    // has already thrown by then.
    if (!options.help && !options.version)
      complete(options);
    return options;
  }
}
