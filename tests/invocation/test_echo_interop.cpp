// Every argument kind through the generated Echo proxy to the omniORB peer and back.
#include "echo_fixture.h"
#include "peer_process.h"

#include "tao/Stub.h"
#include "tao/SystemException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
  using edor::test::Peer_Process;
  using edor::test::Test_ORB;

  // Shares one peer process and one ORB between all the tests of the suite, as starting them is
  // done once in SetUpTestSuite. The peer hands out its references as named strings, and each test
  // turns the one it needs into a proxy. What a test changes in the peer or the ORB is seen by the
  // tests after it.
  class Echo_Interop : public ::testing::Test
  {
  protected:
    static void SetUpTestSuite()
    {
      peer_ = std::make_unique<Peer_Process>(ECHO_PEER, edor::test::omni_loopback_args());
      orb_ = std::make_unique<Test_ORB>("echo-interop");
    }

    static void TearDownTestSuite()
    {
      // The reverse of the set-up order: the client side goes while the peer still runs. Resetting
      // here also keeps both from living on until static destruction.
      orb_.reset();
      peer_.reset();
    }

    static EdorTest::Echo_var echo() { return orb_->echo(peer_->value("echo")); }

    // Takes only the port from the peer's full reference and builds a corbaloc with the given key,
    // so port 4711 and key Echo end in ":4711/Echo". With no version written, a corbaloc stands
    // for IIOP 1.0.
    static std::string corbaloc_without_version(const std::string& key)
    {
      CORBA::Object_var obj = orb_->orb()->string_to_object(peer_->value("echo").c_str());
      // TAO may leave a reference unevaluated until it is first used; this evaluates it before the
      // stub's profiles are read.
      CORBA::Object::tao_object_initialize(obj.in());
      const auto port = obj->_stubobj()->profiles().at(0).endpoint.port;
      return "corbaloc:iiop:127.0.0.1:" + std::to_string(port) + "/" + key;
    }

    // Static because the suite's set-up is static and GoogleTest makes a new fixture object for
    // each test.
    static std::unique_ptr<Peer_Process> peer_;
    static std::unique_ptr<Test_ORB> orb_;
  };

  std::unique_ptr<Peer_Process> Echo_Interop::peer_;
  std::unique_ptr<Test_ORB> Echo_Interop::orb_;

  EdorTest::Person make_person(const CORBA::WChar* name, const char* tag, CORBA::Long age,
                               const CORBA::WChar* city)
  {
    EdorTest::Person p;
    // Assigning a const pointer to a string member copies the characters, so the Person owns its
    // strings and the caller's stay untouched.
    p.name = name;
    p.tag = tag;
    p.age = age;
    p.city = city;
    return p;
  }

  void expect_same(const EdorTest::Person& a, const EdorTest::Person& b)
  {
    // Wrapped in std::wstring because EXPECT_EQ on the bare pointers would compare addresses, not
    // text.
    EXPECT_EQ(std::wstring(a.name.in()), std::wstring(b.name.in()));
    EXPECT_STREQ(a.tag.in(), b.tag.in());
    EXPECT_EQ(a.age, b.age);
    EXPECT_EQ(std::wstring(a.city.in()), std::wstring(b.city.in()));
  }

  TEST_F(Echo_Interop, BasicInArgumentsAndOutLongRoundTrip)
  {
    auto e = echo();
    CORBA::Long mixed = 0;
    // The extremes of both integer types. The lowest long is written as a subtraction because
    // 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(e->basics(65535, -2147483647 - 1, 'z', mixed), -2147483647 - 1);
    EXPECT_EQ(mixed, 65535 * 1000 + 'z');
    EXPECT_EQ(e->basics(0, 42, '\xe9', mixed), 42);
    // 0 * 1000 + 0xe9 is 233. Had the char been widened as a signed value, it would have added -23
    // instead.
    EXPECT_EQ(mixed, 0xe9);
  }

  TEST_F(Echo_Interop, StringsAndWideStringsIncludingNonBmpRoundTrip)
  {
    auto e = echo();
    const std::vector<std::wstring> wides = {L"", L"plain", L"caf\u00e9 \u4e2d\u6587",
                                             L"smile \U0001F600 and \U00010348"};
    for (const auto& wide : wides)
    {
      EdorTest::Person_var made;
      // The wide string comes back as the name and the narrow one as the tag. The narrow one holds
      // the single octet E9, which must return unchanged.
      EXPECT_EQ(e->strings("latin-1 \xe9", wide.c_str(), made.out()), 3);
      EXPECT_EQ(std::wstring(made->name.in()), wide);
      EXPECT_STREQ(made->tag.in(), "latin-1 \xe9");
      EXPECT_EQ(made->age, 9);
    }
  }

  TEST_F(Echo_Interop, VariableAndFixedStructsRoundTrip)
  {
    auto e = echo();
    const EdorTest::Person p = make_person(L"N\u00f8rd \U0001F600", "tag", 77, L"Z\u00fcrich");
    EdorTest::Person_var copy;
    EXPECT_EQ(e->echo_person(p, copy.out()), 77);
    expect_same(copy.in(), p);

    // 65000 is above the signed 16-bit limit of 32767 and -300 does not fit one octet, so a wrong
    // sign or width shows in the fields compared below.
    const EdorTest::Stamp s{-5, -300, 65000, 'Q'};
    EdorTest::Stamp back{};
    EXPECT_EQ(e->echo_stamp(s, back), -5);
    EXPECT_EQ(back.id, s.id);
    EXPECT_EQ(back.level, s.level);
    EXPECT_EQ(back.flags, s.flags);
    EXPECT_EQ(back.grade, s.grade);
  }

  TEST_F(Echo_Interop, SequencesRoundTripAndAnEmptyOneIsStillAllocated)
  {
    auto e = echo();
    EdorTest::PersonSeq s;
    // The length must be set first, as indexing a sequence does not make it grow.
    s.length(3);
    s[0] = make_person(L"a", "x", 1, L"");
    s[1] = make_person(L"", "", 2, L"\u00e9");
    s[2] = make_person(L"\U0001F600", "long tag", 3, L"c");
    EdorTest::PersonSeq_var copy;
    EXPECT_EQ(e->people(s, copy.out()), 3);
    // Stops the test here on a wrong length, because the loop below would index past the end.
    ASSERT_EQ(copy->length(), 3u);
    for (CORBA::ULong i = 0; i < 3; ++i)
      expect_same(copy[i], s[i]);

    EdorTest::PersonSeq_var empty;
    EXPECT_EQ(e->people(EdorTest::PersonSeq(), empty.out()), 0);
    // The C++ mapping wants an out sequence to be an object even when it has no elements, so
    // callers may ask its length without a null test.
    ASSERT_NE(empty.ptr(), nullptr);
    EXPECT_EQ(empty->length(), 0u);
  }

  TEST_F(Echo_Interop, OutObjectReferenceIsUsable)
  {
    auto e = echo();
    EdorTest::Echo_var me;
    EXPECT_EQ(e->self(me.out()), 7);
    ASSERT_FALSE(CORBA::is_nil(me.in()));
    CORBA::Long mixed = 0;
    // A reference that is not nil could still lead nowhere; this call shows that it reaches a
    // working object.
    EXPECT_EQ(me->basics(1, 2, 'a', mixed), 2);
  }

  TEST_F(Echo_Interop, OutReferenceOfAnotherInterfaceIsReturnedAndCalled)
  {
    auto e = echo();
    EdorTest::Relay_var relay;
    EXPECT_EQ(e->companion(relay.out()), 5);
    ASSERT_FALSE(CORBA::is_nil(relay.in()));
    EXPECT_STREQ(relay->_interface_repository_id(), "IDL:EdorTest/Relay:1.0");
    // The repository id above comes from the proxy's class; this call shows that the object behind
    // it really is a Relay.
    EXPECT_EQ(relay->pass(41), 42);
    EXPECT_TRUE(relay->_is_a("IDL:EdorTest/Relay:1.0"));
  }

  TEST_F(Echo_Interop, VoidOperationWaitsForTheReply)
  {
    auto e = echo();
    // There is no result to compare, so the test is that nothing is raised. Repeating the call
    // gives a reply left unread a chance to disturb the next one.
    for (int i = 0; i < 3; ++i)
      e->ping();
  }

  TEST_F(Echo_Interop, RemoteIsAAndNonExistent)
  {
    CORBA::Object_var plain = orb_->orb()->string_to_object(peer_->value("echo").c_str());
    EXPECT_TRUE(plain->_is_a("IDL:EdorTest/Echo:1.0"));
    EXPECT_FALSE(plain->_is_a("IDL:EdorTest/Other:1.0"));
    EXPECT_FALSE(plain->_non_existent());

    // No object has this key. The answer must be a plain true, not an exception passed on to the
    // caller.
    CORBA::Object_var nobody = orb_->orb()->string_to_object(corbaloc_without_version("Nobody").c_str());
    EXPECT_TRUE(nobody->_non_existent());
  }

  TEST_F(Echo_Interop, ServerSystemExceptionKeepsTypeMinorAndCompletion)
  {
    auto e = echo();
    try
    {
      // The minor code has bits set in both 16-bit halves, so losing either half would show.
      e->fail("BAD_PARAM", 0x4f4d0042);
      FAIL() << "no exception";
    }
    catch (const CORBA::BAD_PARAM& ex)
    {
      EXPECT_EQ(ex.minor(), 0x4f4d0042u);
      EXPECT_EQ(ex.completed(), CORBA::COMPLETED_YES);
    }
    EXPECT_THROW(e->fail("OBJECT_NOT_EXIST", 1), CORBA::OBJECT_NOT_EXIST);
  }

  TEST_F(Echo_Interop, LocationForwardIsFollowedAndRemembered)
  {
    auto forwarded = orb_->echo(peer_->value("forwarder"));
    CORBA::Long mixed = 0;
    EXPECT_EQ(forwarded->basics(3, 4, 'b', mixed), 4);
    // The first profile now carries the target's key, so the forward was stored in the stub. The
    // next call shows that the proxy still works with it.
    EXPECT_EQ(forwarded->_stubobj()->profiles().at(0).object_key, "Echo");
    EXPECT_EQ(forwarded->basics(5, 6, 'c', mixed), 6);
  }

  TEST_F(Echo_Interop, CorbalocWithoutVersionReachesAWideStringOperation)
  {
    // GIOP 1.0 has no encoding for wide strings, so this call works only if the missing version
    // does not hold the request to 1.0.
    auto e = orb_->echo(corbaloc_without_version("Echo"));
    EdorTest::Person_var made;
    EXPECT_EQ(e->strings("x", L"wide \u4e2d", made.out()), 3);
    EXPECT_EQ(std::wstring(made->name.in()), L"wide \u4e2d");
  }

  TEST_F(Echo_Interop, LargeFragmentedReplyIsReassembled)
  {
    auto e = echo();
    EdorTest::RecordSeq_var rs;
    EXPECT_EQ(e->records(10000, rs.out()), 10000);
    ASSERT_EQ(rs->length(), 10000u);
    // The ends, a neighbour and the middle. Each record's strings contain its index, so a fragment
    // lost, repeated or out of place would put other text here.
    for (CORBA::ULong i : {0u, 1u, 4999u, 9999u})
    {
      const std::string n = std::to_string(i);
      EXPECT_EQ(std::string(rs[i].csn.in()), "csn-" + n);
      EXPECT_EQ(std::string(rs[i].source.in()), "source-" + n);
      EXPECT_STREQ(rs[i].kind.in(), "major");
      EXPECT_EQ(std::string(rs[i].text.in()), "alarm text number " + n);
      EXPECT_STREQ(rs[i].extra.in(), "");
    }
  }

  TEST_F(Echo_Interop, ManyThreadsShareOneProxyAndEachGetsItsOwnReply)
  {
    auto e = echo();
    constexpr int threads = 16;
    constexpr int calls = 2000;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back(
        [&, t]
        {
          for (int i = 0; i < calls; ++i)
          {
            CORBA::Long mixed = 0;
            // Different for every call in the test, as i stays below 100000: thread 3 at call 17
            // sends 300017. A reply given to the wrong thread therefore never matches, and mixed
            // must be 17 * 1000 + 107 = 17107.
            const CORBA::Long value = t * 100000 + i;
            const auto small = static_cast<CORBA::UShort>(i % 60000);
            if (e->basics(small, value, 'k', mixed) != value || mixed != small * 1000 + 'k')
              ++mismatches;
          }
        });
    for (auto& th : pool)
      th.join();
    EXPECT_EQ(mismatches.load(), 0);
  }
}
