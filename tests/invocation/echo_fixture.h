#ifndef EDOR_TESTS_ECHO_FIXTURE_H
#define EDOR_TESTS_ECHO_FIXTURE_H

// An ORB of the runtime under test, with helpers that turn strings into the generated Echo proxies.
#include "EchoC.h"

#include "tao/ORB.h"

#include <string>
#include <vector>

namespace edor::test
{
  // An ORB made with the given -ORB options under its own id, destroyed at the end.
  class Test_ORB
  {
  public:
    explicit Test_ORB(const std::string& id, std::vector<std::string> options = {})
    {
      std::vector<std::string> words{"test"};
      words.insert(words.end(), options.begin(), options.end());
      std::vector<char*> argv;
      for (auto& w : words)
        argv.push_back(w.data());
      argv.push_back(nullptr);
      int argc = static_cast<int>(words.size());
      orb_ = CORBA::ORB_init(argc, argv.data(), id.c_str());
    }
    ~Test_ORB() { orb_->destroy(); }
    Test_ORB(const Test_ORB&) = delete;
    Test_ORB& operator=(const Test_ORB&) = delete;

    CORBA::ORB_ptr orb() const { return orb_.in(); }

    EdorTest::Echo_var echo(const std::string& reference) const
    {
      CORBA::Object_var obj = orb_->string_to_object(reference.c_str());
      return EdorTest::Echo::_unchecked_narrow(obj.in());
    }

  private:
    CORBA::ORB_var orb_;
  };
}

#endif
