# cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE=... -DCXX=... [-DSANITIZE=ON] -P check_install.cmake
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
execute_process(COMMAND pkg-config --cflags --libs eDORorb
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know eDORorb in ${PREFIX}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
if(SANITIZE)
  # The installed library is instrumented; so must its consumer be.
  list(APPEND flags -fsanitize=address,undefined)
endif()

set(program ${PREFIX}/consumer)
execute_process(COMMAND ${CXX} -std=c++17 ${SOURCE} ${flags} -o ${program} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the consumer does not build against the installed headers and library")
endif()
execute_process(COMMAND ${program} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the consumer built against the installed library fails")
endif()
