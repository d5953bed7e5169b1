/*
 * Exercises object references over their whole life: counting, narrowing, late evaluation, CDR
 * transfer, comparison and forwarding. References come either from object_from, already evaluated
 * with a stub, or from Unevaluated, which holds a decoded IOR until tao_object_initialize turns it
 * into a stub. Many tests rest on that difference and check which calls evaluate and which leave
 * the IOR in place. The threaded ones start their work together through a countdown, so that
 * evaluation races with narrowing, printing or itself. References to an address where nothing
 * listens show whether an answer was found locally or asked of a server.
 */
#include "test_support.h"

#include "tao/AnyTypeCode/Any.h"
#include "tao/Object_Key.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace objref_test
{
  namespace
  {
    // A reference with no stub behind it: it reports itself as local and evaluated, and can't be
    // written as an IOR.
    class Local : public CORBA::Object
    {
    public:
      Local() : CORBA::Object(0) {}
    };

    // Nothing listens on port 1 of the loopback: any remote question fails there.
    const char* const unreachable = "corbaloc:iiop:1.2@127.0.0.1:1/Nobody";

    // Cuts off the four characters "IOR:" and decodes the rest, byte-order octet included. The
    // caller owns the result; the tests hand it to an Unevaluated. EXPECT is used because ASSERT
    // can't return from a function with a result, so after a failed decode the IOR is still
    // returned.
    IOP::IOR* decoded_ior(const std::string& text)
    {
      const std::vector<CORBA::Octet> octets = from_hex(text.substr(4));
      auto ior = std::make_unique<IOP::IOR>();
      EXPECT_TRUE(TAO::decapsulate_ior(octets.data(), octets.size(), *ior));
      return ior.release();
    }

    using Object_Reference = ORB_Fixture;

    constexpr int many_threads = 16;

    // Runs `work(i)` for i in [0, many_threads) on as many threads, released at one moment.
    void run_together(const std::function<void(int)>& work)
    {
      // Each thread takes one off and spins until the count is zero, so the sixteenth to arrive
      // releases the others. The count must equal the number of threads started, or they would
      // spin for ever.
      std::atomic<int> waiting{many_threads};
      std::vector<std::thread> threads;
      // The index is captured by copy since the loop goes on changing it; the rest is captured by
      // reference, which holds because the threads are joined before this function returns.
      for (int i = 0; i < many_threads; ++i)
        threads.emplace_back(
          [&, i]
          {
            waiting.fetch_sub(1);
            while (waiting.load() > 0)
              std::this_thread::yield();
            work(i);
          });
      // Joining also makes what the threads wrote visible to the caller, so results can be read
      // without a lock.
      for (std::thread& t : threads)
        t.join();
    }

    TEST_F(Object_Reference, DuplicateAndReleaseCountReferences)
    {
      CORBA::Object_var obj = object_from(omniorb_ior);
      EXPECT_EQ(obj->_refcount_value(), 1u);
      {
        CORBA::Object_var copy = obj;
        CORBA::Object_var dup = CORBA::Object::_duplicate(obj.in());
        // One count each for obj, copy and dup. Leaving the block gives two of them back.
        EXPECT_EQ(obj->_refcount_value(), 3u);
        EXPECT_EQ(copy.in(), obj.in());
      }
      EXPECT_EQ(obj->_refcount_value(), 1u);

      // _retn gives up the pointer without releasing it, so the count moves to raw and then to
      // holder, which will release it.
      CORBA::Object_ptr raw = obj._retn();
      EXPECT_TRUE(CORBA::is_nil(obj.in()));
      CORBA::Object_var holder = raw;
      CORBA::Object_out out(holder);
      EXPECT_TRUE(CORBA::is_nil(holder.in()));  // the _out released what the _var held

      // Null is accepted by duplicate, release and the Any destructor alike; none of them may
      // touch a count.
      EXPECT_EQ(CORBA::Object::_duplicate(nullptr), nullptr);
      CORBA::release(CORBA::Object_ptr());
      CORBA::Object::_tao_any_destructor(nullptr);
    }

    TEST_F(Object_Reference, UncheckedNarrowSharesTheStubAndMakesNewProxies)
    {
      CORBA::Object_var obj = object_from(unreachable);
      // The target can't be reached, so these narrowings succeed only because an unchecked narrow
      // asks no server.
      Probe_var first = Probe::_unchecked_narrow(obj.in());
      Probe_var second = Probe::_unchecked_narrow(obj.in());
      ASSERT_FALSE(CORBA::is_nil(first.in()));
      EXPECT_NE(first.in(), second.in());
      EXPECT_EQ(first->_stubobj(), obj->_stubobj());
      EXPECT_EQ(second->_stubobj(), obj->_stubobj());
      // The proxies share the stub and hold no count on obj itself, so its count stays at one.
      EXPECT_EQ(obj->_refcount_value(), 1u);

      // Drops the original and one proxy; the stub must live on through the second proxy alone.
      obj = CORBA::Object::_nil();
      first = Probe::_nil();
      EXPECT_EQ(second->_stubobj()->profiles().at(0).object_key, "Nobody");
      EXPECT_EQ(Probe::_unchecked_narrow(nullptr), nullptr);
      EXPECT_EQ(Probe::_narrow(nullptr), nullptr);
    }

    TEST_F(Object_Reference, LocalAnswersNeedNoServerAndOthersAskIt)
    {
      CORBA::Object_var obj = object_from(unreachable);
      EXPECT_TRUE(obj->_is_a("IDL:omg.org/CORBA/Object:1.0"));
      // Narrowing against the base id makes its type check one that is answered locally, so a
      // Probe proxy is gained without a server.
      Probe_var probe = TAO::Narrow_Utils<Probe>::narrow(obj.in(), CORBA::Object::repository_id);
      ASSERT_FALSE(CORBA::is_nil(probe.in()));
      EXPECT_TRUE(probe->_is_a(probe_id));
      EXPECT_STREQ(probe->_interface_repository_id(), probe_id);
      // This id is neither the base's nor one the reference knows, so the question goes out and
      // fails to connect.
      EXPECT_THROW(obj->_is_a("IDL:test/Other:1.0"), CORBA::SystemException);
      // An exception while narrowing asks the server reaches the caller.
      EXPECT_THROW(Probe::_narrow(obj.in()), CORBA::SystemException);
      EXPECT_THROW(obj->_is_a(nullptr), CORBA::BAD_PARAM);
    }

    TEST_F(Object_Reference, NarrowingAnUnevaluatedReferenceLeavesItWhole)
    {
      CORBA::Object_var raw = new Unevaluated(decoded_ior(omniorb_ior), orb_->orb_core());
      EXPECT_FALSE(raw->is_evaluated());
      // Without a stub, printing has to work from the stored IOR; the later is_evaluated checks
      // show that it does so without evaluating.
      EXPECT_EQ(raw->_stubobj(), nullptr);
      EXPECT_EQ(string_of(raw.in()), omniorb_ior);

      Probe_var first = Probe::_unchecked_narrow(raw.in());
      // A second narrowing from the same reference shows that the first copied the IOR. Had it
      // taken the IOR away, this proxy and the caller's reference would be left with nothing.
      Probe_var second = Probe::_unchecked_narrow(raw.in());
      ASSERT_FALSE(CORBA::is_nil(first.in()));
      ASSERT_FALSE(CORBA::is_nil(second.in()));
      EXPECT_NE(first.in(), second.in());
      EXPECT_FALSE(first->is_evaluated());
      EXPECT_EQ(raw->_refcount_value(), 1u);

      // The base's own narrowing hands out the reference itself.
      CORBA::Object_var same = CORBA::Object::_narrow(raw.in());
      EXPECT_EQ(same.in(), raw.in());
      EXPECT_FALSE(raw->is_evaluated());
      same = CORBA::Object::_nil();

      // The caller's reference still prints, writes and evaluates as before.
      EXPECT_EQ(string_of(raw.in()), omniorb_ior);
      TAO_OutputCDR cdr;
      EXPECT_TRUE(raw->marshal(cdr));
      // Evaluation is left until after both narrowings, printing and marshalling, as it uses up
      // the stored IOR.
      CORBA::Object::tao_object_initialize(raw.in());
      EXPECT_EQ(raw->_stubobj()->profiles().at(0).object_key, "Pinger");

      // Each proxy was made with its own copy of the IOR, so each must evaluate by itself and end
      // up with the core the original had.
      for (Probe* probe : {first.in(), second.in()})
      {
        CORBA::Object::tao_object_initialize(probe);
        ASSERT_TRUE(probe->is_evaluated());
        EXPECT_EQ(probe->_stubobj()->profiles().at(0).object_key, "Pinger");
        EXPECT_EQ(probe->orb_core(), orb_->orb_core());
      }
    }

    TEST_F(Object_Reference, ConcurrentNarrowingAndEvaluationOfOneReferenceGiveWholeProxies)
    {
      CORBA::Object_var obj = new Unevaluated(decoded_ior(omniorb_ior), orb_->orb_core());
      // Sized before the threads start, so that each writes its own element and the vector never
      // reallocates under them.
      std::vector<Probe_var> proxies(many_threads);
      run_together(
        [&](int i)
        {
          // Even threads evaluate first and odd ones narrow at once, so a narrowing may meet the
          // reference before, during or after evaluation. It gets an IOR copy or the shared stub,
          // but must not get an empty proxy.
          if (i % 2 == 0)
            CORBA::Object::tao_object_initialize(obj.in());
          proxies[i] = Probe::_unchecked_narrow(obj.in());
        });
      for (Probe_var& proxy : proxies)
      {
        ASSERT_FALSE(CORBA::is_nil(proxy.in()));
        // Works for both kinds of proxy: one with a copied IOR is evaluated here, one that already
        // has the stub is left as it is.
        CORBA::Object::tao_object_initialize(proxy.in());
        EXPECT_EQ(proxy->_stubobj()->profiles().at(0).object_key, "Pinger");
      }
      EXPECT_EQ(string_of(obj.in()), omniorb_ior);
    }

    TEST_F(Object_Reference, EvaluationHappensOnceUnderManyThreads)
    {
      CORBA::Object_var obj = new Unevaluated(decoded_ior(omniorb_ior), orb_->orb_core());
      std::vector<TAO_Stub*> seen(many_threads, nullptr);
      run_together(
        [&](int i)
        {
          CORBA::Object::tao_object_initialize(obj.in());
          seen[i] = obj->_stubobj();
        });
      // Checked first, since sixteen null pointers would also be equal to each other.
      ASSERT_NE(seen[0], nullptr);
      for (TAO_Stub* stub : seen)
        EXPECT_EQ(stub, seen[0]);
      EXPECT_EQ(obj->steal_ior(), nullptr);  // the stub holds the IOR now
    }

    TEST_F(Object_Reference, PrintingWhileAnotherThreadEvaluatesReadsAWholeIOR)
    {
      // A round hits the moment of evaluation only by chance, so there are many, each with a new
      // reference because one can be evaluated just once.
      for (int round = 0; round < 200; ++round)
      {
        CORBA::Object_var obj = new Unevaluated(decoded_ior(omniorb_ior), orb_->orb_core());
        // Two parties meet here: the printing thread and the test's own thread.
        std::atomic<int> waiting{2};
        std::string printed;
        const auto start_together = [&waiting]
        {
          waiting.fetch_sub(1);
          while (waiting.load() > 0)
            std::this_thread::yield();
        };
        std::thread printer(
          [&]
          {
            start_together();
            // An exception leaving a thread's function would end the program. Its name is stored
            // instead, and then shows up as a mismatch in the comparison.
            try
            {
              printed = string_of(obj.in());
            }
            catch (const CORBA::Exception& ex)
            {
              printed = ex._name();
            }
          });
        start_together();
        CORBA::Object::tao_object_initialize(obj.in());
        // Must come before printed is read, as that string has no lock. It also means the ASSERT
        // can leave the function without destroying a running thread, which would terminate the
        // program.
        printer.join();
        ASSERT_EQ(printed, omniorb_ior);
      }
    }

    TEST_F(Object_Reference, EvaluatingABadIORFailsAndCanBeRetried)
    {
      auto* ior = new IOP::IOR;
      ior->type_id = "IDL:x:1.0";
      // The octets say little-endian, IIOP 1.2, and then the body ends before the host.
      ior->profiles.push_back({IOP::TAG_INTERNET_IOP, {1, 1, 2}});
      CORBA::Object_var obj = new Unevaluated(ior, orb_->orb_core());
      EXPECT_THROW(CORBA::Object::tao_object_initialize(obj.in()), CORBA::MARSHAL);
      EXPECT_FALSE(obj->is_evaluated());
      // The same exception again shows that the failed attempt put the IOR back. Had it been lost,
      // the second call would have nothing to decode.
      EXPECT_THROW(CORBA::Object::tao_object_initialize(obj.in()), CORBA::MARSHAL);
      Probe_var probe = Probe::_unchecked_narrow(obj.in());  // the IOR is still there to copy
      EXPECT_FALSE(CORBA::is_nil(probe.in()));
    }

    TEST_F(Object_Reference, ReferencesTravelInCDRAsIORs)
    {
      TAO_OutputCDR nil_out;
      ASSERT_TRUE(nil_out << static_cast<CORBA::Object*>(nullptr));
      // Twelve octets: type id length 1, its null with three octets of padding, and a profile
      // count of zero. A stream carries no byte-order header.
      EXPECT_EQ(bytes_of(nil_out), (std::vector<CORBA::Octet>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
      TAO_InputCDR nil_in(nil_out);
      CORBA::Object_var unrelated = object_from(unreachable);
      // Starts as a non-nil pointer, so that a nil result can be told from a target that was not
      // written. It borrows the pointer; unrelated keeps the count.
      CORBA::Object_ptr read = unrelated.in();
      ASSERT_TRUE(nil_in >> read);
      EXPECT_TRUE(CORBA::is_nil(read));

      CORBA::Object_var obj = object_from(omniorb_ior);
      TAO_OutputCDR out;
      ASSERT_TRUE(out << obj.in());
      // In a stream the IOR has the same octets as in its string form, less the byte-order header.
      EXPECT_EQ(bytes_of(out), from_hex(omniorb_ior.substr(4 + 8)));
      TAO_InputCDR in(out);
      CORBA::Object_var back;
      ASSERT_TRUE(in >> back.out());
      ASSERT_TRUE(back->is_evaluated());
      // Reading builds a new object, so identity differs while text and equivalence agree.
      EXPECT_NE(back.in(), obj.in());
      EXPECT_EQ(string_of(back.in()), omniorb_ior);
      EXPECT_TRUE(back->_is_equivalent(obj.in()));
    }

    TEST_F(Object_Reference, ReferencesReadFromAStreamBelongToTheOrbItNames)
    {
      int argc = 0;
      CORBA::ORB_var other = CORBA::ORB_init(argc, nullptr, "objref-test-other");
      CORBA::Object_var obj = object_from(omniorb_ior);
      CORBA::Any any;
      any <<= obj.in();
      TAO_OutputCDR out;
      ASSERT_TRUE(out << obj.in());
      ASSERT_TRUE(out << any);

      TAO_InputCDR in(out);
      // Has to be set before anything is read, because each reference takes its ORB from the
      // stream it comes from.
      in.orb_core(other->orb_core());
      CORBA::Object_var direct;
      ASSERT_TRUE(in >> direct.out());
      CORBA::Any read_any;
      ASSERT_TRUE(in >> read_any);
      // A reference inside an Any is read when it is taken out, after the stream is gone.
      CORBA::Object_var in_any;
      ASSERT_TRUE(read_any >>= CORBA::Any::to_object(in_any.out()));
      // Both ways of reading must name the second ORB, not the fixture's, which made the original.
      for (CORBA::Object_ptr read : {direct.in(), in_any.in()})
      {
        ASSERT_NE(read->_stubobj(), nullptr);
        EXPECT_EQ(read->_stubobj()->orb_core(), other->orb_core());
      }
      other->destroy();
    }

    TEST_F(Object_Reference, TruncatedOrHostileCDRLeavesTheTargetAlone)
    {
      const std::vector<CORBA::Octet> whole = from_hex(omniorb_ior.substr(4 + 8));
      CORBA::Object_var keep = object_from(unreachable);
      // The cuts fall before any data, inside the type id's length, inside its text (which starts
      // at octet 4), and one octet short of the end.
      for (std::size_t cut : {std::size_t(0), std::size_t(3), std::size_t(20), whole.size() - 1})
      {
        SCOPED_TRACE(cut);
        TAO_OutputCDR out;
        out.write_octet_array(whole.data(), static_cast<CORBA::ULong>(cut));
        TAO_InputCDR in(out);
        // A borrowed pointer: extraction must neither release nor replace it on failure, or keep
        // would later release a dead object.
        CORBA::Object_ptr target = keep.in();
        EXPECT_FALSE(in >> target);
        EXPECT_EQ(target, keep.in());
      }
      // An empty type id followed by a count of 0xffffffff and no profiles. Extraction must report
      // false, not throw or try to reserve that many.
      const std::vector<CORBA::Octet> huge_count = {1, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
      TAO_OutputCDR out;
      out.write_octet_array(huge_count.data(), static_cast<CORBA::ULong>(huge_count.size()));
      TAO_InputCDR in(out);
      CORBA::Object_ptr target = nullptr;
      EXPECT_FALSE(in >> target);
    }

    TEST_F(Object_Reference, LocalObjectsHaveNoStubAndNoIOR)
    {
      CORBA::Object_var local = new Local;
      EXPECT_TRUE(local->_is_local());
      EXPECT_TRUE(local->is_evaluated());
      EXPECT_EQ(local->_stubobj(), nullptr);
      EXPECT_TRUE(local->_is_a(CORBA::Object::repository_id));
      // A local object answers for itself, so an unknown id gives false here where a remote
      // reference would have to ask its server.
      EXPECT_FALSE(local->_is_a("IDL:test/Other:1.0"));
      EXPECT_FALSE(local->_non_existent());
      EXPECT_EQ(Probe::_unchecked_narrow(local.in()), nullptr);
      TAO_OutputCDR out;
      // The same lack of an IOR shows in two ways: stream insertion returns false, while
      // object_to_string raises MARSHAL.
      EXPECT_FALSE(out << local.in());
      EXPECT_THROW(orb_->object_to_string(local.in()), CORBA::MARSHAL);
      // The argument is an inclusive upper bound, so 7 itself is a valid hash.
      EXPECT_LE(local->_hash(7), 7u);
      EXPECT_FALSE(local->_is_equivalent(object_from(unreachable).in()));
      CORBA::String_var id = local->_repository_id();
      EXPECT_STREQ(id.in(), CORBA::Object::repository_id);
      EXPECT_THROW(local->_key(), CORBA::NO_IMPLEMENT);
      EXPECT_EQ(local->_proxy_broker(), nullptr);
    }

    TEST_F(Object_Reference, EquivalenceAndHashFollowKeyAndAddress)
    {
      // The first two differ only in the IIOP version being written out, which plays no part in
      // equivalence. The other two change the key or the port, and either is enough to make them
      // differ.
      CORBA::Object_var a = object_from("corbaloc::h:1/K");
      CORBA::Object_var a_again = object_from("corbaloc::1.2@h:1/K");
      CORBA::Object_var other_key = object_from("corbaloc::h:1/L");
      CORBA::Object_var other_port = object_from("corbaloc::h:2/K");
      EXPECT_TRUE(a->_is_equivalent(a.in()));
      EXPECT_TRUE(a->_is_equivalent(a_again.in()));
      EXPECT_FALSE(a->_is_equivalent(other_key.in()));
      EXPECT_FALSE(a->_is_equivalent(other_port.in()));
      EXPECT_FALSE(a->_is_equivalent(nullptr));
      // Equivalent references must hash alike. Nothing is asserted about unequal ones, since their
      // hashes may collide.
      EXPECT_EQ(a->_hash(0xffffffff), a_again->_hash(0xffffffff));
      EXPECT_EQ(a->_hash(0), 0u);
      EXPECT_LE(other_key->_hash(10), 10u);
    }

    std::string text_of(const TAO::ObjectKey& key)
    {
      // Passes the length along, so null octets inside a key survive the conversion.
      return std::string(reinterpret_cast<const char*>(key.get_buffer()), key.length());
    }

    // What a reference tells of itself: the type id its IOR names and the key calls address.
    TEST_F(Object_Reference, RepositoryIdAndKeyAreThoseOfTheIOR)
    {
      // Keys are std::string with explicit lengths because some contain null octets: "a%00b"
      // unescapes to three octets. A corbaloc names no type, so its id is empty rather than
      // missing.
      const struct
      {
        std::string reference;
        const char* type_id;
        std::string key;
      } cases[] = {
        {omniorb_ior, "IDL:probe/Pinger:1.0", "Pinger"},
        {big_endian_ior, "IDL:Echo:1.0", std::string("\x00\xff\x41", 3)},
        {"corbaloc::h:1/a%00b", "", std::string("a\0b", 3)},
        {"corbaloc::h:1/", "", ""},
      };
      for (const auto& c : cases)
      {
        SCOPED_TRACE(c.reference);
        CORBA::Object_var obj = object_from(c.reference);
        CORBA::String_var id = obj->_repository_id();
        EXPECT_STREQ(id.in(), c.type_id);
        TAO::ObjectKey_var key = obj->_key();
        EXPECT_EQ(text_of(key.in()), c.key);
        EXPECT_EQ(obj->_proxy_broker(), nullptr);
      }
    }

    TEST_F(Object_Reference, TheKeyIsTheForwardTargetsWhileForwarded)
    {
      CORBA::Object_var obj = object_from("corbaloc::home:1/Home");
      TAO::IIOP_Profile away;
      away.endpoint = {"away", 2};
      away.object_key = "Away";
      // The second argument says whether the forward is permanent. With false, reset_forward
      // brings the original profile back.
      obj->_stubobj()->set_forward({away}, false);
      // The temporary _var owns the returned key until the end of the statement, by which time
      // text_of has copied it.
      EXPECT_EQ(text_of(TAO::ObjectKey_var(obj->_key()).in()), "Away");
      obj->_stubobj()->reset_forward();
      EXPECT_EQ(text_of(TAO::ObjectKey_var(obj->_key()).in()), "Home");

      // Its sole profile is not IIOP, so there is no key to give; the result is a key of length
      // zero, not an exception.
      IOP::IOR no_iiop{"IDL:test/Other:1.0", {IOP::TaggedProfile{0x41424344, {1, 2, 3}}}};
      CORBA::Object_var other = new Unevaluated(new IOP::IOR(no_iiop), orb_->orb_core());
      EXPECT_EQ(TAO::ObjectKey_var(other->_key())->length(), 0u);
    }

    TEST_F(Object_Reference, AnUnevaluatedReferenceGivesItsTypeIdWithoutEvaluation)
    {
      CORBA::Object_var raw = new Unevaluated(decoded_ior(omniorb_ior), orb_->orb_core());
      CORBA::String_var id = raw->_repository_id();
      EXPECT_STREQ(id.in(), "IDL:probe/Pinger:1.0");
      // The id equals the one in the IOR, so the answer needs neither a server nor a stub.
      EXPECT_TRUE(raw->_is_a("IDL:probe/Pinger:1.0"));
      EXPECT_FALSE(raw->is_evaluated());
      // The key sits inside the encoded profile, so asking for it does evaluate the reference.
      EXPECT_EQ(text_of(TAO::ObjectKey_var(raw->_key()).in()), "Pinger");
      EXPECT_TRUE(raw->is_evaluated());
    }

    TEST_F(Object_Reference, ForwardTargetsReplaceAndRestoreProfiles)
    {
      CORBA::Object_var obj = object_from("corbaloc::home:1/K");
      TAO_Stub* stub = obj->_stubobj();
      TAO::IIOP_Profile away;
      away.endpoint = {"away", 2};
      stub->set_forward({away}, false);
      EXPECT_EQ(stub->profiles().at(0).endpoint.host, "away");
      // The base profiles stay readable while a forward is in force; profiles() gives the forward
      // target.
      EXPECT_EQ(stub->base_profiles()->at(0).endpoint.host, "home");
      stub->reset_forward();
      EXPECT_EQ(stub->profiles().at(0).endpoint.host, "home");
      stub->set_forward({away}, true);
      // After a permanent forward there is no way back: the reset leaves "away" in place, unlike
      // the one above.
      stub->reset_forward();
      EXPECT_EQ(stub->profiles().at(0).endpoint.host, "away");
      EXPECT_EQ(CORBA::is_nil(stub->servant_orb_var()), true);
      EXPECT_FALSE(stub->optimize_collocation_objects());
    }
  }
}
