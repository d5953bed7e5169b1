#ifndef IDLC_OUTPUT_FILE_H
#define IDLC_OUTPUT_FILE_H

#include "printer.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace idlc
{
  // A generated file that could not be written; the message names the file and the
  // system's error.
  class Write_Error : public std::runtime_error
  {
  public:
    using std::runtime_error::runtime_error;
  };

  // A generated file, written through a temporary file beside it that replaces it only
  // when committed: a failed write (a full disk) leaves the previous file as it was and no
  // partial one. A content equal to the file's leaves the file untouched, so that a
  // regeneration rebuilds nothing needlessly.
  class Output_File final : public Text_Sink
  {
  public:
    explicit Output_File(std::filesystem::path path);
    ~Output_File();  // removes the temporary file unless it has become the file
    Output_File(const Output_File&) = delete;
    Output_File& operator=(const Output_File&) = delete;

    void write(std::string_view text) override;
    // Writes what is left and closes the temporary file, which is then complete.
    void finish();
    // Puts the finished file in place.
    void commit();

  private:
    void write_all(std::string_view text);
    void discard();
    bool same_as_existing() const;
    [[noreturn]] void fail(int error) const;

    std::filesystem::path path_;
    std::string temporary_;
    int fd_ = -1;
    std::string buffer_;
    bool unchanged_ = false;
    bool temporary_moved_ = false;
  };
}

#endif
