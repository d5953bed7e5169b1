# cmake -DBUILD_DIR=... -DPREFIX=... -DCONSUMERS=module=source|module=source... -DCXX=... [-DSANITIZE=ON]
#   -P check_install.cmake
# Also checks that the module's IDL units and their generated headers are installed.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

# The module's four IDL units and the headers generated from them.
foreach(unit IN ITEMS eDORfmNeAlarm eDORfmFaultManager eDORfmTypes eDORfmAlarmSeqIterator)
  foreach(file IN ITEMS share/idl/eDOR/${unit}.idl include/eDOR/${unit}C.h)
    if(NOT EXISTS ${PREFIX}/${file})
      message(FATAL_ERROR "${file} is not installed")
    endif()
  endforeach()
endforeach()

set(ENV{PKG_CONFIG_PATH} ${PREFIX}/lib/pkgconfig)
string(REPLACE "|" ";" consumers "${CONSUMERS}")
foreach(consumer IN LISTS consumers)
  string(REPLACE "=" ";" parts "${consumer}")
  list(GET parts 0 module)
  list(GET parts 1 source)
  execute_process(COMMAND pkg-config --cflags --libs ${module}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know ${module} in ${PREFIX}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  if(SANITIZE)
    # The installed library is instrumented; so must its consumer be.
    list(APPEND flags -fsanitize=address,undefined)
  endif()

  get_filename_component(name ${source} NAME_WE)
  set(program ${PREFIX}/${name})
  execute_process(COMMAND ${CXX} -std=c++17 ${source} ${flags} -o ${program} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} does not build against the installed headers and ${module}")
  endif()
  execute_process(COMMAND ${program} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} built against the installed ${module} fails")
  endif()
endforeach()
