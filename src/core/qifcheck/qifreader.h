// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

// One field line of a record: its code letter and the rest of the line.
struct TQIFField
{
    QChar Code;
    QStringView Value; // into the Text of the document that holds the record
    qsizetype Line = 0; // from 1
};

// One part of a split: an "S" line opens it, the "E" and "$" lines after it belong to it.
struct TQIFSplitPart
{
    QString Category;
    QString Memo;
    QString Amount;
};

// The field lines of a QIF file between two "^" lines (or a header and a "^").
struct TQIFFileRecord
{
    // The section the record stands in, as its header names it without "!" and "Type:": «Bank»,
    // «Invst», «Account», «Cat» …; empty for a record before any header.
    QString Section;
    qsizetype Number = 0; // from 1, in file order over all sections
    qsizetype FirstLine = 0; // of its first field line
    qsizetype LastLine = 0; // of its "^" line, or of its last field line when it has none
    bool Closed = false; // ended by "^"
    std::vector<TQIFField> Fields;

    // The value of the first field of code, or an empty string when there is none.
    QString Value(QChar code) const;
    // How many fields of code the record holds.
    qsizetype Count(QChar code) const;
    // The split parts in file order. An "E" or "$" before any "S", or a second one in the same
    // part, starts a part of its own (without a category), as the line stands alone.
    std::vector<TQIFSplitPart> SplitParts() const;
};

// A header line («!Type:Bank», «!Account», «!Option:AutoSwitch») as written, trailing spaces removed.
struct TQIFHeader
{
    QString Text;
    qsizetype Line = 0;
};

// How the bytes of a file were read.
enum class TQIFFileEncoding {
    Utf8,
    Utf8WithByteOrderMark,
    CodePage, // not valid UTF-8: read in the code page given to the reader
};

// A QIF file read into header lines and records, with what was seen of its bytes and line ends.
// The values of the records' fields are views into Text: a copy of the document shares it, and
// nobody changes it.
struct TQIFDocument
{
    QString Text; // the file's text
    TQIFFileEncoding Encoding = TQIFFileEncoding::Utf8;
    int CodePage = 0; // the page the bytes were read in when Encoding is CodePage
    // Whether the first line ends in CR LF (a CR LF file); LineFeedOnly lists, for such a file, the
    // lines that end in LF alone.
    bool CrLf = false;
    std::vector<qsizetype> LineFeedOnly;
    // Lines holding a CR that ends no line (a reader taking CR as a line end splits them).
    std::vector<qsizetype> StrayCarriageReturns;
    std::vector<TQIFHeader> Headers;
    std::vector<TQIFFileRecord> Records;
    // The lines of the file, blank ones included; text after the last LF counts only when there is some.
    qsizetype LineCount = 0;

    // The number of the record that holds line (between its first field and its "^"), or 0.
    qsizetype RecordAt(qsizetype line) const;
};

// Why a QIF file could not be read.
enum class TQIFReadError {
    None,
    Missing, // no such file, or not a regular file
    CannotRead, // no right to read it, an input/output error …
};

struct TQIFReadResult
{
    TQIFReadError Code = TQIFReadError::None;
    QString Message; // the system's reason; empty on success
    bool Ok() const { return Code == TQIFReadError::None; }
};

// Reads the QIF files of any writer into records: the project's own reader, used by the checker
// and by tests that read the writer's output back.
class TQIFReader
{
public:
    TQIFReader() = delete;

    // The document held by bytes. UTF-8 is taken with or without a byte-order mark; bytes that are
    // not valid UTF-8 are read in codePage (a Windows code page number, as CodePage::Decode takes).
    // Lines end in LF, CR LF or CR LF mixed; blank lines are skipped. A line starting with "!" is
    // a header; "^" ends a record; any other line is a field of the open record. Never fails.
    static TQIFDocument Read(const QByteArray &bytes, int codePage);
    // Reads the file at path into bytes; on failure bytes is left empty and the result says why.
    static TQIFReadResult ReadBytes(const QString &path, QByteArray &bytes);
};
