# cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_SOURCE=... -DAPP_BUILD=... -DCXX=... [-DSANITIZE=ON]
#       -P check_installed_package.cmake
# Installs the tree, then configures, builds and runs an application that uses the
# installed CMake package and its idl_generate().
file(REMOVE_RECURSE ${PREFIX} ${APP_BUILD})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(flags "")
if(SANITIZE)
  # The installed libraries are instrumented; so must their user be.
  set(flags -fsanitize=address,undefined)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${APP_SOURCE} -B ${APP_BUILD}
    -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_FLAGS=${flags}
    -DCMAKE_EXE_LINKER_FLAGS=${flags} -DCMAKE_SHARED_LINKER_FLAGS=${flags}
  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the application does not configure against the installed package:\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${APP_BUILD}
  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the application does not build with the installed idlc:\n${log}")
endif()
execute_process(COMMAND ${APP_BUILD}/shapes_user RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "ok\n")
  message(FATAL_ERROR "the application fails: ${out}")
endif()
