# cmake -DBUILD_DIR=... -DWORK=... -DSOURCE_DIR=... -DCXX=... [-DSANITIZE=ON] -P check_install.cmake
# Also checks that the module's IDL units and their generated headers are installed.
set(prefix ${WORK}/prefix)
set(moved ${WORK}/moved-prefix)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
# The programs must find every library by the RUNPATHs alone.
unset(ENV{LD_LIBRARY_PATH})

set(sanitize_flags "")
if(SANITIZE)
  # The installed libraries are instrumented; so must their users be.
  set(sanitize_flags -fsanitize=address,undefined)
endif()

function(run_ok program what)
  execute_process(COMMAND ${program} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "ok\n")
    message(FATAL_ERROR "${what} does not start or fails (${rc}): ${out}${err}")
  endif()
endfunction()

# Builds fm_consumer.cpp with `flags` (pkg-config's) into `program` and runs it.
function(build_and_run flags program what)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  execute_process(COMMAND ${CXX} -std=c++17 ${SOURCE_DIR}/fm_consumer.cpp ${flags} ${sanitize_flags}
      -o ${program}
    RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} does not build:\n${log}")
  endif()
  run_ok(${program} "${what}")
endfunction()

# Every installed library finds its siblings beside itself.
file(GLOB libraries ${prefix}/lib/lib*.so.*.*)
if(NOT libraries)
  message(FATAL_ERROR "no library installed in ${prefix}/lib")
endif()
foreach(library IN LISTS libraries)
  execute_process(COMMAND readelf -d ${library} OUTPUT_VARIABLE dynamic)
  if(NOT dynamic MATCHES "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN\\]")
    message(FATAL_ERROR "${library} has no RUNPATH $ORIGIN:\n${dynamic}")
  endif()
endforeach()

# The module's four IDL units and the headers generated from them.
foreach(unit IN ITEMS eDORfmNeAlarm eDORfmFaultManager eDORfmTypes eDORfmAlarmSeqIterator)
  foreach(file IN ITEMS share/idl/eDOR/${unit}.idl include/eDOR/${unit}C.h)
    if(NOT EXISTS ${prefix}/${file})
      message(FATAL_ERROR "${file} is not installed")
    endif()
  endforeach()
endforeach()

