#ifndef EDOR_IDL_OMNIORB_STREAMS_H
#define EDOR_IDL_OMNIORB_STREAMS_H

// omniORB streams set up as on a GIOP 1.2 connection with our runtime: ISO-8859-1
// characters and UTF-16 wide characters. Part of the omniORB mapping that tests and
// benchmarks compare ours with.
#include <omniORB4/CORBA.h>

namespace omniorb_mapping
{
  /// Starts omniORB's ORB once (it sets up the code sets); call before making a stream.
  void start_orb();
  void use_giop_1_2_code_sets(cdrStream& stream);
}

#endif
