// idlc: compiles IDL into the C++ mapping the eDOR ORB runtime carries.
#include "diagnostic.h"
#include "emitter.h"
#include "facts.h"
#include "options.h"
#include "output_file.h"
#include "parser.h"

#include <deque>
#include <filesystem>
#include <iostream>
#include <new>

namespace fs = std::filesystem;

namespace
{
  // Exit statuses besides 0 (generated), 1 (an error in the IDL) and 2 (bad usage).
  constexpr int output_not_written = 3;
  constexpr int internal_error = 4;

  // The files of one run: each is written completely before any replaces its previous
  // version, so that a run that fails to write one changes none.
  class Outputs
  {
  public:
    // Runs emit at once, so whatever its lambda captures by reference need only live until this
    // call returns. An exception from emit or finish leaves the caller before commit() is reached.
    template <typename Emit>
    void write(const fs::path& path, const Emit& emit)
    {
      idlc::Output_File& file = files_.emplace_back(path);
      emit(file);
      file.finish();
    }

    // To be called once, after the last write(), when every file has been finished.
    void commit()
    {
      for (idlc::Output_File& file : files_)
        file.commit();
    }

  private:
    // A deque never relocates its elements when it grows at the end, so Output_File need not be
    // movable.
    std::deque<idlc::Output_File> files_;
  };

  std::string make_escaped(const std::string& path)
  {
    std::string out;
    for (const char c : path)
    {
      if (c == ' ' || c == '#' || c == '\\')
        out += '\\';
      if (c == '$')
        out += '$';
      out += c;
    }
    return out;
  }

  // Builds one rule with all outputs as targets and each input on its own continued line. Paths
  // are made absolute and normalized, so the rule does not depend on the directory make runs in.
  // Inputs "/a.idl" and "/b.idl" for output "/aC.h" give "/aC.h: \", "  /a.idl \" and "  /b.idl".
  std::string dependency_file(const std::vector<fs::path>& outputs, const std::vector<std::string>& inputs)
  {
    std::string rule;
    for (const fs::path& output : outputs)
      rule += (rule.empty() ? "" : " ") + make_escaped(fs::absolute(output).lexically_normal().string());
    rule += ":";
    for (const std::string& input : inputs)
      rule += " \\\n  " + make_escaped(fs::absolute(input).lexically_normal().string());
    return rule + "\n";
  }

  // Parses and checks all units first, then emits everything, then commits. Returns 0, or 1 for an
  // error in the IDL; failures to write leave as exceptions for main to map to a status.
  int compile(const idlc::Options& options)
  {
    std::vector<idlc::Translation_Unit> units;
    // Runs parallel to units by index. Facts are looked up by the addresses of declarations and
    // operations, so units must stay unchanged while these are in use.
    std::vector<idlc::Facts> facts;
    try
    {
      for (const std::string& file : options.files)
        units.push_back(idlc::parse_file(file, options.include_dirs));
      idlc::check_one_library(units);
      // Facts refuse what the mapping does not cover, so they are decided before anything is written.
      for (const idlc::Translation_Unit& unit : units)
        facts.emplace_back(unit);
    }
    catch (const idlc::Compile_Error& error)
    {
      std::cerr << idlc::format_diagnostic(error) << "\n";
      return 1;
    }

    const idlc::Emit_Options emit{options.export_macro, options.load_unit};
    const fs::path out_dir(options.output_dir);
    // The error_code overload reports failure without throwing, so it can be turned into a
    // Write_Error and its own exit status.
    std::error_code error;
    fs::create_directories(out_dir, error);
    if (error)
      throw idlc::Write_Error("cannot make the output directory " + out_dir.string() + ": " +
                              error.message());
    Outputs pending;
    std::vector<fs::path> outputs;
    std::vector<std::string> inputs;
    std::vector<std::string> stems;
    for (std::size_t i = 0; i < units.size(); ++i)
    {
      const idlc::Translation_Unit& unit = units[i];
      const idlc::Facts& unit_facts = facts[i];
      // A unit with the stem "foo" gives "fooC.h" and "fooC.cpp".
      outputs.push_back(out_dir / (unit.stem + "C.h"));
      pending.write(outputs.back(),
                    [&](idlc::Text_Sink& out) { idlc::emit_header(unit, unit_facts, emit, out); });
      outputs.push_back(out_dir / (unit.stem + "C.cpp"));
      pending.write(outputs.back(),
                    [&](idlc::Text_Sink& out) { idlc::emit_source(unit, unit_facts, emit, out); });
      stems.push_back(unit.stem);
      inputs.insert(inputs.end(), unit.files_read.begin(), unit.files_read.end());
    }
    // One load unit covers the whole run, so it is written after the loop has collected all stems.
    outputs.push_back(out_dir / (options.load_unit + ".cpp"));
    pending.write(outputs.back(),
                  [&](idlc::Text_Sink& out) { idlc::emit_load_unit(options.files, stems, emit, out); });
    // Comes last because the rule needs the complete lists of outputs and inputs. The dependency
    // file is not added to outputs, so it is no target of its own rule.
    if (!options.depfile.empty())
      pending.write(options.depfile,
                    [&](idlc::Text_Sink& out) { out.write(dependency_file(outputs, inputs)); });
    pending.commit();
    return 0;
  }
}

// Maps each kind of failure to its exit status. The specific handlers must stand before the one
// for std::exception, which would also catch std::bad_alloc.
int main(int argc, char** argv)
{
  try
  {
    const idlc::Options options = idlc::parse_command_line(argc, argv);
    if (options.help)
    {
      std::cout << idlc::usage_text();
      return 0;
    }
    if (options.version)
    {
      std::cout << "idlc " << IDLC_VERSION << "\n";
      return 0;
    }
    return compile(options);
  }
  catch (const idlc::Usage_Error& error)
  {
    std::cerr << "idlc: " << error.what() << "\n" << idlc::usage_text();
    return 2;
  }
  catch (const idlc::Write_Error& error)
  {
    std::cerr << "idlc: " << error.what() << "\n";
    return output_not_written;
  }
  catch (const std::bad_alloc&)
  {
    std::cerr << "idlc: internal error: out of memory\n";
    return internal_error;
  }
  catch (const std::exception& error)
  {
    std::cerr << "idlc: internal error: " << error.what() << "\n";
    return internal_error;
  }
}
