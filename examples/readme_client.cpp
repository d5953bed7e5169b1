// The README's example program, built with the examples so that the README shows code that
// compiles; tests/examples/readme_example.cmake checks that the README holds this text after
// this comment.
#include "eDORfmFaultManagerC.h"
#include "tao/corba.h"

#include <iostream>

int main(int argc, char* argv[])
{
  try
  {
    CORBA::ORB_var orb = CORBA::ORB_init(argc, argv);
    // The demo alarm server's port, given to it as: build/examples/edor_alarm_demo_server --port 2809
    CORBA::Object_var obj = orb->string_to_object("corbaloc:iiop:1.2@127.0.0.1:2809/FaultManager");
    eDORfm::FaultManager_var fm = eDORfm::FaultManager::_narrow(obj.in());
    if (CORBA::is_nil(fm.in()))
    {
      std::cerr << "the object is no FaultManager\n";
      return 1;
    }
    eDORfm::ITOpInfo op{};
    op.Wsid = 42;
    eDORfm::ITQueryCond cond{};  // empty lists: every alarm
    CORBA::Long count = 0;
    CORBA::Long status = fm->queryAlarm(op, 'Q', '0', '0', cond, count);
    eDORfm::ITAlmRecordSeq_var page;  // out sequences into T_var, out references into I_var
    eDORfm::ITBufferInfo info{};
    status = fm->getQueryData(op, 'Q', 0, 100, page.out(), info);
    std::cout << count << " alarms, " << page->length() << " in the first page, status " << status << '\n';
    fm->queryAlarmEnd(op, 'Q');
    orb->destroy();
  }
  catch (const CORBA::Exception& e)
  {
    std::cerr << e << '\n';  // the exception, its minor code and completion, and what the runtime knows
    return 1;
  }
  return 0;
}
