#include "invocation/Code_Set_Negotiation.h"

#include "tao/IIOP_Profile.h"

#include <algorithm>

namespace TAO::invocation
{
  namespace
  {
    bool offers(const Code_Set_Component& component, CORBA::ULong code_set)
    {
      return component.native_code_set == code_set ||
             std::find(component.conversion_code_sets.begin(), component.conversion_code_sets.end(),
                       code_set) != component.conversion_code_sets.end();
    }

    // The server's choice when it takes our native set, else the fallback.
    CORBA::ULong choose(const Code_Set_Component& server, CORBA::ULong native, CORBA::ULong fallback)
    {
      if (server.native_code_set == 0 || offers(server, native))
        return native;
      return fallback;
    }
  }

  GIOP::Code_Sets negotiate_code_sets(const IIOP_Profile& profile)
  {
    if (!profile.code_sets)
      return GIOP::Code_Sets{iso_8859_1, utf_16};
    return GIOP::Code_Sets{choose(profile.code_sets->for_char_data, iso_8859_1, utf_8),
                           choose(profile.code_sets->for_wchar_data, utf_16, utf_16)};
  }
}
