// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/biffreader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include <QFile>
#include <QHash>
#include <QtEndian>

#include "core/platform/cfbreader.h"
#include "core/platform/codepage.h"
#include "core/platform/sheetgrid.h"

namespace
{

using Code = TWorkbookResult::Code;
using WorkbookText::NumberKind;

namespace RecordType
{
constexpr quint16 Formula = 0x0006;
constexpr quint16 Eof = 0x000A;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 FilePass = 0x002F;
constexpr quint16 Continue = 0x003C;
constexpr quint16 Window1 = 0x003D;
constexpr quint16 CodePage = 0x0042;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 RString = 0x00D6;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 Sst = 0x00FC;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Number = 0x0203;
constexpr quint16 Label = 0x0204;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 String = 0x0207;
constexpr quint16 Rk = 0x027E;
constexpr quint16 Format = 0x041E;
constexpr quint16 Bof = 0x0809;
} // namespace RecordType

// readGlobals accepts only these two values of the version field in the first BOF body; any other
// version is reported as NotWorkbook.
constexpr quint16 versionBiff8 = 0x0600;
constexpr quint16 versionBiff5 = 0x0500;
// put drops any cell whose column is 256 or more.
constexpr int maxColumns = 256;       // columns A … IV
// The depth in SheetReader::read counts the sheet's own BOF as 1, so a ninth open BOF level fails
// the sheet as Corrupt.
constexpr int maxNesting = 8;         // BOF/EOF pairs inside a sheet (embedded charts)

// Carries a result code and message out of the inner readers; ReadBiffStream turns it into a
// TWorkbookResult through failure().
struct Failure
{
    Code code;
    QString details;
};

// No bounds check here: every caller first checks that the body or stream holds the bytes at `at`.
quint16 u16(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.data() + at);
}

quint32 u32(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.data() + at);
}

// memcpy reads the eight bytes without needing alignment; qFromLittleEndian then swaps them on a
// big-endian host.
double f64(QByteArrayView data, qsizetype at)
{
    double value;
    std::memcpy(&value, data.data() + at, sizeof value);
    return qFromLittleEndian(value);
}

// An RK number: a 30-bit integer or the high 30 bits of a double, optionally divided by 100.
double rkValue(quint32 rk)
{
    // Bit 1 set: the arithmetic shift of the signed value keeps the sign, so rk = 406 gives 101,
    // and rk = 407 (bit 0 also set) gives 101 / 100 = 1.01. Bit 1 clear: the top 30 bits become
    // the top of a 64-bit double, with all lower bits zero.
    double value;
    if (rk & 2) {
        value = static_cast<qint32>(rk) >> 2;
    } else {
        const quint64 bits = static_cast<quint64>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1) ? value / 100 : value;
}

// Maps the error byte of a BOOLERR or formula cell to its sheet text; any code not listed is
// written as "#N/A".
QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

// body is a view into the stream passed to RecordReader, so it is valid only while that QByteArray
// lives.
struct Record
{
    quint16 type = 0;
    QByteArrayView body;
};

// Walks the records of a workbook stream: type, length, body. A record whose length runs past
// the stream's end stops the walk and marks the stream truncated.
class RecordReader
{
public:
    // at is a byte offset into stream; for a sheet it comes from a BOUNDSHEET record, so next()
    // checks it rather than trusting it.
    RecordReader(const QByteArray &stream, qsizetype at)
        : m_stream(stream)
        , m_at(at)
    {
    }

    // Header is a 2-byte type and a 2-byte length. With m_at = 100 and length 20 the body is bytes
    // 104 to 123 and the next record starts at 124. On failure m_at is left as it was, so later
    // calls fail too.
    bool next(Record &record)
    {
        if (m_at < 0 || m_at + 4 > m_stream.size())
            return fail();
        const quint16 type = u16(m_stream, m_at);
        const quint16 length = u16(m_stream, m_at + 2);
        if (m_at + 4 + length > m_stream.size())
            return fail();
        record.type = type;
        record.body = QByteArrayView(m_stream).sliced(m_at + 4, length);
        m_at += 4 + length;
        return true;
    }

