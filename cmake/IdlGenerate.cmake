# idl_generate(TARGET <target> FILES <idl>...
#              [INCLUDES <dir>...] [DEPENDS <target-or-file>...]
#              [EXPORT_MACRO <name>] [INSTALL_INCLUDEDIR <dir>])
#
# Runs idlc once over all FILES (in the order given: it is the order in which the
# library builds its TypeCodes at load and, reversed, destroys them at unload) and adds
# the generated <file>C.h / <file>C.cpp and the library's TypeCode load sequence to
# <target>, which must already exist. The output directory becomes a PUBLIC include
# directory of the target.
#
#   INCLUDES            directories searched for `#include`d IDL files (-I); after them,
#                       an installed package's IDL folder (eDOR_IDL_DIR) is searched, so
#                       that `#include "eDORfmTypes.idl"` needs no INCLUDES of its own
#   DEPENDS             extra targets or files the generation waits for
#   EXPORT_MACRO        the macro that marks exported symbols (default <TARGET>_Export,
#                       upper case); generated headers define it when it is undefined
#   INSTALL_INCLUDEDIR  where `install()` puts the generated headers; also added as the
#                       target's include directory in its installed form
#
# Example:
#   add_library(shapes SHARED)
#   idl_generate(TARGET shapes FILES shapes.idl INCLUDES ${CMAKE_CURRENT_SOURCE_DIR})
#   target_link_libraries(shapes PUBLIC eDOR::orb)
function(idl_generate)
  cmake_parse_arguments(IDL "" "TARGET;EXPORT_MACRO;INSTALL_INCLUDEDIR" "FILES;INCLUDES;DEPENDS" ${ARGN})
  if(NOT IDL_TARGET OR NOT IDL_FILES)
    message(FATAL_ERROR "idl_generate: TARGET and FILES are required")
  endif()
  if(NOT TARGET ${IDL_TARGET})
    message(FATAL_ERROR "idl_generate: ${IDL_TARGET} is not a target; create it first")
  endif()
  if(TARGET idlc)
    set(compiler $<TARGET_FILE:idlc>)
    set(compiler_dep idlc)
  elseif(TARGET eDOR::idlc)
    set(compiler $<TARGET_FILE:eDOR::idlc>)
    set(compiler_dep eDOR::idlc)
  else()
    message(FATAL_ERROR "idl_generate: the idlc program is not known (find_package(eDOR) first)")
  endif()
  if(NOT IDL_EXPORT_MACRO)
    string(TOUPPER "${IDL_TARGET}_Export" IDL_EXPORT_MACRO)
    string(MAKE_C_IDENTIFIER "${IDL_EXPORT_MACRO}" IDL_EXPORT_MACRO)
  endif()

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/idl_generated/${IDL_TARGET})
  string(MAKE_C_IDENTIFIER "${IDL_TARGET}_TypeCodes" load_unit)
  set(args -o ${out_dir} --export-macro ${IDL_EXPORT_MACRO} --load-unit ${load_unit}
           --depfile ${out_dir}/${load_unit}.d)
  foreach(dir IN LISTS IDL_INCLUDES eDOR_IDL_DIR)
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND args -I ${dir})
  endforeach()

  set(idl_paths)
  set(headers)
  set(sources ${out_dir}/${load_unit}.cpp)
  foreach(file IN LISTS IDL_FILES)
    get_filename_component(path ${file} ABSOLUTE)
    get_filename_component(stem ${file} NAME_WE)
    list(APPEND idl_paths ${path})
    list(APPEND headers ${out_dir}/${stem}C.h)
    list(APPEND sources ${out_dir}/${stem}C.cpp)
  endforeach()

  add_custom_command(
    OUTPUT ${headers} ${sources}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${compiler} ${args} ${idl_paths}
    DEPENDS ${idl_paths} ${compiler_dep} ${IDL_DEPENDS}
    DEPFILE ${out_dir}/${load_unit}.d
    COMMENT "idlc: generating C++ for ${IDL_TARGET}"
    VERBATIM)

  target_sources(${IDL_TARGET} PRIVATE ${sources} ${headers})
  target_include_directories(${IDL_TARGET} PUBLIC $<BUILD_INTERFACE:${out_dir}>)
  if(IDL_INSTALL_INCLUDEDIR)
    target_include_directories(${IDL_TARGET} PUBLIC $<INSTALL_INTERFACE:${IDL_INSTALL_INCLUDEDIR}>)
    install(FILES ${headers} DESTINATION ${IDL_INSTALL_INCLUDEDIR})
  endif()
endfunction()
