// The TypeCode operations that the kind decides: which questions a kind answers
// (BadKind otherwise), member bounds, duplication and release.
#include "tao/AnyTypeCode/TypeCode.h"

#include "anytypecode/TypeCode_Kinds.h"
#include "tao/CDR.h"

namespace
{
  using TAO::TypeCode::has_content;
  using TAO::TypeCode::has_id_and_name;
  using TAO::TypeCode::has_length;
  using TAO::TypeCode::has_member_names;
  using TAO::TypeCode::has_member_types;

  // The accessors call this before touching any parameter, so the _i functions are reached only
  // for kinds that have the parameter.
  void require(bool kind_has_it)
  {
    if (!kind_has_it)
      throw CORBA::TypeCode::BadKind();
  }
}

namespace CORBA
{
  // Only the repository id is written, as the exception has no members to follow it.
  void TypeCode::BadKind::_tao_encode(TAO_OutputCDR& cdr) const
  {
    cdr.write_string(_rep_id());
  }
  void TypeCode::Bounds::_tao_encode(TAO_OutputCDR& cdr) const
  {
    cdr.write_string(_rep_id());
  }

  // Accepts null and returns it unchanged, so callers can duplicate without a check.
  TypeCode_ptr TypeCode::_duplicate(TypeCode_ptr tc)
  {
    if (tc != nullptr)
      tc->tao_duplicate();
    return tc;
  }

  void release(TypeCode_ptr tc) noexcept
  {
    if (tc != nullptr)
      tc->tao_release();
  }

  const char* TypeCode::id() const
  {
    require(has_id_and_name(kind_));
    return id_i();
  }

  const char* TypeCode::name() const
  {
    require(has_id_and_name(kind_));
    return name_i();
  }

  ULong TypeCode::member_count() const
  {
    require(has_member_names(kind_));
    return member_count_i();
  }

  // The kind is checked before the index, so a kind without member names gives BadKind whatever
  // the index. With three members, index 2 is the last valid one and 3 throws Bounds. The returned
  // text is not a copy made for the caller.
  const char* TypeCode::member_name(ULong index) const
  {
    require(has_member_names(kind_));
    if (index >= member_count_i())
      throw Bounds();
    return member_name_i(index);
  }

  // The caller owns the result and must release it, unlike that of tao_member_type.
  TypeCode_ptr TypeCode::member_type(ULong index) const
  {
    return _duplicate(tao_member_type(index));
  }

  // Returns a borrowed reference without touching the count, which suits walks over a graph whose
  // root is kept alive. It must not be released.
  TypeCode_ptr TypeCode::tao_member_type(ULong index) const
  {
    require(has_member_types(kind_));
    if (index >= member_count_i())
      throw Bounds();
    return member_type_i(index);
  }

  TypeCode_ptr TypeCode::content_type() const
  {
    return _duplicate(tao_content_type());
  }

  // The borrowed counterpart of content_type, under the same rule as tao_member_type.
  TypeCode_ptr TypeCode::tao_content_type() const
  {
    require(has_content(kind_));
    return content_type_i();
  }

  ULong TypeCode::length() const
  {
    require(has_length(kind_));
    return length_i();
  }
}
