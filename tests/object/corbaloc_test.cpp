/*
 * Feeds corbaloc strings to object_from() and checks either the profiles in the stub of the
 * resulting reference or the minor code of the BAD_PARAM it raises. Accepted strings sit in a
 * table with their expected addresses grouped by profile; addresses_of() brings each real profile
 * into the same shape, so both can be compared entry by entry. Another test turns a reference into
 * an IOR string and back and expects an equivalent reference. Rejected strings are paired with the
 * minor code that tells a bad address from a bad key.
 */
#include "test_support.h"

namespace objref_test
{
  namespace
  {
    using Corbaloc = ORB_Fixture;

    struct Address
    {
      CORBA::Octet minor;
      std::string host;
      CORBA::UShort port;
    };

    struct Good_Corbaloc
    {
      const char* text;
      std::vector<std::vector<Address>> profiles;  // per profile: primary, then alternates
      // The key after %-escapes are decoded. It is a std::string because it may hold null bytes:
      // "a%2Fb%00%ff%41/c" becomes 8 bytes with a null in the middle, so that entry passes its
      // length explicitly. Its literal is split after \xff because the following A would be read
      // as another hex digit.
      std::string key;
    };

    std::vector<Address> addresses_of(const TAO::IIOP_Profile& p)
    {
      // The version belongs to the profile, not to an endpoint, so the primary address and its
      // alternates all get the same minor.
      std::vector<Address> out{{p.minor, p.endpoint.host, p.endpoint.port}};
      for (const TAO::IIOP_Endpoint& e : p.alternate_endpoints)
        out.push_back({p.minor, e.host, e.port});
      return out;
    }

    TEST_F(Corbaloc, AddressFormsDecodeToProfiles)
    {
      // A missing version means 1.2 and a missing port means 2809. Inside brackets colons belong
      // to the host, so "[fe80::1:2]" has no port. Addresses of version 1.2 share one profile, the
      // first as primary and the rest as alternates. A 1.0 profile has no room for alternates, so
      // "1.0@a:1,:1.0@b:2,:c:3" gives three profiles. A missing key, with or without the slash, is
      // an empty one.
      const std::vector<Good_Corbaloc> cases = {
        {"corbaloc:iiop:1.2@127.0.0.1:2809/Name", {{{2, "127.0.0.1", 2809}}}, "Name"},
        {"corbaloc:iiop:10.1.2.3:5000/Name", {{{2, "10.1.2.3", 5000}}}, "Name"},
        {"corbaloc::alarm-server.example.net/Name", {{{2, "alarm-server.example.net", 2809}}}, "Name"},
        {"corbaloc:iiop:1.0@host:1/K", {{{0, "host", 1}}}, "K"},
        {"corbaloc:iiop:1.1@host:65535/K", {{{1, "host", 65535}}}, "K"},
        {"corbaloc:iiop:[::1]:7000/K", {{{2, "::1", 7000}}}, "K"},
        {"corbaloc:iiop:1.2@[fe80::1:2]/K", {{{2, "fe80::1:2", 2809}}}, "K"},
        {"CORBALOC:IIOP:host:9/K", {{{2, "host", 9}}}, "K"},
        {"corbaloc::a:1,:b:2,iiop:1.2@[::2]:3/K", {{{2, "a", 1}, {2, "b", 2}, {2, "::2", 3}}}, "K"},
        {"corbaloc::1.0@a:1,:1.0@b:2,:c:3/K", {{{0, "a", 1}}, {{0, "b", 2}}, {{2, "c", 3}}}, "K"},
        {"corbaloc::h:1/a%2Fb%00%ff%41/c",
         {{{2, "h", 1}}},
         std::string("a/b\0\xff"
                     "A/c",
                     8)},
        {"corbaloc::h:1/", {{{2, "h", 1}}}, ""},
        {"corbaloc::h:1", {{{2, "h", 1}}}, ""},
      };
      for (const Good_Corbaloc& c : cases)
      {
        SCOPED_TRACE(c.text);
        CORBA::Object_var obj = object_from(c.text);
        // Asserted because the stub is reached through the object next.
        ASSERT_FALSE(CORBA::is_nil(obj.in()));
        const TAO_Stub::Profile_List profiles = obj->_stubobj()->profiles();
        // Equal sizes are asserted here and for the addresses below, since the loops index the
        // expected lists by the real sizes.
        ASSERT_EQ(profiles.size(), c.profiles.size());
        for (std::size_t i = 0; i < profiles.size(); ++i)
        {
          const std::vector<Address> got = addresses_of(profiles[i]);
          ASSERT_EQ(got.size(), c.profiles[i].size());
          for (std::size_t j = 0; j < got.size(); ++j)
          {
            EXPECT_EQ(got[j].minor, c.profiles[i][j].minor);
            EXPECT_EQ(got[j].host, c.profiles[i][j].host);
            EXPECT_EQ(got[j].port, c.profiles[i][j].port);
          }
          // Every profile carries the same key, as the string has just one key for all its
          // addresses.
          EXPECT_EQ(profiles[i].object_key, c.key);
          // A corbaloc string has no place to state code sets, so none may be made up.
          EXPECT_FALSE(profiles[i].code_sets.has_value());
        }
      }
    }

