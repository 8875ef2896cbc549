// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/typemarkers.h"

#include <vector>

#include "core/import/columnsbydata.h"
#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/import/importwords.h"
#include "core/recognition/textutil.h"

namespace
{

// Longer cells are descriptions that happen to hold a debit or credit word.
constexpr qsizetype kMaxMarkerLength = 12;
constexpr qsizetype kRowsScanned = 500;

bool IsListed(const QString &word, const QString &words)
{
    return words.contains(u',' + word + u',');
}

TTypeMarker WholeMarker(const QString &upper)
{
    if (IsListed(upper, ImportWords::DebitWords()))
        return TTypeMarker::Debit;
    if (IsListed(upper, ImportWords::CreditWords()))
        return TTypeMarker::Credit;
    return TTypeMarker::None;
}

// «D», «C», «0» and «1» mark a row only as a whole cell: as a token they are initials or counts.
bool TokenMayMark(const QString &token)
{
    if (token.size() != 1)
        return true;
    const QChar c = token.front();
    return c.unicode() >= 0x80 && !c.isDigit();
}

// «借 Dr»: every token marks the same kind. A token that marks nothing spoils the cell, for
// «Credit card payment» out of a current account is money out.
TTypeMarker TokenMarker(const QString &upper)
{
    TTypeMarker found = TTypeMarker::None;
    QString spaced = upper;
    spaced.replace(u'/', u' ');
    for (const QString &token : spaced.simplified().split(u' ', Qt::SkipEmptyParts)) {
        const TTypeMarker marker = TokenMayMark(token) ? WholeMarker(token) : TTypeMarker::None;
        if (marker == TTypeMarker::None || (found != TTypeMarker::None && found != marker))
            return TTypeMarker::None;
        found = marker;
    }
    return found;
}

bool IsDigits(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return !text.isEmpty();
}

// What the scanned rows say of one column: whether every non-empty cell is a short marker, and
// which kinds occurred.
struct TMarkerColumn
{
    bool Out = false;
    bool Debit = false;
    bool Credit = false;

    void Take(const QString &cell)
    {
        if (cell.isEmpty())
            return;
        const TTypeMarker marker = ReadTypeMarker(cell);
        if (cell.size() > kMaxMarkerLength || IsDigits(cell) || marker == TTypeMarker::None)
            Out = true;
        else
            (marker == TTypeMarker::Debit ? Debit : Credit) = true;
    }
};

} // namespace

TTypeMarker ReadTypeMarker(const QString &text)
{
    const QString upper = TextUtil::AsciiUpper(text.trimmed());
    const TTypeMarker whole = WholeMarker(upper);
    return whole != TTypeMarker::None ? whole : TokenMarker(upper);
}

QString FindTypeMarkerColumn(const QStringList &lines, const TCSVConfig &config)
{
    QStringList names;
    if (!GetHeaderNames(lines, names, config))
        return QString();
    QStringList used;
    GetUsedColumnNames(config, used);
    const qsizetype first = (config.CHasHeader ? 1 : 0) + (config.StartLine > 1 ? config.StartLine - 1 : 0);
    // Each row is split once and feeds every column still in the running: looking a cell up by
    // its position in the line for every column would make a line of many fields cost the
    // square of their number.
    std::vector<TMarkerColumn> columns(std::size_t(names.size()));
    for (qsizetype k = 0; k < names.size(); ++k)
        columns[std::size_t(k)].Out = used.contains(names.at(k));
    QStringList fields;
    for (const QString &line : lines.mid(first, kRowsScanned)) {
        SplitCSVFields(line, fields, config.CFieldSeparator);
        for (qsizetype k = 0; k < names.size(); ++k) {
            TMarkerColumn &column = columns[std::size_t(k)];
            if (!column.Out)
                column.Take(fields.value(k).trimmed());
        }
    }
    for (qsizetype k = 0; k < names.size(); ++k) {
        const TMarkerColumn &column = columns[std::size_t(k)];
        if (!column.Out && column.Debit && column.Credit)
            return names.at(k);
    }
    return QString();
}
