// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>
#include <QString>

// Conversion between text and Windows code pages (1250, 1252, 1255, 932, 65001 …), done by
// glibc iconv. A code page iconv does not know is treated as 1252.
namespace CodePage
{
// The text in the code page. A character the code page cannot hold becomes one "?" (no
// transliteration), as Windows writes it. Long texts in the single-byte pages (1250-1258, 874,
// KOI8, ISO 8859) go through a table of every character made once from iconv; the bytes are those
// of EncodeWithConverter.
QByteArray Encode(const QString &text, int codePage);

class UnitTable;
// The table of a single-byte page through which Encode writes long texts, made once and kept
// until exit; null for any other page (multi-byte pages, UTF-8, a page iconv does not know).
const UnitTable *TableFor(int codePage);
// Appends the bytes of text to out through the table of a page: the bytes Encode gives for text
// in that page. For many short texts, which Encode would hand to iconv one by one.
void AppendEncoded(QByteArray &out, QStringView text, const UnitTable &table);
// The same bytes written at dst, which has room for three bytes a UTF-16 unit of text (no unit
// takes more in a page with a table); returns the end of what was written.
char *EncodeInto(char *dst, QStringView text, const UnitTable &table);
// The same, setting lost when a character of text was written as "?" because the page cannot
// hold it (lost is never cleared).
char *EncodeInto(char *dst, QStringView text, const UnitTable &table, bool &lost);
// Whether every character of text is written in the code page as itself, not as "?". UTF-8
// (65001) holds every character; a surrogate without its partner is none.
bool Holds(QStringView text, int codePage);
// The same through iconv alone, whatever the length (the tables are made from it and checked
// against it).
QByteArray EncodeWithConverter(const QString &text, int codePage);
// The bytes read in the code page. A byte sequence that is not valid in it becomes U+FFFD. Long
// texts in the single-byte pages that read each byte alone (all but 1255 and 1258) go through a
// table of the 256 bytes made from iconv; the text is that of DecodeWithConverter.
QString Decode(const QByteArray &bytes, int codePage);
// The same through iconv alone, whatever the length.
QString DecodeWithConverter(const QByteArray &bytes, int codePage);
} // namespace CodePage
