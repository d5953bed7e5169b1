// Runs idlc on bad and good IDL and checks its exit status, its diagnostics and its output.
#include "sanitizers.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
  // Starts out as a run that never got going: if the pipe cannot be opened, `run_idlc` returns it
  // untouched, so status -1 with no output matches none of the statuses the tests expect.
  struct Idlc_Run
  {
    int status = -1;
    std::string output;  // stdout and stderr together
  };

  // @a limits: shell commands run first, such as a ulimit on what idlc may use.
  Idlc_Run run_idlc(const std::string& directory, const std::string& arguments,
                    const std::string& limits = "")
  {
    // The limits run in the same shell as idlc, after the `cd`, so a `ulimit` or `trap` there is
    // inherited by idlc and ends with that shell. The directory and the program are quoted here;
    // the arguments are not, so a caller must quote any path or value with spaces itself. `2>&1`
    // sends the diagnostics down the pipe too.
    const std::string command = "cd '" + directory + "' && " + limits + (limits.empty() ? "" : "; ") +
                                "'" IDLC_PROGRAM "' " + arguments + " 2>&1";
    Idlc_Run result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
      return result;
    char buffer[4096];
    std::size_t n;
    // The pipe is drained to its end before `pclose` waits: an idlc with more output than the pipe
    // holds would otherwise block on its write and not exit normally.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
      result.output.append(buffer, n);
    const int wait_status = ::pclose(pipe);
    // `WEXITSTATUS` has a meaning only after a normal exit, so a shell ended by a signal is
    // reported as -1 instead of a made-up status.
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    return result;
  }

  // A file that cannot be opened reads as an empty string; nothing is thrown.
  std::string read_file(const fs::path& path)
  {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // errors/expected.txt: "<file> => <diagnostic>" for every bad input.
  std::map<std::string, std::string> expected_diagnostics()
  {
    std::map<std::string, std::string> table;
    std::istringstream lines(read_file(fs::path(IDLC_TEST_DIR) / "errors" / "expected.txt"));
    for (std::string line; std::getline(lines, line);)
    {
      // Only the first " => " splits the line, so the diagnostic may hold another. For "a.idl =>
      // text" the arrow is at 5: the key is the first 5 characters and the value starts at 9, past
      // the 4 of the arrow. Blank lines, `#` lines and lines without an arrow are skipped, and a
      // repeated file name keeps its last diagnostic.
      const auto arrow = line.find(" => ");
      if (line.empty() || line[0] == '#' || arrow == std::string::npos)
        continue;
      table[line.substr(0, arrow)] = line.substr(arrow + 4);
    }
    return table;
  }

  // IDL of about @a size octets: one module after another, each with types and an interface.
  std::string generated_idl(std::size_t size)
  {
    std::string idl;
    for (int i = 0; idl.size() < size; ++i)
    {
      const std::string n = std::to_string(i);
      idl += "module m" + n +
             " {\n  struct S { long a; string b; };\n  typedef sequence<S> SSeq;\n"
             "  interface I { long f(in SSeq items, out S first); };\n};\n";
    }
    return idl;
  }

  // Maps file names to contents, without descending into folders. Comparing two such maps shows a
  // changed file as well as an added or a missing one.
  std::map<std::string, std::string> files_in(const fs::path& dir)
  {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
      files[entry.path().filename().string()] = read_file(entry.path());
    return files;
  }

  // Whatever an earlier run left is removed first, so a test cannot pass on stale output. Two
  // tests that use the same name would delete each other's files.
  fs::path fresh_work_dir(const std::string& name)
  {
    const fs::path dir = fs::path(IDLC_WORK_DIR) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
}

TEST(IdlcDiagnostics, EveryBadInputGetsItsExactDiagnosticAndStatusOne)
{
  const auto table = expected_diagnostics();
  const fs::path errors = fs::path(IDLC_TEST_DIR) / "errors";
  const fs::path out = fresh_work_dir("errors");
  for (const auto& entry : fs::directory_iterator(errors))
  {
    if (entry.path().extension() != ".idl")
      continue;
    const std::string file = entry.path().filename().string();
    SCOPED_TRACE(file);
    const auto expected = table.find(file);
    // Fatal because the iterator is dereferenced below; an input missing from the table ends the
    // test here.
    ASSERT_NE(expected, table.end()) << "no expected diagnostic for " << file;
    // Runs inside the errors directory with the bare file name, so the diagnostics carry no path
    // that depends on where the tests are installed.
    const Idlc_Run run = run_idlc(errors.string(), "-o '" + out.string() + "' " + file);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, expected->second + "\n");
  }
  // One output directory serves all the inputs, so this single check after the loop covers every
  // run.
  EXPECT_TRUE(fs::is_empty(out)) << "a failed compilation wrote output";
}

