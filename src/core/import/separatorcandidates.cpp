// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/separatorcandidates.h"

#include <algorithm>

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

    QChar best = defaultSeparator;
    qsizetype bestCount = -1;
    QStringList fields;
    for (const QChar candidate : TSeparatorCandidates::List()) {
        qsizetype count = 0;
        for (const QString &line : tried) {
            SplitCSVLine(line, fields, candidate);
            count += fields.size();
        }
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}
