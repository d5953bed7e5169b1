/*
 * Covers an ORB from ORB_init to destroy: which options are taken out of argv, how an id selects
 * an ORB, and what still works afterwards. Argv supplies a C-style argument array that ORB_init
 * may rearrange, and the tests compare what is left in it. ORBs are found by id, so tests use
 * separate ids and destroy what they create. The last two tests keep references beyond destroy and
 * check which calls then fail and with which exception.
 */
#include "test_support.h"

#include <chrono>

namespace objref_test
{
  namespace
  {
    // Owns the argument text and a null-terminated array of pointers into it. A copy's pointers
    // would still lead to the first object's strings, so pass it by reference.
    struct Argv
    {
      explicit Argv(std::vector<std::string> args) : storage(std::move(args))
      {
        for (std::string& arg : storage)
          pointers.push_back(arg.data());
        pointers.push_back(nullptr);
      }
      int argc() const { return static_cast<int>(storage.size()); }
      // Reads through pointers rather than storage, since ORB_init changes the array and not the
      // strings. The count passed in must be the one ORB_init updated.
      std::vector<std::string> remaining(int argc) const
      {
        std::vector<std::string> out;
        for (int i = 0; i < argc; ++i)
          out.emplace_back(pointers[i]);
        return out;
      }

      std::vector<std::string> storage;
      std::vector<char*> pointers;
    };

    // Input arguments, those expected to be left, and the resulting parameters. A timeout of 0 is
    // what a row expects when the option is not given.
    struct Options_Case
    {
      std::vector<std::string> args;
      std::vector<std::string> remaining;
      long connect_ms, reply_ms;
      std::size_t max_message;
      unsigned forward_limit;
    };

    TEST(ORB_Init, ConsumesKnownOptionsAndKeepsTheRest)
    {
      const std::size_t default_max = 256u << 20;
      // The rows also fix the finer rules: option names ignore case, the last of a repeated option
      // wins, unknown options keep their value beside them, and a name with something added, such
      // as -ORBConnectTimeoutX, is not a match.
      const std::vector<Options_Case> cases = {
        {{"prog"}, {"prog"}, 0, 0, default_max, 8},
        {{"prog", "-ORBConnectTimeout", "250", "x"}, {"prog", "x"}, 250, 0, default_max, 8},
        {{"prog", "a", "-ORBReplyTimeout", "1000", "b", "-ORBMaxMessageSize", "4096"},
         {"prog", "a", "b"},
         0,
         1000,
         4096,
         8},
        {{"prog", "-orbconnecttimeout", "5", "-ORBFORWARDLIMIT", "0"}, {"prog"}, 5, 0, default_max, 0},
        {{"prog", "-ORBUnknown", "v", "-ORBReplyTimeout", "7"},
         {"prog", "-ORBUnknown", "v"},
         0,
         7,
         default_max,
         8},
        {{"prog", "-ORBReplyTimeout", "1", "-ORBReplyTimeout", "2"}, {"prog"}, 0, 2, default_max, 8},
        {{"prog", "--", "-ORBConnectTimeoutX", "1"},
         {"prog", "--", "-ORBConnectTimeoutX", "1"},
         0,
         0,
         default_max,
         8},
      };
      int n = 0;
      for (const Options_Case& c : cases)
      {
        SCOPED_TRACE(n);
        Argv argv(c.args);
        int argc = argv.argc();
        // Each row gets its own id, so it can't be handed an ORB that was set up with another
        // row's options.
        const std::string id = "options-" + std::to_string(n++);
        CORBA::ORB_var orb = CORBA::ORB_init(argc, argv.pointers.data(), id.c_str());
        EXPECT_EQ(argv.remaining(argc), c.remaining);
        // The shortened array must still end in null. With "prog -ORBConnectTimeout 250 x", argc
        // falls from 4 to 2 and pointers[2] has to be null.
        EXPECT_EQ(argv.pointers[argc], nullptr);
        const TAO_ORB_Parameters& params = orb->orb_core()->orb_params();
        EXPECT_EQ(params.connect_timeout, std::chrono::milliseconds(c.connect_ms));
        EXPECT_EQ(params.reply_timeout, std::chrono::milliseconds(c.reply_ms));
        EXPECT_EQ(params.max_message_size, c.max_message);
        EXPECT_EQ(params.forward_limit, c.forward_limit);
        EXPECT_STREQ(orb->id(), id.c_str());
        orb->destroy();
      }
    }