    // The type of the record that comes next, 0 at the end.
    quint16 peekType() const { return m_at >= 0 && m_at + 4 <= m_stream.size() ? u16(m_stream, m_at) : 0; }
    // Set by every failed next(), including one at the stream's exact end, so a walk that runs out
    // before EOF always reads as truncated.
    bool truncated() const { return m_truncated; }

private:
    bool fail()
    {
        m_truncated = true;
        return false;
    }

    // A view of the caller's QByteArray: the stream must outlive the reader.
    QByteArrayView m_stream;
    qsizetype m_at;
    bool m_truncated = false;
};

// Text of 8-bit strings: BIFF5 strings are in the workbook's code page; BIFF8 "compressed"
// strings are UTF-16 with the zero high bytes left out, i.e. Latin-1, unless a writer declared an
// 8-bit code page and stored its bytes in it.
class TextDecoder
{
public:
    // Any version other than BIFF8 makes recordString read BIFF5 layout (no flags byte, 8-bit
    // text).
    void setVersion(quint16 version) { m_biff8 = version == versionBiff8; }
    // Values 1200 and 21010 set 0, which bytes8 reads as Latin-1; two other values are rewritten
    // to the numbers CodePage::Decode takes; every other value is kept as given.
    void setCodePage(quint16 codePage)
    {
        switch (codePage) {
        case 1200:  // UTF-16: the BIFF8 norm
        case 21010: // written by some versions for UTF-16
            m_codePage = 0;
            break;
        case 32768:
            m_codePage = 10000;
            break;
        case 32769:
            m_codePage = 1252;
            break;
        default:
            m_codePage = codePage;
            break;
        }
    }

    // In BIFF8 code page 1252 is read as Latin-1 too, without going through CodePage::Decode.
    QString bytes8(QByteArrayView bytes) const
    {
        if (m_codePage == 0 || (m_biff8 && m_codePage == 1252))
            return QString::fromLatin1(bytes);
        return CodePage::Decode(bytes.toByteArray(), m_codePage);
    }

    // Size / 2 drops an odd trailing byte; characters are read little-endian.
    static QString utf16(QByteArrayView bytes)
    {
        QString text(bytes.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(u16(bytes, 2 * i));
        return text;
    }

    bool biff8() const { return m_biff8; }

private:
    // Until setVersion and setCodePage run, text is read as BIFF8 with the Latin-1 path.
    bool m_biff8 = true;
    int m_codePage = 0;
};

// Reads a string that starts at `at` in one record: BIFF8 XLUnicodeString (length, flags,
// optional run and extension counts, characters) or BIFF5 length-prefixed bytes. lengthBytes is
// 1 or 2. Characters beyond the record's end are cut off.
QString recordString(QByteArrayView body, qsizetype at, int lengthBytes, const TextDecoder &decoder)
{
    // Too short for the count gives an empty string. Flags bit 0 selects 16-bit characters, bit 3
    // a 2-byte run count and bit 2 a 4-byte extension size, which are stepped over; run and
    // extension data after the characters are never read here.
    if (at + lengthBytes > body.size())
        return QString();
    const qsizetype count = lengthBytes == 1 ? static_cast<quint8>(body.at(at)) : u16(body, at);
    at += lengthBytes;
    if (!decoder.biff8())
        return decoder.bytes8(body.sliced(at, std::min(count, body.size() - at)));
    if (at >= body.size())
        return QString();
    const quint8 flags = static_cast<quint8>(body.at(at++));
    if (flags & 0x08)
        at += 2;
    if (flags & 0x04)
        at += 4;
    if (at > body.size())
        return QString();
    const int width = (flags & 0x01) ? 2 : 1;
    // Available bytes are rounded down to whole characters: count 5, width 2 and 7 bytes left
    // gives 6 bytes, so 3 characters.
    const qsizetype bytes = std::min(count * width, (body.size() - at) / width * width);
    const QByteArrayView chars = body.sliced(at, bytes);
    return width == 2 ? TextDecoder::utf16(chars) : decoder.bytes8(chars);
}

// The shared string table: the SST record and its CONTINUE records as one run of segments. A
// string's characters may break at a segment end, and the next segment then starts with a new
// flags byte (the characters may switch between 8 and 16 bits there); rich-text runs and
// phonetic data just run on across the boundary.
class SstReader
{
public:
    // Keeps references only: segments and decoder must outlive the reader, as the locals of
    // readSst do.
    SstReader(const std::vector<QByteArrayView> &segments, const TextDecoder &decoder)
        : m_segments(segments)
        , m_decoder(decoder)
    {
    }

