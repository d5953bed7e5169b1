#ifndef EDOR_TESTS_PEER_OMNIORB_PEER_CLIENT_H
#define EDOR_TESTS_PEER_OMNIORB_PEER_CLIENT_H

// An omniORB client of a peer program: starts the program, and narrows the references it
// printed. For the tests that show an omniORB server right on its own.
#include "peer_process.h"

#include <omniORB4/CORBA.h>

#include <string>
#include <vector>

namespace edor::test
{
  class Omniorb_Peer_Client
  {
  public:
    Omniorb_Peer_Client(const std::string& program, const std::vector<std::string>& args)
      : peer_(program, args)
    {
      int argc = 0;
      orb_ = CORBA::ORB_init(argc, nullptr);
    }

    /// The reference the peer printed under @a name, narrowed to @a Interface.
    template <typename Interface>
    typename Interface::_var_type object(const std::string& name) const
    {
      CORBA::Object_var object = orb_->string_to_object(peer_.value(name).c_str());
      return Interface::_narrow(object);
    }

  private:
    Peer_Process peer_;
    CORBA::ORB_var orb_;
  };
}

#endif
