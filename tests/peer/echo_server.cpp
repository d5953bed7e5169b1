// The omniORB peer of the invocation tests: serves EdorTest::Echo under the object key "Echo",
// a forwarder under "Forwarder" whose every request is answered with LOCATION_FORWARD to
// "Echo", and EdorTest::Relay under "Relay". Prints "echo <IOR>", "forwarder <IOR>" and
// "relay <IOR>", then "ready", and serves until killed.
#include "Echo.hh"

#include <cstring>
#include <iostream>
#include <string>

namespace
{
  class Relay_impl : public POA_EdorTest::Relay
  {
  public:
    // Adds one so that the reply can be told from the argument simply sent back.
    CORBA::Long pass(CORBA::Long value) override { return value + 1; }
  };

  // With a forward target, every request is answered with LOCATION_FORWARD to it.
  class Echo_impl : public POA_EdorTest::Echo
  {
  public:
    // Both references are duplicated because the _var members release them on destruction, while
    // the caller keeps its own. A nil forward_to makes the object answer by itself.
    Echo_impl(EdorTest::Relay_ptr relay, CORBA::Object_ptr forward_to)
      : relay_(EdorTest::Relay::_duplicate(relay)), forward_to_(CORBA::Object::_duplicate(forward_to))
    {
    }

    CORBA::Long basics(CORBA::UShort small, CORBA::Long value, CORBA::Char grade, CORBA::Long& mixed) override
    {
      forward_if_set();
      // Packs both arguments into one number: small 12 and grade 'A' (65) give 12065. The cast
      // keeps a char above 127 positive where char is signed, and the largest result, 65535255,
      // fits in a Long.
      mixed = small * 1000 + static_cast<unsigned char>(grade);
      return value;
    }

    CORBA::Short strings(const char* narrow, const CORBA::WChar* wide, EdorTest::Person_out made) override
    {
      forward_if_set();
      made = new EdorTest::Person;
      // Assigning from a const pointer copies the string, which is needed because the in-arguments
      // stay with the skeleton. The age is the byte length of narrow, so "abc" gives 3.
      made->name = wide;
      made->tag = narrow;
      made->age = static_cast<CORBA::Long>(std::strlen(narrow));
      made->city = L"";
      return 3;
    }

    CORBA::Long echo_person(const EdorTest::Person& p, EdorTest::Person_out copy) override
    {
      forward_if_set();
      // A variable-length out value must be on the heap, as the skeleton frees it after sending.
      // Stamp below has a fixed length and is simply assigned.
      copy = new EdorTest::Person(p);
      return p.age;
    }

    CORBA::Long echo_stamp(const EdorTest::Stamp& f, EdorTest::Stamp& copy) override
    {
      forward_if_set();
      copy = f;
      return f.id;
    }

    CORBA::Long people(const EdorTest::PersonSeq& s, EdorTest::PersonSeq_out copy) override
    {
      forward_if_set();
      copy = new EdorTest::PersonSeq(s);
      return static_cast<CORBA::Long>(s.length());
    }

    CORBA::Long self(EdorTest::Echo_out me) override
    {
      forward_if_set();
      me = _this();
      return 7;
    }

    CORBA::Long companion(EdorTest::Relay_out r) override
    {
      forward_if_set();
      // The skeleton releases the out reference after marshalling, so it gets a duplicate and
      // relay_ keeps its own.
      r = EdorTest::Relay::_duplicate(relay_);
      return 5;
    }

    void ping() override { forward_if_set(); }

    CORBA::Long records(CORBA::Long count, EdorTest::RecordSeq_out rs) override
    {
      forward_if_set();
      rs = new EdorTest::RecordSeq;
      // The length is set before elements are indexed; a count of 0 returns an empty sequence. For
      // a count of 2 the csn values are "csn-0" and "csn-1".
      rs->length(static_cast<CORBA::ULong>(count));
      for (CORBA::Long i = 0; i < count; ++i)
      {
        const std::string n = std::to_string(i);
        EdorTest::Record& r = (*rs)[static_cast<CORBA::ULong>(i)];
        r.csn = ("csn-" + n).c_str();
        r.source = ("source-" + n).c_str();
        r.kind = "major";
        r.text = ("alarm text number " + n).c_str();
        r.extra = "";
      }
      return count;
    }

