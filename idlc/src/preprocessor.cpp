/*
 * Turns a main IDL file and its includes into one flat token stream by keeping a stack of open
 * files, each with its own lexer and open conditionals. next() reads from the file on top:
 * directives are consumed there and may change the macros, the once set or the stack, tokens in
 * inactive regions are dropped, and the end of an included file leads back to its includer. The
 * macros, the once set and the state_ counter are shared by the whole stack, so a guard defined in
 * one file is seen by the others. The constructors already read the main file and can throw.
 */
#include "preprocessor.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace idlc
{
  namespace
  {
    constexpr std::size_t max_include_depth = 64;

    // The whole of the file into @a text; the system's error number when it cannot be read.
    // It is read in chunks: a file too large for memory fails an allocation rather than
    // being compiled truncated.
    int read_whole_file(const std::string& path, std::string& text)
    {
      // Closes the descriptor on every way out, also when append() throws. The errno being
      // returned is copied before this destructor runs, so close() cannot change it.
      struct Input
      {
        int fd;
        ~Input() { ::close(fd); }
      };
      const Input in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
      if (in.fd < 0)
        return errno;
      std::array<char, 64 * 1024> chunk;
      for (;;)
      {
        const ssize_t n = ::read(in.fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
          continue;
        if (n <= 0)
          return n < 0 ? errno : 0;
        text.append(chunk.data(), static_cast<std::size_t>(n));
      }
    }

    // Different spellings of one path, such as "a.idl" and "x/../a.idl", get one name here, so
    // that the once set and the cycle check compare files and not spellings. The weak form also
    // accepts a path that does not exist, as the name given to in-memory text may be.
    std::string canonical_name(const std::string& path)
    {
      std::error_code ignored;
      return fs::weakly_canonical(fs::path(path), ignored).string();
    }

    std::string first_word(const std::string& text)
    {
      const auto end = text.find_first_of(" \t");
      return text.substr(0, end);
    }

    // Trailing blanks do not count as a second word: "A  " gives an empty string, "A  1" gives
    // "1".
    std::string after_first_word(const std::string& text)
    {
      const auto end = text.find_first_of(" \t");
      if (end == std::string::npos)
        return {};
      const auto start = text.find_first_not_of(" \t", end);
      return start == std::string::npos ? std::string() : text.substr(start);
    }

    std::string macro_name(const Token& directive)
    {
      const std::string name = first_word(directive.argument);
      if (name.empty())
        throw Compile_Error(directive.where, "#" + directive.text + " needs a macro name");
      return name;
    }
  }

  Preprocessor::Preprocessor(const std::string& main_file, std::vector<std::string> include_dirs)
    : include_dirs_(std::move(include_dirs))
  {
    open(main_file, nullptr);
  }

  Preprocessor::Preprocessor(const std::string& main_file, std::string text,
                             std::vector<std::string> include_dirs)
    : include_dirs_(std::move(include_dirs))
  {
    push(main_file, std::move(text));
  }

  Preprocessor::~Preprocessor() = default;

  // Without an includer there is no directive to blame, so the error is placed at the start of the
  // unreadable file itself.
  void Preprocessor::open(const std::string& path, const Location* included_from)
  {
    std::string text;
    if (const int error = read_whole_file(path, text))
    {
      const std::string reason = std::strerror(error);
      if (included_from)
        throw Compile_Error(*included_from, "cannot read '" + path + "': " + reason);
      throw Compile_Error(Location{path, 1, 1}, "cannot read the file: " + reason);
    }
    push(path, std::move(text));
  }

  void Preprocessor::push(const std::string& path, std::string text)
  {
    files_read_.push_back(path);
    const std::string directory = fs::path(path).parent_path().string();
    // state_ is stored as it stands before any directive of the new file runs; check_nesting()
    // relies on that.
    files_.push_back(Open_File{std::make_unique<Lexer>(path, std::move(text)), directory, {}, state_});
  }

  // One inactive level is enough, whatever the levels inside it say. Only the top file is
  // examined: an #include in a skipped region is not followed, so the files below it were active
  // where they included.
  bool Preprocessor::skipping() const
  {
    for (const Conditional& c : files_.back().conditionals)
      if (!c.active)
        return true;
    return false;
  }

  Token Preprocessor::next()
  {
    for (;;)
    {
      Token token = files_.back().lexer->next();
      if (token.kind == Token_Kind::directive)
      {
        // This may push a file, in which case the next turn of the loop reads that file's first
        // token.
        handle_directive(token);
        continue;
      }
      if (token.kind == Token_Kind::end_of_file)
      {
        close_current();
        // The main file is not popped, so files_.back() stays valid after the end has been
        // returned.
        if (files_.size() == 1)
          return token;
        files_.pop_back();
        continue;
      }
      if (skipping())
        continue;
      token.imported = files_.size() > 1;
      return token;
    }
  }

  // A conditional must be closed in the file that opened it. With several left open, the innermost
  // is reported.
  void Preprocessor::close_current()
  {
    const auto& open_conditionals = files_.back().conditionals;
    if (!open_conditionals.empty())
      throw Compile_Error(open_conditionals.back().where, "#ifdef or #ifndef without #endif");
  }

  void Preprocessor::handle_directive(const Token& directive)
  {
    const std::string& name = directive.text;
    // Conditionals are tracked even while skipping; otherwise the #endif of a nested #ifdef would
    // close the outer one.
    if (name == "ifdef" || name == "ifndef" || name == "else" || name == "endif" || name == "if" ||
        name == "elif")
    {
      handle_conditional(directive);
      return;
    }
    if (skipping())
      return;
    if (name.empty())
      return;
    if (name == "include")
      handle_include(directive);
    else if (name == "define")
    {
      const std::string macro = macro_name(directive);
      if (!after_first_word(directive.argument).empty())
        throw Compile_Error(directive.where, "macros with a value are not supported");
      // Only a real change counts: defining a known name again leaves state_ alone, so it cannot
      // hide an endless include.
      state_ += macros_.insert(macro).second ? 1 : 0;
    }
    else if (name == "undef")
      state_ += macros_.erase(macro_name(directive));
    else if (name == "pragma")
      handle_pragma(directive);
    else
      throw Compile_Error(directive.where, "unknown preprocessor directive '#" + name + "'");
  }

  void Preprocessor::handle_conditional(const Token& directive)
  {
    auto& conditionals = files_.back().conditionals;
    const std::string& name = directive.text;
    if (name == "if" || name == "elif")
    {
      // In a skipped region the condition does not matter, but an #if still needs an entry for its
      // #endif to pop. Should its #else turn that entry active, the inactive level around it keeps
      // the text skipped.
      if (!skipping())
        throw Compile_Error(directive.where, "#" + name + " is not supported; use #ifdef or #ifndef");
      if (name == "if")
        conditionals.push_back(Conditional{directive.where, false, false});
      return;
    }
    if (name == "ifdef" || name == "ifndef")
    {
      const bool defined = macros_.count(macro_name(directive)) != 0;
      conditionals.push_back(Conditional{directive.where, name == "ifdef" ? defined : !defined, false});
      return;
    }
    if (conditionals.empty())
      throw Compile_Error(directive.where, "#" + name + " without #ifdef or #ifndef");
    if (name == "endif")
    {
      conditionals.pop_back();
      return;
    }
    Conditional& open = conditionals.back();
    if (open.in_else)
      throw Compile_Error(directive.where, "a second #else for the same #ifdef or #ifndef");
    open.in_else = true;
    open.active = !open.active;
  }

  void Preprocessor::handle_include(const Token& directive)
  {
    const std::string& argument = directive.argument;
    // The length test stops a lone quote, which is both front and back, from passing as a quoted
    // name.
    const bool quoted = argument.size() >= 2 && argument.front() == '"' && argument.back() == '"';
    const bool angled = argument.size() >= 2 && argument.front() == '<' && argument.back() == '>';
    if (!quoted && !angled)
      throw Compile_Error(directive.where, "#include needs \"file\" or <file>");
    const std::string name = argument.substr(1, argument.size() - 2);
    if (name.empty())
      throw Compile_Error(directive.where, "#include needs a file name");
    const std::string path = find_include(directive, name, quoted);
    if (once_files_.count(canonical_name(path)) != 0)
      return;
    check_nesting(directive, path);
    const std::string stem = fs::path(name).stem().string();
    // A single open file means that the main file is the includer, which holds only until open()
    // pushes the next one.
    if (files_.size() == 1 &&
        std::find(direct_includes_.begin(), direct_includes_.end(), stem) == direct_includes_.end())
      direct_includes_.push_back(stem);
    open(path, &directive.where);
  }

  // A file already open in the present state would repeat itself. Without a guard, a.idl opened at
  // state 0 includes itself at state 0 and is refused; with one, its #define has raised state_ to
  // 1, so the second opening is allowed and the guard skips its text.
  void Preprocessor::check_nesting(const Token& directive, const std::string& path) const
  {
    const std::string name = canonical_name(path);
    for (std::size_t i = 0; i < files_.size(); ++i)
      if (files_[i].state_when_opened == state_ && canonical_name(files_[i].lexer->file_name()) == name)
        throw Compile_Error(directive.where,
                            "#include cycle without an include guard to end it: " + include_chain(i, path));
    // Stops nesting that changes the state at each level, for instance by a #define and #undef
    // before the #include: state_ only grows, so the test above never matches. The main file
    // counts, so a 65th open file is refused.
    if (files_.size() >= max_include_depth)
      throw Compile_Error(directive.where, "#include depth limit of " + std::to_string(max_include_depth) +
                                             " files reached: " + include_chain(0, path));
  }

  // "a.idl -> b.idl -> c.idl": the open files from @a from on, then the one being included.
  std::string Preprocessor::include_chain(std::size_t from, const std::string& last) const
  {
    std::string chain;
    for (std::size_t i = from; i < files_.size(); ++i)
      chain += files_[i].lexer->file_name() + " -> ";
    return chain + last;
  }

  // The first regular file wins: for the quoted form the includer's own directory, then the
  // include directories in their given order. A candidate that cannot be examined counts as
  // absent.
  std::string Preprocessor::find_include(const Token& directive, const std::string& name, bool quoted) const
  {
    std::vector<std::string> candidates;
    if (quoted)
      candidates.push_back((fs::path(files_.back().directory) / name).lexically_normal().string());
    for (const std::string& dir : include_dirs_)
      candidates.push_back((fs::path(dir) / name).lexically_normal().string());
    for (const std::string& candidate : candidates)
    {
      std::error_code ignored;
      if (fs::is_regular_file(candidate, ignored))
        return candidate;
    }
    throw Compile_Error(directive.where, "cannot find include file '" + name + "'");
  }

  void Preprocessor::handle_pragma(const Token& directive)
  {
    const std::string kind = first_word(directive.argument);
    if (kind == "once")
      state_ += once_files_.insert(canonical_name(files_.back().lexer->file_name())).second ? 1 : 0;
    else if (kind == "prefix" || kind == "ID" || kind == "version")
      throw Compile_Error(directive.where, "'#pragma " + kind + "' is not supported");
  }
}
