#ifndef IDLC_CONSTRUCT_TEXTS_H
#define IDLC_CONSTRUCT_TEXTS_H

#include "ast.h"
#include "emitter.h"
#include "facts.h"
#include "printer.h"

#include <string>

namespace idlc
{
  // Everything one declaration contributes to the generated files, by the place it goes.
  // The emitters only place these texts; what they say is decided by the construct.
  struct Declaration_Texts
  {
    std::string header_before;          // header, file scope, before the declaration
    std::string header;                 // header, in the declaration's namespace
    std::string header_after;           // header, file scope, right after it
    std::string source_members;         // source, in the declaration's namespace
    std::string source_operators;       // source, file scope
    std::string typecode_storage;       // source, unnamed namespace: the TypeCode objects
    std::string typecode_constant;      // source, in the declaration's namespace: its _tc_
    std::string typecode_construction;  // its part of the file's load function
  };

  // What every construct of one declaration fills its templates with: its names, ids and
  // the export macro.
  Holes declaration_holes(const Declaration& d, const Facts& facts, const Emit_Options& options);

  // What a structure and a sequence class both declare at file scope after the class.
  std::string value_type_declarations(const Declaration& d, const Facts& facts, const Holes& holes);

  Declaration_Texts structure_texts(const Structure& s, const Facts& facts, const Emit_Options& options);
  Declaration_Texts sequence_texts(const Sequence& s, const Facts& facts, const Emit_Options& options);
  Declaration_Texts alias_texts(const Alias& a, const Facts& facts, const Emit_Options& options);
  Declaration_Texts interface_texts(const Interface& i, const Facts& facts, const Emit_Options& options);
  Declaration_Texts interface_forward_texts(const Interface_Forward& f, const Facts& facts,
                                            const Emit_Options& options);

  // The one choice by kind of declaration.
  Declaration_Texts texts_of(const Declaration& d, const Facts& facts, const Emit_Options& options);
}

#endif
