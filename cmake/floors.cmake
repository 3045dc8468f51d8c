# Each folder of the program is one library on one floor. A library sees the headers of its
# own folder and of the libraries it declares with USES, and no others: the headers of each
# folder are linked into a folder of their own under the build tree, and only that folder is
# put on the include path of the library and of those that use it. An include of a header
# from a folder that is not declared (a floor above, or one beside it) fails to build.

# ovcurve_floor_headers(FOLDER OUT_DIR): the include folder that shows FOLDER's headers.
function(ovcurve_floor_headers folder out_dir)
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
endfunction()

# ovcurve_library(NAME FOLDER folder [SOURCES files...] [EXCLUDE regex] USES libraries...)
# A static library of FOLDER's .cpp files (or SOURCES) that uses the libraries in USES.
function(ovcurve_library name)
  cmake_parse_arguments(ARG "" "FOLDER;EXCLUDE" "SOURCES;USES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${ARG_FOLDER}/*.cpp")
  endif()
  if(ARG_EXCLUDE)
    list(FILTER ARG_SOURCES EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  ovcurve_floor_headers(${ARG_FOLDER} view)
  target_include_directories(${name} PUBLIC "${view}")
  target_link_libraries(${name} PUBLIC ${ARG_USES})
endfunction()
