# Each folder of the program is one library on one floor. A library sees the headers of its
# own folder and of the libraries it declares with USES, and no others: the headers of each
# folder are linked into a folder of their own under the build tree, and only that folder is
# put on the include path of the library and of those that use it. Uses are private: a
# library that includes a header of another floor names that floor itself, even when a floor
# it uses already uses it. An include of a header from a folder that is not declared (a floor
# above, or one beside it) fails to build; so does a quoted include that climbs out of its
# folder with "..", and every header is compiled on its own in its own library
# (OVCURVE_CHECK_HEADERS), so that a header no source of its folder includes is held to the
# same floors.

option(OVCURVE_CHECK_HEADERS "Compile every header of each floor on its own" ON)

# ovcurve_floor_headers(FOLDER OUT_DIR OUT_HEADERS): the include folder that shows FOLDER's
# headers, and the headers themselves.
function(ovcurve_floor_headers folder out_dir out_headers)
  string(REPLACE "/" "_" view_name "${folder}")
  set(view "${CMAKE_BINARY_DIR}/floors/${view_name}")
  file(REMOVE_RECURSE "${view}")
  file(MAKE_DIRECTORY "${view}/${folder}")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h")
  foreach(header ${headers})
    get_filename_component(header_name "${header}" NAME)
    file(CREATE_LINK "${header}" "${view}/${folder}/${header_name}" SYMBOLIC)
  endforeach()
  set(${out_dir} "${view}" PARENT_SCOPE)
  set(${out_headers} "${headers}" PARENT_SCOPE)
endfunction()

# The headers a library answers for: those of its own sources, and, for the library that
# takes its folder's sources by glob, those that no source of the folder goes with.
function(ovcurve_checked_headers headers sources globbed out)
  set(checked)
  foreach(header ${headers})
    get_filename_component(dir "${header}" DIRECTORY)
    get_filename_component(stem "${header}" NAME_WE)
    list(FIND sources "${dir}/${stem}.cpp" own)
    if(own GREATER -1 OR (globbed AND NOT EXISTS "${dir}/${stem}.cpp"))
      list(APPEND checked "${header}")
    endif()
  endforeach()
  set(${out} "${checked}" PARENT_SCOPE)
endfunction()

# ovcurve_library(NAME FOLDER folder [SOURCES files...] [EXCLUDE regex] USES libraries...)
# A static library of FOLDER's .cpp files (or SOURCES) that uses the libraries in USES; a
# folder of headers only is an interface library.
function(ovcurve_library name)
  cmake_parse_arguments(ARG "" "FOLDER;EXCLUDE" "SOURCES;USES" ${ARGN})
  set(globbed FALSE)
  if(NOT ARG_SOURCES)
    set(globbed TRUE)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${ARG_FOLDER}/*.cpp")
  endif()
  if(ARG_EXCLUDE)
    list(FILTER ARG_SOURCES EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  ovcurve_floor_headers(${ARG_FOLDER} view headers)
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${view}")
    target_link_libraries(${name} PRIVATE ${ARG_USES})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${view}")
  endif()

  ovcurve_checked_headers("${headers}" "${ARG_SOURCES}" ${globbed} checked)
  if(OVCURVE_CHECK_HEADERS AND checked)
    set(checks)
    foreach(header ${checked})
      file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${header}")
      set(check "${CMAKE_BINARY_DIR}/floors/header_checks/${relative}.cpp")
      file(CONFIGURE OUTPUT "${check}" CONTENT "#include \"${relative}\"\n")
      list(APPEND checks "${check}")
    endforeach()
    add_library(${name}_headers OBJECT ${checks})
    target_include_directories(${name}_headers PRIVATE "${view}")
    target_link_libraries(${name}_headers PRIVATE ${ARG_USES})
  endif()
endfunction()

# The build refuses a quoted include that names a path out of its folder ("../x.h"): the
# compiler would look for it beside the including file, around the floors.
function(ovcurve_check_include_paths)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/*.cpp" "${CMAKE_SOURCE_DIR}/*.h")
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_BINARY_DIR}/|/build[^/]*/|/node_modules/")
  set(stamp "${CMAKE_BINARY_DIR}/floors/include_paths.checked")
  set(list_file "${CMAKE_BINARY_DIR}/floors/sources.txt")
  string(REPLACE ";" "\n" lines "${sources}")
  file(WRITE "${list_file}" "${lines}\n")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DSTAMP=${stamp} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DSOURCE_LIST=${list_file} -P "${CMAKE_SOURCE_DIR}/cmake/check_include_paths.cmake"
    DEPENDS ${sources} "${CMAKE_SOURCE_DIR}/cmake/check_include_paths.cmake"
    COMMENT "Checking that no include climbs out of its folder" VERBATIM)
  add_custom_target(ovcurve_include_paths ALL DEPENDS "${stamp}")
endfunction()
