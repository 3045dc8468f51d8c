# Writes the Debian package's copyright file, in the machine-readable format, from LICENSE,
# so that the two never say different things.
#   cmake -DLICENSE=LICENSE -DCONTACT="NAME <ADDRESS>" -DOUTPUT=copyright -P copyright.cmake
file(READ "${LICENSE}" text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" holder "${text}")
if(NOT holder)
  message(FATAL_ERROR "${LICENSE} has no line \"Copyright (c) YEAR HOLDER\"")
endif()
set(holder "${CMAKE_MATCH_1}")
# The licence's own words are those after the copyright line; in the file's format each line
# of them is indented by a space and an empty line is a lone full stop.
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n\n?" "" terms "${text}")
string(STRIP "${terms}" terms)
string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REGEX REPLACE "\n" "\n " terms "${terms}")
# Debian calls the MIT licence of this wording "Expat".
file(WRITE "${OUTPUT}" "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ovcurve
Upstream-Contact: ${CONTACT}
Comment: The program draws its text with glyphs converted at build time from the VGA
 console fonts of Debian's console-setup, whose copyright file says that all console
 fonts are public domain by nature.

Files: *
Copyright: ${holder}
License: Expat

License: Expat
 ${terms}
")
