/*
 * Answers, from the kind alone, which parameters a TypeCode carries. The predicates build on each
 * other: has_id_and_name falls back on is_interface_kind and has_member_types on has_member_names,
 * so a kind added to a base list changes the derived answer too.
 */
#ifndef EDOR_ORB_ANYTYPECODE_TYPECODE_KINDS_H
#define EDOR_ORB_ANYTYPECODE_TYPECODE_KINDS_H

// Which parameters a TypeCode kind has, as CORBA defines them.
#include "tao/AnyTypeCode/TypeCode.h"

namespace TAO
{
  namespace TypeCode
  {
    /// The kinds of interfaces and native types: an id and a name, nothing else.
    inline bool is_interface_kind(CORBA::TCKind kind) noexcept
    {
      switch (kind)
      {
      case CORBA::tk_objref:
      case CORBA::tk_abstract_interface:
      case CORBA::tk_local_interface:
      case CORBA::tk_native:
      case CORBA::tk_component:
      case CORBA::tk_home:
        return true;
      default:
        return false;
      }
    }

    // Kinds without a repository id, such as tk_sequence and tk_string, come out false through the
    // fallback.
    inline bool has_id_and_name(CORBA::TCKind kind) noexcept
    {
      switch (kind)
      {
      case CORBA::tk_struct:
      case CORBA::tk_union:
      case CORBA::tk_enum:
      case CORBA::tk_alias:
      case CORBA::tk_except:
      case CORBA::tk_value:
      case CORBA::tk_value_box:
      case CORBA::tk_event:
        return true;
      default:
        return is_interface_kind(kind);
      }
    }

    // tk_alias and tk_value_box are absent: they have an id and a name but a single content type
    // instead of members.
    inline bool has_member_names(CORBA::TCKind kind) noexcept
    {
      switch (kind)
      {
      case CORBA::tk_struct:
      case CORBA::tk_union:
      case CORBA::tk_enum:
      case CORBA::tk_except:
      case CORBA::tk_value:
      case CORBA::tk_event:
        return true;
      default:
        return false;
      }
    }

    // Enumerators are names without types, so tk_enum is the one kind for which this differs from
    // has_member_names.
    inline bool has_member_types(CORBA::TCKind kind) noexcept
    {
      return has_member_names(kind) && kind != CORBA::tk_enum;
    }

    /// A bound (strings, sequences) or a length (arrays).
    inline bool has_length(CORBA::TCKind kind) noexcept
    {
      return kind == CORBA::tk_string || kind == CORBA::tk_wstring || kind == CORBA::tk_sequence ||
             kind == CORBA::tk_array;
    }

    // Sequences and arrays have both content and length; aliases and value boxes have content
    // only, strings length only.
    inline bool has_content(CORBA::TCKind kind) noexcept
    {
      return kind == CORBA::tk_sequence || kind == CORBA::tk_array || kind == CORBA::tk_alias ||
             kind == CORBA::tk_value_box;
    }
  }
}

#endif
