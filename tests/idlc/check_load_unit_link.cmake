# cmake -DIDLC=... -DCXX=... -DORB_INCLUDE=... -DORB_LIBRARY=... -DAPP_SOURCE=... -DWORK=... [-DSANITIZE=ON]
#       -P check_load_unit_link.cmake
# Builds a program from an application IDL as a user of idlc without CMake would: one that
# compiles the generated source but leaves out the load sequence must fail to link and name
# the file it lacks; with the load sequence it links and runs.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${IDLC} -o ${WORK} ${APP_SOURCE}/shapes.idl RESULT_VARIABLE rc ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "idlc fails on shapes.idl:\n${log}")
endif()

execute_process(COMMAND pkg-config --cflags --libs ACE OUTPUT_VARIABLE ace OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(ace UNIX_COMMAND "${ace}")
get_filename_component(orb_dir ${ORB_LIBRARY} DIRECTORY)
set(flags -std=c++17 -I${ORB_INCLUDE} -I${WORK} ${ORB_LIBRARY} -Wl,-rpath,${orb_dir} ${ace})
if(SANITIZE)
  # The runtime is instrumented; so must its user be.
  list(APPEND flags -fsanitize=address,undefined)
endif()

execute_process(COMMAND ${CXX} ${APP_SOURCE}/main.cpp ${WORK}/shapesC.cpp ${flags} -o ${WORK}/without
  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(rc EQUAL 0)
  message(FATAL_ERROR "a program without shapes_TypeCodes.cpp links")
endif()
if(NOT log MATCHES "undefined reference to `shapes_TypeCodes_cpp_not_linked'")
  message(FATAL_ERROR "the failed link does not name the missing load sequence:\n${log}")
endif()

execute_process(COMMAND ${CXX} ${APP_SOURCE}/main.cpp ${WORK}/shapesC.cpp ${WORK}/shapes_TypeCodes.cpp ${flags}
    -o ${WORK}/with
  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program with its load sequence does not build:\n${log}")
endif()
execute_process(COMMAND ${WORK}/with RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "ok\n")
  message(FATAL_ERROR "the program with its load sequence fails (${rc}): ${out}${err}")
endif()
