// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/xlsxreader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QDate>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include "core/platform/sheetgrid.h"

namespace
{

using WorkbookText::NumberKind;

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
    ~ZipArchive()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool has(const QString &name) const
    {
        constexpr int caseInsensitive = 2;
        return unzLocateFile(m_zip, name.toUtf8().constData(), caseInsensitive) == UNZ_OK;
    }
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
    unzFile m_zip = nullptr;
    qint64 m_maxEntry;
    qint64 m_maxTotal;
    qint64 m_total = 0;
    bool m_overLimit = false;
};

struct WorkbookInfo
{
    bool date1904 = false;
    int activeTab = 0;
    QStringList sheetRelationIds;
};

WorkbookInfo parseWorkbook(const QByteArray &xml)
{
    WorkbookInfo info;
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == u"workbookPr") {
            const auto value = attributes.value(QLatin1String("date1904"));
            info.date1904 = value == u"1" || value == u"true";
        } else if (name == u"workbookView") {
            bool ok = false;
            const int tab = attributes.value(QLatin1String("activeTab")).toInt(&ok);
            if (ok && tab >= 0)
                info.activeTab = tab;
        } else if (name == u"sheet") {
            // The relationship id attribute lives in the officeDocument relationships namespace.
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.name() == u"id")
                    info.sheetRelationIds << attribute.value().toString();
            }
        }
    }
    return info;
}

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
    if (target.startsWith(u'/'))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

// Reads the text of an <si> or <is> element (the reader stands on its start): plain <t> or the
// <t> of each rich-text run, without the phonetic guides (<rPh>) of East-Asian text.
QString readRichText(QXmlStreamReader &reader)
{
    QString text;
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (reader.name() == u"t" && phonetic == 0) {
                text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else {
                ++depth;
                if (reader.name() == u"rPh")
                    ++phonetic;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (reader.name() == u"rPh")
                --phonetic;
            break;
        default:
            break;
        }
    }
    return text;
}

QStringList parseSharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"si")
            strings << readRichText(reader);
    }
    return strings;
}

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

// "AB12" → column 27 (0-based 27), row 11 (0-based); -1 when the reference is missing or odd.
void parseReference(QStringView reference, int &column, int &row)
{
    column = 0;
    qsizetype i = 0;
    while (i < reference.size() && reference.at(i).isLetter()) {
        column = column * 26 + (reference.at(i).toUpper().unicode() - u'A' + 1);
        if (column > 16384)
            break;
        ++i;
    }
    bool ok = false;
    row = reference.mid(i).toInt(&ok) - 1;
    --column;
    if (i == 0 || !ok || row < 0 || column < 0 || column >= 16384) {
        column = -1;
        row = -1;
    }
}

struct SheetContext
{
    const QStringList &sharedStrings;
    const std::vector<NumberKind> &styles;
    const TWorkbookOptions &options;
    bool date1904;
};

QString numberText(const QString &raw, int style, const SheetContext &context)
{
    bool ok = false;
    const double value = raw.toDouble(&ok);
    if (!ok)
        return raw;
    const NumberKind kind = style >= 0 && static_cast<size_t>(style) < context.styles.size()
        ? context.styles[static_cast<size_t>(style)]
        : NumberKind::Plain;
    return WorkbookText::FormatNumberCell(value, kind, context.date1904, context.options.decimalSeparator);
}

QString cellValue(const QString &type, const QString &raw, const QString &inlineText, int style,
                  const SheetContext &context)
{
    if (type == u"s") {
        bool ok = false;
        const int index = raw.toInt(&ok);
        return ok && index >= 0 && index < context.sharedStrings.size() ? context.sharedStrings.at(index) : QString();
    }
    if (type == u"inlineStr")
        return inlineText;
    if (type == u"str" || type == u"e")
        return raw;
    if (type == u"b")
        return raw == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == u"d") {
        const QDate date = QDate::fromString(raw.left(10), Qt::ISODate);
        return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : raw;
    }
    return numberText(raw, style, context);
}

// The cell a <c> element names, or for a cell without its "r" reference the one after the
// last cell read in its row (the first of the row when none was).
class CellPosition
{
public:
    // Reads <row r="…">: the row that cells without a reference belong to.
    void startRow(const QXmlStreamAttributes &attributes)
    {
        bool ok = false;
        const int r = attributes.value(QLatin1String("r")).toInt(&ok);
        m_row = ok && r > 0 ? r - 1 : m_row;
    }

    void cell(const QXmlStreamAttributes &attributes, int &row, int &column) const
    {
        row = -1;
        if (attributes.hasAttribute(QLatin1String("r")))
            parseReference(attributes.value(QLatin1String("r")), column, row);
        if (row < 0) {
            row = m_row;
            column = row == m_lastRow ? m_columnsInRow : 0;
        }
    }

