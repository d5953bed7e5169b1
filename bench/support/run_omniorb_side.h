#ifndef EDOR_BENCH_SUPPORT_RUN_OMNIORB_SIDE_H
#define EDOR_BENCH_SUPPORT_RUN_OMNIORB_SIDE_H

// omniORB's side of a side-by-side benchmark is a program of its own, since omniORB and our
// runtime both define the CORBA names: our benchmark runs it first, on the same server.
#include <string>

namespace edor::bench
{
  // Runs `program` with `server_reference` as its first argument and our benchmark options
  // (argv[1] on) after it, and waits for it to end.
  void run_omniorb_side(const std::string& program, const std::string& server_reference, int argc,
                        char** argv);
}

#endif
