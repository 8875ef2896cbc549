# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# cmake -DHELP2MAN=… -DPROGRAM=… -DINCLUDE=… -DOUTPUT=…/quorvex.1 -P manpage.cmake
# Writes quorvex.1 from the program's --help and --version and gzips it (OUTPUT.gz).
# --help names the settings file and the export history under the running user's home; the page
# shows them under ~/.config and ~/.local/share, so the build machine's home never appears in it.
set(placeholder "/QUORVEXCONFIGHOME")
set(dataPlaceholder "/QUORVEXDATAHOME")
# help2man reads further forms of a usage as lines starting with "or:"; --help aligns them under
# the first instead. A wrapper named like the program changes only that.
get_filename_component(folder "${OUTPUT}" DIRECTORY)
set(wrapper "${folder}/help2man-input/quorvex")
file(WRITE "${wrapper}"
    "#!/bin/sh\n\"${PROGRAM}\" \"$@\" | sed -e 's/^       quorvex /  or:  quorvex /'\n")
file(CHMOD "${wrapper}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${placeholder} XDG_DATA_HOME=${dataPlaceholder} QT_QPA_PLATFORM=offscreen
            ${HELP2MAN} --no-info --section=1 --include=${INCLUDE}
            "--name=convert bank statements into QIF files" --output=${OUTPUT} ${wrapper}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man failed (${status})")
endif()
file(READ "${OUTPUT}" page)
string(REPLACE "${placeholder}" "~/.config" page "${page}")
string(REPLACE "${dataPlaceholder}" "~/.local/share" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
execute_process(COMMAND gzip -9nf "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed (${status})")
endif()
