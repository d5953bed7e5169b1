/*
 * Forks and executes a program with its stdout on a pipe, and gathers what it prints into values_
 * until it reports ready. The constructor returns only after that line, so the values are complete
 * before a caller can ask for them. The destructor kills and reaps the child.
 */
#include "peer_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace edor::test
{
  namespace
  {
    // Covers the whole start-up, not each read.
    constexpr int ready_timeout_ms = 20000;

    // Built before fork: the child of a threaded test may only make async-signal-safe calls.
    std::vector<char*> argv_of(const std::string& program, const std::vector<std::string>& args)
    {
      // The pointers borrow from program and args, which must outlive the vector.
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(program.c_str()));
      for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      return argv;
    }

    // _exit runs only if execv fails; it skips the exit handlers and stdio buffers copied from the
    // parent, which then sees end of file.
    [[noreturn]] void run_child(int out_fd, char* const* argv)
    {
      // The peer must not outlive a test program that crashes before its destructor runs.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::dup2(out_fd, STDOUT_FILENO);
      ::close(out_fd);
      ::execv(argv[0], argv);
      ::_exit(127);
    }
  }

  std::vector<std::string> omni_loopback_args()
  {
    return {"-ORBendPoint", "giop:tcp:127.0.0.1:0", "-ORBgiopMaxMsgSize", "67108864"};
  }

  Peer_Process::Peer_Process(const std::string& program, const std::vector<std::string>& args)
  {
    const std::vector<char*> argv = argv_of(program, args);
    int fds[2];
    if (::pipe(fds) != 0)
      throw std::runtime_error("peer: pipe failed");
    pid_ = ::fork();
    if (pid_ < 0)
      throw std::runtime_error("peer: fork failed");
    if (pid_ == 0)
    {
      ::close(fds[0]);
      run_child(fds[1], argv.data());
    }
    ::close(fds[1]);
    // The destructor does not run when a constructor throws, so the child is killed and reaped
    // here.
    try
    {
      read_until_ready(fds[0]);
    }
    catch (...)
    {
      ::close(fds[0]);
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      throw;
    }
    ::close(fds[0]);
  }

  Peer_Process::~Peer_Process()
  {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

  void Peer_Process::read_until_ready(int fd)
  {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(ready_timeout_ms);
    std::string pending;
    for (;;)
    {
      const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
      // The remaining time is checked first because poll waits without limit on a negative
      // timeout.
      pollfd p{fd, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
        throw std::runtime_error("peer: not ready in time");
      char chunk[4096];
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n <= 0)
        throw std::runtime_error("peer: exited before it was ready");
      pending.append(chunk, static_cast<std::size_t>(n));
      // A read may end inside a line: after "a x\nrea", a is stored and "rea" waits for the next
      // chunk.
      for (auto eol = pending.find('\n'); eol != std::string::npos; eol = pending.find('\n'))
      {
        const std::string line = pending.substr(0, eol);
        pending.erase(0, eol + 1);
        if (line == "ready")
          return;
        // Splits at the first space, so a value may contain spaces; a repeated name keeps its last
        // value.
        const auto space = line.find(' ');
        if (space != std::string::npos)
          values_[line.substr(0, space)] = line.substr(space + 1);
      }
    }
  }
}
