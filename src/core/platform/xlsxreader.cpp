// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/xlsxreader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include "core/platform/sheetgrid.h"
#include "core/platform/xlsxcells.h"

namespace
{

using WorkbookText::NumberKind;

// Owns one minizip handle and reads whole entries into memory under two caps: one per entry and
// one on the sum of all bytes read through this object. m_overLimit lets a caller tell a refusal
// for size from a damaged or missing entry after read() has given nothing.
class ZipArchive
{
public:
    // A crafted archive may announce a small entry and inflate to gigabytes: every read stops at
    // the limits, whatever the entry's header claims.
    ZipArchive(const QString &fileName, qint64 maxEntryBytes, qint64 maxTotalBytes)
        : m_zip(unzOpen64(QFile::encodeName(fileName).constData()))
        , m_maxEntry(maxEntryBytes)
        , m_maxTotal(maxTotalBytes)
    {
    }
    // A handle that failed to open is null and is not closed.
    ~ZipArchive()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    // Copying would make two destructors close the same handle.
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool has(const QString &name) const
    {
        // Passed as minizip's case-sensitivity argument, so an entry is found whatever the letter
        // case of its name.
        constexpr int caseInsensitive = 2;
        return unzLocateFile(m_zip, name.toUtf8().constData(), caseInsensitive) == UNZ_OK;
    }
    // Once set, this stays set for every later call, so it reports whether any read so far hit a
    // cap.
    bool overLimit() const { return m_overLimit; }

    // The entry's bytes, or nothing when it is missing, unreadable or over the limits.
    std::optional<QByteArray> read(const QString &name)
    {
        const QByteArray entry = name.toUtf8();
        constexpr int caseInsensitive = 2;
        if (unzLocateFile(m_zip, entry.constData(), caseInsensitive) != UNZ_OK)
            return std::nullopt;
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            return std::nullopt;
        QByteArray data;
        // Entries are inflated in 64 KB blocks, and each block is checked against both caps before
        // it is kept.
        char buffer[64 * 1024];
        bool good = true;
        for (;;) {
            const int got = unzReadCurrentFile(m_zip, buffer, sizeof buffer);
            if (got < 0) {
                good = false;
                break;
            }
            if (got == 0)
                break;
            // The check runs before the append, so neither cap is ever exceeded. For example, with
            // a 100 KB entry cap, the first block leaves 64 KB, and the second would make 128 KB,
            // so the read stops there.
            if (data.size() + got > m_maxEntry || m_total + got > m_maxTotal) {
                m_overLimit = true;
                good = false;
                break;
            }
            data.append(buffer, got);
            m_total += got;
        }
        // A CRC mismatch shows up here, after the last block.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK)
            good = false;
        if (!good)
            return std::nullopt;
        return data;
    }

private:
    // Null when unzOpen64 failed; every member other than isOpen expects it open.
    unzFile m_zip = nullptr;
    qint64 m_maxEntry;
    qint64 m_maxTotal;
    // Bytes kept so far across every read, including those of entries that later failed.
    qint64 m_total = 0;
    bool m_overLimit = false;
};

// What the reader needs from xl/workbook.xml.
struct WorkbookInfo
{
    bool date1904 = false;
    int activeTab = 0;
    // The relationship id of each sheet, in the workbook's sheet order, so the active tab indexes
    // it directly.
    QStringList sheetRelationIds;
};

WorkbookInfo parseWorkbook(const QByteArray &xml)
{
    WorkbookInfo info;
    QXmlStreamReader reader(xml);
    // Visits every start element at any depth. End elements and other tokens are passed over by
    // the continue. A parse error ends the loop with whatever was gathered, so malformed XML is
    // not reported here.
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == u"workbookPr") {
            const auto value = attributes.value(QLatin1String("date1904"));
            // Only "1" and "true" turn the 1904 date system on.
            info.date1904 = value == u"1" || value == u"true";
        } else if (name == u"workbookView") {
            bool ok = false;
            const int tab = attributes.value(QLatin1String("activeTab")).toInt(&ok);
            // A missing, non-numeric or negative activeTab leaves the first sheet. With several
            // workbookView elements, the last valid one wins.
            if (ok && tab >= 0)
                info.activeTab = tab;
        } else if (name == u"sheet") {
            // The relationship id attribute lives in the officeDocument relationships namespace.
            for (const QXmlStreamAttribute &attribute : attributes) {
                // QXmlStreamReader gives the local name, so the id is matched whatever prefix its
                // namespace carries.
                if (attribute.name() == u"id")
                    info.sheetRelationIds << attribute.value().toString();
            }
        }
    }
    return info;
}

