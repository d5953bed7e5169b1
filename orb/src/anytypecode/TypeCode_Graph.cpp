/*
 * Counts references for whole graphs: duplicating or releasing any node moves the one counter of
 * its graph, and the last release frees all nodes together.
 */
#include "anytypecode/TypeCode_Graph.h"

namespace TAO
{
  namespace TypeCode
  {
    void Graph_Node::tao_duplicate() noexcept
    {
      graph_.add_ref();
    }
    void Graph_Node::tao_release() noexcept
    {
      graph_.remove_ref();
    }

    Graph_Node& TypeCode_Graph::add(CORBA::TCKind kind)
    {
      nodes_.push_back(std::make_unique<Graph_Node>(kind, *this));
      return *nodes_.back();
    }

    CORBA::TypeCode_ptr TypeCode_Graph::publish(std::unique_ptr<TypeCode_Graph> graph,
                                                Graph_Node& root) noexcept
    {
      // The count starts at 0; without this add, the first release would wrap it and free nothing.
      graph.release()->add_ref();
      return &root;
    }

    void TypeCode_Graph::remove_ref() noexcept
    {
      if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
    }
  }
}