    TEST(ORB_Init, BadOptionValuesRaiseBadParamAndLeaveArgvAlone)
    {
      // Values that are missing, empty, negative, followed by other text, zero where that is
      // refused, or too large: 4294967296 is one more than 32 unsigned bits can hold.
      const std::vector<std::vector<std::string>> cases = {
        {"prog", "-ORBConnectTimeout"},
        {"prog", "-ORBConnectTimeout", ""},
        {"prog", "-ORBConnectTimeout", "-5"},
        {"prog", "-ORBReplyTimeout", "12ms"},
        {"prog", "-ORBReplyTimeout", "99999999999999999999999"},
        {"prog", "-ORBReplyTimeout", "2305843009214"},
        {"prog", "-ORBMaxMessageSize", "0"},
        {"prog", "-ORBForwardLimit", "4294967296"},
        {"prog", "-ORBMaxConnectionsPerEndpoint", "0"},
        {"prog", "-ORBConnectionIdleTimeout", "soon"},
        {"prog", "ok", "-ORBId"},
      };
      for (const auto& args : cases)
      {
        SCOPED_TRACE(args.back());
        Argv argv(args);
        int argc = argv.argc();
        EXPECT_THROW(CORBA::ORB_init(argc, argv.pointers.data(), "bad-options"), CORBA::BAD_PARAM);
        // Parsing must finish before argv is changed, so a failure leaves both the count and the
        // order untouched, even for arguments ahead of the bad one.
        EXPECT_EQ(argc, argv.argc());
        EXPECT_EQ(argv.remaining(argc), args);
      }
    }

    TEST(ORB_Init, UnknownOrbOptionsAreReportedOnceAndLeftInArgv)
    {
      testing::internal::CaptureStderr();
      // The first ORB is destroyed before the second starts, so the single message shows that
      // reported names outlast an ORB. A test that passed this option earlier in the same process
      // would use up the report.
      for (int n = 0; n < 2; ++n)
      {
        Argv argv({"prog", "-ORBNoSuchOption", "1", "-ORBDebugLevel", "0", "-notORB"});
        int argc = argv.argc();
        CORBA::ORB_var orb = CORBA::ORB_init(argc, argv.pointers.data(), "unknown-options");
        EXPECT_EQ(argv.remaining(argc),
                  (std::vector<std::string>{"prog", "-ORBNoSuchOption", "1", "-notORB"}));
        orb->destroy();
      }
      EXPECT_EQ(testing::internal::GetCapturedStderr(),
                "ORB_init: unknown option -ORBNoSuchOption ignored and left in argv\n");
    }

    TEST(ORB_Init, OneIdGivesOneORBUntilItIsDestroyed)
    {
      Argv argv({"prog", "-ORBId", "shared"});
      int argc = argv.argc();
      // The id in argv wins over the one passed as a parameter, and both of its arguments are
      // removed, taking argc from 3 to 1.
      CORBA::ORB_var first = CORBA::ORB_init(argc, argv.pointers.data(), "ignored");
      EXPECT_EQ(argc, 1);
      EXPECT_STREQ(first->id(), "shared");
      int none = 0;
      CORBA::ORB_var again = CORBA::ORB_init(none, nullptr, "shared");
      CORBA::ORB_var other = CORBA::ORB_init(none, nullptr, "other");
      EXPECT_EQ(first.in(), again.in());
      EXPECT_NE(first.in(), other.in());
      first->destroy();
      CORBA::ORB_var fresh = CORBA::ORB_init(none, nullptr, "shared");
      // first still holds the destroyed ORB, so the new one can't have been given the same address
      // and the comparison means something.
      EXPECT_NE(fresh.in(), first.in());
      fresh->destroy();
      other->destroy();
    }

    TEST(ORB_Destroy, LaterUseFailsAsCorbaSays)
    {
      int none = 0;
      CORBA::ORB_var orb = CORBA::ORB_init(none, nullptr, "destroyed");
      CORBA::Object_var obj = orb->string_to_object("corbaloc::127.0.0.1:1/K");
      CORBA::ORB_var from_object = obj->_get_orb();
      EXPECT_EQ(from_object.in(), orb.in());
      // Uses the cache once while the ORB is running, so the exception expected further down is
      // due to destroy.
      orb->orb_core()->transport_cache();

      orb->destroy();
      // A second destroy must be harmless.
      orb->destroy();
      // Calls on the destroyed ORB itself raise OBJECT_NOT_EXIST; those that reach it through the
      // core or a reference raise BAD_INV_ORDER.
      EXPECT_THROW(orb->string_to_object("corbaloc::h:1/K"), CORBA::OBJECT_NOT_EXIST);
      EXPECT_THROW(orb->object_to_string(obj.in()), CORBA::OBJECT_NOT_EXIST);
      try
      {
        obj->_get_orb();
        ADD_FAILURE() << "no exception";
      }
      catch (const CORBA::BAD_INV_ORDER& ex)
      {
        EXPECT_EQ(ex.minor(), 0x4f4d0004u);
      }
      EXPECT_THROW(orb->orb_core()->transport_cache(), CORBA::BAD_INV_ORDER);
      EXPECT_THROW(obj->_non_existent(), CORBA::BAD_INV_ORDER);
    }

    TEST(ORB_Destroy, ReferencesOutliveTheirORB)
    {
      int none = 0;
      CORBA::ORB_var orb = CORBA::ORB_init(none, nullptr, "short-lived");
      CORBA::Object_var obj = orb->string_to_object(omniorb_ior.c_str());
      orb->destroy();
      // Gives up the test's own hold on the ORB, so obj is left to stand without it.
      orb = CORBA::ORB::_nil();
      // The core stays alive for the stub; the ORB object itself is gone.
      EXPECT_STREQ(obj->_stubobj()->type_id(), "IDL:probe/Pinger:1.0");
      EXPECT_THROW(obj->_get_orb(), CORBA::BAD_INV_ORDER);
    }
  }
}