// Maps each relationship Id to its Target. With a repeated Id, the later one replaces the earlier,
// and a parse error keeps what was read before it.
QHash<QString, QString> parseRelations(const QByteArray &xml)
{
    QHash<QString, QString> targets;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Relationship") {
            const QXmlStreamAttributes attributes = reader.attributes();
            targets.insert(attributes.value(QLatin1String("Id")).toString(), attributes.value(QLatin1String("Target")).toString());
        }
    }
    return targets;
}

// "worksheets/sheet1.xml" is relative to xl/; "/xl/worksheets/sheet1.xml" is absolute.
QString sheetPath(const QString &target)
{
    // ZIP entry names carry no leading slash.
    if (target.startsWith(u'/'))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

// Gives one number kind per xf inside cellXfs, in document order, so a cell's style index selects
// its kind. An xf elsewhere (cellStyleXfs) is ignored. A custom format is found only when its
// numFmt comes before the xf that uses it, and a missing numFmtId reads as 0.
std::vector<NumberKind> parseStyles(const QByteArray &xml)
{
    QHash<int, QString> customFormats;
    std::vector<NumberKind> kinds;
    QXmlStreamReader reader(xml);
    bool inCellXfs = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = reader.attributes();
            if (reader.name() == u"numFmt") {
                customFormats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                                     attributes.value(QLatin1String("formatCode")).toString());
            } else if (reader.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (inCellXfs && reader.name() == u"xf") {
                const int id = attributes.value(QLatin1String("numFmtId")).toInt();
                const auto custom = customFormats.constFind(id);
                kinds.push_back(custom != customFormats.cend() ? WorkbookText::CustomNumberKind(*custom)
                                                               : WorkbookText::BuiltinNumberKind(id));
            }
        } else if (token == QXmlStreamReader::EndElement && reader.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return kinds;
}

// A ZIP archive ends with its central directory's end record ("PK\5\6" and at most 64 KB of
// comment): without it, a file that starts like an archive was cut short.
bool hasEndOfCentralDirectory(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The end record is 22 bytes without its comment, and the comment is at most 65535 bytes, so
    // the signature must lie within this tail. A file shorter than that is read whole from offset
    // 0.
    constexpr qint64 tail = 22 + 65535;
    file.seek(std::max<qint64>(0, file.size() - tail));
    return file.read(tail).contains(QByteArrayLiteral("PK\x05\x06"));
}

TWorkbookResult failure(TWorkbookResult::Code code, const QString &details)
{
    TWorkbookResult result;
    result.code = code;
    result.details = details;
    return result;
}

} // namespace

