// Every structure and sequence, inserted into an Any by our mapping, read by omniORB
// (TypeCode and value, against the TypeCodes that omniidl made from the same IDL), written
// back by omniORB and read by us again: the value must come back unchanged.
#include "type_cases.h"
#include "typecode_values.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace types_test;

// POSIX leaves this declaration to the program. It is passed on so that the peer runs with the
// same environment as the test.
extern char** environ;

namespace
{
  struct Peer_Result
  {
    // Stays -1 if the peer cannot be started or is ended by a signal, which differs from all of
    // its own exit statuses, 0 to 3.
    int status = -1;  // the peer's exit status
    // The octets the peer wrote, empty if it left no output file.
    std::string rewritten;
  };

  // A directory of its own for the files the peer reads and writes, removed afterwards.
  class Scratch_Directory
  {
  public:
    Scratch_Directory()
    {
      // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string. The
      // resulting name is unique, which keeps tests running at the same time apart.
      std::string pattern = (std::filesystem::temp_directory_path() / "types_omniorb_XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch directory");
      path_ = pattern;
    }
    ~Scratch_Directory() { std::filesystem::remove_all(path_); }
    // A copy would remove the directory while the other object still uses it.
    Scratch_Directory(const Scratch_Directory&) = delete;
    Scratch_Directory& operator=(const Scratch_Directory&) = delete;
    std::filesystem::path file(const char* name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
  };

  // Runs the peer once and waits for it. The scratch directory lives until the return, so the
  // output must be read into the result before then.
  Peer_Result run_peer(const std::string& type, const std::string& octets)
  {
    Scratch_Directory scratch;
    const std::string in = scratch.file("in").string();
    const std::string out = scratch.file("out").string();
    // The temporary stream is closed at the end of this statement, so the octets are in the file
    // before the peer starts.
    std::ofstream(in, std::ios::binary).write(octets.data(), static_cast<std::streamsize>(octets.size()));

    // The argument array takes non-const pointers, hence the writable copies. They must outlive
    // the spawn call.
    std::string program = OMNIORB_ANY_PEER;
    std::string type_arg = type;
    std::string in_arg = in;
    std::string out_arg = out;
    char* args[] = {program.data(), type_arg.data(), in_arg.data(), out_arg.data(), nullptr};
    pid_t pid = 0;
    Peer_Result result;
    // posix_spawn returns an error number directly, so anything but zero means that no child
    // exists to wait for.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args, environ) != 0)
      return result;
    int wait_status = 0;
    if (waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status))
      result.status = WEXITSTATUS(wait_status);
    std::ifstream written(out, std::ios::binary);
    result.rewritten.assign(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
    return result;
  }

  class With_Omniorb : public ::testing::TestWithParam<Type_Case>
  {
  };

}

TEST_P(With_Omniorb, any_travels_there_and_back_with_an_equal_typecode_and_value)
{
  const std::string filled = filled_octets(*GetParam().tc, 1, Wide_Range::bmp);
  std::unique_ptr<Value> value = GetParam().make();
  Input input(filled);
  ASSERT_TRUE(value->decode(input.cdr()));
  CORBA::Any sent;
  value->insert_copy(sent);
  TAO_OutputCDR out;
  ASSERT_TRUE(out << sent);

  // The octets carry no byte order flag. Both programs run on the same machine and use its order.
  const Peer_Result peer = run_peer(GetParam().name, octets_of(out));
  ASSERT_NE(peer.status, 2) << "omniORB refused the Any";
  ASSERT_EQ(peer.status, 0) << "omniORB read our TypeCode as another type";

  Input back(peer.rewritten);
  CORBA::Any received;
  ASSERT_TRUE(back.cdr() >> received);
  const void* held = value->extract(received);
  ASSERT_NE(held, nullptr);
  // The value is encoded again by our mapping before the comparison, so the peer may write the
  // TypeCode or the padding differently without failing the test.
  EXPECT_EQ(value->encoded_at(held), filled);
}

INSTANTIATE_TEST_SUITE_P(SharedTypesUnit, With_Omniorb, ::testing::ValuesIn(shared_unit_cases()),
                         case_test_name);
INSTANTIATE_TEST_SUITE_P(NeAlarmUnit, With_Omniorb, ::testing::ValuesIn(ne_alarm_unit_cases()),
                         case_test_name);
INSTANTIATE_TEST_SUITE_P(AlarmSeqIteratorUnit, With_Omniorb,
                         ::testing::ValuesIn(alarm_seq_iterator_unit_cases()), case_test_name);
INSTANTIATE_TEST_SUITE_P(SiblingLibraries, With_Omniorb, ::testing::ValuesIn(sibling_cases()),
                         case_test_name);