    // The table starts with two 4-byte counts; the first is skipped and the second says how many
    // strings to read. Any string that cannot be read fails the whole table as Corrupt.
    std::optional<Failure> read(QStringList &strings)
    {
        quint32 unique = 0;
        if (!skip(4) || !readU32(unique))
            return Failure{Code::Corrupt, QStringLiteral("shared string table without its counts")};
        qsizetype total = 0;
        for (const QByteArrayView segment : m_segments)
            total += segment.size();
        // Every string takes at least three bytes: a count larger than that is a lie.
        strings.reserve(static_cast<qsizetype>(std::min<quint64>(unique, static_cast<quint64>(total / 3))));
        for (quint32 i = 0; i < unique; ++i) {
            QString text;
            if (!readString(text))
                return Failure{Code::Corrupt, QStringLiteral("shared string table ends after %1 of %2 strings").arg(i).arg(unique)};
            strings << text;
        }
        return std::nullopt;
    }

private:
    qsizetype available() const { return m_segment < m_segments.size() ? m_segments[m_segment].size() - m_at : 0; }

    // Moves past exhausted segments; false at the end of the table.
    bool settle()
    {
        // Empty CONTINUE bodies are stepped over as well.
        while (m_segment < m_segments.size() && m_at >= m_segments[m_segment].size()) {
            ++m_segment;
            m_at = 0;
        }
        return m_segment < m_segments.size();
    }

    // Reading byte by byte lets a count or header straddle the boundary between two segments.
    bool readByte(quint8 &value)
    {
        if (!settle())
            return false;
        value = static_cast<quint8>(m_segments[m_segment].at(m_at++));
        return true;
    }

    bool readU16(quint16 &value)
    {
        quint8 low = 0;
        quint8 high = 0;
        if (!readByte(low) || !readByte(high))
            return false;
        value = static_cast<quint16>(low | (high << 8));
        return true;
    }

    bool readU32(quint32 &value)
    {
        quint16 low = 0;
        quint16 high = 0;
        if (!readU16(low) || !readU16(high))
            return false;
        value = low | (static_cast<quint32>(high) << 16);
        return true;
    }

    // Steps over bytes across segment boundaries; 2 runs and an extension of 10 skip 4 × 2 + 10 =
    // 18 bytes. False when the table ends first.
    bool skip(quint64 bytes)
    {
        while (bytes > 0) {
            if (!settle())
                return false;
            const qsizetype step = static_cast<qsizetype>(std::min<quint64>(bytes, static_cast<quint64>(available())));
            m_at += step;
            bytes -= static_cast<quint64>(step);
        }
        return true;
    }

    // Header order: 2-byte character count, flags, optional run count, optional extension size;
    // then the characters, then the run and extension data skipped.
    bool readString(QString &text)
    {
        quint16 count = 0;
        quint8 flags = 0;
        if (!readU16(count) || !readByte(flags))
            return false;
        quint16 runs = 0;
        quint32 extension = 0;
        if ((flags & 0x08) && !readU16(runs))
            return false;
        if ((flags & 0x04) && !readU32(extension))
            return false;
        return readChars(count, (flags & 0x01) != 0, text) && skip(4ULL * runs + extension);
    }

