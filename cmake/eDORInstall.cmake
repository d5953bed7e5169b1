# Helpers shared by every library of the project for its install: a pkg-config file per library
# and one CMake package (eDOR) exporting all targets.
include(CMakePackageConfigHelpers)

# edor_install_pkgconfig(NAME DESCRIPTION text REQUIRES "pc modules" LIBS "-l...")
function(edor_install_pkgconfig name)
  cmake_parse_arguments(PC "" "DESCRIPTION;REQUIRES;LIBS" "" ${ARGN})
  set(pc "${CMAKE_CURRENT_BINARY_DIR}/${name}.pc")
  # The prefix is found from the file's own place, so that `cmake --install --prefix DIR`
  # gives a working file wherever DIR is.
  file(RELATIVE_PATH pc_to_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  file(WRITE ${pc}
"prefix=\${pcfiledir}/${pc_to_prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}/eDOR

Name: ${name}
Description: ${PC_DESCRIPTION}
Version: ${PROJECT_VERSION}
Requires: ${PC_REQUIRES}
Libs: -L\${libdir} -Wl,-rpath,\${libdir} ${PC_LIBS}
Cflags: -I\${includedir}
")
  install(FILES ${pc} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# Called once, at the end of the top-level list, after every library joined the export set.
function(edor_install_cmake_package)
  set(dest ${CMAKE_INSTALL_LIBDIR}/cmake/eDOR)
  install(EXPORT eDORTargets NAMESPACE eDOR:: DESTINATION ${dest})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/eDORConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/eDORConfig.cmake INSTALL_DESTINATION ${dest})
  write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/eDORConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/eDORConfig.cmake
                ${CMAKE_CURRENT_BINARY_DIR}/eDORConfigVersion.cmake DESTINATION ${dest})
endfunction()