// The reverse of the test above, which walks the files and so would not notice a table entry whose
// input was renamed or removed.
TEST(IdlcDiagnostics, EveryTableEntryHasItsInput)
{
  for (const auto& [file, diagnostic] : expected_diagnostics())
    EXPECT_TRUE(fs::exists(fs::path(IDLC_TEST_DIR) / "errors" / file)) << file;
}

TEST(IdlcUsage, BadCommandLinesExitWithTwo)
{
  const struct
  {
    const char* arguments;
    const char* message;
  } cases[] = {
    {"", "idlc: no IDL file given"},
    {"--frobnicate app.idl", "idlc: unknown option --frobnicate"},
    {"app.idl -o", "idlc: option -o needs a value"},
    {"-I", "idlc: option -I needs a value"},
    {"--export-macro 'not an identifier' app.idl",
     "idlc: the export macro 'not an identifier' is not an identifier"},
    {"app.idl include/../app.idl",
     "idlc: two input files share the name 'app': their generated files would collide"},
    {"app-1.idl App_1.idl",
     "idlc: two input files share the name 'app-1' ('App_1'): their generated files would collide"},
  };
  const std::string valid = (fs::path(IDLC_TEST_DIR) / "valid").string();
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.arguments);
    const Idlc_Run run = run_idlc(valid, c.arguments);
    EXPECT_EQ(run.status, 2);
    // Only the first line has to match exactly, since the usage text comes in the same output.
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')), c.message);
    EXPECT_NE(run.output.find("usage: idlc"), std::string::npos);
  }
}