    // Unlike settle(), crossing into the next segment here reads a fresh flags byte first: 10
    // 8-bit characters with 4 bytes left take 4, then, if the new flags say wide, the other 6 take
    // 12 bytes of the next segment.
    bool readChars(qsizetype count, bool wide, QString &text)
    {
        text.reserve(count);
        for (;;) {
            const int width = wide ? 2 : 1;
            const qsizetype take = std::min(count - text.size(), available() / width);
            const QByteArrayView chars = m_segments[m_segment].sliced(m_at, take * width);
            text += wide ? TextDecoder::utf16(chars) : m_decoder.bytes8(chars);
            m_at += take * width;
            if (text.size() >= count)
                return true;
            // The characters go on in the next CONTINUE record, behind a fresh flags byte.
            if (m_segment + 1 >= m_segments.size())
                return false;
            ++m_segment;
            m_at = 0;
            quint8 flags = 0;
            if (!readByte(flags))
                return false;
            wide = (flags & 0x01) != 0;
        }
    }

    const std::vector<QByteArrayView> &m_segments;
    const TextDecoder &m_decoder;
    // Index of the current segment and byte offset within it; together they are the read position
    // across the whole table.
    size_t m_segment = 0;
    qsizetype m_at = 0;
};

// offset is the position of the sheet's BOF in the workbook stream, taken from BOUNDSHEET.
struct SheetEntry
{
    quint32 offset = 0;
    quint8 kind = 0; // 0 worksheet, 1 macro sheet, 2 chart, 6 VB module
};

// What the workbook globals tell about reading the sheet.
struct Globals
{
    // decoder holds the version and code page for every later string read.
    TextDecoder decoder;
    bool date1904 = false;
    int activeTab = 0;
    bool windowSeen = false;
    std::vector<SheetEntry> sheets;
    // Number kinds of FORMAT records, keyed by format index.
    QHash<int, NumberKind> customFormats;
    // Format index of each XF record, in record order, so the position is the XF number cells
    // refer to.
    std::vector<quint16> xfFormats;
    // Filled after the globals' EOF from xfFormats, one entry per XF, for SheetReader::number.
    std::vector<NumberKind> xfKinds;
    // Indexed by the string number of LABELSST cells.
    QStringList sharedStrings;
};

// Only the CONTINUE records directly after the SST are consumed, since peekType is checked before
// each next(); the first other record stays for the readGlobals loop.
std::optional<Failure> readSst(RecordReader &reader, QByteArrayView first, Globals &globals)
{
    std::vector<QByteArrayView> segments{first};
    Record record;
    while (reader.peekType() == RecordType::Continue && reader.next(record))
        segments.push_back(record.body);
    SstReader sst(segments, globals.decoder);
    return sst.read(globals.sharedStrings);
}

// Bodies too short for the field read are ignored, leaving the previous or default value.
void readGlobalRecord(const Record &record, Globals &globals)
{
    const QByteArrayView body = record.body;
    switch (record.type) {
    case RecordType::CodePage:
        if (body.size() >= 2)
            globals.decoder.setCodePage(u16(body, 0));
        break;
    case RecordType::DateMode:
        if (body.size() >= 2)
            globals.date1904 = u16(body, 0) == 1;
        break;
    case RecordType::Window1:
        // Only the first window counts; itabCur is its selected tab.
        if (!globals.windowSeen && body.size() >= 12) {
            // Offset 10 of WINDOW1 is itabCur.
            globals.activeTab = u16(body, 10);
            globals.windowSeen = true;
        }
        break;
    case RecordType::BoundSheet:
        // Bytes 0–3 are the BOF offset and byte 5 the sheet kind; byte 4 is not read.
        if (body.size() >= 6)
            globals.sheets.push_back({u32(body, 0), static_cast<quint8>(body.at(5))});
        break;
    case RecordType::Format:
        if (body.size() >= 3) {
            // A FORMAT string has a 2-byte length in BIFF8 and a 1-byte length in BIFF5.
            const int lengthBytes = globals.decoder.biff8() ? 2 : 1;
            globals.customFormats.insert(u16(body, 0), WorkbookText::CustomNumberKind(
                                                          recordString(body, 2, lengthBytes, globals.decoder)));
        }
        break;
    case RecordType::Xf:
        if (body.size() >= 4)
            globals.xfFormats.push_back(u16(body, 2));
        break;
    default:
        break;
    }
}

// Order: check the first BOF, set up the decoder from its version, read records until EOF, then
// resolve each XF to a number kind, which needs all FORMAT records read first.
std::optional<Failure> readGlobals(const QByteArray &stream, Globals &globals)
{
    RecordReader reader(stream, 0);
    Record record;
    if (!reader.next(record) || record.type != RecordType::Bof || record.body.size() < 4)
        return Failure{Code::Corrupt, QStringLiteral("the workbook stream does not start with BOF")};
    const quint16 version = u16(record.body, 0);
    if (version != versionBiff8 && version != versionBiff5)
        return Failure{Code::NotWorkbook, QStringLiteral("unsupported BIFF version 0x") + QString::number(version, 16)};
    globals.decoder.setVersion(version);
    // BIFF5 text starts in 1252 until a CODEPAGE record names another.
    if (version == versionBiff5)
        globals.decoder.setCodePage(1252);
    while (reader.next(record) && record.type != RecordType::Eof) {
        // FILEPASS stops the read at once; no record after it is looked at.
        if (record.type == RecordType::FilePass)
            return Failure{Code::Encrypted, QStringLiteral("the workbook is encrypted (password protected)")};
        // Only BIFF8 reads an SST; in BIFF5 the record falls through to readGlobalRecord, which
        // ignores it.
        if (record.type == RecordType::Sst && globals.decoder.biff8()) {
            if (auto failure = readSst(reader, record.body, globals))
                return failure;
            continue;
        }
        readGlobalRecord(record, globals);
    }
    // The loop stops either at EOF or at a failed next(); only the latter sets truncated.
    if (reader.truncated())
        return Failure{Code::Truncated, QStringLiteral("the workbook globals end before their EOF")};
    // A custom FORMAT with the same index wins over the built-in kind.
    for (const quint16 format : globals.xfFormats) {
        const auto custom = globals.customFormats.constFind(format);
        globals.xfKinds.push_back(custom != globals.customFormats.cend() ? *custom : WorkbookText::BuiltinNumberKind(format));
    }
    return std::nullopt;
}

// The selected tab when it is a worksheet, else the first worksheet.
std::optional<SheetEntry> activeSheet(const Globals &globals)
{
    const auto isWorksheet = [](const SheetEntry &sheet) { return sheet.kind == 0; };
    // With activeTab 2 naming a chart, the first worksheet in BOUNDSHEET order is used instead.
    if (globals.activeTab >= 0 && static_cast<size_t>(globals.activeTab) < globals.sheets.size()
        && isWorksheet(globals.sheets[static_cast<size_t>(globals.activeTab)]))
        return globals.sheets[static_cast<size_t>(globals.activeTab)];
    for (const SheetEntry &sheet : globals.sheets) {
        if (isWorksheet(sheet))
            return sheet;
    }
    return std::nullopt;
}

// Reads the chosen sheet's cells into a TSheetGrid; read() must run before lines().
class SheetReader
{
public:
    SheetReader(const Globals &globals, const TWorkbookOptions &options)
        : m_globals(globals)
        , m_options(options)
        , m_grid(options)
    {
    }

