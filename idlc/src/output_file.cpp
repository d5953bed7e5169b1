/*
 * Writes a file in three steps that must come in order: write() gathers text and passes it on to a
 * temporary file, finish() flushes and closes that file and compares it with the target, and
 * commit() renames it over the target if they differ. A failure to create, write, close or rename
 * throws Write_Error through fail().
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace idlc
{
  namespace
  {
    constexpr std::size_t buffer_size = 64 * 1024;

    // What a file created with open() would get.
    mode_t new_file_mode()
    {
      // The mask can be read only by setting it, so the old one is put back at once. A mask of 022
      // gives 0644.
      const mode_t mask = ::umask(0);
      ::umask(mask);
      return 0666 & ~mask;
    }

    bool same_content(std::ifstream& a, std::ifstream& b)
    {
      std::array<char, buffer_size> chunk_a;
      std::array<char, buffer_size> chunk_b;
      for (;;)
      {
        a.read(chunk_a.data(), chunk_a.size());
        b.read(chunk_b.data(), chunk_b.size());
        if (a.gcount() != b.gcount() ||
            std::memcmp(chunk_a.data(), chunk_b.data(), static_cast<std::size_t>(a.gcount())) != 0)
          return false;
        // The counts are equal here, so a short read means both files have ended. Files of exactly
        // 64 KiB get here on a second, empty read.
        if (a.gcount() < static_cast<std::streamsize>(chunk_a.size()))
          return !a.bad() && !b.bad();
      }
    }
  }

  Output_File::Output_File(std::filesystem::path path)
    : path_(std::move(path)), temporary_(path_.string() + ".tmp-XXXXXX")
  {
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0)
      fail(errno);
    if (::fchmod(fd_, new_file_mode()) != 0)
    {
      // A constructor that throws runs no destructor, so the temporary file is removed here. errno
      // is saved first because discard() may change it.
      const int error = errno;
      discard();
      fail(error);
    }
    buffer_.reserve(buffer_size);
  }

  Output_File::~Output_File()
  {
    if (!temporary_moved_)
      discard();
  }

  void Output_File::discard()
  {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = -1;
    std::remove(temporary_.c_str());
  }

  void Output_File::write(std::string_view text)
  {
    if (buffer_.size() + text.size() > buffer_size)
    {
      write_all(buffer_);
      buffer_.clear();
    }
    // Large text skips the buffer, which was emptied just above, so the order of the output holds.
    if (text.size() >= buffer_size)
      write_all(text);
    else
      buffer_ += text;
  }

  void Output_File::write_all(std::string_view text)
  {
    while (!text.empty())
    {
      const ssize_t n = ::write(fd_, text.data(), text.size());
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0)
        fail(errno);
      text.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  void Output_File::finish()
  {
    write_all(buffer_);
    std::string().swap(buffer_);
    const int fd = fd_;
    // Cleared before close() can fail, so that the destructor does not close the descriptor again.
    fd_ = -1;
    if (::close(fd) != 0)
      fail(errno);
    unchanged_ = same_as_existing();
  }

  void Output_File::commit()
  {
    if (unchanged_)
      return;
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
      fail(errno);
    temporary_moved_ = true;
  }

  bool Output_File::same_as_existing() const
  {
    std::ifstream existing(path_, std::ios::binary);
    std::ifstream written(temporary_, std::ios::binary);
    return existing && written && same_content(existing, written);
  }

  void Output_File::fail(int error) const
  {
    throw Write_Error("cannot write " + path_.string() + ": " + std::strerror(error));
  }
}
