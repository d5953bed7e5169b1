# Runs omniORB's IDL compiler over every IDL file of the project (idl/ and platform/), so
# that our IDL stays acceptable to an independent compiler. Fails on the first file it rejects.
#   -DSOURCE_DIR=<project root> -DWORK_DIR=<scratch dir>
file(GLOB idl_files ${SOURCE_DIR}/idl/*.idl ${SOURCE_DIR}/platform/*/*.idl)
file(GLOB include_dirs LIST_DIRECTORIES true ${SOURCE_DIR}/platform/*)
set(include_args -I${SOURCE_DIR}/idl)
foreach(dir IN LISTS include_dirs)
  if(IS_DIRECTORY ${dir})
    list(APPEND include_args -I${dir})
  endif()
endforeach()
if(NOT idl_files)
  message(FATAL_ERROR "no IDL file found under ${SOURCE_DIR}")
endif()
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(file IN LISTS idl_files)
  execute_process(COMMAND omniidl -bcxx -Wba ${include_args} ${file}
                  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "omniidl rejects ${file}:\n${out}${err}")
  endif()
  message(STATUS "omniidl accepts ${file}")
endforeach()
