/*
 * Prepares omniORB streams for use without a connection: start_orb initialises the ORB, and then
 * use_giop_1_2_code_sets gives a stream its character converters, which a real connection would
 * negotiate.
 */
#include "omniorb_streams.h"

#include <omniORB4/codeSets.h>

namespace omniorb_mapping
{
  namespace
  {
    const GIOP::Version giop_1_2{1, 2};
  }

  void start_orb()
  {
    static CORBA::ORB_var const orb = []
    {
      int argc = 0;
      return CORBA::ORB_init(argc, nullptr);
    }();
  }

  void use_giop_1_2_code_sets(cdrStream& stream)
  {
    // Looked up on the first call only and then shared by later streams.
    static omni::omniCodeSet::TCS_C* const chars =
      omni::omniCodeSet::getTCS_C(omni::omniCodeSet::ID_8859_1, giop_1_2);
    static omni::omniCodeSet::TCS_W* const wide =
      omni::omniCodeSet::getTCS_W(omni::omniCodeSet::ID_UTF_16, giop_1_2);
    stream.TCS_C(chars);
    stream.TCS_W(wide);
  }
}
