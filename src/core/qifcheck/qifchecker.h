// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/qifcheck/qiffinding.h"
#include "core/qifcheck/qifreader.h"

// What the checker holds a file against.
struct TQIFCheckOptions
{
    // The program the file is written for (a QIFTarget* code); none checks leniently.
    std::optional<quint8> Target;
    // The date pattern every "D" line must read in ("YYYY-MM-DD" …); empty accepts any common
    // QIF date (QifValues::ReadDateAnyOrder).
    QString DatePattern;
    // Whether amounts use a decimal comma; none decides from the file's own amounts.
    std::optional<bool> DecimalComma;
    // The code page bytes that are not UTF-8 are read in.
    int CodePage = 1252;

    // Lenient: any common date, the locale's ANSI code page.
    static TQIFCheckOptions Lenient();
    // For a target: its fixed date pattern (any common date for the targets that take the user's
    // pattern) and the code page it is written in.
    static TQIFCheckOptions ForTarget(quint8 QIFTarget);
};

// Finds what a QIF reader would stumble on, record by record: missing or unreadable dates and
// amounts, field codes the section does not know, splits that do not add up or do not pair,
// investment actions that are no QIF actions, fields that stand twice, "?" where a character was
// lost, LF-only line ends in a CR LF file, headers that readers do not know, and the encoding
// (mark, UTF-8) where the target cares.
class TQIFChecker
{
public:
    TQIFChecker() = delete;

    // The findings of document, ordered by line.
    static std::vector<TQIFFinding> Check(const TQIFDocument &document, const TQIFCheckOptions &options);
    // Reads bytes (TQIFReader::Read in options.CodePage) and checks them.
    static std::vector<TQIFFinding> CheckBytes(const QByteArray &bytes, const TQIFCheckOptions &options);
};