TEST(IdlcUsage, HelpAndVersionSucceed)
{
  const Idlc_Run help = run_idlc(".", "--help");
  EXPECT_EQ(help.status, 0);
  // `rfind(text, 0)` can match only at position 0, so a result of 0 means "starts with". The other
  // tests use the same form.
  EXPECT_EQ(help.output.rfind("usage: idlc", 0), 0u);
  const Idlc_Run version = run_idlc(".", "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("idlc ", 0), 0u);
}

// A file that cannot be read is an error in the input that says why.
TEST(IdlcUsage, UnreadableFileIsAnErrorInTheInputWithItsReason)
{
  const fs::path dir = fresh_work_dir("unreadable");
  // A directory with an IDL file's name exists but cannot be read as a file, which gives a
  // different reason from a missing one.
  fs::create_directories(dir / "folder.idl");
  const struct
  {
    const char* file;
    const char* diagnostic;
  } cases[] = {
    {"no_such_file.idl", "no_such_file.idl:1:1: error: cannot read the file: No such file or directory\n"},
    {"folder.idl", "folder.idl:1:1: error: cannot read the file: Is a directory\n"},
  };
  for (const auto& c : cases)
  {
    const Idlc_Run run = run_idlc(dir.string(), std::string("-o out ") + c.file);
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_EQ(run.output, c.diagnostic);
  }
  EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(IdlcInput, TwoFilesOfOneLibraryCannotDeclareTheSameName)
{
  const fs::path dir = fresh_work_dir("one-library");
  std::ofstream(dir / "first.idl") << "module m { struct S { long a; }; };\n";
  std::ofstream(dir / "second.idl") << "module m {\n  struct s { long b; };\n};\n";
  const Idlc_Run run = run_idlc(dir.string(), "-o out first.idl second.idl");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
    run.output,
    "second.idl:2:10: error: 's' is already declared at first.idl:1:19, in another file of the library\n");
  EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(IdlcOutput, NamesItsSourceByFileNameAloneWhereverItLies)
{
  const fs::path out = fresh_work_dir("source-name");
  // Absolute, because idlc runs in the output directory. No `-o` is given either, so the generated
  // files are expected in the working directory.
  const fs::path idl = fs::absolute(fs::path(IDLC_TEST_DIR) / "valid" / "include" / "shapes.idl");
  const Idlc_Run run = run_idlc(out.string(), "'" + idl.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* generated : {"shapesC.h", "shapesC.cpp", "shapes_TypeCodes.cpp"})
    EXPECT_EQ(read_file(out / generated).rfind("// Generated by idlc from shapes.idl;", 0), 0u) << generated;
}

TEST(IdlcInput, ByteOrderMarkAndCrLfLineEndsAreAccepted)
{
  const fs::path out = fresh_work_dir("marked");
  const Idlc_Run run =
    run_idlc((fs::path(IDLC_TEST_DIR) / "valid").string(), "-o '" + out.string() + "' marked.idl");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(read_file(out / "markedC.h").find("struct MARKED_Export S"), std::string::npos);
}

// A chain of includes deeper than the limit is not a cycle, and a guard-less self-include is.
TEST(IdlcInput, IncludeDepthAndCyclesAreToldApart)
{
  const fs::path dir = fresh_work_dir("include-nesting");
  // Writes f0.idl to f(length-1).idl, each including the next on its first line except the last,
  // which includes nothing. A later, longer call overwrites the files, so the former last one
  // gains an include.
  const auto write_chain = [&](int length)
  {
    for (int i = 0; i < length; ++i)
      std::ofstream(dir / ("f" + std::to_string(i) + ".idl"))
        << (i + 1 < length ? "#include \"f" + std::to_string(i + 1) + ".idl\"\n" : std::string())
        << "module m" << i << " { struct S { long a; }; };\n";
  };
  write_chain(64);
  EXPECT_EQ(run_idlc(dir.string(), "-o out f0.idl").status, 0)
    << "64 files open at once are within the limit";

  write_chain(65);
  std::string chain = "f0.idl";
  for (int i = 1; i < 65; ++i)
    chain += " -> f" + std::to_string(i) + ".idl";
  const Idlc_Run deep = run_idlc(dir.string(), "-o out f0.idl");
  EXPECT_EQ(deep.status, 1);
  EXPECT_EQ(deep.output, "f63.idl:1:1: error: #include depth limit of 64 files reached: " + chain + "\n");

  std::ofstream(dir / "a.idl") << "#include \"b.idl\"\nmodule a { struct S { long x; }; };\n";
  std::ofstream(dir / "b.idl") << "\n#include \"a.idl\"\n";
  const Idlc_Run cycle = run_idlc(dir.string(), "-o out a.idl");
  EXPECT_EQ(cycle.status, 1);
  EXPECT_EQ(cycle.output,
            "b.idl:2:1: error: #include cycle without an include guard to end it: a.idl -> b.idl -> a.idl\n");

  // The file includes itself, but GUARDED is already defined on the second reading, which
  // therefore skips everything and ends the recursion.
  std::ofstream(dir / "guarded.idl") << "#ifndef GUARDED\n#define GUARDED\n#include \"guarded.idl\"\n"
                                        "module g { struct S { long x; }; };\n#endif\n";
  const Idlc_Run guarded = run_idlc(dir.string(), "-o out guarded.idl");
  EXPECT_EQ(guarded.status, 0) << guarded.output;
}

// A disk that fills up while idlc writes: the files of the last run stay as they were, and no
// partial file is left beside them, whichever file the write fails in.
TEST(IdlcOutput, AFailedWriteLeavesThePreviousFilesAndNoPartialOne)
{
  const fs::path dir = fresh_work_dir("write-failure");
  std::ofstream(dir / "big.idl") << generated_idl(16 * 1024);
  ASSERT_EQ(run_idlc(dir.string(), "-o out big.idl").status, 0);
  const auto previous = files_in(dir / "out");
  // The second cap below is the mean of the two sizes, so it can pass the header and stop the
  // source only if the source is the larger.
  ASSERT_LT(previous.at("bigC.h").size(), previous.at("bigC.cpp").size());

  // Changes the input so that a successful write would give different files; with the same input,
  // files kept and files rewritten would look alike.
  std::ofstream(dir / "big.idl", std::ios::app) << "module changed { struct S { long a; }; };\n";
  // The file size cap (in 512-octet blocks) lets each output begin and stops the first one
  // longer than the cap; the cap's signal is ignored, so that the write fails with EFBIG as on
  // a full disk.
  const struct
  {
    std::size_t cap_blocks;
    // The second cap is half the sum of both sizes, in blocks of 512, hence the division by 1024.
    // With 40000 and 80000 octets it is 117 blocks, or 59904 octets: room for bigC.h but not for
    // bigC.cpp.
    const char* failing;
  } cases[] = {
    {64, "bigC.h"},  // the first file written
    {(previous.at("bigC.h").size() + previous.at("bigC.cpp").size()) / 1024, "bigC.cpp"},  // the second
  };
  for (const auto& c : cases)
  {
    const Idlc_Run run =
      run_idlc(dir.string(), "-o out big.idl", "trap '' XFSZ; ulimit -f " + std::to_string(c.cap_blocks));
    EXPECT_EQ(run.status, 3) << c.failing;
    EXPECT_EQ(run.output.rfind(std::string("idlc: cannot write out/") + c.failing + ": File too large\n", 0),
              0u)
      << run.output;
    // Compared inside `EXPECT_TRUE` so that a failure prints the message and not the contents of
    // every file.
    EXPECT_TRUE(files_in(dir / "out") == previous)
      << "with " << c.failing << " failing, a file of the last run changed, or a partial one was left";
  }
}

// Running out of memory is the compiler's failure, not the input's.
TEST(IdlcInput, RunningOutOfMemoryIsAnInternalError)
{
  if (edor::test::sanitizer_manages_memory)
    GTEST_SKIP() << "the sanitizer reserves more address space than the cap leaves";
  const fs::path dir = fresh_work_dir("out-of-memory");
  std::ofstream(dir / "big.idl") << generated_idl(8 * 1024 * 1024);
  // `ulimit -v` counts in KiB, so idlc gets about 39 MiB of address space for an input of 8 MiB.
  const Idlc_Run run = run_idlc(dir.string(), "-o out big.idl", "ulimit -v 40000");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.output, "idlc: internal error: out of memory\n");
  EXPECT_FALSE(fs::exists(dir / "out"));
}

// Compiles valid/app.idl afresh for each test and keeps the generated header and source as text,
// in which the tests look for exact fragments. A change in the spacing of the emitted code
// therefore breaks them too.
class IdlcGeneration : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // CTest runs the cases of this fixture side by side: one output directory each.
    out_ =
      fresh_work_dir(std::string("valid-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const Idlc_Run run = run_idlc((fs::path(IDLC_TEST_DIR) / "valid").string(),
                                  "-I include -o '" + out_.string() +
                                    "' --export-macro APP_Export --load-unit app_load "
                                    "--depfile '" +
                                    (out_ / "app.d").string() + "' app.idl");
    // A fatal failure in `SetUp` makes GoogleTest skip the test body, so no test searches the
    // output of a failed compilation.
    ASSERT_EQ(run.status, 0) << run.output;
    header_ = read_file(out_ / "appC.h");
    source_ = read_file(out_ / "appC.cpp");
  }

  fs::path out_;
  std::string header_;
  std::string source_;
};

