// Built against an installed tree with `pkg-config --cflags --libs eDORfm`: the headers of the
// module's four units, a FaultManager proxy narrowed from a reference (no server is needed
// before the first call), and the TypeCodes of the units loaded with the library.
#include <eDORfmAlarmSeqIteratorC.h>
#include <eDORfmFaultManagerC.h>
#include <eDORfmNeAlarmC.h>
#include <eDORfmTypesC.h>

int main(int argc, char** argv)
{
  CORBA::ORB_var orb = CORBA::ORB_init(argc, argv);
  CORBA::Object_var object = orb->string_to_object("corbaloc:iiop:127.0.0.1:9/FaultManager");
  eDORfm::FaultManager_var manager = eDORfm::FaultManager::_unchecked_narrow(object.in());
  eDORfm::NEALARMRECORDLIST_var records = new eDORfm::NEALARMRECORDLIST;
  eDORfm::BoardAlarmInfoSeq boards;
  const bool linked = !CORBA::is_nil(manager.in()) && records->length() == 0 && boards.length() == 0 &&
                      eDORfm::_tc_ITAlarmSeqIterator->kind() == CORBA::tk_objref &&
                      eDORfm::_tc_AlarmOperation->kind() == CORBA::tk_objref;
  orb->destroy();
  return linked ? 0 : 1;
}
