#include "test_types.h"

namespace
{
  using Field = TAO::TypeCode::Struct_Field<char const*, CORBA::TypeCode_ptr const*>;
  template <typename Fields>
  using Struct =
    TAO::TypeCode::Struct<char const*, CORBA::TypeCode_ptr const*, Fields, TAO::Null_RefCount_Policy>;
  using Alias = TAO::TypeCode::Alias<char const*, CORBA::TypeCode_ptr const*, TAO::Null_RefCount_Policy>;
  using Sequence = TAO::TypeCode::Sequence<CORBA::TypeCode_ptr const*, TAO::Null_RefCount_Policy>;
  using Objref = TAO::TypeCode::Objref<char const*, TAO::Null_RefCount_Policy>;

  Alias tc_CWFdn(CORBA::tk_alias, "IDL:Sample/CWFdn:1.0", "CWFdn", &CORBA::_tc_wstring);

  Sequence tc_LongSeq_0(CORBA::tk_sequence, &CORBA::_tc_long, 0);
  CORBA::TypeCode_ptr const tc_LongSeq_0_ptr = &tc_LongSeq_0;
  Alias tc_LongSeq(CORBA::tk_alias, "IDL:Sample/LongSeq:1.0", "LongSeq", &tc_LongSeq_0_ptr);

  Field const fields_Point[] = {
    {"x", &CORBA::_tc_long}, {"label", &Sample::_tc_CWFdn}, {"values", &Sample::_tc_LongSeq}};
  Struct<Field const*> tc_Point(CORBA::tk_struct, "IDL:Sample/Point:1.0", "Point", fields_Point, 3);
  Alias tc_stPoint(CORBA::tk_alias, "IDL:Sample/stPoint:1.0", "stPoint", &Sample::_tc_Point);

  Sequence tc_PointSeq_0(CORBA::tk_sequence, &Sample::_tc_stPoint, 0);
  CORBA::TypeCode_ptr const tc_PointSeq_0_ptr = &tc_PointSeq_0;
  Alias tc_PointSeq(CORBA::tk_alias, "IDL:Sample/PointSeq:1.0", "PointSeq", &tc_PointSeq_0_ptr);

  Field const fields_Twin[] = {
    {"x", &CORBA::_tc_long}, {"label", &Sample::_tc_CWFdn}, {"values", &Sample::_tc_LongSeq}};
  Struct<Field const*> tc_Twin(CORBA::tk_struct, "IDL:Sample/Twin:1.0", "Twin", fields_Twin, 3);

  // The element refers to the enclosing struct through its constant, which is only read
  // when used: the cycle needs no special construction.
  extern CORBA::TypeCode_ptr const tc_NodeSeq_ptr;
  Field const fields_Node[] = {{"value", &CORBA::_tc_long}, {"children", &tc_NodeSeq_ptr}};
  Struct<Field const*> tc_Node(CORBA::tk_struct, "IDL:Sample/Node:1.0", "Node", fields_Node, 2);
  Sequence tc_NodeSeq(CORBA::tk_sequence, &Sample::_tc_Node, 0);
  CORBA::TypeCode_ptr const tc_NodeSeq_ptr = &tc_NodeSeq;

  Objref tc_Manager(CORBA::tk_objref, "IDL:Sample/Manager:1.0", "Manager");
}

namespace Sample
{
  CORBA::TypeCode_ptr const _tc_CWFdn = &tc_CWFdn;
  CORBA::TypeCode_ptr const _tc_LongSeq = &tc_LongSeq;
  CORBA::TypeCode_ptr const _tc_Point = &tc_Point;
  CORBA::TypeCode_ptr const _tc_stPoint = &tc_stPoint;
  CORBA::TypeCode_ptr const _tc_PointSeq = &tc_PointSeq;
  CORBA::TypeCode_ptr const _tc_Twin = &tc_Twin;
  CORBA::TypeCode_ptr const _tc_Node = &tc_Node;
  CORBA::TypeCode_ptr const _tc_Manager = &tc_Manager;

  int Point::destroyed = 0;

  void Point::_tao_any_destructor(void* p)
  {
    ++destroyed;
    delete static_cast<Point*>(p);
  }

  bool operator==(const Point& a, const Point& b)
  {
    return a.x == b.x && a.label == b.label && a.values == b.values;
  }

  Manager* Manager::_duplicate(Manager* p)
  {
    if (p != nullptr)
      p->_add_ref();
    return p;
  }

  void Manager::_tao_release(Manager* p)
  {
    if (p != nullptr)
      p->_remove_ref();
  }

  void Manager::_tao_any_destructor(void* p)
  {
    _tao_release(static_cast<Manager*>(p));
  }
}

bool operator<<(TAO_OutputCDR& cdr, const Sample::Point& p)
{
  if (!(cdr << p.x && cdr << p.label && cdr << static_cast<CORBA::ULong>(p.values.size())))
    return false;
  for (CORBA::Long v : p.values)
    if (!(cdr << v))
      return false;
  return true;
}

bool operator>>(TAO_InputCDR& cdr, Sample::Point& p)
{
  CORBA::ULong count = 0;
  if (!(cdr >> p.x && cdr >> p.label && cdr >> count) || count > cdr.length() / 4)
    return false;
  std::vector<CORBA::Long> values(count);
  for (CORBA::Long& v : values)
    if (!(cdr >> v))
      return false;
  p.values.swap(values);
  return true;
}

// The test interface has no IOR of its own: a nil reference is all it reads.
bool operator>>(TAO_InputCDR& cdr, Sample::Manager*& p)
{
  CORBA::Object_ptr obj = nullptr;
  if (!(cdr >> obj))
    return false;
  const bool nil = obj == nullptr;
  CORBA::release(obj);
  p = nullptr;
  return nil;
}

void operator<<=(CORBA::Any& any, const Sample::Point& p)
{
  TAO::Any_Dual_Impl_T<Sample::Point>::insert_copy(any, Sample::Point::_tao_any_destructor, Sample::_tc_Point,
                                                   p);
}

void operator<<=(CORBA::Any& any, Sample::Point* p)
{
  TAO::Any_Dual_Impl_T<Sample::Point>::insert(any, Sample::Point::_tao_any_destructor, Sample::_tc_Point, p);
}

CORBA::Boolean operator>>=(const CORBA::Any& any, const Sample::Point*& p)
{
  return TAO::Any_Dual_Impl_T<Sample::Point>::extract(any, Sample::Point::_tao_any_destructor,
                                                      Sample::_tc_Point, p);
}

void operator<<=(CORBA::Any& any, Sample::Manager** p)
{
  TAO::Any_Impl_T<Sample::Manager>::insert(any, Sample::Manager::_tao_any_destructor, Sample::_tc_Manager,
                                           *p);
}

CORBA::Boolean operator>>=(const CORBA::Any& any, Sample::Manager*& p)
{
  return TAO::Any_Impl_T<Sample::Manager>::extract(any, Sample::Manager::_tao_any_destructor,
                                                   Sample::_tc_Manager, p);
}
