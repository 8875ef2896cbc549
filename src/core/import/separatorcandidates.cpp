// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/separatorcandidates.h"

#include <algorithm>
#include <utility>

#include <QHash>

#include "core/import/csvreader.h"

namespace
{

QList<QChar> InitialCandidates()
{
    return {QLatin1Char(','), QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char('|')};
}

QList<QChar> &Candidates()
{
    static QList<QChar> candidates = InitialCandidates();
    return candidates;
}

constexpr int kLinesTried = 20;

} // namespace

const QList<QChar> &TSeparatorCandidates::List()
{
    return Candidates();
}

void TSeparatorCandidates::MoveToFront(QChar separator)
{
    QList<QChar> &candidates = Candidates();
    candidates.removeOne(separator);
    candidates.prepend(separator);
}

void TSeparatorCandidates::Reset()
{
    Candidates() = InitialCandidates();
}

QChar GuessFieldSeparator(const QStringList &lines, QChar defaultSeparator)
{
    if (lines.isEmpty())
        return defaultSeparator;
    TSeparatorCandidates::MoveToFront(defaultSeparator);

    // Some exports pad short rows with "; ; ; ; ,"; left in, the padding would vote for ";".
    const QString padding = QStringLiteral("; ; ; ; ,");
    const qsizetype lineCount = std::min<qsizetype>(lines.size(), kLinesTried);
    QStringList tried;
    tried.reserve(lineCount);
    for (qsizetype i = 0; i < lineCount; ++i)
        tried.append(QString(lines.at(i)).remove(padding));

    // A table has the same number of fields on most lines: the separator whose most common field
    // count (above one) holds the most fields over the lines that have it wins, the most fields in
    // all breaking a tie. Counting all fields alone would let a comma inside texts or amounts
    // ("Coffee, large;-3,50") outvote the semicolons that separate the fields.
    QChar best = defaultSeparator;
    std::pair<qsizetype, qsizetype> bestScore{-1, -1};
    QStringList fields;
    for (const QChar candidate : TSeparatorCandidates::List()) {
        qsizetype count = 0;
        QHash<qsizetype, qsizetype> linesWithCount;
        for (const QString &line : tried) {
            SplitCSVLine(line, fields, candidate);
            count += fields.size();
            if (fields.size() > 1)
                ++linesWithCount[fields.size()];
        }
        qsizetype sharing = 0;
        for (auto it = linesWithCount.cbegin(); it != linesWithCount.cend(); ++it)
            sharing = std::max(sharing, it.key() * it.value());
        const std::pair<qsizetype, qsizetype> score{sharing, count};
        if (score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}
