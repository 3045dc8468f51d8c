# cmake -DOUT=FILE -DPARTS=A|B|C -P concatenate.cmake: FILE is A, B and C one after another,
# each ending in a line break; written beside FILE first and renamed, so it is whole or absent.
string(REPLACE "|" ";" parts "${PARTS}")
set(temp "${OUT}.part")
file(WRITE "${temp}" "")
foreach(part ${parts})
  file(READ "${part}" text)
  file(APPEND "${temp}" "${text}\n")
endforeach()
file(RENAME "${temp}" "${OUT}")
