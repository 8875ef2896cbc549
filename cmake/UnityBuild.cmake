# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# The quick build (scripts/setup.sh --quick) compiles the program as a unity build: a few large
# translation units parse the Qt headers once each instead of once per source file, which more
# than halves the compile time of a first build. Source files whose file-local helpers share a
# name with another file's, or whose classes hold a file-local type (which GCC flags once the file
# is included in a batch), stay out of the batches and compile on their own.
set(quorvex_unity_separate
    src/core/app/updateproceed.cpp
    src/core/i18n/keytables.cpp
    src/core/import/columnsbyname.cpp
    src/core/import/headerline.cpp
    src/core/import/statementyear.cpp
    src/core/import/textcolumns.cpp
    src/core/model/accountregistry.cpp
    src/core/platform/cfbreader.cpp
    src/core/platform/workbook.cpp
    src/core/platform/xlsxreader.cpp
    src/core/recognition/amounthelper.cpp
    src/core/recognition/monthnames.cpp
    src/core/update/updateproceed.cpp
    src/gui/app/backgroundload.cpp
    src/gui/import/fmcsvmapper.cpp)
foreach(file IN LISTS quorvex_unity_separate)
    if(EXISTS "${PROJECT_SOURCE_DIR}/${file}")
        string(REGEX MATCH "^src/(core|gui)/" part "${file}")
        set(target quorvex_${CMAKE_MATCH_1})
        set_source_files_properties("${PROJECT_SOURCE_DIR}/${file}" TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endforeach()
