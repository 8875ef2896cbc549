// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/typemarkers.h"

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

// Whether every non-empty cell of the column is a short marker, both kinds occurring.
bool HoldsMarkersOfBothKinds(const QStringList &rows, qsizetype column, QChar separator)
{
    bool debit = false;
    bool credit = false;
    QString scratch;
    for (const QString &row : rows) {
        const QString cell = CSVFieldAt(row, column, separator, scratch).trimmed().toString();
        if (cell.isEmpty())
            continue;
        const TTypeMarker marker = ReadTypeMarker(cell);
        if (cell.size() > kMaxMarkerLength || IsDigits(cell) || marker == TTypeMarker::None)
            return false;
        (marker == TTypeMarker::Debit ? debit : credit) = true;
    }
    return debit && credit;
}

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
    const QStringList rows = lines.mid(first, kRowsScanned);
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (!used.contains(names.at(k)) && HoldsMarkersOfBothKinds(rows, k, config.CFieldSeparator))
            return names.at(k);
    }
    return QString();
}
