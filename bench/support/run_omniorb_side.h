#ifndef EDOR_BENCH_SUPPORT_RUN_OMNIORB_SIDE_H
#define EDOR_BENCH_SUPPORT_RUN_OMNIORB_SIDE_H

// omniORB's side of a side-by-side benchmark is a program of its own, since omniORB and our
// runtime both define the CORBA names: our benchmark runs it first, on the same input or server.
#include <string>
#include <vector>

namespace edor::bench
{
  // Runs `words` (the program, then its arguments) with our standard streams and waits for it.
  // False, after a line on standard error saying how it ended, unless it exited with status 0.
  bool run_program(std::vector<std::string> words);

  // Runs `program` with `arguments` and then our benchmark options (argv[1] on), as run_program.
  bool run_omniorb_side(const std::string& program, std::vector<std::string> arguments, int argc,
                        char** argv);
}

#endif
