#ifndef EDOR_TESTS_SERVICES_PEER_CALL_H
#define EDOR_TESTS_SERVICES_PEER_CALL_H

// One call of one operation of the alarm service peer through our generated proxies, made
// from the peer's own table (operation_table.h): every in-argument is the filled value of its
// seed, written by our runtime's writer, and every out-argument is held here, so that after
// the call one checker compares the status and each out value, octet for octet, with what
// the peer answers in its mode.
#include "eDORfmAlarmSeqIteratorC.h"
#include "eDORfmFaultManagerC.h"
#include "eDORfmNeAlarmC.h"
#include "operation_table.h"
#include "typecode_values.h"

#include "tao/CDR.h"

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace services_test
{
  using peer_values::Interface;
  using peer_values::Mode;

  /// The TypeCode of a type as operation_table.h names it ("ITOpInfo", "long").
  CORBA::TypeCode_ptr typecode_named(const std::string& name);

  inline bool read(TAO_InputCDR& cdr, CORBA::Char& value)
  {
    return cdr >> ACE_InputCDR::to_char(value);
  }
  template <typename T>
  bool read(TAO_InputCDR& cdr, T& value)
  {
    return cdr >> value;
  }

  /// A value of @a tc (T's TypeCode) holding the filled value of @a seed.
  template <typename T>
  T filled(CORBA::TypeCode_ptr tc, unsigned seed)
  {
    types_test::Input input(types_test::filled_octets(tc, seed, peer_values::Wide_Range::bmp));
    T value{};
    if (!read(input.cdr(), value))
      throw std::runtime_error("cannot read the filled value of a " + std::string(tc->name()));
    return value;
  }

  /// The CDR octets of a value, as types_test::filled_octets gives them.
  template <typename T>
  std::string octets_of(const T& value)
  {
    TAO_OutputCDR cdr;
    if (!(cdr << value))
      throw std::runtime_error("cannot write a value");
    return types_test::octets_of(cdr);
  }

  /// The list type of each record iterator, and its interface in the table.
  template <typename Iterator>
  struct Iterator_Traits;
  template <>
  struct Iterator_Traits<eDORfm::AlarmRecordIterator>
  {
    using List = eDORfm::NEALARMRECORDLIST;
    static constexpr Interface kind = Interface::AlarmRecordIterator;
    static CORBA::TypeCode_ptr list_tc() { return eDORfm::_tc_NEALARMRECORDLIST; }
  };
  template <>
  struct Iterator_Traits<eDORfm::AlarmRecordIteratorEx>
  {
    using List = eDORfm::NEALARMRECORDLISTEx;
    static constexpr Interface kind = Interface::AlarmRecordIteratorEx;
    static CORBA::TypeCode_ptr list_tc() { return eDORfm::_tc_NEALARMRECORDLISTEx; }
  };

  class Peer_Call
  {
  public:
    Peer_Call(Interface interface, const char* name, Mode mode);
    Peer_Call(const Peer_Call&) = delete;
    Peer_Call& operator=(const Peer_Call&) = delete;

    unsigned index() const { return index_; }
    const peer_values::Operation& operation() const { return peer_values::operations()[index_]; }

    /// The in-argument at @a position (1 for the first), held until the call object ends.
    template <typename T>
    const T& in(unsigned position)
    {
      auto value = std::make_shared<T>(filled<T>(parameter_tc(position, peer_values::Direction::in),
                                                 peer_values::seed_of(index_, position)));
      held_.push_back(value);
      return *value;
    }

    /// A variable-size out-argument. It already holds a value of another seed, so that the
    /// call must release it and put the answer in its place.
    template <typename T>
    typename T::_var_type& out(unsigned position)
    {
      CORBA::TypeCode_ptr tc = parameter_tc(position, peer_values::Direction::out);
      auto var = std::make_shared<typename T::_var_type>(new T(filled<T>(tc, stale_seed)));
      held_.push_back(var);
      add_out(position, Out_Form::variable,
              [var] {
                return var->ptr() == nullptr ? nullptr : std::make_unique<std::string>(octets_of(var->in()));
              });
      return *var;
    }

    /// A number or fixed-size structure written in the caller's own variable, which holds
    /// a value of another seed before the call.
    template <typename T>
    T& out_fixed(unsigned position)
    {
      CORBA::TypeCode_ptr tc = parameter_tc(position, peer_values::Direction::out);
      auto value = std::make_shared<T>(filled<T>(tc, stale_seed));
      held_.push_back(value);
      add_out(position, Out_Form::fixed,
              [value] { return std::make_unique<std::string>(octets_of(*value)); });
      return *value;
    }

    /// An out reference to a record iterator. A live one is called through its batches and
    /// destroyed by the checker.
    template <typename Iterator>
    typename Iterator::_var_type& out_iterator(unsigned position)
    {
      parameter_tc(position, peer_values::Direction::out);
      auto var = std::make_shared<typename Iterator::_var_type>();
      held_.push_back(var);
      iterator_check_ = [this, var]() -> std::string
      {
        if (mode_ != Mode::plain)
          return CORBA::is_nil(var->in()) ? "" : "a live iterator where a nil one was expected";
        if (CORBA::is_nil(var->in()))
          return "a nil iterator";
        return iterator_difference<Iterator>(var->in());
      };
      return *var;
    }

    /// What differs from the mode's answer after a call that returned @a status (ignored
    /// for operations that return nothing); empty when all is right.
    std::string difference(CORBA::Long status) const;

    /// What differs from the failing mode's exception and from the out variables it leaves:
    /// variable-size outs and references nil, fixed ones as they were.
    std::string failure_difference(const CORBA::SystemException& raised) const;

    /// The indexes of the operations that calls have been made of so far.
    static std::set<unsigned> called();

  private:
    // The seed of the values that out variables hold before the call.
    static constexpr unsigned stale_seed = 9999;

    // Variable-size outs are new values the call gives; fixed ones are the caller's own.
    enum class Out_Form
    {
      variable,
      fixed
    };
    // The octets an out variable holds now; null for a null pointer.
    using Octets_Of = std::function<std::unique_ptr<std::string>()>;
    struct Held_Out
    {
      unsigned position;
      Out_Form form;
      Octets_Of octets;
    };

    CORBA::TypeCode_ptr parameter_tc(unsigned position, peer_values::Direction direction) const;
    void add_out(unsigned position, Out_Form form, Octets_Of octets);
    std::string expected_out(unsigned position) const;
    std::string out_difference(const Held_Out& out) const;

    // Calls a handed-out iterator through its batches and its end, destroys it and
    // checks that it is gone.
    template <typename Iterator>
    std::string iterator_difference(typename Iterator::_ptr_type iterator) const
    {
      using Traits = Iterator_Traits<Iterator>;
      using List_Var = typename Traits::List::_var_type;
      Peer_Call get_next(Traits::kind, "getNext", Mode::plain);
      const CORBA::UShort count = get_next.in<CORBA::UShort>(1);
      for (unsigned batch = 0; batch <= peer_values::iterator_batches; ++batch)
      {
        List_Var records;
        const CORBA::Long status = iterator->getNext(count, records.out());
        const bool end = batch == peer_values::iterator_batches;
        const std::string expected =
          end ? types_test::empty_octets(Traits::list_tc())
              : types_test::filled_octets(Traits::list_tc(), peer_values::batch_seed(index_, batch),
                                          peer_values::Wide_Range::bmp);
        if (status != (end ? peer_values::end_of_batches : peer_values::status_of(get_next.index())))
          return "getNext of batch " + std::to_string(batch) + " answered status " + std::to_string(status);
        if (records.ptr() == nullptr || octets_of(records.in()) != expected)
          return "getNext of batch " + std::to_string(batch) + " answered other records";
      }
      Peer_Call destroy(Traits::kind, "destroy", Mode::plain);
      if (iterator->destroy() != peer_values::status_of(destroy.index()))
        return "destroy answered another status";
      try
      {
        List_Var records;
        iterator->getNext(count, records.out());
        return "a destroyed iterator answered getNext";
      }
      catch (const CORBA::OBJECT_NOT_EXIST&)
      {
        return "";
      }
    }

    unsigned index_;
    Mode mode_;
    std::vector<std::shared_ptr<void>> held_;
    std::vector<Held_Out> outs_;
    std::function<std::string()> iterator_check_;
  };
}

#endif
