// The example client against the demo alarm server: what it prints for the query in steps,
// the acknowledgement and the iterator, with each form of reference; and its one error line
// and exit status when the server cannot be reached.
#include "peer_process.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
  struct Client_Run
  {
    // Stays -1 unless the command ended by a normal exit.
    int status = -1;
    std::string out;
    std::string err;
  };

  // A file that cannot be opened reads as an empty string.
  std::string contents(const fs::path& path)
  {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // A folder of its own per test, for IOR files and the client's standard error.
  class Scratch_Dir
  {
  public:
    // The process id keeps test programs running at the same time apart, and the test name keeps
    // tests within one program apart.
    Scratch_Dir()
    {
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      path_ = fs::temp_directory_path() /
              ("edor_alarm_client_test_" + std::to_string(::getpid()) + "_" + test->name());
      fs::create_directories(path_);
    }
    ~Scratch_Dir() { fs::remove_all(path_); }

    fs::path write(const std::string& name, const std::string& text) const
    {
      // The temporary stream closes at the end of this statement, so the file is complete before
      // its path is returned.
      std::ofstream(path_ / name) << text << '\n';
      return path_ / name;
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
  };

  // popen delivers one stream only, so standard output comes through the pipe and standard error
  // goes to a file that is read afterwards.
  Client_Run run_client(const Scratch_Dir& dir, const std::vector<std::string>& args)
  {
    // The single quotes keep the shell from splitting or expanding a path or reference; an
    // argument must not contain a single quote itself.
    std::string command = "'" ALARM_CLIENT "'";
    for (const std::string& a : args)
      command += " '" + a + "'";
    const fs::path err_file = dir.path() / "client.err";
    command += " 2>'" + err_file.string() + "'";

    Client_Run run;
    // The deleter closes the pipe if appending to the output throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
      run.out.append(buffer, n);
    // release() gives up ownership so that the pipe is closed once, here, where the status is
    // wanted. pclose also waits for the command to end, so the error file is complete when it is
    // read below.
    const int wait_status = ::pclose(pipe.release());
    // pclose returns a raw wait status, not the exit code: on Linux an exit with 2 arrives as
    // 0x200 and has to be unpacked.
    run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    run.err = contents(err_file);
    return run;
  }

  std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix)
  {
    std::vector<std::string> found;
    std::istringstream in(text);
    // rfind with position 0 can match only at the start of the line, which makes it a test for a
    // prefix.
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0)
        found.push_back(line);
    return found;
  }

  // The demo's alarms of type 'E' on NE=5 (examples/README.md): alarm k with k mod 24 = 5 and
  // k mod 5 = 1, serial number k + 1, in ascending order.
  std::vector<std::string> expected_query_csns()
  {
    std::vector<std::string> csns;
    // 101 = 4 * 24 + 5 = 20 * 5 + 1 is the first k that meets both conditions, and they repeat
    // every 24 * 5 = 120. The last is 101 + 24 * 120 = 2981, which gives 25 serial numbers from
    // 102 to 2982.
    for (unsigned k = 101; k < 3000; k += 120)
      csns.push_back(std::to_string(k + 1));
    return csns;
  }

  // The serial numbers in the first column of the printed query table.
  std::vector<std::string> table_csns(const std::string& out)
  {
    std::vector<std::string> csns;
    // At least one digit is required before the NE, so the iterator's lines, which start with two
    // spaces and the NE, are not taken for table rows.
    const std::regex row(R"(^ *([0-9]+)  NE=5,Board=)");
    std::istringstream in(out);
    // The match refers into line, so the number is copied out before the next line is read.
    std::smatch m;
    for (std::string line; std::getline(in, line);)
      if (std::regex_search(line, m, row))
        csns.push_back(m[1]);
    return csns;
  }

  // Everything but the confirmed alarm is the same on each run, even on a server that has already
  // served one.
  void expect_whole_job(const Client_Run& run, const std::string& confirmed_csn)
  {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Comparing the whole list also catches a line that is printed twice.
    EXPECT_EQ(lines_starting(run.out, "queryAlarm:"),
              std::vector<std::string>{"queryAlarm: 25 alarms of type E on NE=5"});
    // 25 records in pages of 10 leave 5 for the last page, records 20 to 24.
    EXPECT_EQ(lines_starting(run.out, "page:"),
              (std::vector<std::string>{"page: records 0 to 9 of 25", "page: records 10 to 19 of 25",
                                        "page: records 20 to 24 of 25"}));
    EXPECT_EQ(table_csns(run.out), expected_query_csns());
    EXPECT_EQ(lines_starting(run.out, "queryAlarmEnd:"),
              std::vector<std::string>{"queryAlarmEnd: query closed"});
    EXPECT_EQ(lines_starting(run.out, "confirmAlarm:"),
              std::vector<std::string>{"confirmAlarm: alarm " + confirmed_csn + " confirmed by example"});
    EXPECT_EQ(
      lines_starting(run.out, "getNext:"),
      (std::vector<std::string>{"getNext: 10 records, more to come", "getNext: 10 records, more to come",
                                "getNext: 5 records, the last batch"}));
    // Table rows have a serial number before the NE, so this prefix counts the iterator's records
    // alone.
    EXPECT_EQ(lines_starting(run.out, "  NE=5,Board=").size(), 25u) << "the iterator's records";
    EXPECT_EQ(lines_starting(run.out, "destroy:"), std::vector<std::string>{"destroy: iterator destroyed"});
  }

  std::unique_ptr<edor::test::Peer_Process> start_demo_server()
  {
    return std::make_unique<edor::test::Peer_Process>(ALARM_DEMO_SERVER, std::vector<std::string>{});
  }

  // With the endpoint host:5000 and the key FaultManager this gives
  // corbaloc:iiop:1.2@host:5000/FaultManager.
  std::string corbaloc(const edor::test::Peer_Process& server, const std::string& key)
  {
    return "corbaloc:iiop:1.2@" + server.value("endpoint") + "/" + key;
  }

  // A loopback port that refuses connections for as long as the object lives: bound, never listening.
  class Refusing_Port
  {
  public:
    // The port in the zeroed address is 0, which lets the system choose a free one; getsockname
    // then tells which it was.
    Refusing_Port() : fd_(::socket(AF_INET, SOCK_STREAM, 0))
    {
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t length = sizeof address;
      if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
          ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a loopback port");
      port_ = ntohs(address.sin_port);
    }
    // Until this close the bound socket keeps the port from being given to another program that
    // might listen on it.
    ~Refusing_Port() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    Refusing_Port(const Refusing_Port&) = delete;
    Refusing_Port& operator=(const Refusing_Port&) = delete;

    unsigned port() const { return port_; }

  private:
    int fd_;
    unsigned port_ = 0;
  };
}

