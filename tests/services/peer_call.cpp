#include "peer_call.h"

#include "type_cases.h"

#include "tao/AnyTypeCode/TypeCode_Constants.h"
#include "tao/SystemException.h"

#include <map>
#include <mutex>

namespace services_test
{
  namespace
  {
    std::mutex called_lock;
    std::set<unsigned> called_operations;
  }

  CORBA::TypeCode_ptr typecode_named(const std::string& name)
  {
    static const std::map<std::string, CORBA::TypeCode_ptr const*> others{
      {"long", &CORBA::_tc_long},
      {"char", &CORBA::_tc_char},
      {"unsigned short", &CORBA::_tc_ushort},
      {"string", &CORBA::_tc_string},
      {"wstring", &CORBA::_tc_wstring},
      {"AlarmRecordIterator", &eDORfm::_tc_AlarmRecordIterator},
      {"AlarmRecordIteratorEx", &eDORfm::_tc_AlarmRecordIteratorEx}};
    const auto other = others.find(name);
    return other != others.end() ? *other->second : *types_test::case_named(name).tc;
  }

  Peer_Call::Peer_Call(Interface interface, const char* name, Mode mode)
    : index_(peer_values::operation_index(interface, name)), mode_(mode)
  {
    std::lock_guard<std::mutex> guard(called_lock);
    called_operations.insert(index_);
  }

  std::set<unsigned> Peer_Call::called()
  {
    std::lock_guard<std::mutex> guard(called_lock);
    return called_operations;
  }

  CORBA::TypeCode_ptr Peer_Call::parameter_tc(unsigned position, peer_values::Direction direction) const
  {
    const std::vector<peer_values::Parameter>& parameters = operation().parameters;
    if (position == 0 || position > parameters.size() || parameters[position - 1].direction != direction)
      throw std::logic_error(std::string(operation().name) + " has no such parameter " +
                             std::to_string(position));
    return typecode_named(parameters[position - 1].type);
  }

  void Peer_Call::add_out(unsigned position, Out_Form form, Octets_Of octets)
  {
    outs_.push_back({position, form, std::move(octets)});
  }

  std::string Peer_Call::expected_out(unsigned position) const
  {
    CORBA::TypeCode_ptr tc = parameter_tc(position, peer_values::Direction::out);
    if (mode_ == Mode::empty)
      return types_test::empty_octets(tc);
    // The fixed ITAlarmSeqIterator answers its first batch, as the iterators handed out do.
    const unsigned seed = operation().interface == Interface::ITAlarmSeqIterator
                            ? peer_values::batch_seed(index_, 0)
                            : peer_values::seed_of(index_, position);
    return types_test::filled_octets(tc, seed, peer_values::Wide_Range::bmp);
  }

  std::string Peer_Call::out_difference(const Held_Out& out) const
  {
    const std::string parameter = "parameter " + std::to_string(out.position) + " (" +
                                  operation().parameters[out.position - 1].type + ")";
    const std::unique_ptr<std::string> octets = out.octets();
    if (!octets)
      return parameter + " is null";
    if (*octets != expected_out(out.position))
      return parameter + " is not the answered value";
    return "";
  }

  std::string Peer_Call::difference(CORBA::Long status) const
  {
    const std::string name = operation().name;
    if (operation().result != peer_values::Result::none)
    {
      const CORBA::Long expected = mode_ != Mode::empty ? peer_values::status_of(index_)
                                   : operation().result == peer_values::Result::short_status
                                     ? peer_values::empty_short_status
                                     : peer_values::empty_long_status;
      if (status != expected)
        return name + ": status " + std::to_string(status) + " where " + std::to_string(expected) +
               " was expected";
    }
    for (const Held_Out& out : outs_)
      if (const std::string d = out_difference(out); !d.empty())
        return name + ": " + d;
    if (iterator_check_)
      if (const std::string d = iterator_check_(); !d.empty())
        return name + ": " + d;
    return "";
  }

  std::string Peer_Call::failure_difference(const CORBA::SystemException& raised) const
  {
    const std::string name = operation().name;
    if (std::string(raised._name()) != peer_values::failure_exception ||
        raised.minor() != peer_values::failure_minor(index_) || raised.completed() != CORBA::COMPLETED_YES)
      return name + ": raised " + raised._name() + " minor " + std::to_string(raised.minor());
    for (const Held_Out& out : outs_)
    {
      const std::unique_ptr<std::string> octets = out.octets();
      CORBA::TypeCode_ptr tc = parameter_tc(out.position, peer_values::Direction::out);
      if (out.form == Out_Form::fixed
            ? *octets != types_test::filled_octets(tc, stale_seed, peer_values::Wide_Range::bmp)
            : octets != nullptr)
        return name + ": parameter " + std::to_string(out.position) + " was changed by a failed call";
    }
    if (iterator_check_)
      if (const std::string d = iterator_check_(); !d.empty())
        return name + ": " + d;
    return "";
  }
}
