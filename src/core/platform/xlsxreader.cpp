// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/xlsxreader.h"

#include <optional>
#include <vector>

#include <QDate>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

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

enum class SheetOutcome
{
    Ok,
    Malformed,
    TooLarge,
};

SheetOutcome parseSheet(const QByteArray &xml, const SheetContext &context, QStringList &lines)
{
    std::vector<QStringList> rows;
    int maxColumns = 0;
    int nextRow = 0;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"row") {
            bool ok = false;
            const int r = reader.attributes().value(QLatin1String("r")).toInt(&ok);
            nextRow = ok && r > 0 ? r - 1 : nextRow;
            continue;
        }
        if (reader.name() != u"c")
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        int column = -1;
        int row = -1;
        if (attributes.hasAttribute(QLatin1String("r")))
            parseReference(attributes.value(QLatin1String("r")), column, row);
        if (row < 0) {
            row = nextRow;
            column = rows.size() > static_cast<size_t>(row) ? static_cast<int>(rows[static_cast<size_t>(row)].size()) : 0;
        }
        if (row > 1048575)
            return SheetOutcome::Malformed;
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
        const QString value = cellValue(type, raw, inlineText, style, context);
        if (value.isEmpty())
            continue;
        if (rows.size() <= static_cast<size_t>(row))
            rows.resize(static_cast<size_t>(row) + 1);
        QStringList &fields = rows[static_cast<size_t>(row)];
        while (fields.size() <= column)
            fields << QString();
        fields[column] = value;
        maxColumns = std::max(maxColumns, column + 1);
        nextRow = row;
    }
    if (reader.hasError())
        return SheetOutcome::Malformed;
    // Two cells far apart (A1 and XFD1048576) make a used range of billions of empty cells;
    // padding it out would exhaust memory, so such a sheet is refused.
    if (static_cast<qint64>(rows.size()) * maxColumns > context.options.maxTotalBytes / 16)
        return SheetOutcome::TooLarge;
    // Like a spreadsheet's own text export: every row of the used range gets every column, so
    // an empty row comes out as a run of separators.
    for (QStringList &fields : rows) {
        while (fields.size() < maxColumns)
            fields << QString();
        lines << WorkbookText::JoinFields(fields, context.options.separator);
    }
    return SheetOutcome::Ok;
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
    if (!zip.isOpen())
        return failure(TWorkbookResult::Code::CannotOpen, QStringLiteral("not a ZIP archive: ") + fileName);

    const auto tooLarge = [&zip](const QString &what) {
        return failure(zip.overLimit() ? TWorkbookResult::Code::TooLarge : TWorkbookResult::Code::Corrupt,
                       QStringLiteral("cannot read ") + what);
    };
    const std::optional<QByteArray> workbookXml = zip.read(QStringLiteral("xl/workbook.xml"));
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
    TWorkbookResult result;
    const SheetContext context{sharedStrings, styles, options, info.date1904};
    switch (parseSheet(*sheetXml, context, result.lines)) {
    case SheetOutcome::Ok:
        break;
    case SheetOutcome::Malformed:
        return failure(TWorkbookResult::Code::Corrupt, QStringLiteral("malformed sheet ") + sheetPath(target));
    case SheetOutcome::TooLarge:
        return failure(TWorkbookResult::Code::TooLarge, QStringLiteral("used range too large in ") + sheetPath(target));
    }
    return result;
}