TEST(Alarm_Client, runs_the_whole_job_with_each_form_of_reference)
{
  enum class Form
  {
    corbaloc,
    ior_file,
    ior_string
  };
  struct Case
  {
    Form fault_manager, alarm_operation;
  };
  // The forms are rotated so that each one appears once in either position, with three runs
  // instead of nine.
  const Case cases[] = {
    {Form::corbaloc, Form::ior_file}, {Form::ior_string, Form::corbaloc}, {Form::ior_file, Form::ior_string}};
  for (const Case& c : cases)
  {
    const Scratch_Dir dir;
    // Each case needs a fresh server, because the acknowledgement changes its state: on a used one
    // the client would confirm 222 and not 102.
    const auto server = start_demo_server();
    const auto reference = [&](Form form, const std::string& key) -> std::string
    {
      switch (form)
      {
      case Form::corbaloc:
        return corbaloc(*server, key);
      case Form::ior_file:
        // The key serves twice, as the name of the file and as the name under which the server
        // reports the reference.
        return dir.write(key + ".ior", server->value(key)).string();
      case Form::ior_string:
        return server->value(key);
      }
      // Not reached for the three forms; it gives the lambda a value on every path.
      return {};
    };
    const std::string fm = reference(c.fault_manager, "FaultManager");
    const std::string ops = reference(c.alarm_operation, "AlarmOperation");
    SCOPED_TRACE(fm + " " + ops);
    expect_whole_job(run_client(dir, {fm, ops}), "102");
  }
}

