#ifndef EDOR_TESTS_SCRIPTED_CALLS_H
#define EDOR_TESTS_SCRIPTED_CALLS_H

// The Echo calls the scripted-server tests make, the replies a well-behaved server gives them,
// and the check that a call raises a given system exception.
#include "EchoC.h"
#include "scripted_server.h"

#include "tao/IOP_IOR.h"
#include "tao/SystemException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace edor::test
{
  constexpr std::uint32_t no_exception = 0;

  // The reply body of `basics`: the result, then `mixed`.
  inline Bytes basics_body(std::uint32_t result, std::uint32_t mixed)
  {
    Bytes b;
    put_ulong(b, result);
    put_ulong(b, mixed);
    return b;
  }

  // Answers every request on the connection correctly (basics echoes 11 and 22).
  inline void serve_well(Scripted_Connection& c)
  {
    Received_Request r;
    while (c.read_request(r))
      c.send(reply_message(r.request_id, no_exception, basics_body(11, 22)));
  }

  // The IOR: string form of `ior`.
  inline std::string ior_string(const IOP::IOR& ior)
  {
    static const char hex[] = "0123456789abcdef";
    std::string text = "IOR:";
    for (CORBA::Octet o : TAO::encapsulate_ior(ior))
    {
      text += hex[o >> 4];
      text += hex[o & 15];
    }
    return text;
  }

  inline CORBA::Long call_basics(EdorTest::Echo_ptr e)
  {
    CORBA::Long mixed = 0;
    return e->basics(1, 2, 'c', mixed);
  }

  template <typename E>
  void expect_raises(const std::function<void()>& call, CORBA::CompletionStatus completed)
  {
    try
    {
      call();
      ADD_FAILURE() << "no exception";
    }
    catch (const E& ex)
    {
      EXPECT_EQ(ex.completed(), completed) << ex._name();
    }
    catch (const CORBA::Exception& ex)
    {
      ADD_FAILURE() << "raised " << ex._name();
    }
  }
}

#endif