# libeDORfm uses the sequence over lisbar's AlarmInfoStruct that lisbar exports: every member of
# it that libeDORfm needs is imported from lisbar, and libeDORfm touches none of the structure's
# special members itself.
# The demangled names of a library's dynamic symbols of one kind (--defined-only, --undefined-only).
function(dynamic_symbols library kind out)
  execute_process(COMMAND nm -DC ${kind} --format=just-symbols ${library} OUTPUT_VARIABLE symbols
    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm cannot read ${library}")
  endif()
  string(REGEX REPLACE "\n" ";" symbols "${symbols}")
  set(${out} "${symbols}" PARENT_SCOPE)
endfunction()
dynamic_symbols(${prefix}/lib/libeDORfm.so --undefined-only fm_imports)
dynamic_symbols(${prefix}/lib/libeDORfm.so --defined-only fm_definitions)
dynamic_symbols(${prefix}/lib/liblisbar.so --defined-only lisbar_definitions)
set(instantiation "^TAO::(details::value_traits|details::generic_sequence|unbounded_value_sequence)<eDORmed::AlarmInfoStruct[,>]")
set(imported_members 0)
foreach(name IN LISTS fm_imports)
  if(name MATCHES "^eDORmed::AlarmInfoStruct::(AlarmInfoStruct|~AlarmInfoStruct|operator=)\\(")
    message(FATAL_ERROR "libeDORfm calls a special member of AlarmInfoStruct itself: ${name}")
  endif()
  if(name MATCHES "${instantiation}")
    math(EXPR imported_members "${imported_members} + 1")
    list(FIND lisbar_definitions "${name}" index)
    if(index EQUAL -1)
      message(FATAL_ERROR "libeDORfm imports ${name}, which liblisbar does not export")
    endif()
  endif()
endforeach()
if(imported_members EQUAL 0)
  message(FATAL_ERROR "libeDORfm imports no member of lisbar's sequence over AlarmInfoStruct")
endif()
foreach(name IN LISTS fm_definitions)
  if(name MATCHES "${instantiation}.*\\(")
    message(FATAL_ERROR "libeDORfm builds a member of lisbar's sequence over AlarmInfoStruct itself: ${name}")
  endif()
endforeach()

# Headers of the runtime's inside stay inside.
foreach(internal IN ITEMS Byte_Stream.h Connection.h Connection_Pool.h Endpoint_Pool.h Transport_Options.h)
  file(GLOB_RECURSE found ${prefix}/include/*/${internal})
  if(found)
    message(FATAL_ERROR "the transport's internal header ${internal} is installed: ${found}")
  endif()
endforeach()

# pkg-config: plain folders in the flags, the IDL folder as a variable.
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
execute_process(COMMAND pkg-config --cflags --libs eDORfm
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know eDORfm in ${prefix}")
endif()
if(flags MATCHES "/\\.\\./|//|pkgconfig" OR NOT flags MATCHES "-I${prefix}/include/eDOR( |$)"
   OR NOT flags MATCHES "-Wl,-rpath,${prefix}/lib( |$)")
  message(FATAL_ERROR "pkg-config flags are not plain: ${flags}")
endif()
execute_process(COMMAND pkg-config --variable=idldir eDORfm
  OUTPUT_VARIABLE idldir OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT idldir STREQUAL "${prefix}/share/idl/eDOR" OR NOT EXISTS ${idldir}/eDORfmTypes.idl)
  message(FATAL_ERROR "pkg-config's idldir is not the installed IDL folder: '${idldir}'")
endif()
separate_arguments(flag_list UNIX_COMMAND "${flags}")

# Under an older standard, every installed header that does not compile stops first at the
# runtime's own error, which names the standard it needs; the exported targets demand it.
file(GLOB_RECURSE headers RELATIVE ${prefix}/include/eDOR ${prefix}/include/eDOR/*.h)
foreach(header IN LISTS headers)
  file(WRITE ${WORK}/older_standard.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++14 -fsyntax-only ${WORK}/older_standard.cpp ${flag_list}
    RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  string(REGEX MATCH "error:[^\n]*" first_error "${log}")
  if(NOT rc EQUAL 0 AND NOT first_error MATCHES "C\\+\\+17")
    message(FATAL_ERROR "${header} under C++14 does not first say it needs C++17:\n${log}")
  endif()
endforeach()
file(READ ${prefix}/lib/cmake/eDOR/eDORTargets.cmake targets)
if(NOT targets MATCHES "INTERFACE_COMPILE_FEATURES \"cxx_std_17\"")
  message(FATAL_ERROR "the exported runtime target does not demand C++17")
endif()

build_and_run("${flags}" ${WORK}/fm_consumer "the program built by pkg-config")

file(RENAME ${prefix} ${moved})

# pkg-config from the moved prefix, told to take the prefix from where the .pc files now lie.
set(ENV{PKG_CONFIG_PATH} ${moved}/lib/pkgconfig)
execute_process(COMMAND pkg-config --define-prefix --cflags --libs eDORfm
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR flags MATCHES "${prefix}/" OR NOT flags MATCHES "-Wl,-rpath,${moved}/lib( |$)")
  message(FATAL_ERROR "pkg-config --define-prefix does not give the moved prefix: ${flags}")
endif()
build_and_run("${flags}" ${WORK}/fm_consumer_moved "the program built by pkg-config from the moved prefix")

# The CMake package from the moved prefix: an application IDL includes eDORfmTypes.idl from
# the package's IDL folder.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/fm_app -B ${WORK}/fm_app
    -DCMAKE_PREFIX_PATH=${moved} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_FLAGS=${sanitize_flags}
    -DCMAKE_EXE_LINKER_FLAGS=${sanitize_flags} -DCMAKE_SHARED_LINKER_FLAGS=${sanitize_flags}
  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the application does not configure against the moved package:\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/fm_app
  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the application does not build against the moved package:\n${log}")
endif()
run_ok(${WORK}/fm_app/fm_app "the program built by the CMake package")
