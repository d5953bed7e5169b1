#include "run_omniorb_side.h"

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace edor::bench
{
  void run_omniorb_side(const std::string& program, const std::string& server_reference, int argc,
                        char** argv)
  {
    std::vector<std::string> words{program, server_reference};
    for (int i = 1; i < argc; ++i)
      words.emplace_back(argv[i]);
    std::vector<char*> child_argv;
    for (auto& w : words)
      child_argv.push_back(w.data());
    child_argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
    {
      ::execv(child_argv[0], child_argv.data());
      ::_exit(127);
    }
    ::waitpid(pid, nullptr, 0);
  }
}
