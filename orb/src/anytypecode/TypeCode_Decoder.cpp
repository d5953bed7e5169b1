// Reading a TypeCode from CDR, defensively: every length and count is bounded by the
// octets that remain, nesting is bounded, and an indirection may only point at the kind
// of an earlier TypeCode of the same top-level TypeCode. Encapsulations are read in place
// (their byte order set for the duration), so stream addresses identify positions.
#include "anytypecode/TypeCode_Graph.h"
#include "anytypecode/TypeCode_Kinds.h"
#include "tao/AnyTypeCode/TypeCode_CDR.h"
#include "tao/AnyTypeCode/TypeCode_Constants.h"
#include "tao/SystemException.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
  using CORBA::TypeCode_ptr;
  using TAO::TypeCode::Graph_Node;

  constexpr CORBA::ULong indirection_marker = 0xffffffffu;
  // The least octets a struct member (name and kind) and an enumerator occupy.
  constexpr CORBA::ULong min_member_size = 8;
  constexpr CORBA::ULong min_enumerator_size = 5;

  [[noreturn]] void truncated()
  {
    throw CORBA::MARSHAL();
  }
  [[noreturn]] void malformed()
  {
    throw CORBA::BAD_TYPECODE();
  }

  /// Restores the stream's byte order when an encapsulation ends, also on error.
  class Byte_Order_Scope
  {
  public:
    Byte_Order_Scope(TAO_InputCDR& in, int byte_order) : in_(in), saved_(in.byte_order())
    {
      in_.reset_byte_order(byte_order);
    }
    ~Byte_Order_Scope() { in_.reset_byte_order(saved_); }
    Byte_Order_Scope(const Byte_Order_Scope&) = delete;
    Byte_Order_Scope& operator=(const Byte_Order_Scope&) = delete;

  private:
    TAO_InputCDR& in_;
    const int saved_;
  };

  class TypeCode_Decoder
  {
  public:
    explicit TypeCode_Decoder(TAO_InputCDR& in)
      : in_(in), graph_(std::make_unique<TAO::TypeCode::TypeCode_Graph>())
    {
    }

    TypeCode_ptr decode()
    {
      TypeCode_ptr root = read_typecode(0);
      if (root == TAO::TypeCode::basic_constant(root->kind()))
        return root;
      return TAO::TypeCode::TypeCode_Graph::publish(std::move(graph_), static_cast<Graph_Node&>(*root));
    }

  private:
    /// A stream address, as an integer so that a hostile offset cannot form a wild pointer.
    using Position = std::uintptr_t;
    static Position position_of(const char* p) noexcept { return reinterpret_cast<Position>(p); }

    struct Seen
    {
      Position position;
      TypeCode_ptr tc;
      bool complete;
    };

    /// The TypeCode whose kind was read at @a position, or null. Positions are recorded
    /// as the stream advances, so seen_ is sorted.
    Seen* seen_at(Position position)
    {
      const auto at = std::lower_bound(seen_.begin(), seen_.end(), position,
                                       [](const Seen& seen, Position p) { return seen.position < p; });
      return at != seen_.end() && at->position == position ? &*at : nullptr;
    }

    TypeCode_ptr read_typecode(unsigned depth)
    {
      if (depth > TAO::TypeCode::max_nesting)
        truncated();
      if (in_.align_read_ptr(ACE_CDR::LONG_SIZE) != 0)
        truncated();
      const Position position = position_of(in_.rd_ptr());
      const CORBA::ULong kind = read_ulong();
      if (kind == indirection_marker)
        return read_indirection();
      if (kind > CORBA::tk_event)
        malformed();
      const auto tc_kind = static_cast<CORBA::TCKind>(kind);
      if (tc_kind != CORBA::tk_string && tc_kind != CORBA::tk_wstring)
        if (TypeCode_ptr basic = TAO::TypeCode::basic_constant(tc_kind))
          return remember(position, basic);
      if (TAO::TypeCode::is_interface_kind(tc_kind))
        return read_complex(position, tc_kind, depth);
      switch (tc_kind)
      {
      case CORBA::tk_string:
      case CORBA::tk_wstring:
        return read_string_kind(position, tc_kind);
      case CORBA::tk_struct:
      case CORBA::tk_except:
      case CORBA::tk_enum:
      case CORBA::tk_alias:
      case CORBA::tk_sequence:
      case CORBA::tk_array:
        return read_complex(position, tc_kind, depth);
      default:
        malformed();
      }
    }

    TypeCode_ptr read_string_kind(Position position, CORBA::TCKind kind)
    {
      const CORBA::ULong bound = read_ulong();
      if (bound == 0)
        return remember(position, TAO::TypeCode::basic_constant(kind));
      Graph_Node& node = graph_->add(kind);
      node.length = bound;
      return remember(position, &node);
    }

    TypeCode_ptr read_complex(Position position, CORBA::TCKind kind, unsigned depth)
    {
      Graph_Node& node = graph_->add(kind);
      seen_.push_back(Seen{position, &node, false});
      open_.push_back(&node);
      encapsulated([&] { read_body(node, depth); });
      open_.pop_back();
      seen_at(position)->complete = true;
      return &node;
    }

    void read_body(Graph_Node& node, unsigned depth)
    {
      switch (node.kind())
      {
      case CORBA::tk_struct:
      case CORBA::tk_except:
        read_id_and_name(node);
        node.members.resize(read_count(min_member_size));
        if (node.kind() == CORBA::tk_struct && node.members.empty())
          malformed();
        for (Graph_Node::Member& member : node.members)
        {
          read_string(member.name);
          member.type = read_value_type(depth);
        }
        return;
      case CORBA::tk_enum:
        read_id_and_name(node);
        node.members.resize(read_count(min_enumerator_size));
        if (node.members.empty())
          malformed();
        for (Graph_Node::Member& member : node.members)
          read_string(member.name);
        return;
      case CORBA::tk_alias:
        read_id_and_name(node);
        node.content = read_value_type(depth);
        return;
      case CORBA::tk_sequence:
      case CORBA::tk_array:
        node.content = read_value_type(depth);
        node.length = read_ulong();
        if (node.kind() == CORBA::tk_array && node.length == 0)
          malformed();
        return;
      default:
        read_id_and_name(node);
        return;
      }
    }

    /// The type of a member, element or alias content: one that has a value on the wire,
    /// so that every value of a decoded TypeCode occupies at least one octet.
    TypeCode_ptr read_value_type(unsigned depth)
    {
      TypeCode_ptr tc = read_typecode(depth + 1);
      if (tc->kind() == CORBA::tk_null || tc->kind() == CORBA::tk_void)
        malformed();
      return tc;
    }

    TypeCode_ptr read_indirection()
    {
      const Position here = position_of(in_.rd_ptr());
      const auto offset = static_cast<CORBA::Long>(read_ulong());
      const Seen* target = seen_at(here + static_cast<Position>(static_cast<std::intptr_t>(offset)));
      if (offset >= -4 || target == nullptr)
        malformed();
      if (!target->complete && !recursion_through_sequence(target->tc))
        malformed();
      return target->tc;
    }

    /// A TypeCode may contain itself only as the element of a sequence nested in it;
    /// anything else describes a value of infinite size.
    bool recursion_through_sequence(TypeCode_ptr enclosing) const
    {
      const auto from = std::find(open_.begin(), open_.end(), enclosing);
      return std::any_of(from, open_.end(), [](TypeCode_ptr tc) { return tc->kind() == CORBA::tk_sequence; });
    }

    TypeCode_ptr remember(Position position, TypeCode_ptr tc)
    {
      seen_.push_back(Seen{position, tc, true});
      return tc;
    }

    template <class Body>
    void encapsulated(Body body)
    {
      const CORBA::ULong length = read_ulong();
      if (length == 0 || length > in_.length())
        truncated();
      const char* end = in_.rd_ptr() + length;
      CORBA::Octet byte_order = 0;
      if (!in_.read_octet(byte_order))
        truncated();
      if (byte_order > 1)
        malformed();
      {
        Byte_Order_Scope scope(in_, byte_order);
        body();
      }
      if (in_.rd_ptr() > end)
        truncated();
      in_.skip_bytes(static_cast<size_t>(end - in_.rd_ptr()));
    }

    void read_id_and_name(Graph_Node& node)
    {
      read_string(node.id);
      read_string(node.name);
    }

    CORBA::ULong read_count(CORBA::ULong min_size)
    {
      const CORBA::ULong count = read_ulong();
      if (!in_.count_fits(count, min_size))
        truncated();
      return count;
    }

    CORBA::ULong read_ulong()
    {
      CORBA::ULong value = 0;
      if (!in_.read_ulong(value))
        truncated();
      return value;
    }

    void read_string(std::string& value)
    {
      if (!in_.read_string(value))
        truncated();
    }

    TAO_InputCDR& in_;
    std::unique_ptr<TAO::TypeCode::TypeCode_Graph> graph_;
    std::vector<Seen> seen_;
    std::vector<TypeCode_ptr> open_;
  };
}

CORBA::Boolean operator>>(TAO_InputCDR& cdr, CORBA::TypeCode_ptr& tc)
{
  tc = TypeCode_Decoder(cdr).decode();
  return true;
}
