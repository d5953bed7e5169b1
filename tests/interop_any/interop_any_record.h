/*
 * Gives a Record what it needs to travel inside an Any. The struct and its sequence hold the
 * values, static TypeCodes describe them, and the CDR operators carry the members in declaration
 * order. The Any operators join these parts: insertion stores a copy with its TypeCode and
 * destructor, and extraction yields a pointer if the TypeCode matches.
 */
#ifndef EDOR_TESTS_INTEROP_ANY_RECORD_H
#define EDOR_TESTS_INTEROP_ANY_RECORD_H

// interop_any.idl mapped by hand in the style of generated code: the TypeCodes, the
// classes, their CDR and Any operators.
#include "tao/corba.h"

namespace InteropAny
{
  // A class of its own rather than an alias, so that the CDR operators below overload on this type
  // alone.
  class WStrSeq : public TAO::unbounded_basic_string_sequence<CORBA::WChar>
  {
  public:
    using TAO::unbounded_basic_string_sequence<CORBA::WChar>::unbounded_basic_string_sequence;
  };

  struct Record
  {
    CORBA::Long id;
    TAO::WString_Manager name;
    WStrSeq tags;
    TAO::String_Manager note;
    CORBA::Double weight;

    // Takes void* to fit the Any's destructor type; the pointer must come from a plain new of a
    // Record.
    static void _tao_any_destructor(void* p) { delete static_cast<Record*>(p); }
  };

  namespace typecodes
  {
    using Field = TAO::TypeCode::Struct_Field<char const*, CORBA::TypeCode_ptr const*>;

    // The bound 0 means an unbounded sequence.
    inline TAO::TypeCode::Sequence<CORBA::TypeCode_ptr const*, TAO::Null_RefCount_Policy>
      WStrSeq_0(CORBA::tk_sequence, &CORBA::_tc_wstring, 0);
    // The templates refer to a nested TypeCode by the address of a pointer to it, so each one
    // needs a named pointer variable that lives as long as the program.
    inline CORBA::TypeCode_ptr const WStrSeq_0_ptr = &WStrSeq_0;
    inline TAO::TypeCode::Alias<char const*, CORBA::TypeCode_ptr const*, TAO::Null_RefCount_Policy>
      WStrSeq(CORBA::tk_alias, "IDL:InteropAny/WStrSeq:1.0", "WStrSeq", &WStrSeq_0_ptr);
    inline CORBA::TypeCode_ptr const WStrSeq_ptr = &WStrSeq;

    // Order and types must follow the struct and the CDR operators, and the count of 5 passed
    // below must match this table.
    inline Field const Record_fields[] = {{"id", &CORBA::_tc_long},
                                          {"name", &CORBA::_tc_wstring},
                                          {"tags", &WStrSeq_ptr},
                                          {"note", &CORBA::_tc_string},
                                          {"weight", &CORBA::_tc_double}};
    inline TAO::TypeCode::Struct<char const*, CORBA::TypeCode_ptr const*, Field const*,
                                 TAO::Null_RefCount_Policy>
      Record(CORBA::tk_struct, "IDL:InteropAny/Record:1.0", "Record", Record_fields, 5);
  }

  inline CORBA::TypeCode_ptr const _tc_Record = &typecodes::Record;

  inline bool operator<<(TAO_OutputCDR& cdr, const WStrSeq& s)
  {
    return TAO::marshal_sequence(cdr, s);
  }
  inline bool operator>>(TAO_InputCDR& cdr, WStrSeq& s)
  {
    return TAO::demarshal_sequence(cdr, s);
  }
}

inline bool operator<<(TAO_OutputCDR& cdr, const InteropAny::Record& r)
{
  return cdr << r.id && cdr << r.name.in() && cdr << r.tags && cdr << r.note.in() && cdr << r.weight;
}

inline bool operator>>(TAO_InputCDR& cdr, InteropAny::Record& r)
{
  // Reading stops at the first member that fails. Those before it are already overwritten, so
  // after false the Record is only partly filled.
  return cdr >> r.id && cdr >> r.name.out() && cdr >> r.tags && cdr >> r.note.out() && cdr >> r.weight;
}

inline void operator<<=(CORBA::Any& any, const InteropAny::Record& r)
{
  TAO::Any_Dual_Impl_T<InteropAny::Record>::insert_copy(any, InteropAny::Record::_tao_any_destructor,
                                                        InteropAny::_tc_Record, r);
}

// The Record stays owned by the Any; the caller must not delete it or use it after the Any is
// gone.
inline CORBA::Boolean operator>>=(const CORBA::Any& any, const InteropAny::Record*& r)
{
  return TAO::Any_Dual_Impl_T<InteropAny::Record>::extract(any, InteropAny::Record::_tao_any_destructor,
                                                           InteropAny::_tc_Record, r);
}

#endif