    // Example: sheet BOF gives depth 1, a chart BOF 2, its EOF 1, the sheet's EOF 0, which ends
    // the loop.
    std::optional<Failure> read(const QByteArray &stream, quint32 offset)
    {
        RecordReader reader(stream, offset);
        Record record;
        if (!reader.next(record) || record.type != RecordType::Bof)
            return Failure{Code::Corrupt, QStringLiteral("the sheet at offset %1 does not start with BOF").arg(offset)};
        // Embedded charts bring their own BOF … EOF inside the sheet: only the sheet's own level
        // holds its cells.
        int depth = 1;
        while (depth > 0 && reader.next(record)) {
            // depth is raised only when the record is a BOF, as && stops early otherwise.
            if (record.type == RecordType::Bof && ++depth > maxNesting)
                return Failure{Code::Corrupt, QStringLiteral("BOF records nested too deep")};
            if (record.type == RecordType::Eof)
                --depth;
            else if (depth == 1)
                cell(record);
            // The grid is checked after every record, so the first size limit it hits stops the
            // read.
            if (!m_grid.Failure().isEmpty())
                return Failure{Code::TooLarge, m_grid.Failure()};
        }
        if (depth > 0 && reader.truncated())
            return Failure{Code::Truncated, QStringLiteral("the sheet's records end before its EOF")};
        if (depth > 0)
            return Failure{Code::Corrupt, QStringLiteral("the sheet ends without EOF")};
        return std::nullopt;
    }