TEST_F(IdlcGeneration, WritesHeaderSourceAndLoadSequence)
{
  EXPECT_EQ(header_.rfind("// Generated by idlc from app.idl", 0), 0u);
  EXPECT_EQ(source_.rfind("// Generated by idlc from app.idl", 0), 0u);
  const std::string load = read_file(out_ / "app_load.cpp");
  EXPECT_NE(load.find("_tao_load_typecodes_app_load_app ();"), std::string::npos);
}

TEST_F(IdlcGeneration, ImportedTypesAreUsedNotGenerated)
{
  // The first and last occurrence being the same means at most one include. Both are npos when
  // there is none, so the next check is needed to prove that it is there.
  EXPECT_EQ(header_.find("#include \"shapesC.h\""), header_.rfind("#include \"shapesC.h\""))
    << "the guarded file included twice gives one header include";
  EXPECT_NE(header_.find("#include \"shapesC.h\""), std::string::npos);
  EXPECT_EQ(header_.find("struct APP_Export Point"), std::string::npos);
  EXPECT_EQ(source_.find("unbounded_value_sequence< ::geometry::Point>"), std::string::npos);
  // The imported sequence gets no class of its own here, but its TypeCode is still referred to by
  // its qualified name.
  EXPECT_NE(source_.find("&::geometry::_tc_PointSeq"), std::string::npos);
}

