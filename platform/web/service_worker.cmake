# cmake -DTEMPLATE=sw.js -DOUT=FILE -DFOLDER=DIR "-DFILES=a|b|c" -P service_worker.cmake: the
# service worker with the page's files and a digest of their bytes in it, so that a build that
# changes any of them is a new offline copy. Written beside FILE and renamed: whole or absent.
cmake_minimum_required(VERSION 3.16)  # @NAME@ in a string is text, not a variable
string(REPLACE "|" ";" files "${FILES}")
set(all "")
set(quoted "")
foreach(name ${files})
  # The folder's own address is its index.html, which the digest has as that.
  if(NOT IS_DIRECTORY "${FOLDER}/${name}")
    file(SHA256 "${FOLDER}/${name}" digest)
    string(APPEND all "${name} ${digest}\n")
  endif()
  if(quoted)
    string(APPEND quoted ", ")
  endif()
  string(APPEND quoted "\"${name}\"")
endforeach()
string(SHA256 digest "${all}")
# Sixteen hex digits tell builds apart; the copy's name stays short.
string(SUBSTRING "${digest}" 0 16 digest)
file(READ "${TEMPLATE}" text)
string(REPLACE "@DIGEST@" "${digest}" text "${text}")
string(REPLACE "@FILES@" "${quoted}" text "${text}")
file(WRITE "${OUT}.part" "${text}")
file(RENAME "${OUT}.part" "${OUT}")
