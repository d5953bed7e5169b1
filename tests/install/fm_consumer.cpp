// Built with nothing but `pkg-config --cflags --libs eDORfm`: uses the headers of the module's
// four units, carries a record in an Any and narrows a FaultManager proxy from a reference (no
// server is needed before the first call), which needs the eDORfm library and, through it, its
// sibling libraries at start.
#include "eDORfmAlarmSeqIteratorC.h"
#include "eDORfmFaultManagerC.h"
#include "eDORfmNeAlarmC.h"
#include "eDORfmTypesC.h"
#include "tao/corba.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
  eDORfm::CorbaProperty property;
  property.name = "installed";
  property.value = "yes";
  CORBA::Any any;
  any <<= property;
  const eDORfm::CorbaProperty* held = nullptr;
  if (!(any >>= held) || std::strcmp(held->value, "yes") != 0)
    return 1;

  CORBA::ORB_var orb = CORBA::ORB_init(argc, argv);
  CORBA::Object_var object = orb->string_to_object("corbaloc:iiop:127.0.0.1:9/FaultManager");
  eDORfm::FaultManager_var manager = eDORfm::FaultManager::_unchecked_narrow(object.in());
  eDORfm::NEALARMRECORDLIST_var records = new eDORfm::NEALARMRECORDLIST;
  eDORfm::BoardAlarmInfoSeq boards;
  const bool linked = !CORBA::is_nil(manager.in()) && records->length() == 0 && boards.length() == 0 &&
                      eDORfm::_tc_ITAlarmSeqIterator->kind() == CORBA::tk_objref &&
                      eDORfm::_tc_AlarmOperation->kind() == CORBA::tk_objref;
  orb->destroy();
  if (!linked)
    return 1;
  std::cout << "ok\n";
  return 0;
}
