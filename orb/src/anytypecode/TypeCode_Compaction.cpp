// TypeCode::get_compact_typecode: a copy of the TypeCode graph with the names and member
// names left empty. Repository ids, aliases and recursion are kept.
#include "anytypecode/TypeCode_Graph.h"
#include "tao/AnyTypeCode/TypeCode_Constants.h"

#include <unordered_map>

namespace
{
  using CORBA::TypeCode_ptr;
  using TAO::TypeCode::Graph_Node;

  // Copies one graph into another, mapping each source TypeCode to a single new node, so shared
  // and recursive parts stay shared and recursive.
  class Compaction
  {
  public:
    explicit Compaction(TAO::TypeCode::TypeCode_Graph& graph) noexcept : graph_(graph) {}

    TypeCode_ptr copy(TypeCode_ptr tc)
    {
      // Constants are used as they are, so the result may mix them with nodes of the new graph.
      // The object reference kind has no entry in that table and is copied like any other.
      if (tc == TAO::TypeCode::basic_constant(tc->kind()))
        return tc;
      const auto done = copies_.find(tc);
      if (done != copies_.end())
        return done->second;
      Graph_Node& node = graph_.add(tc->kind());
      // Must come before fill. For a struct S holding a sequence of S, the inner copy(S) then
      // finds this node and returns it, where it would otherwise recurse without end.
      copies_.emplace(tc, &node);
      fill(node, tc);
      return &node;
    }

  private:
    void fill(Graph_Node& node, TypeCode_ptr tc)
    {
      switch (tc->kind())
      {
      case CORBA::tk_string:
      case CORBA::tk_wstring:
        node.length = tc->length();
        break;
      case CORBA::tk_sequence:
      case CORBA::tk_array:
        node.length = tc->length();
        node.content = copy(tc->tao_content_type());
        break;
      case CORBA::tk_alias:
        node.id = tc->id();
        node.content = copy(tc->tao_content_type());
        break;
      case CORBA::tk_struct:
      case CORBA::tk_except:
        node.id = tc->id();
        node.members.resize(tc->member_count());
        for (CORBA::ULong i = 0; i < node.members.size(); ++i)
          node.members[i].type = copy(tc->tao_member_type(i));
        break;
      case CORBA::tk_enum:
        node.id = tc->id();
        // An enum keeps only its number of enumerators; the resized members hold empty names and
        // no types.
        node.members.resize(tc->member_count());
        break;
      default:
        node.id = tc->id();
        break;
      }
    }

    TAO::TypeCode::TypeCode_Graph& graph_;
    std::unordered_map<TypeCode_ptr, Graph_Node*> copies_;
  };
}

namespace CORBA
{
  TypeCode_ptr TypeCode::get_compact_typecode() const
  {
    auto self = const_cast<TypeCode_ptr>(this);
    // Returned without duplicating, as reference counting does nothing on the constants.
    if (self == TAO::TypeCode::basic_constant(kind()))
      return self;
    auto graph = std::make_unique<TAO::TypeCode::TypeCode_Graph>();
    // The cast below relies on the constant case having returned above: any other root is a node
    // of this graph.
    TypeCode_ptr root = Compaction(*graph).copy(self);
    return TAO::TypeCode::TypeCode_Graph::publish(std::move(graph), static_cast<Graph_Node&>(*root));
  }
}
