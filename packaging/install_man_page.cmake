# Installs the manual page, run by `cmake --install` and by cpack. The page names the
# documentation folder of the prefix it is installed under (/usr for the Debian package,
# /usr/local or --prefix for cmake --install), which is known only now, so the page is
# written here: @OVCURVE_DOC_DIR@ in the page's source becomes that folder, and the page is
# gzipped without a name or time in it, so that the same source gives the same bytes.
# Set by the install rule: OVCURVE_MAN_SOURCE, OVCURVE_MAN_WORK (a folder of the build),
# OVCURVE_DOCDIR and OVCURVE_MANDIR (as GNUInstallDirs gives them, relative or absolute).
foreach(dir DOCDIR MANDIR)
  if(IS_ABSOLUTE "${OVCURVE_${dir}}")
    set(${dir} "${OVCURVE_${dir}}")
  else()
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${OVCURVE_${dir}}")
  endif()
endforeach()
set(OVCURVE_DOC_DIR "${DOCDIR}")
# One folder for each documentation folder: a package made while an install to another
# prefix is written does not take the other's page.
string(MD5 key "${DOCDIR}")
set(page "${OVCURVE_MAN_WORK}/${key}/ovcurve.1")
configure_file("${OVCURVE_MAN_SOURCE}" "${page}" @ONLY)
execute_process(COMMAND gzip -9 -n -f "${page}" TIMEOUT 60 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${page}")
endif()
file(INSTALL DESTINATION "${MANDIR}/man1" TYPE FILE FILES "${page}.gz")
