/*
 * Runs another program as a child process and reduces the way it ended to true or false.
 * run_omniorb_side puts the program and its arguments into one list and hands it to run_program,
 * which forks, execs and waits; report_end describes an unsuccessful end. The caller is blocked
 * until the child has ended, so the two do not run side by side.
 */
#include "run_omniorb_side.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace edor::bench
{
  namespace
  {
    void report_end(const std::string& program, int status)
    {
      if (WIFEXITED(status))
        std::fprintf(stderr, "%s exited with status %d\n", program.c_str(), WEXITSTATUS(status));
      else if (WIFSIGNALED(status))
        std::fprintf(stderr, "%s was killed by signal %d\n", program.c_str(), WTERMSIG(status));
    }
  }

  bool run_program(std::vector<std::string> words)
  {
    // Holds pointers into the strings of words, which must stay unchanged until execv has used
    // them.
    std::vector<char*> child_argv;
    for (auto& w : words)
      child_argv.push_back(w.data());
    // execv finds the end of the arguments by this null pointer.
    child_argv.push_back(nullptr);
    // What we printed so far comes before the child's output.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
    {
      std::perror("fork");
      return false;
    }
    if (pid == 0)
    {
      ::execv(child_argv[0], child_argv.data());
      // Only async-signal-safe calls in the child of a process that may have threads.
      static const char failed[] = "exec of omniORB's side failed\n";
      [[maybe_unused]] const auto written = ::write(STDERR_FILENO, failed, sizeof failed - 1);
      ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
    {
      std::perror("waitpid");
      return false;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
      return true;
    report_end(words.front(), status);
    return false;
  }

  bool run_omniorb_side(const std::string& program, std::vector<std::string> arguments, int argc, char** argv)
  {
    arguments.insert(arguments.begin(), program);
    // Starts at 1 because argv[0] is our own name; the child's program name is already in front.
    for (int i = 1; i < argc; ++i)
      arguments.emplace_back(argv[i]);
    return run_program(std::move(arguments));
  }
}
