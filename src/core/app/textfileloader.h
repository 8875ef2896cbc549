// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading a statement text file into lines in the encoding the user chose in the input encoding
// box, and the line clean-ups that belong to the file kinds.
struct TTextLoadResult
{
    bool ok = false;     // false: the file could not be read
    QStringList lines;
};

namespace TextFileLoader
{
// Reads a statement file. `encodingChoice` is the input encoding box's text; it is upper-cased
// and tested in this order: "[AUTO]", "UTF8", "WEST", "UNICODE", "HEBREW", "JAPAN", "POL".
//  - [auto]: byte-order mark detection (UTF-8, UTF-16 LE/BE); without a mark, UTF-16 LE or BE
//    told by its zero bytes (a quarter of the first 64 KB's code units with a zero high byte),
//    then well-formed UTF-8 holding a multi-byte character is UTF-8, then Shift-JIS, GBK/GB18030,
//    Windows-1251 or KOI8-R when CharsetGuess names it and the bytes decode cleanly in it, else
//    the ANSI code page of the locale record. An ANSI or marked reading showing "©" after its
//    first character is read again as UTF-8 when the bytes are well-formed UTF-8 (the two bytes
//    of a UTF-8 «é» read as ANSI give «Ã©»); bytes that are not stay in the first reading. A file that comes out
//    as one line of more than 400 characters is read again with LF alone as the line break, as
//    UTF-16 LE when its bytes look like UTF-16 and it shows no "©", else as UTF-8.
//  - a fixed choice decodes in that encoding and skips only its own byte-order mark.
// Lines end at CR, LF or CR LF; a final line break does not make an empty last line.
// onProgress, when given, is called now and then (after decoding, every few thousand lines while
// splitting) so that a window can handle its events through a large file.
TTextLoadResult ReadStatementText(const QString &fileName, const QString &encodingChoice,
                                  const std::function<void()> &onProgress = {});
// The same on bytes already read (tests and pasted files).
QStringList DecodeStatementBytes(const QByteArray &bytes, const QString &encodingChoice,
                                 const std::function<void()> &onProgress = {});

// A ".TXT" statement aligns its columns with runs of spaces: in every line without a tab, the
// first space of each "  " and the space of each " $" becomes a tab when the character before
// it exists and is neither a space nor a tab.
void AlignedColumnsToTabs(QStringList &lines);

// A workbook written out as text has runs of separators for its empty rows: lines that are
// blank after trimming or made of 1 to 92 commas are dropped; a longer run of commas stays.
QStringList DropEmptyWorkbookRows(const QStringList &lines);
} // namespace TextFileLoader
