// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/qifcheck/qifreader.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/platform/codepage.h"

namespace
{

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// The bytes as text and how they were read: UTF-8 when they are valid UTF-8 (a mark or not),
// else the code page.
QString decode(const QByteArray &bytes, int codePage, TQIFDocument &document)
{
    const bool mark = bytes.startsWith(byteOrderMark);
    const QByteArray body = mark ? bytes.sliced(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError()) {
        document.Encoding = mark ? TQIFFileEncoding::Utf8WithByteOrderMark : TQIFFileEncoding::Utf8;
        return text;
    }
    document.Encoding = TQIFFileEncoding::CodePage;
    document.CodePage = codePage;
    return CodePage::Decode(body, codePage);
}

// Adds a field line to the open record, opening one when none is.
void addField(TQIFDocument &document, const QString &section, bool &open, QStringView line, qsizetype number)
{
    if (!open) {
        TQIFFileRecord record;
        record.Section = section;
        record.Number = qsizetype(document.Records.size()) + 1;
        record.FirstLine = number;
        // Enough for an ordinary transaction, so the fields are not moved as they come.
        record.Fields.reserve(8);
        document.Records.push_back(std::move(record));
        open = true;
    }
    TQIFFileRecord &record = document.Records.back();
    record.Fields.push_back({line.front(), line.sliced(1), number});
    record.LastLine = number;
}

// The section a header opens: «!Type:Bank» gives «Bank», «!Account» «Account»; an option line
// («!Option:AutoSwitch», «!Clear:AutoSwitch») opens none and leaves section as it was.
void enterSection(QStringView header, QString &section)
{
    const QStringView name = header.sliced(1);
    if (name.startsWith(u"Type:", Qt::CaseInsensitive))
        section = name.sliced(5).trimmed().toString();
    else if (!name.startsWith(u"Option:", Qt::CaseInsensitive) && !name.startsWith(u"Clear:", Qt::CaseInsensitive))
        section = name.toString();
}

// Takes the lines of a file one by one into its document.
class TLineReader
{
public:
    explicit TLineReader(TQIFDocument &document) : FDocument(document) { }

    // The next line without its LF; endsInLineFeed is false for the text after the last LF.
    void Add(QStringView line, bool endsInLineFeed)
    {
        line = NoteLineEnd(line, endsInLineFeed);
        // Blank lines count too: their line ends are findings like any other line's.
        if (endsInLineFeed || !line.isEmpty())
            FDocument.LineCount = FNumber;
        if (line.trimmed().isEmpty())
            return;
        if (line.front() == u'!') {
            FOpen = false;
            FDocument.Headers.push_back({line.trimmed().toString(), FNumber});
            enterSection(line.trimmed(), FSection);
        } else if (line.front() == u'^') {
            if (FOpen) {
                FDocument.Records.back().Closed = true;
                FDocument.Records.back().LastLine = FNumber;
            }
            FOpen = false;
        } else {
            addField(FDocument, FSection, FOpen, line, FNumber);
        }
    }

private:
    // Counts the line and notes how it ends (the first line's end makes the file a CR LF file
    // or not) and whether it holds a CR elsewhere; returns it without the CR of a CR LF.
    QStringView NoteLineEnd(QStringView line, bool endsInLineFeed)
    {
        ++FNumber;
        const bool crlf = line.endsWith(u'\r');
        if (crlf)
            line.chop(1);
        if (FNumber == 1)
            FDocument.CrLf = crlf;
        else if (FDocument.CrLf && !crlf && endsInLineFeed)
            FDocument.LineFeedOnly.push_back(FNumber);
        if (line.contains(u'\r'))
            FDocument.StrayCarriageReturns.push_back(FNumber);
        return line;
    }

    TQIFDocument &FDocument;
    QString FSection;
    bool FOpen = false; // a record has fields and no "^" yet
    qsizetype FNumber = 0;
};

} // namespace

QString TQIFFileRecord::Value(QChar code) const
{
    const auto found = std::find_if(Fields.begin(), Fields.end(), [code](const TQIFField &f) { return f.Code == code; });
    return found == Fields.end() ? QString() : found->Value.toString();
}

qsizetype TQIFFileRecord::Count(QChar code) const
{
    return std::count_if(Fields.begin(), Fields.end(), [code](const TQIFField &f) { return f.Code == code; });
}

std::vector<TQIFSplitPart> TQIFFileRecord::SplitParts() const
{
    std::vector<TQIFSplitPart> parts;
    bool memoTaken = true;
    bool amountTaken = true;
    for (const TQIFField &field : Fields) {
        const bool opens = field.Code == u'S' || (field.Code == u'E' && memoTaken)
                           || (field.Code == u'$' && amountTaken);
        if (field.Code != u'S' && field.Code != u'E' && field.Code != u'$')
            continue;
        if (opens) {
            parts.emplace_back();
            memoTaken = amountTaken = false;
        }
        if (field.Code == u'S') {
            parts.back().Category = field.Value.toString();
        } else if (field.Code == u'E') {
            parts.back().Memo = field.Value.toString();
            memoTaken = true;
        } else {
            parts.back().Amount = field.Value.toString();
            amountTaken = true;
        }
    }
    return parts;
}

qsizetype TQIFDocument::RecordAt(qsizetype line) const
{
    // Records lie in line order: the last one starting at or before line is the only candidate.
    const auto after = std::upper_bound(Records.begin(), Records.end(), line,
                                        [](qsizetype l, const TQIFFileRecord &r) { return l < r.FirstLine; });
    if (after == Records.begin())
        return 0;
    const TQIFFileRecord &record = *std::prev(after);
    return line <= record.LastLine ? record.Number : 0;
}

TQIFDocument TQIFReader::Read(const QByteArray &bytes, int codePage)
{
    TQIFDocument document;
    document.Text = decode(bytes, codePage, document);
    const QString &text = document.Text;
    TLineReader reader(document);
    // Room for every record at once: a record ends with "^" at the start of a line.
    document.Records.reserve(text.count(u"\n^"));
    qsizetype at = 0;
    while (at <= text.size()) {
        const qsizetype lineFeed = text.indexOf(u'\n', at);
        const qsizetype end = lineFeed < 0 ? text.size() : lineFeed;
        reader.Add(QStringView(text).sliced(at, end - at), lineFeed >= 0);
        at = end + 1;
    }
    return document;
}

TQIFReadResult TQIFReader::ReadBytes(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    const QFileInfo info(path);
    if (!info.exists())
        return {TQIFReadError::Missing, QStringLiteral("no such file")};
    if (!info.isFile())
        return {TQIFReadError::Missing, QStringLiteral("not a regular file")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {TQIFReadError::CannotRead, file.errorString()};
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return {TQIFReadError::CannotRead, file.errorString()};
    }
    return {};
}
