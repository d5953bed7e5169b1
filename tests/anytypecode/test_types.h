#ifndef EDOR_TESTS_ANYTYPECODE_TEST_TYPES_H
#define EDOR_TESTS_ANYTYPECODE_TEST_TYPES_H

// A small IDL family mapped by hand the way generated code maps it:
//
//   module Sample {
//     typedef wstring CWFdn;
//     typedef sequence<long> LongSeq;
//     struct Point { long x; CWFdn label; LongSeq values; };  typedef Point stPoint;
//     typedef sequence<stPoint> PointSeq;
//     struct Twin { long x; CWFdn label; LongSeq values; };    // Point's fields, its own id
//     struct Node { long value; sequence<Node> children; };   // recursive
//     interface Manager {};
//   };
#include "tao/corba.h"

#include <vector>

namespace Sample
{
  extern CORBA::TypeCode_ptr const _tc_CWFdn;
  extern CORBA::TypeCode_ptr const _tc_LongSeq;
  extern CORBA::TypeCode_ptr const _tc_Point;
  extern CORBA::TypeCode_ptr const _tc_stPoint;
  extern CORBA::TypeCode_ptr const _tc_PointSeq;
  extern CORBA::TypeCode_ptr const _tc_Twin;
  extern CORBA::TypeCode_ptr const _tc_Node;
  extern CORBA::TypeCode_ptr const _tc_Manager;

  struct Point
  {
    CORBA::Long x = 0;
    std::wstring label;
    std::vector<CORBA::Long> values;

    static void _tao_any_destructor(void* p);
    /// How many Points _tao_any_destructor has deleted (null included).
    static int destroyed;
  };

  bool operator==(const Point& a, const Point& b);

  /// A local object standing in for an interface's proxy class.
  class Manager : public CORBA::Object
  {
  public:
    Manager() : CORBA::Object(0) {}
    static Manager* _duplicate(Manager* p);
    static Manager* _nil() { return nullptr; }
    static void _tao_release(Manager* p);
    static void _tao_any_destructor(void* p);
  };
}

bool operator<<(TAO_OutputCDR& cdr, const Sample::Point& p);
bool operator>>(TAO_InputCDR& cdr, Sample::Point& p);
bool operator>>(TAO_InputCDR& cdr, Sample::Manager*& p);

void operator<<=(CORBA::Any& any, const Sample::Point& p);
void operator<<=(CORBA::Any& any, Sample::Point* p);
CORBA::Boolean operator>>=(const CORBA::Any& any, const Sample::Point*& p);

void operator<<=(CORBA::Any& any, Sample::Manager** p);
CORBA::Boolean operator>>=(const CORBA::Any& any, Sample::Manager*& p);

#endif
