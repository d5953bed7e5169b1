# Helpers shared by every library of the project for its install: the library itself, a
# pkg-config file per library and one CMake package (eDOR) exporting all targets.
include(CMakePackageConfigHelpers)

# Where the IDL files of the installed libraries go; the package and the .pc files name it.
set(EDOR_INSTALL_IDLDIR ${CMAKE_INSTALL_DATADIR}/idl/eDOR)

# edor_install_library(TARGET EXPORT_NAME name): installs a shared library of the eDOR package.
# Its RUNPATH is its own folder, so that it finds its sibling libraries wherever the prefix
# is (or is moved to) and whatever the application's own RUNPATH says.
function(edor_install_library target)
  cmake_parse_arguments(LIB "" "EXPORT_NAME" "" ${ARGN})
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
    EXPORT_NAME ${LIB_EXPORT_NAME}
    INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} EXPORT eDORTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# edor_install_pkgconfig(NAME DESCRIPTION text REQUIRES "pc modules" LIBS "-l...")
function(edor_install_pkgconfig name)
  cmake_parse_arguments(PC "" "DESCRIPTION;REQUIRES;LIBS" "" ${ARGN})
  set(pc "${CMAKE_CURRENT_BINARY_DIR}/${name}.pc")
  file(WRITE ${pc}.in
"prefix=@prefix@
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}/eDOR
idldir=\${prefix}/${EDOR_INSTALL_IDLDIR}

Name: ${name}
Description: ${PC_DESCRIPTION}
Version: ${PROJECT_VERSION}
Requires: ${PC_REQUIRES}
Libs: -L\${libdir} -Wl,-rpath,\${libdir} ${PC_LIBS}
Cflags: -I\${includedir}
")
  # The prefix is filled in at install time, when the one given to `cmake --install --prefix`
  # is known, so that the flags name plain absolute folders. The file is written straight into
  # the prefix, so that two installs of one build tree at once do not share an output file.
  install(CODE "
    cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
    string(REGEX REPLACE \"(.)/$\" \"\\\\1\" prefix \"\${prefix}\")
    set(pc \"\$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/${name}.pc\")
    message(STATUS \"Installing: \${pc}\")
    configure_file(\"${pc}.in\" \"\${pc}\" @ONLY)")
endfunction()

# Called once, at the end of the top-level list, after every library joined the export set.
function(edor_install_cmake_package)
  set(dest ${CMAKE_INSTALL_LIBDIR}/cmake/eDOR)
  install(EXPORT eDORTargets NAMESPACE eDOR:: DESTINATION ${dest})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/eDORConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/eDORConfig.cmake INSTALL_DESTINATION ${dest}
    PATH_VARS EDOR_INSTALL_IDLDIR)
  write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/eDORConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/eDORConfig.cmake
                ${CMAKE_CURRENT_BINARY_DIR}/eDORConfigVersion.cmake DESTINATION ${dest})
endfunction()
