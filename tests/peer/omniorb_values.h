#ifndef EDOR_TESTS_PEER_OMNIORB_VALUES_H
#define EDOR_TESTS_PEER_OMNIORB_VALUES_H

// The filled values of leaf_values.h in omniORB's mapping: written from a TypeCode into
// omniORB's own types, and compared with what an Any holds.
#include "leaf_values.h"
#include "omniorb_streams.h"

#include <string>

namespace peer_omniorb
{
  void write_filled(cdrStream& stream, CORBA::TypeCode_ptr tc, unsigned seed);
  /// Strings and sequences empty, numbers zero.
  void write_empty(cdrStream& stream, CORBA::TypeCode_ptr tc);

  /// Empty when @a any holds the filled value of @a seed of its type; otherwise where the
  /// first leaf differs and how ("Csn: -7 where -8 was expected").
  std::string difference(const CORBA::Any& any, unsigned seed);

  /// An Any of type @a tc holding the filled value of @a seed.
  CORBA::Any filled_any(CORBA::TypeCode_ptr tc, unsigned seed);

  /// The TypeCode's name, or the IDL name of a basic type ("long", "unsigned short").
  std::string type_name(CORBA::TypeCode_ptr tc);

  /// A new value of type T (an omniORB structure or sequence): filled of @a seed, or empty.
  template <typename T>
  T* filled(CORBA::TypeCode_ptr tc, unsigned seed)
  {
    cdrMemoryStream stream;
    omniorb_mapping::use_giop_1_2_code_sets(stream);
    write_filled(stream, tc, seed);
    T* value = new T;
    *value <<= stream;
    return value;
  }

  template <typename T>
  T* emptied(CORBA::TypeCode_ptr tc)
  {
    cdrMemoryStream stream;
    omniorb_mapping::use_giop_1_2_code_sets(stream);
    write_empty(stream, tc);
    T* value = new T;
    *value <<= stream;
    return value;
  }
}

#endif
