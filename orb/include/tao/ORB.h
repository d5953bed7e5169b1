#ifndef TAO_ORB_H
#define TAO_ORB_H

// CORBA::ORB: made by ORB_init, turns strings into references and back, and owns the
// connections of every reference made through it until destroy().
#include "tao/Basic_Types.h"
#include "tao/Object.h"
#include "tao/Objref_VarOut_T.h"

#include <atomic>

class TAO_OutputCDR;
class TAO_ORB_Core;

namespace TAO
{
  class ORB_Table;
}

namespace CORBA
{
  class ORB;
  using ORB_ptr = ORB*;
  using ORB_var = TAO_Objref_Var_T<ORB>;
  using ORB_out = TAO_Objref_Out_T<ORB>;
}

namespace TAO
{
  template <>
  struct Objref_Traits<CORBA::ORB>
  {
    static CORBA::ORB* duplicate(CORBA::ORB* p);
    static void release(CORBA::ORB* p);
    static CORBA::ORB* nil();
    static CORBA::Boolean marshal(CORBA::ORB* const p, TAO_OutputCDR& cdr);  // false: not a reference
  };
}

namespace CORBA
{
  class ORB
  {
  public:
    // "IOR:" followed by hex digits (either case) of an IOR encapsulation, or
    // "corbaloc:[iiop]:[major.minor@]host[:port][,...]/key". Nil for the nil IOR.
    // A malformed string raises BAD_PARAM (OMG minors: 7 scheme, 8 address, 9 rest of the string).
    Object_ptr string_to_object(const char* str);
    // "IOR:" and the lower-case hex of the reference's IOR encapsulation; the caller frees it with
    // CORBA::string_free. A local object has no IOR: MARSHAL (OMG minor 4).
    char* object_to_string(Object_ptr obj);

    // Closes the ORB's connections and releases it from the ORB table. Afterwards this ORB's
    // operations raise OBJECT_NOT_EXIST and calls through its references BAD_INV_ORDER (minor 4).
    // A second destroy does nothing.
    void destroy();

    const char* id() const;
    TAO_ORB_Core* orb_core() const { return orb_core_; }

    static ORB_ptr _duplicate(ORB_ptr orb);
    static ORB_ptr _nil() { return nullptr; }
    static void _tao_release(ORB_ptr orb);

    void _add_ref() noexcept;
    void _remove_ref() noexcept;  // deletes the ORB at 0
    // Takes a reference unless the last one is already gone (the core's weak link back).
    bool _tao_try_add_ref() noexcept;

    ORB(const ORB&) = delete;
    ORB& operator=(const ORB&) = delete;

  private:
    friend class TAO::ORB_Table;
    // Adopts one reference on `core`.
    explicit ORB(TAO_ORB_Core* core);
    ~ORB();
    void check_alive() const;

    std::atomic<unsigned long> refcount_{1};
    TAO_ORB_Core* const orb_core_;
    std::atomic<bool> destroyed_{false};
  };

  // Consumes the -ORB options it knows from argv (adjusting argc) and leaves all others, unknown
  // -ORB options included:
  //   -ORBId <id>  -ORBConnectTimeout <ms>  -ORBReplyTimeout <ms>  -ORBMaxMessageSize <octets>
  //   -ORBForwardLimit <hops>  -ORBMaxConnectionsPerEndpoint <n>  -ORBConnectionIdleTimeout <ms>
  //   -ORBDebugLevel <n>
  // Option names are matched without regard to case. A missing or bad value raises BAD_PARAM.
  // An id already in use gives that ORB again (its settings unchanged).
  ORB_ptr ORB_init(int& argc, char* argv[], const char* orb_id = "");

  Boolean is_nil(ORB_ptr orb);
  void release(ORB_ptr orb);
}

#endif