    TEST_F(Corbaloc, ReferencePrintsAsAnIORThatReadsBackTheSame)
    {
      CORBA::Object_var obj = object_from("corbaloc::a:1,:b:2/Key");
      const std::string printed = string_of(obj.in());
      ASSERT_EQ(printed.rfind("IOR:", 0), 0u);
      CORBA::Object_var again = object_from(printed);
      const TAO_Stub::Profile_List profiles = again->_stubobj()->profiles();
      // Two addresses must come back as one profile with an alternate; two separate profiles would
      // mean the grouping was lost in the IOR.
      ASSERT_EQ(profiles.size(), 1u);
      EXPECT_EQ(profiles[0].endpoint.host, "a");
      ASSERT_EQ(profiles[0].alternate_endpoints.size(), 1u);
      EXPECT_EQ(profiles[0].alternate_endpoints[0].port, 2);
      EXPECT_TRUE(obj->_is_equivalent(again.in()));
      // Equivalent references must hash alike, or they could not be found again in a table keyed
      // by hash. The argument is the upper bound of the result.
      EXPECT_EQ(obj->_hash(1000), again->_hash(1000));
    }

    TEST_F(Corbaloc, MalformedFormsRaiseBadParam)
    {
      // Two codes divide the failures: this one for whatever goes wrong before the key, the next
      // for the key itself.
      constexpr CORBA::ULong bad_address = 0x4f4d0008;
      constexpr CORBA::ULong bad_part = 0x4f4d0009;
      // Port limits are tried from both sides: 0 and 65536 fail here, while 1 and 65535 are
      // accepted above. The twenty-digit port must be refused and not wrap round to a small
      // number. In the key, an escape needs two hex digits, so "%4" and "%zz" fail, and a raw
      // space is not allowed.
      const std::vector<std::pair<const char*, CORBA::ULong>> cases = {
        {"corbaloc:", bad_address},
        {"corbaloc:/Key", bad_address},
        {"corbaloc:iiop:/Key", bad_address},
        {"corbaloc:rir:/NameService", bad_address},
        {"corbaloc:ssliop:h:1/K", bad_address},
        {"corbaloc:iiop:h:/K", bad_address},
        {"corbaloc:iiop:h:0/K", bad_address},
        {"corbaloc:iiop:h:65536/K", bad_address},
        {"corbaloc:iiop:h:99999999999999999999/K", bad_address},
        {"corbaloc:iiop:h:12x/K", bad_address},
        {"corbaloc:iiop:h:1:2/K", bad_address},
        {"corbaloc:iiop:::1/K", bad_address},
        {"corbaloc:iiop:[::1/K", bad_address},
        {"corbaloc:iiop:[not-v6]:1/K", bad_address},
        {"corbaloc:iiop:[::1]x/K", bad_address},
        {"corbaloc:iiop:ho st:1/K", bad_address},
        {"corbaloc:iiop:2.0@h:1/K", bad_address},
        {"corbaloc:iiop:1.3@h:1/K", bad_address},
        {"corbaloc:iiop:1@h:1/K", bad_address},
        {"corbaloc:iiop:x.y@h:1/K", bad_address},
        {"corbaloc::h:1,/K", bad_address},
        {"corbaloc::h:1/a%4", bad_part},
        {"corbaloc::h:1/a%zz", bad_part},
        {"corbaloc::h:1/a b", bad_part},
      };
      for (const auto& [text, minor] : cases)
      {
        SCOPED_TRACE(text);
        try
        {
          object_from(text);
          // Reached only when nothing was thrown, so an accepted string counts as a failure and
          // the loop goes on to the next.
          ADD_FAILURE() << "accepted";
        }
        catch (const CORBA::BAD_PARAM& ex)
        {
          // Only BAD_PARAM is caught. An exception of another type leaves the loop and fails the
          // test.
          EXPECT_EQ(ex.minor(), minor);
        }
      }
    }
  }
}
