#ifndef IDLC_PREPROCESSOR_H
#define IDLC_PREPROCESSOR_H

#include "lexer.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace idlc
{
  // The token stream of one IDL file with its #include files spliced in. Understands the
  // directives IDL files use: #include "f" and <f>, include guards (#ifndef/#ifdef/
  // #define/#undef/#else/#endif) and #pragma once. #pragma prefix, ID and version
  // (which would change repository ids), #if/#elif and macros with a value are refused;
  // other pragmas are ignored, as IDL compilers do with pragmas they do not know.
  class Preprocessor
  {
  public:
    Preprocessor(const std::string& main_file, std::vector<std::string> include_dirs);
    // Over text already in memory, named @a main_file in diagnostics.
    Preprocessor(const std::string& main_file, std::string text, std::vector<std::string> include_dirs);
    Preprocessor(Preprocessor&&) = default;
    ~Preprocessor();

    Token next();

    // The stems ("f" for "dir/f.idl") of the files the main file includes directly,
    // in order: their generated headers are the ones the main header includes.
    const std::vector<std::string>& direct_includes() const { return direct_includes_; }

    // Every file read, for the build's dependency file.
    const std::vector<std::string>& files_read() const { return files_read_; }

  private:
    struct Conditional
    {
      Location where;
      bool active;
      bool in_else;
    };
    struct Open_File
    {
      std::unique_ptr<Lexer> lexer;
      std::string directory;
      std::vector<Conditional> conditionals;
      std::uint64_t state_when_opened;  // the directive state (state_) the file was opened in
    };

    void open(const std::string& path, const Location* included_from);
    void push(const std::string& path, std::string text);
    void handle_directive(const Token& directive);
    void handle_include(const Token& directive);
    void handle_pragma(const Token& directive);
    void handle_conditional(const Token& directive);
    std::string find_include(const Token& directive, const std::string& name, bool quoted) const;
    bool skipping() const;
    void close_current();
    void check_nesting(const Token& directive, const std::string& path) const;
    std::string include_chain(std::size_t from, const std::string& last) const;

    std::vector<std::string> include_dirs_;
    std::vector<Open_File> files_;
    std::set<std::string> macros_;
    std::set<std::string> once_files_;
    std::vector<std::string> direct_includes_;
    std::vector<std::string> files_read_;
    // Counts the changes of macros_ and once_files_: a file opened again within itself in the
    // same state does the same again, for ever.
    std::uint64_t state_ = 0;
  };
}

#endif
