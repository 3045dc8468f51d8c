# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE).
# The Debian package's dependencies, as dpkg-shlibdeps reads them off the program and its
# modules (the top CMakeLists.txt says why cpack is not asked to run it).
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_DEBIAN_PACKAGE_DEPENDS)
  include("${CPACK_OVCURVE_ELF_FILES}")
  # dpkg-shlibdeps wants to stand in a source tree: a debian/control of its own.
  set(work "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/ovcurve-shlibdeps")
  file(REMOVE_RECURSE "${work}")
  file(WRITE "${work}/debian/control" "")
  execute_process(COMMAND dpkg-shlibdeps -O ${OVCURVE_ELF_FILES}
    WORKING_DIRECTORY "${work}" TIMEOUT 120 RESULT_VARIABLE status
    OUTPUT_VARIABLE found ERROR_VARIABLE problems OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REMOVE_RECURSE "${work}")
  if(NOT status EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=([^\n]+)$")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies: ${problems}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
