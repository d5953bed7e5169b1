#ifndef EDOR_TESTS_PEER_PROCESS_H
#define EDOR_TESTS_PEER_PROCESS_H

// Runs a peer server program for the length of a test: starts it, reads the "name value" lines
// it prints on stdout up to "ready" (its IORs, for instance), and kills it at the end.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace edor::test
{
  class Peer_Process
  {
  public:
    // Throws std::runtime_error when the program does not start or does not get ready in time.
    Peer_Process(const std::string& program, const std::vector<std::string>& args);
    ~Peer_Process();
    Peer_Process(const Peer_Process&) = delete;
    Peer_Process& operator=(const Peer_Process&) = delete;

    // The value the peer printed under `name`; throws std::out_of_range when it printed none.
    const std::string& value(const std::string& name) const { return values_.at(name); }

  private:
    void read_until_ready(int fd);

    pid_t pid_ = -1;
    std::map<std::string, std::string> values_;
  };

  // Arguments that make an omniORB server listen on loopback only, on a port of its choice,
  // with room for large messages.
  std::vector<std::string> omni_loopback_args();
}

#endif
