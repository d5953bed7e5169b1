#ifndef IDLC_CONSTRUCT_TEXTS_H
#define IDLC_CONSTRUCT_TEXTS_H

#include "ast.h"
#include "emitter.h"
#include "facts.h"
#include "printer.h"

#include <string>

namespace idlc
{
  // The places in the output where a declaration puts text. The emitters ask for each
  // place's text when they reach it, so that no more than one piece is held at a time;
  // what the text says is decided by the construct.
  enum class Place
  {
    header_before,          // header, file scope, before the declaration
    header,                 // header, in the declaration's namespace
    header_after,           // header, file scope, right after it
    source_members,         // source, in the declaration's namespace
    source_operators,       // source, file scope
    typecode_storage,       // source, unnamed namespace: the TypeCode objects
    typecode_constant,      // source, in the declaration's namespace: its _tc_
    typecode_construction,  // its part of the file's load function
  };

  // What every construct of one declaration fills its templates with: its names, ids and
  // the export macro.
  Holes declaration_holes(const Declaration& d, const Facts& facts, const Emit_Options& options);

  // What a structure and a sequence class both declare at file scope after the class.
  std::string value_type_declarations(const Declaration& d, const Facts& facts, const Holes& holes);

  std::string structure_text(const Structure& s, Place place, const Facts& facts,
                             const Emit_Options& options);
  std::string sequence_text(const Sequence& s, Place place, const Facts& facts, const Emit_Options& options);
  std::string alias_text(const Alias& a, Place place, const Facts& facts, const Emit_Options& options);
  std::string interface_text(const Interface& i, Place place, const Facts& facts,
                             const Emit_Options& options);
  std::string interface_forward_text(const Interface_Forward& f, Place place, const Facts& facts,
                                     const Emit_Options& options);

  // The one choice by kind of declaration: what @a d puts at @a place ("" for nothing).
  std::string text_of(const Declaration& d, Place place, const Facts& facts, const Emit_Options& options);
}

#endif
