// TypeCode::equal and TypeCode::equivalent. Both walk the two TypeCodes side by side;
// a pair already being compared further up counts as matching, which ends the walk on
// recursive TypeCodes and is exactly the structural equality of the two graphs.
#include "anytypecode/TypeCode_Kinds.h"

#include <cstring>
#include <utility>
#include <vector>

namespace
{
  using CORBA::TypeCode_ptr;

  bool has_members(CORBA::TCKind kind) noexcept
  {
    return kind == CORBA::tk_struct || kind == CORBA::tk_except || kind == CORBA::tk_enum;
  }

  bool same_text(const char* a, const char* b) noexcept
  {
    return std::strcmp(a, b) == 0;
  }

  TypeCode_ptr unaliased(TypeCode_ptr tc)
  {
    while (tc->kind() == CORBA::tk_alias)
      tc = tc->tao_content_type();
    return tc;
  }

  // One object serves one top-level comparison, carrying the mode and the pairs in progress
  // through the recursion.
  class Comparison
  {
  public:
    /// @a exact: equal() (ids, names, aliases all count); otherwise equivalent().
    explicit Comparison(bool exact) noexcept : exact_(exact) {}

    bool same(TypeCode_ptr a, TypeCode_ptr b)
    {
      // Done at each level, not just at the root, so an alias of long matches a plain long also as
      // a member or element type.
      if (!exact_)
      {
        a = unaliased(a);
        b = unaliased(b);
      }
      if (a == b)
        return true;
      if (a->kind() != b->kind())
        return false;
      // For equivalent(), two non-empty ids settle the answer and the members are not looked at.
      // If either id is empty, as it may be in a TypeCode built without one, the structure
      // decides.
      if (!exact_ && TAO::TypeCode::has_id_and_name(a->kind()) && *a->id() != '\0' && *b->id() != '\0')
        return same_text(a->id(), b->id());
      // Comparing two recursive structs meets the same pair again inside their sequences.
      // Returning true there leaves the verdict to the outer comparison, which still checks the
      // remaining members.
      for (const auto& pair : open_)
        if (pair.first == a && pair.second == b)
          return true;
      open_.emplace_back(a, b);
      const bool result = same_parameters(a, b);
      // The pair is removed once its result is known, so open_ holds just the path from the root
      // to the current pair.
      open_.pop_back();
      return result;
    }

  private:
    bool same_parameters(TypeCode_ptr a, TypeCode_ptr b)
    {
      const CORBA::TCKind kind = a->kind();
      // Ids and names count only for equal(). Aliases reach this function only in that mode, since
      // same() strips them otherwise.
      if (exact_ && TAO::TypeCode::has_id_and_name(kind) &&
          (!same_text(a->id(), b->id()) || !same_text(a->name(), b->name())))
        return false;
      switch (kind)
      {
      case CORBA::tk_string:
      case CORBA::tk_wstring:
        return a->length() == b->length();
      case CORBA::tk_sequence:
      case CORBA::tk_array:
        return a->length() == b->length() && same(a->tao_content_type(), b->tao_content_type());
      case CORBA::tk_alias:
      case CORBA::tk_value_box:
        return same(a->tao_content_type(), b->tao_content_type());
      default:
        // Kinds without members match at this point, since the kinds are equal and any id and name
        // have been dealt with.
        return !has_members(kind) || same_members(a, b);
      }
    }

    // Without ids, struct { long a; } and struct { long b; } are equivalent but not equal, as
    // member names count only in exact mode. The count is compared first, which keeps the index
    // valid for both sides.
    bool same_members(TypeCode_ptr a, TypeCode_ptr b)
    {
      const CORBA::ULong count = a->member_count();
      if (count != b->member_count())
        return false;
      for (CORBA::ULong i = 0; i < count; ++i)
      {
        if (exact_ && !same_text(a->member_name(i), b->member_name(i)))
          return false;
        // Enumerators have no type, so asking an enum for one must be avoided; outside exact mode
        // two enums then match on their count alone.
        if (a->kind() != CORBA::tk_enum && !same(a->tao_member_type(i), b->tao_member_type(i)))
          return false;
      }
      return true;
    }

    const bool exact_;
    std::vector<std::pair<TypeCode_ptr, TypeCode_ptr>> open_;
  };
}

namespace CORBA
{
  // A null argument gives false and is not followed. The const_cast only fits the pointer type;
  // the walk changes neither TypeCode.
  Boolean TypeCode::equal(TypeCode_ptr tc) const
  {
    return tc != nullptr && Comparison(true).same(const_cast<TypeCode_ptr>(this), tc);
  }

  Boolean TypeCode::equivalent(TypeCode_ptr tc) const
  {
    return tc != nullptr && Comparison(false).same(const_cast<TypeCode_ptr>(this), tc);
  }
}
