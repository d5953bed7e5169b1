#ifndef IDLC_AST_H
#define IDLC_AST_H

#include "diagnostic.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace idlc
{
  enum class Basic_Kind
  {
    short_,
    ushort,
    long_,
    ulong,
    longlong,
    ulonglong,
    char_,
    wchar,
    boolean,
    octet,
    float_,
    double_,
    string,
    wstring
  };

  struct Declaration;

  // A use of a type: a basic type, or a named declaration exactly as the IDL names it
  // (an alias stays the alias, so its TypeCode is the alias's).
  struct Type_Ref
  {
    Basic_Kind basic = Basic_Kind::long_;
    const Declaration* named = nullptr;
    Location where;
  };

  enum class Declaration_Kind
  {
    module,
    structure,
    sequence,
    alias,
    interface,
    interface_forward
  };

  struct Module;

  struct Declaration
  {
    Declaration(Declaration_Kind k, std::string n, Location w, const Module* s, bool i)
      : kind(k), name(std::move(n)), where(std::move(w)), scope(s), imported(i)
    {
    }
    virtual ~Declaration() = default;

    Declaration_Kind kind;
    std::string name;
    Location where;
    const Module* scope;  // the enclosing module; null at file scope
    bool imported;        // declared in an #include'd file: used here, generated there
  };

  struct Field
  {
    std::string name;
    Type_Ref type;
    Location where;
  };

  struct Structure : Declaration
  {
    using Declaration::Declaration;
    std::vector<Field> fields;
    bool complete = false;  // false while its body is parsed
  };

  struct Sequence : Declaration
  {
    using Declaration::Declaration;
    Type_Ref element;
  };

  struct Alias : Declaration
  {
    using Declaration::Declaration;
    Type_Ref target;
  };

  enum class Direction
  {
    in,
    out
  };

  struct Parameter
  {
    Direction direction = Direction::in;
    Type_Ref type;
    std::string name;
    Location where;
  };

  struct Operation
  {
    std::string name;
    std::optional<Type_Ref> result;  // empty for void
    std::vector<Parameter> parameters;
    Location where;
  };

  struct Interface_Forward;

  struct Interface : Declaration
  {
    using Declaration::Declaration;
    bool defined = false;                        // false for a forward declaration not yet completed
    const Interface_Forward* forward = nullptr;  // the forward declaration before the definition
    std::vector<Operation> operations;
  };

  // A forward declaration that comes before its interface's definition: the place where the
  // interface's reference forms are first declared. Not a member of any scope.
  struct Interface_Forward : Declaration
  {
    Interface_Forward(const Interface& i, Location w)
      : Declaration(Declaration_Kind::interface_forward, i.name, std::move(w), i.scope, i.imported),
        interface(i)
    {
    }
    const Interface& interface;
  };

  struct Module : Declaration
  {
    using Declaration::Declaration;
    // Members keyed by their name folded to lower case: IDL names that differ only in
    // case collide.
    std::map<std::string, Declaration*> members;
  };

  // One IDL file with everything it includes, in declaration order.
  struct Translation_Unit
  {
    std::string file;                          // as given on the command line
    std::string stem;                          // "f" for "dir/f.idl"
    std::vector<std::string> direct_includes;  // stems of the files it includes
    std::vector<std::string> files_read;
    std::unique_ptr<Module> root;  // file scope
    std::vector<std::unique_ptr<Declaration>> owned;
    std::vector<const Declaration*> definitions;  // every type, interface and forward declaration, in order
  };

  // The module path from the file scope down to the declaration's own scope.
  std::vector<std::string> scope_path(const Declaration& d);
}

#endif
