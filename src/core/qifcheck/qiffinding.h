// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

class TTranslationTexts;

// What a QIF reader would stumble on.
enum class TQIFFindingKind {
    NoDate, // a transaction without a "D" line
    NoAmount, // a transaction without a "T" line
    BadDate, // a date that does not read in the target's pattern
    BadAmount, // a "T", "$" … value that is no number
    UnknownField, // a field code the section does not know
    SplitSum, // the "$" amounts do not add up to "T"
    SplitCount, // not one "$" per "S"
    UnknownAction, // an "N" line of an investment record that is no QIF action
    RepeatedField, // a field that can stand once stands more than once
    LostCharacter, // «?» standing where a letter was, or a character the bytes could not hold
    LineFeedOnly, // a line ending in LF alone in a file whose lines end in CR LF
    StrayCarriageReturn, // a CR inside a line
    Unclosed, // a record that a header or the end of the file cuts off before its "^"
    NoSection, // a record before any header
    UnknownSection, // a header no QIF reader knows
    HeaderSpelling, // a header spelled otherwise than readers compare it («!ACCOUNT»)
    Empty, // no header and no record: readers take the file for no QIF file
    ByteOrderMark, // a UTF-8 byte-order mark for a target that refuses or misreads it
    NotUtf8, // bytes that are not UTF-8 for a target that reads UTF-8
};

// One finding: where it is and what. Record and Line count from 1; Record is 0 for a finding about
// the file or a header line.
struct TQIFFinding
{
    qsizetype Record = 0;
    qsizetype Line = 0;
    TQIFFindingKind Kind = TQIFFindingKind::NoDate;
    // The text the finding is about (the date, the field code, the action …), as the file has it.
    QString Subject;
    // What the reader expected, where that helps: the date pattern (empty when any order was
    // accepted), the sum of the splits …
    QString Expected;

    // One line for a person: «record 3, line 17: the date «13/31/2019» does not read as MM/DD'YYYY».
    // The formats are texts of section "TQIFCheckPrompt" (a window's language); without texts, or
    // for a key they lack, the built-in English ones, which the command line prints.
    QString Text(const TTranslationTexts *texts = nullptr) const;
};