    void placed(int row, int column)
    {
        if (row != m_lastRow) {
            m_lastRow = row;
            m_columnsInRow = 0;
        }
        m_columnsInRow = std::max(m_columnsInRow, column + 1);
        m_row = row;
    }

private:
    int m_row = 0;
    int m_lastRow = -1;
    int m_columnsInRow = 0;
};

// The value of the <c> element the reader stands on, read to its end.
QString readCell(QXmlStreamReader &reader, const QXmlStreamAttributes &attributes, const SheetContext &context)
{
    const QString type = attributes.value(QLatin1String("t")).toString();
    const int style = attributes.hasAttribute(QLatin1String("s")) ? attributes.value(QLatin1String("s")).toInt() : -1;
    QString raw;
    QString inlineText;
    while (reader.readNextStartElement()) {
        if (reader.name() == u"v")
            raw = reader.readElementText();
        else if (reader.name() == u"is")
            inlineText = readRichText(reader);
        else
            reader.skipCurrentElement();
    }
    return cellValue(type, raw, inlineText, style, context);
}

// Reads the sheet's cells into the grid. The sheet's <dimension> and the rows' spans are not
// read: the grid grows from the cells found.
TWorkbookResult::Code parseSheet(const QByteArray &xml, const SheetContext &context, TSheetGrid &grid)
{
    CellPosition position;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"row") {
            position.startRow(reader.attributes());
            continue;
        }
        if (reader.name() != u"c")
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        int column = -1;
        int row = -1;
        position.cell(attributes, row, column);
        if (row > 1048575 || column < 0)
            return TWorkbookResult::Code::Corrupt;
        const QString value = readCell(reader, attributes, context);
        if (value.isEmpty())
            continue;
        if (!grid.Put(row, column, value))
            return TWorkbookResult::Code::TooLarge;
        position.placed(row, column);
    }
    return reader.hasError() ? TWorkbookResult::Code::Corrupt : TWorkbookResult::Code::Ok;
}

// A ZIP archive ends with its central directory's end record ("PK\5\6" and at most 64 KB of
// comment): without it, a file that starts like an archive was cut short.
bool hasEndOfCentralDirectory(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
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

TWorkbookResult ReadXlsxWorkbook(const QString &fileName, const TWorkbookOptions &options)
{
    ZipArchive zip(fileName, options.maxEntryBytes, options.maxTotalBytes);
    if (!zip.isOpen() && !hasEndOfCentralDirectory(fileName))
        return failure(TWorkbookResult::Code::Truncated,
                       QStringLiteral("the archive's directory, at its end, is missing: the file was cut short"));
    if (!zip.isOpen())
        return failure(TWorkbookResult::Code::Corrupt, QStringLiteral("the archive's directory is damaged"));

    const auto tooLarge = [&zip](const QString &what) {
        return failure(zip.overLimit() ? TWorkbookResult::Code::TooLarge : TWorkbookResult::Code::Corrupt,
                       QStringLiteral("cannot read ") + what);
    };
    const std::optional<QByteArray> workbookXml = zip.read(QStringLiteral("xl/workbook.xml"));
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
    const int tab = info.activeTab < info.sheetRelationIds.size() ? info.activeTab : 0;
    const QString target = relations.value(info.sheetRelationIds.at(tab));
    if (target.isEmpty())
        return failure(TWorkbookResult::Code::Corrupt, QStringLiteral("the active sheet has no part"));

    // Shared strings and styles are optional parts: a workbook of numbers only may lack both.
    QStringList sharedStrings;
    if (const auto xml = zip.read(QStringLiteral("xl/sharedStrings.xml")))
        sharedStrings = parseSharedStrings(*xml);
    else if (zip.overLimit())
        return tooLarge(QStringLiteral("xl/sharedStrings.xml"));
    std::vector<NumberKind> styles;
    if (const auto xml = zip.read(QStringLiteral("xl/styles.xml")))
        styles = parseStyles(*xml);

    const std::optional<QByteArray> sheetXml = zip.read(sheetPath(target));
    if (!sheetXml)
        return tooLarge(sheetPath(target));
    const SheetContext context{sharedStrings, styles, options, info.date1904};
    TSheetGrid grid(options);
    const TWorkbookResult::Code read = parseSheet(*sheetXml, context, grid);
    if (read == TWorkbookResult::Code::Corrupt)
        return failure(read, QStringLiteral("malformed sheet ") + sheetPath(target));
    TWorkbookResult result;
    if (read != TWorkbookResult::Code::Ok || !grid.Lines(options.separator, result.lines))
        return failure(TWorkbookResult::Code::TooLarge, sheetPath(target) + QStringLiteral(": ") + grid.Failure());
    return result;
}