    CORBA::Long fail(const char* name, CORBA::Long minor) override
    {
      forward_if_set();
      const std::string which = name;
      if (which == "BAD_PARAM")
        throw CORBA::BAD_PARAM(minor, CORBA::COMPLETED_YES);
      if (which == "NO_PERMISSION")
        throw CORBA::NO_PERMISSION(minor, CORBA::COMPLETED_YES);
      if (which == "OBJECT_NOT_EXIST")
        throw CORBA::OBJECT_NOT_EXIST(minor, CORBA::COMPLETED_YES);
      if (which == "TRANSIENT")
        throw CORBA::TRANSIENT(minor, CORBA::COMPLETED_YES);
      // A name not listed above ends up as INTERNAL, with the same minor code and completion
      // status.
      throw CORBA::INTERNAL(minor, CORBA::COMPLETED_YES);
    }

  private:
    // Each Echo operation calls this first, before it allocates any out value. The exception takes
    // over the duplicated reference, and false marks the forward as not permanent.
    void forward_if_set()
    {
      if (!CORBA::is_nil(forward_to_))
        throw omniORB::LOCATION_FORWARD(CORBA::Object::_duplicate(forward_to_), false);
    }

    EdorTest::Relay_var relay_;
    CORBA::Object_var forward_to_;
  };

}

int main(int argc, char** argv)
{
  try
  {
    CORBA::ORB_var orb = CORBA::ORB_init(argc, argv);
    // Objects in omniORB's omniINSPOA have their plain object id as the key, so clients can
    // address them by a fixed name.
    CORBA::Object_var ins = orb->resolve_initial_references("omniINSPOA");
    PortableServer::POA_var ins_poa = PortableServer::POA::_narrow(ins);
    PortableServer::POAManager_var manager = ins_poa->the_POAManager();

    // Servant_var gives up only its own count on the servant; the POA holds another while the
    // object is active.
    PortableServer::Servant_var<Relay_impl> relay = new Relay_impl;
    const PortableServer::ObjectId_var relay_id = PortableServer::string_to_ObjectId("Relay");
    ins_poa->activate_object_with_id(relay_id, relay);
    CORBA::Object_var relay_obj = ins_poa->id_to_reference(relay_id);
    EdorTest::Relay_var relay_ref = EdorTest::Relay::_narrow(relay_obj);

    PortableServer::Servant_var<Echo_impl> echo = new Echo_impl(relay_ref, CORBA::Object::_nil());
    const PortableServer::ObjectId_var echo_id = PortableServer::string_to_ObjectId("Echo");
    ins_poa->activate_object_with_id(echo_id, echo);
    CORBA::Object_var echo_ref = ins_poa->id_to_reference(echo_id);

    // The same class as the echo servant, but with a target, so echo_ref has to exist first.
    PortableServer::Servant_var<Echo_impl> forwarder = new Echo_impl(relay_ref, echo_ref);
    const PortableServer::ObjectId_var forward_id = PortableServer::string_to_ObjectId("Forwarder");
    ins_poa->activate_object_with_id(forward_id, forwarder);
    CORBA::Object_var forward_ref = ins_poa->id_to_reference(forward_id);

    // A POA manager starts out holding requests; it is activated once all three objects are in
    // place and before "ready" is printed.
    manager->activate();
    CORBA::String_var echo_ior = orb->object_to_string(echo_ref);
    CORBA::String_var forward_ior = orb->object_to_string(forward_ref);
    CORBA::String_var relay_ior = orb->object_to_string(relay_obj);
    // std::endl flushes, so a process waiting on a pipe sees "ready" before run blocks.
    std::cout << "echo " << echo_ior.in() << "\nforwarder " << forward_ior.in() << "\nrelay "
              << relay_ior.in() << "\nready" << std::endl;
    orb->run();
  }
  catch (const CORBA::Exception& e)
  {
    std::cerr << "echo_server: " << e._name() << std::endl;
    return 1;
  }
  return 0;
}
