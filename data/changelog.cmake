# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# cmake -DMETAINFO=… -DOUTPUT=…/changelog -P changelog.cmake
# Writes the newest release of the metainfo file as a Debian changelog entry and gzips it.
file(READ "${METAINFO}" metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\" date=\"([0-9-]+)\">" release "${metainfo}")
set(version "${CMAKE_MATCH_1}")
set(date "${CMAKE_MATCH_2}")
string(REGEX MATCH "<release [^>]*>[ \n]*<description>[ \n]*<p>([^<]*)</p>" notes "${metainfo}")
string(REGEX REPLACE "[ \n]+" " " notes "${CMAKE_MATCH_1}")
string(STRIP "${notes}" notes)
if(version STREQUAL "" OR notes STREQUAL "")
    message(FATAL_ERROR "no release with a description in ${METAINFO}")
endif()
# Lines of at most 80 characters: "  * " before the first, four spaces before the others.
string(REPLACE " " ";" words "${notes}")
set(lines "")
set(line "  *")
foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 79)
        string(APPEND lines "${line}\n")
        set(line "   ")
    endif()
    string(APPEND line " ${word}")
endforeach()
string(APPEND lines "${line}\n")
# The RFC 5322 date Debian wants, at noon of the release day.
execute_process(COMMAND date -u -R -d "${date} 12:00:00" OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE)
file(WRITE "${OUTPUT}"
    "quorvex (${version}) unstable; urgency=medium\n\n${lines}\n"
    " -- The Quorvex developers <packaging@quorvex.example>  ${stamp}\n")
execute_process(COMMAND gzip -9nf "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed (${status})")
endif()