// Reads the parts in this order: workbook.xml, its relationships, shared strings, styles, then the
// active sheet. All reads go through one ZipArchive, so the total cap covers them together.
TWorkbookResult ReadXlsxWorkbook(const QString &fileName, const TWorkbookOptions &options)
{
    ZipArchive zip(fileName, options.maxEntryBytes, options.maxTotalBytes);
    // Only an archive that minizip cannot open is checked for a missing end record: Truncated when
    // the record is absent, Corrupt otherwise.
    if (!zip.isOpen() && !hasEndOfCentralDirectory(fileName))
        return failure(TWorkbookResult::Code::Truncated,
                       QStringLiteral("the archive's directory, at its end, is missing: the file was cut short"));
    if (!zip.isOpen())
        return failure(TWorkbookResult::Code::Corrupt, QStringLiteral("the archive's directory is damaged"));

    // Despite its name, this gives Corrupt unless a read actually hit a size cap.
    const auto tooLarge = [&zip](const QString &what) {
        return failure(zip.overLimit() ? TWorkbookResult::Code::TooLarge : TWorkbookResult::Code::Corrupt,
                       QStringLiteral("cannot read ") + what);
    };
    const std::optional<QByteArray> workbookXml = zip.read(QStringLiteral("xl/workbook.xml"));
    // The entry is looked up again only when the read failed without a size refusal. An absent
    // entry means the ZIP is some other kind of archive, while a present but unreadable one is
    // Corrupt.
    if (!workbookXml && !zip.overLimit() && !zip.has(QStringLiteral("xl/workbook.xml")))
        return failure(TWorkbookResult::Code::NotWorkbook, QStringLiteral("a ZIP archive without xl/workbook.xml"));
    if (!workbookXml)
        return tooLarge(QStringLiteral("xl/workbook.xml"));
    const WorkbookInfo info = parseWorkbook(*workbookXml);
    if (info.sheetRelationIds.isEmpty())
        return failure(TWorkbookResult::Code::Corrupt, QStringLiteral("workbook without sheets"));

    const std::optional<QByteArray> relationsXml = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!relationsXml)
        return tooLarge(QStringLiteral("xl/_rels/workbook.xml.rels"));
    const QHash<QString, QString> relations = parseRelations(*relationsXml);
    // An activeTab beyond the sheet count falls back to the first sheet. For example, activeTab 3
    // with two sheets reads sheet 0.
    const int tab = info.activeTab < info.sheetRelationIds.size() ? info.activeTab : 0;
    // An id without a relationship gives an empty target here, which is reported as Corrupt.
    const QString target = relations.value(info.sheetRelationIds.at(tab));
    if (target.isEmpty())
        return failure(TWorkbookResult::Code::Corrupt, QStringLiteral("the active sheet has no part"));

    // Shared strings and styles are optional parts: a workbook of numbers only may lack both.
    QStringList sharedStrings;
    // A shared-strings part that is missing or unreadable but not too large leaves the list empty,
    // and only a size refusal stops the read.
    if (const auto xml = zip.read(QStringLiteral("xl/sharedStrings.xml")))
        sharedStrings = XlsxCells::ReadSharedStrings(*xml);
    else if (zip.overLimit())
        return tooLarge(QStringLiteral("xl/sharedStrings.xml"));
    std::vector<NumberKind> styles;
    // Any failure to read styles, size included, leaves no number kinds.
    if (const auto xml = zip.read(QStringLiteral("xl/styles.xml")))
        styles = parseStyles(*xml);

    const std::optional<QByteArray> sheetXml = zip.read(sheetPath(target));
    if (!sheetXml)
        return tooLarge(sheetPath(target));
    // The context holds references to these locals, which outlive the ReadSheet call.
    const XlsxCells::TSheetContext context{sharedStrings, styles, options, info.date1904};
    TSheetGrid grid(options);
    const TWorkbookResult::Code read = XlsxCells::ReadSheet(*sheetXml, context, grid);
    if (read == TWorkbookResult::Code::Corrupt)
        return failure(read, QStringLiteral("malformed sheet ") + sheetPath(target));
    TWorkbookResult result;
    // Any code other than Ok or Corrupt, or a grid that cannot produce its lines, is reported as
    // TooLarge with the grid's own explanation.
    if (read != TWorkbookResult::Code::Ok || !grid.Lines(options.separator, result.lines))
        return failure(TWorkbookResult::Code::TooLarge, sheetPath(target) + QStringLiteral(": ") + grid.Failure());
    return result;
}
