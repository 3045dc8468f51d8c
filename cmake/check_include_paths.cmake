# cmake -DSOURCE_LIST=file -DSOURCE_DIR=dir -DSTAMP=file -P check_include_paths.cmake
# (SOURCE_LIST holds one source path a line)
# Fails naming every quoted include that holds ".." or starts at the root.
set(found "")
file(STRINGS "${SOURCE_LIST}" SOURCES)
foreach(source ${SOURCES})
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(line MATCHES "\"(/|[^\"]*\\.\\./)")
      file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
      string(APPEND found "  ${relative}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "An include names a path out of its folder; name the floor instead "
                      "(\"floor/header.h\"):\n${found}")
endif()
file(TOUCH "${STAMP}")