TEST_F(IdlcGeneration, ScopedNamesAndEscapedIdentifiersResolve)
{
  EXPECT_NE(header_.find("typedef ::geometry::Point Where;"), std::string::npos);
  EXPECT_NE(header_.find("::TAO::String_Manager label;"), std::string::npos);
  EXPECT_NE(source_.find("{ \"label\", &::CORBA::_tc_string }"), std::string::npos);
  EXPECT_NE(source_.find("{ \"at\", &::app::_tc_Where }"), std::string::npos)
    << "a field declared through an alias refers to the alias's TypeCode";
  EXPECT_NE(
    header_.find("class APP_Export MarkSeq : public ::TAO::unbounded_value_sequence< ::app::inner::Mark>"),
    std::string::npos);
}

TEST_F(IdlcGeneration, ForwardDeclaredInterfaceHasItsReferenceFormsOnceBeforeItsClass)
{
  const auto forms = header_.find("typedef ::TAO_Objref_Var_T<Listener> Listener_var;");
  ASSERT_NE(forms, std::string::npos);
  // First and last position agree, so the typedef appears once even though the interface is both
  // forward declared and defined.
  EXPECT_EQ(forms, header_.rfind("typedef ::TAO_Objref_Var_T<Listener> Listener_var;"));
  EXPECT_LT(forms, header_.find("class APP_Export Listener : public virtual ::CORBA::Object"));
  EXPECT_LT(header_.find("struct APP_Export Objref_Traits<::app::Listener>"),
            header_.find("class APP_Export Listener :"));
  EXPECT_NE(source_.find("\"heard\", 5, 1,"), std::string::npos);
}

TEST_F(IdlcGeneration, DependencyFileListsEveryFileRead)
{
  const std::string deps = read_file(out_ / "app.d");
  EXPECT_NE(deps.find("appC.h"), std::string::npos);
  // idlc was given just "app.idl", so finding the directory in front of it shows that the
  // dependency file records more than the name from the command line.
  EXPECT_NE(deps.find("valid/app.idl"), std::string::npos);
  EXPECT_NE(deps.find("include/shapes.idl"), std::string::npos);
}