    std::optional<Failure> lines(QStringList &lines)
    {
        if (!m_grid.Lines(m_options.separator, lines))
            return Failure{Code::TooLarge, m_grid.Failure()};
        return std::nullopt;
    }

private:
    // An XF number outside the table formats as NumberKind::Plain.
    QString number(double value, quint16 xf) const
    {
        const NumberKind kind = xf < m_globals.xfKinds.size() ? m_globals.xfKinds[xf] : NumberKind::Plain;
        return WorkbookText::FormatNumberCell(value, kind, m_globals.date1904, m_options.decimalSeparator);
    }

    // Columns past IV are no BIFF8 cells; a file naming one is read without it, as before.
    void put(int row, int column, const QString &value)
    {
        if (column < maxColumns)
            m_grid.Put(row, column, value);
    }

    // Every cell record starts with row, column and XF; shorter bodies, and every record type not
    // listed below, are ignored.
    void cell(const Record &record)
    {
        const QByteArrayView body = record.body;
        if (body.size() < 6)
            return;
        const int row = u16(body, 0);
        const int column = u16(body, 2);
        const quint16 xf = u16(body, 4);
        switch (record.type) {
        case RecordType::LabelSst:
            // The string number at offset 6 must be inside the shared table, else the cell is left
            // out.
            if (body.size() >= 10 && u32(body, 6) < static_cast<quint32>(m_globals.sharedStrings.size()))
                put(row, column, m_globals.sharedStrings.at(u32(body, 6)));
            break;
        case RecordType::Label:
        case RecordType::RString:
            // The text starts at offset 6 with a 2-byte length; RSTRING's run data after it is not
            // read.
            put(row, column, recordString(body, 6, 2, m_globals.decoder));
            break;
        case RecordType::Number:
            // An 8-byte double follows the 6-byte cell header.
            if (body.size() >= 14)
                put(row, column, number(f64(body, 6), xf));
            break;
        case RecordType::Rk:
            if (body.size() >= 10)
                put(row, column, number(rkValue(u32(body, 6)), xf));
            break;
        // A body of 18 bytes holds pairs at offsets 4 and 10 (10 + 6 ≤ 16), so two cells at column
        // and column + 1.
        case RecordType::MulRk:
            // Row, first column, then (XF, RK) pairs, then the last column.
            for (qsizetype at = 4, c = column; at + 6 <= body.size() - 2; at += 6, ++c)
                put(row, static_cast<int>(c), number(rkValue(u32(body, at + 2)), u16(body, at)));
            break;
        case RecordType::BoolErr:
            // Byte 6 is the value and byte 7 says whether it is an error code or a boolean.
            if (body.size() >= 8)
                put(row, column, body.at(7) ? errorText(static_cast<quint8>(body.at(6)))
                                                   : (body.at(6) ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
            break;
        case RecordType::Formula:
            formula(body, row, column, xf);
            break;
        case RecordType::String:
            // Only fills the cell of a string formula that is still waiting; a STRING record
            // otherwise writes nothing.
            if (m_pendingString) {
                put(m_pendingString->first, m_pendingString->second,
                           recordString(body, 0, 2, m_globals.decoder));
                m_pendingString.reset();
            }
            break;
        default:
            break;
        }
    }

    // A formula's cached result: a number, or (marked by 0xFFFF in the top bytes) a string in the
    // STRING record that follows, a boolean, an error or an empty string.
    void formula(QByteArrayView body, int row, int column, quint16 xf)
    {
        // Reset first, so a STRING record after a formula of another kind is not put into an
        // earlier formula's cell.
        m_pendingString.reset();
        if (body.size() < 14)
            return;
        // Bytes 12–13 of the result field equal 0xFFFF only for a non-number result; anything else
        // is the 8-byte double at offset 6.
        if (u16(body, 12) != 0xFFFF) {
            put(row, column, number(f64(body, 6), xf));
            return;
        }
        // Byte 6 gives the result kind and byte 8 its value; kinds other than 0, 1 and 2 write no
        // cell.
        switch (body.at(6)) {
        case 0:
            m_pendingString.emplace(row, column);
            break;
        case 1:
            put(row, column, body.at(8) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            break;
        case 2:
            put(row, column, errorText(static_cast<quint8>(body.at(8))));
            break;
        default:
            break;
        }
    }

    const Globals &m_globals;
    const TWorkbookOptions &m_options;
    TSheetGrid m_grid;
    // Row and column of a string formula waiting for its STRING record.
    std::optional<std::pair<int, int>> m_pendingString;
};

// Returns a result with only code and details set, so its lines stay empty.
TWorkbookResult failure(Code code, const QString &details)
{
    TWorkbookResult result;
    result.code = code;
    result.details = details;
    return result;
}

} // namespace

// Globals first, then the active worksheet's cells, then the grid's lines; the first failure at
// any step ends the read with that code.
TWorkbookResult ReadBiffStream(const QByteArray &stream, const TWorkbookOptions &options)
{
    Globals globals;
    if (const auto bad = readGlobals(stream, globals))
        return failure(bad->code, bad->details);
    const std::optional<SheetEntry> sheet = activeSheet(globals);
    if (!sheet)
        return failure(Code::Corrupt, QStringLiteral("workbook without worksheets"));
    SheetReader reader(globals, options);
    if (const auto bad = reader.read(stream, sheet->offset))
        return failure(bad->code, bad->details);
    TWorkbookResult result;
    if (const auto bad = reader.lines(result.lines))
        return failure(bad->code, bad->details);
    return result;
}

TWorkbookResult ReadBiffWorkbook(const QString &fileName, const TWorkbookOptions &options)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(Code::CannotOpen, QStringLiteral("cannot read ") + fileName);
    // The size is checked before readAll, so a file over the limit is never loaded.
    if (file.size() > options.maxTotalBytes)
        return failure(Code::TooLarge, QStringLiteral("file of %1 bytes").arg(file.size()));
    const QByteArray bytes = file.readAll();
    // The workbook stream may be stored under either name; maxEntryBytes bounds the size of the
    // stream read from the compound file.
    const TCfbStream stream =
        ReadCfbStream(bytes, {QStringLiteral("Workbook"), QStringLiteral("Book")}, options.maxEntryBytes);
    // A password-protected XLSX travels in a compound file too, as EncryptionInfo and
    // EncryptedPackage streams instead of a workbook stream.
    if (stream.code == Code::NotWorkbook && CfbHasStream(bytes, QStringLiteral("EncryptedPackage")))
        return failure(Code::Encrypted, QStringLiteral("an encrypted (password protected) XLSX workbook"));
    // Any other compound-file failure passes on with its own code and message.
    if (!stream.ok())
        return failure(stream.code, stream.details);
    return ReadBiffStream(stream.data, options);
}
