// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/workbook.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include "core/platform/xlsreader.h"
#include "core/platform/xlsxreader.h"

namespace
{

enum class Container
{
    Unknown,
    Zip,
    Compound,
};

// XLSX is a ZIP archive ("PK\3\4"); XLS lives in an OLE compound document (D0 CF 11 E0 …).
Container sniff(QFile &file)
{
    const QByteArray head = file.read(8);
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return Container::Zip;
    if (head == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Container::Compound;
    return Container::Unknown;
}

// The lock file an office program keeps beside a workbook it has open: «.~lock.name#» (the
// free office suites), «~$name» (the Windows one, which drops the name's first two characters
// when it is long). Empty when there is none.
QString lockFileBeside(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const QStringList candidates = {u".~lock."_qs + name + u'#', u"~$"_qs + name, u"~$"_qs + name.mid(2)};
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(info.dir().filePath(candidate)))
            return candidate;
    }
    return {};
}

TWorkbookResult failure(TWorkbookResult::Code code, const QString &details)
{
    TWorkbookResult result;
    result.code = code;
    result.details = details;
    return result;
}

// Whether a field must be rewritten to stand in a line: it holds a line break, a quote or the
// separator. One pass over the field for the usual one-character separator.
bool needsRewriting(const QString &field, const QString &separator)
{
    if (separator.size() != 1)
        return field.contains(u'\r') || field.contains(u'\n') || field.contains(u'"') || field.contains(separator);
    const QChar split = separator.front();
    return std::any_of(field.cbegin(), field.cend(), [split](QChar c) {
        return c == u'\r' || c == u'\n' || c == u'"' || c == split;
    });
}

} // namespace

TWorkbookResult ReadWorkbook(const QString &fileName, const TWorkbookOptions &options)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString lock = lockFileBeside(fileName);
        if (!lock.isEmpty())
            return failure(TWorkbookResult::Code::Locked, u"another program holds it open (lock file "_qs + lock + u')');
        return failure(TWorkbookResult::Code::CannotOpen, file.errorString());
    }
    const Container container = sniff(file);
    file.close();
    switch (container) {
    case Container::Zip:
        return ReadXlsxWorkbook(fileName, options);
    case Container::Compound:
        return ReadXlsWorkbook(fileName, options);
    case Container::Unknown:
        break;
    }
    return failure(TWorkbookResult::Code::NotWorkbook, u"it is neither a ZIP archive (XLSX) nor a compound file (XLS)"_qs);
}

namespace WorkbookText
{

QString FormatNumber(double value, const QString &decimalSeparator)
{
    if (!std::isfinite(value))
        return QString();
    // Whole numbers (the usual check number or account number) print without a fraction.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e')) {
        text = QString::number(value, 'f', 10);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (decimalSeparator != u".")
        text.replace(u'.', decimalSeparator);
    return text;
}

QString FormatSerialDate(double serial, bool withTime)
{
    static const QDate epoch(1899, 12, 30);
    const double days = std::floor(serial);
    const QDate date = epoch.addDays(static_cast<qint64>(days));
    QString text = date.toString(QStringLiteral("yyyy/MM/dd"));
    if (withTime) {
        const int seconds = static_cast<int>(std::lround((serial - days) * 86400.0)) % 86400;
        text += u' ' + QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
    }
    return text;
}

QString SingleLineCell(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue; // CR LF is one break: the LF makes the space
        line += c == u'\r' || c == u'\n' ? QChar(u' ') : c;
    }
    return line;
}

QString JoinFields(const QStringList &fields, const QString &separator)
{
    qsizetype length = 0;
    for (const QString &field : fields)
        length += field.size() + separator.size();
    QString line;
    line.reserve(length);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        if (!needsRewriting(fields.at(i), separator)) {
            line += fields.at(i);
            continue;
        }
        // A cell typed over several lines («NFC↵Mobile WDL») is one value: kept as lines, its
        // second line would end up as a field of its own further on.
        const QString field = SingleLineCell(fields.at(i));
        const bool quote = field.contains(separator) || field.contains(u'"');
        if (quote) {
            QString doubled = field;
            doubled.replace(u'"', QStringLiteral("\"\""));
            line += u'"' + doubled + u'"';
        } else {
            line += field;
        }
    }
    return line;
}

// Built-in number formats 14-22 and 45-47 are dates and times; 27-36 and 50-58 are the
// East-Asian date formats.
NumberKind BuiltinNumberKind(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return NumberKind::Date;
    if (id == 22)
        return NumberKind::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return NumberKind::Time;
    return NumberKind::Plain;
}

// A custom format is a date when, outside quoted text, escapes and [colour] brackets, it uses
// the day, month or year letters; hours and seconds make it carry a time.
NumberKind CustomNumberKind(const QString &code)
{
    bool date = false;
    bool time = false;
    bool month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == u'"') {
            i = code.indexOf(u'"', i + 1);
            if (i < 0)
                break;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            if (inner == u"h" || inner == u"hh" || inner == u"m" || inner == u"mm" || inner == u"s" || inner == u"ss")
                time = true;
            if (end < 0)
                break;
            i = end;
        } else if (c == u';') {
            break; // only the first section decides
        } else if (c == u'd' || c == u'y') {
            date = true;
        } else if (c == u'm') {
            month = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        }
    }
    // "m" next to hours or seconds is minutes; alone, or with days or years, it is the month.
    if (month && !time)
        date = true;
    if (date && time)
        return NumberKind::DateTime;
    if (date)
        return NumberKind::Date;
    if (time)
        return NumberKind::Time;
    return NumberKind::Plain;
}

QString FormatNumberCell(double value, NumberKind kind, bool date1904, const QString &decimalSeparator)
{
    // Serial 2958465 is 9999-12-31; anything outside 0 … that (or not a number) is no date.
    constexpr double lastSerial = 2958465.0;
    if (kind == NumberKind::Plain || !(value >= 0 && value <= lastSerial))
        return FormatNumber(value, decimalSeparator);
    if (date1904)
        value += 1462; // 1904-01-01 is day 1462 of the 1900 system
    if (kind == NumberKind::Time)
        return FormatSerialDate(value, true).mid(11);
    return FormatSerialDate(value, kind == NumberKind::DateTime);
}

} // namespace WorkbookText