TEST(Alarm_Client, a_second_run_sees_the_first_acknowledgement_and_confirms_the_next_alarm)
{
  const Scratch_Dir dir;
  const auto server = start_demo_server();
  const std::vector<std::string> args{corbaloc(*server, "FaultManager"), corbaloc(*server, "AlarmOperation")};
  expect_whole_job(run_client(dir, args), "102");
  const Client_Run second = run_client(dir, args);
  // Alarm 102 is already confirmed, so the client moves on to the next of its type and NE, 102 +
  // 120 = 222.
  expect_whole_job(second, "222");
  // The dot does not match a newline, so the yes has to end alarm 102's own row and not a later
  // one.
  EXPECT_TRUE(std::regex_search(second.out, std::regex(R"((^|\n) +102  NE=5,Board=5 .* yes\n)")))
    << "alarm 102 is listed as confirmed:\n"
    << second.out;
}

TEST(Alarm_Client, an_unreachable_server_gives_one_error_line_with_endpoint_and_exception)
{
  const Scratch_Dir dir;
  const Refusing_Port refusing;
  const std::string refusing_endpoint = "127.0.0.1:" + std::to_string(refusing.port());
  std::string stopped_endpoint;
  fs::path stopped_ior;
  {
    // The server lives only in this block. Its endpoint and reference are copied out first, so the
    // saved IOR points to a server that has stopped.
    const auto server = start_demo_server();
    stopped_endpoint = server->value("endpoint");
    stopped_ior = dir.write("FaultManager.ior", server->value("FaultManager"));
  }
  struct Case
  {
    std::string fault_manager, endpoint;
  };
  const Case cases[] = {
    {"corbaloc:iiop:1.2@" + refusing_endpoint + "/FaultManager", refusing_endpoint},  // fails in _narrow
    {stopped_ior.string(), stopped_endpoint},                                         // fails in queryAlarm
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.fault_manager);
    const Client_Run run =
      run_client(dir, {c.fault_manager, "corbaloc:iiop:1.2@" + c.endpoint + "/AlarmOperation"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The dots of the endpoint are escaped to match only themselves. The minor code may be any
    // eight hex digits.
    const std::regex error_line("edor_alarm_client: FaultManager at " +
                                std::regex_replace(c.endpoint, std::regex("\\."), "\\.") +
                                ": TRANSIENT \\(minor 0x[0-9a-f]{8}[^\n]*COMPLETED_NO\\)[^\n]*\n");
    // regex_match has to cover the whole text, so a second line of error output fails the test.
    EXPECT_TRUE(std::regex_match(run.err, error_line)) << run.err;
  }
}

TEST(Alarm_Client, bad_arguments_give_exit_status_2_and_an_unreadable_ior_file_status_1)
{
  const Scratch_Dir dir;
  // One reference where the client needs two.
  const Client_Run usage = run_client(dir, {"corbaloc:iiop:1.2@127.0.0.1:1/FaultManager"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("usage: edor_alarm_client"), std::string::npos) << usage.err;

  const std::string missing = (dir.path() / "missing.ior").string();
  // Both arguments name the same missing file, so the one expected line does not depend on which
  // is read first.
  const Client_Run unreadable = run_client(dir, {missing, missing});
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_EQ(unreadable.err, "edor_alarm_client: cannot read an IOR from " + missing + "\n");
}
