#ifndef EDOR_ORB_ORB_ORB_OPTIONS_H
#define EDOR_ORB_ORB_ORB_OPTIONS_H

// The -ORB options of ORB_init's argument vector.
#include "tao/ORB_Core.h"

#include <optional>
#include <string>

namespace TAO
{
  struct ORB_Options
  {
    std::optional<std::string> orb_id;
    TAO_ORB_Parameters params;
  };

  // Takes the known options and their values out of argv[1..argc) (argv[0], the program name,
  // stays), closing the gaps and nulling the freed slots; everything else is left in order.
  // A known option without a value or with a bad one raises CORBA::BAD_PARAM (minor
  // TAO::minor::bad_orb_option, the option and the value in the detail) and changes nothing.
  // An -ORB option the runtime does not know stays in argv and is reported on standard error.
  ORB_Options consume_orb_options(int& argc, char* argv[]);
}

#endif
