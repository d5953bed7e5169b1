// The demo alarm server: FaultManager and AlarmOperation over a few thousand synthetic
// alarms, on omniORB, listening on 127.0.0.1 only.
//   alarm_demo_server [--port N] [--ior-dir DIR] [--alarms N]
// Prints "FaultManager <IOR>" and "AlarmOperation <IOR>" (or, with --ior-dir, writes
// DIR/FaultManager.ior and DIR/AlarmOperation.ior), then "endpoint 127.0.0.1:<port>" and
// "ready", and serves until it is killed. Without --port it takes a free port.
#include "alarm_operation_servant.h"
#include "alarm_store.h"
#include "fault_manager_servant.h"

#include <omniORB4/IIOP.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
  struct Options
  {
    // Kept as text because it is pasted into the endpoint string; "0" lets the system choose a
    // free port.
    std::string port = "0";
    std::string ior_dir;
    unsigned alarms = 3000;
  };

  [[noreturn]] void usage()
  {
    std::cerr << "usage: alarm_demo_server [--port N] [--ior-dir DIR] [--alarms N]\n";
    std::exit(2);
  }

  // Reads the arguments in pairs: for "--alarms 500" the name is at i and the value at i + 1, and
  // the loop goes on after both. If an option is repeated, the last one wins.
  Options options_of(int argc, char** argv)
  {
    Options options;
    for (int i = 1; i < argc; ++i)
    {
      const std::string option = argv[i];
      // A name without a value ends the program here, so the read of argv[++i] below stays inside
      // the arguments.
      if (i + 1 == argc)
        usage();
      const std::string value = argv[++i];
      if (option == "--port" && value.find_first_not_of("0123456789") == std::string::npos &&
          value.size() <= 5)
        options.port = value;
      else if (option == "--ior-dir")
        options.ior_dir = value;
      else if (option == "--alarms" && value.find_first_not_of("0123456789") == std::string::npos &&
               !value.empty() && value.size() <= 6)
        options.alarms = static_cast<unsigned>(std::stoul(value));
      else
        usage();
    }
    return options;
  }

  // The port of the reference's first IIOP profile: the one the ORB picked when asked for any.
  CORBA::UShort port_of(const std::string& ior)
  {
    // Skips the four characters "IOR:"; the rest is hex, two digits to an octet, so "1f" becomes
    // 31.
    const std::string hex = ior.substr(4);
    std::vector<CORBA::Octet> octets;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      octets.push_back(static_cast<CORBA::Octet>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    // The octets are a CDR encapsulation, whose first octet gives the byte order; the last
    // argument makes the stream read it before the IOR.
    cdrEncapsulationStream stream(octets.data(), static_cast<CORBA::ULong>(octets.size()), true);
    IOP::IOR decoded;
    decoded <<= stream;
    for (CORBA::ULong i = 0; i < decoded.profiles.length(); ++i)
      if (decoded.profiles[i].tag == IOP::TAG_INTERNET_IOP)
      {
        IIOP::ProfileBody body;
        IIOP::unmarshalProfile(decoded.profiles[i], body);
        return body.address.port;
      }
    throw std::runtime_error("the reference has no IIOP profile");
  }

  // Registers the servant under a fixed key and returns its stringified reference. The POA has to
  // accept ids chosen by the caller.
  std::string activate(PortableServer::POA_ptr poa, CORBA::ORB_ptr orb, const char* key,
                       PortableServer::ServantBase* servant)
  {
    PortableServer::ObjectId_var id = PortableServer::string_to_ObjectId(key);
    poa->activate_object_with_id(id, servant);
    // The POA took its own reference on activation, so dropping the creator's leaves the POA as
    // the owner.
    servant->_remove_ref();
    CORBA::Object_var reference = poa->id_to_reference(id);
    // The String_var frees the ORB's string after the std::string has copied it.
    return CORBA::String_var(orb->object_to_string(reference)).in();
  }

  void publish(const Options& options, const char* key, const std::string& ior)
  {
    if (options.ior_dir.empty())
    {
      std::cout << key << ' ' << ior << '\n';
      return;
    }
    const std::string path = options.ior_dir + "/" + key + ".ior";
    std::ofstream file(path);
    file << ior << '\n';
    // Flushing before the test catches failed writes as well as a file that could not be opened.
    if (!file.flush())
      throw std::runtime_error("cannot write " + path);
  }
}

int main(int argc, char** argv)
{
  const Options options = options_of(argc, argv);
  try
  {
    const std::string endpoint = "giop:tcp:127.0.0.1:" + options.port;
    std::vector<std::string> orb_args{argv[0], "-ORBendPoint", endpoint};
    // These pointers lead into the strings of orb_args, which must therefore stay unchanged until
    // ORB_init returns.
    std::vector<char*> orb_argv;
    for (std::string& arg : orb_args)
      orb_argv.push_back(arg.data());
    int orb_argc = static_cast<int>(orb_argv.size());
    CORBA::ORB_var orb = CORBA::ORB_init(orb_argc, orb_argv.data());

    // Objects in omniORB's omniINSPOA have their plain id as object key, so a corbaloc address can
    // end in "/FaultManager".
    CORBA::Object_var object = orb->resolve_initial_references("omniINSPOA");
    PortableServer::POA_var ins_poa = PortableServer::POA::_narrow(object);
    object = orb->resolve_initial_references("RootPOA");
    PortableServer::POA_var root_poa = PortableServer::POA::_narrow(object);

    // Both servants refer to this store, so it is made before them and lives until run() returns.
    demo::Alarm_Store store(options.alarms);
    const std::string fault_manager =
      activate(ins_poa, orb, "FaultManager", new demo::Fault_Manager_Servant(store));
    const std::string alarm_operation =
      activate(ins_poa, orb, "AlarmOperation", new demo::Alarm_Operation_Servant(store, root_poa));
    // A POA manager starts out holding requests; activating it after both servants are registered
    // means that no request finds an object absent.
    PortableServer::POAManager_var(ins_poa->the_POAManager())->activate();
    PortableServer::POAManager_var(root_poa->the_POAManager())->activate();

    publish(options, "FaultManager", fault_manager);
    publish(options, "AlarmOperation", alarm_operation);
    // Printed last and flushed by endl, so whoever waits for "ready" can already read both
    // references.
    std::cout << "endpoint 127.0.0.1:" << port_of(fault_manager) << "\nready" << std::endl;
    orb->run();
  }
  catch (const CORBA::Exception& e)
  {
    std::cerr << "alarm_demo_server: " << e._name() << std::endl;
    return 1;
  }
  catch (const std::exception& e)
  {
    std::cerr << "alarm_demo_server: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
