#ifndef EDOR_ORB_ANYTYPECODE_TYPECODE_GRAPH_H
#define EDOR_ORB_ANYTYPECODE_TYPECODE_GRAPH_H

// TypeCodes built at run time (decoded from CDR, compacted, bounded strings). All the
// TypeCodes of one such build live in one graph that shares one thread-safe reference
// count: a member may refer back to an enclosing TypeCode (recursion through a
// sequence), which per-object counts could never free.
#include "tao/AnyTypeCode/TypeCode.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace TAO
{
  namespace TypeCode
  {
    class TypeCode_Graph;

    /// One TypeCode of a graph, of any kind; filled in by whoever builds the graph.
    class Graph_Node final : public CORBA::TypeCode
    {
    public:
      struct Member
      {
        std::string name;
        CORBA::TypeCode_ptr type = nullptr;
      };

      Graph_Node(CORBA::TCKind kind, TypeCode_Graph& graph) noexcept : CORBA::TypeCode(kind), graph_(graph) {}
      ~Graph_Node() override = default;

      void tao_duplicate() noexcept override;
      void tao_release() noexcept override;

      std::string id;
      std::string name;
      std::vector<Member> members;
      CORBA::TypeCode_ptr content = nullptr;
      CORBA::ULong length = 0;

    protected:
      const char* id_i() const noexcept override { return id.c_str(); }
      const char* name_i() const noexcept override { return name.c_str(); }
      CORBA::ULong member_count_i() const noexcept override
      {
        return static_cast<CORBA::ULong>(members.size());
      }
      const char* member_name_i(CORBA::ULong i) const noexcept override { return members[i].name.c_str(); }
      CORBA::TypeCode_ptr member_type_i(CORBA::ULong i) const noexcept override { return members[i].type; }
      CORBA::TypeCode_ptr content_type_i() const noexcept override { return content; }
      CORBA::ULong length_i() const noexcept override { return length; }

    private:
      TypeCode_Graph& graph_;
    };

    /// Owns its nodes. A node refers only to nodes of its own graph and to TypeCodes that
    /// are never freed (the basic constants, static TypeCodes of generated code).
    class TypeCode_Graph
    {
    public:
      Graph_Node& add(CORBA::TCKind kind);

      /// Gives up the caller's ownership: @a root (a node of the graph) now holds the
      /// graph's one reference, to be dropped with CORBA::release.
      static CORBA::TypeCode_ptr publish(std::unique_ptr<TypeCode_Graph> graph, Graph_Node& root) noexcept;

      void add_ref() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
      void remove_ref() noexcept;

    private:
      std::atomic<unsigned long> refs_{0};
      std::vector<std::unique_ptr<Graph_Node>> nodes_;
    };
  }
}

#endif
