# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers

# Every target links this: warnings and the strict Qt defines that make each literal state its
# encoding (code-page statements make that matter).
add_library(quorvex_config INTERFACE)
target_compile_options(quorvex_config INTERFACE
    -Wall -Wextra -pedantic -Wold-style-cast -Woverloaded-virtual)
target_compile_definitions(quorvex_config INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER
    QT_NO_KEYWORDS)
target_include_directories(quorvex_config INTERFACE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_BINARY_DIR}/src")
