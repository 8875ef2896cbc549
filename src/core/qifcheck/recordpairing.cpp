// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/qifcheck/recordpairing.h"

#include <array>
#include <functional>

#include <QHash>

#include "core/qifcheck/qifvalues.h"

namespace
{

// Reads the amount as a number and gives it in thousandths, rounded, so «12.5» and «12.50» both
// become «12500»; text that does not read as a number is kept as written, so only identical text
// matches it.
QString amountOf(const TQIFFileRecord &record, bool decimalComma)
{
    const QString text = QIFRecordAmountText(record);
    double value = 0;
    if (!text.isEmpty() && QifValues::ReadAmount(text, decimalComma, value))
        return QString::number(qRound64(value * 1000));
    return text;
}

using TSameTexts = std::function<bool(const TQIFRecordKey &, const TQIFRecordKey &)>;

// The three rounds of pairing, strictest first.
const std::array<std::pair<TSameTexts, TQIFPairing>, 3> &rounds()
{
    static const std::array<std::pair<TSameTexts, TQIFPairing>, 3> list = {{
        {[](const TQIFRecordKey &l, const TQIFRecordKey &r) { return l.Payee == r.Payee && l.Memo == r.Memo; },
         TQIFPairing::Exact},
        {[](const TQIFRecordKey &l, const TQIFRecordKey &r) {
             // An empty payee or memo on both sides is not a shared text; at least one of the two
             // must be non-empty and equal.
             return (!l.Payee.isEmpty() && l.Payee == r.Payee) || (!l.Memo.isEmpty() && l.Memo == r.Memo);
         },
         TQIFPairing::TextsDiffer},
        {[](const TQIFRecordKey &, const TQIFRecordKey &) { return true; }, TQIFPairing::TextsDiffer},
    }};
    return list;
}

} // namespace

TQIFRecordKey TQIFRecordKey::Of(const TQIFFileRecord &record, const QString &datePattern, bool decimalComma)
{
    TQIFRecordKey key;
    const QString date = record.Value(u'D').trimmed();
    QDate day;
    // A readable date becomes ISO, so two written forms of the same day match; an unreadable one
    // is compared as written.
    key.Date = QifValues::ReadDate(date, datePattern, day) ? day.toString(Qt::ISODate) : date;
    key.Amount = amountOf(record, decimalComma);
    key.Payee = record.Value(u'P').trimmed();
    key.Memo = record.Value(u'M').trimmed();
    return key;
}

TQIFRecordPairing TQIFRecordPairing::Pair(const std::vector<TQIFRecordKey> &transactions,
                                          const std::vector<TQIFRecordKey> &records)
{
    TQIFRecordPairing result;
    // Transactions no round pairs keep -1 and None.
    result.RecordOf.assign(transactions.size(), -1);
    result.Kind.assign(transactions.size(), TQIFPairing::None);
    // The records of each date and amount, in file order; a record leaves its list when taken.
    QHash<QString, std::vector<qsizetype>> open;
    for (std::size_t r = 0; r < records.size(); ++r)
        open[records[r].Date + u'\n' + records[r].Amount].push_back(qsizetype(r));
    // Each round passes over every transaction that is still unpaired before the next, looser
    // round begins. So transaction 1's exact match to a record wins over transaction 0's looser
    // match to that same record.
    for (const auto &[sameTexts, kind] : rounds()) {
        for (std::size_t t = 0; t < transactions.size(); ++t) {
            if (result.RecordOf[t] >= 0)
                continue;
            const auto found = open.find(transactions[t].Date + u'\n' + transactions[t].Amount);
            if (found == open.end())
                continue;
            std::vector<qsizetype> &candidates = *found;
            for (auto c = candidates.begin(); c != candidates.end(); ++c) {
                if (!sameTexts(transactions[t], records[std::size_t(*c)]))
                    continue;
                result.RecordOf[t] = *c;
                result.Kind[t] = kind;
                // Removing the record keeps later transactions and rounds from taking it again;
                // the remaining candidates keep their file order.
                candidates.erase(c);
                break;
            }
        }
    }
    // Unpaired is derived from RecordOf only after all three rounds are done.
    std::vector<bool> taken(records.size(), false);
    for (const qsizetype r : result.RecordOf) {
        if (r >= 0)
            taken[std::size_t(r)] = true;
    }
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (!taken[r])
            result.Unpaired.push_back(qsizetype(r));
    }
    return result;
}

QString QIFRecordAmountText(const TQIFFileRecord &record)
{
    // The first of T, U and Q that is present wins, even when its value is blank.
    for (const QChar code : {u'T', u'U', u'Q'}) {
        if (record.Count(code) > 0)
            return record.Value(code).trimmed();
    }
    return {};
}

bool IsQIFTransactionRecord(const TQIFFileRecord &record)
{
    static const QStringList sections {u"Bank"_qs, u"Cash"_qs, u"CCard"_qs, u"Invst"_qs, u"Oth A"_qs, u"Oth L"_qs};
    // A record with no section is counted only when it has a date line; named sections are
    // compared case-insensitively.
    if (record.Section.isEmpty())
        return record.Count(u'D') > 0;
    return sections.contains(record.Section, Qt::CaseInsensitive);
}
