// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/csvparser.h"

#include <QElapsedTimer>

#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/import/fieldtypesignature.h"
#include "core/import/rowfilter.h"
#include "core/import/rowinterpreter.h"
#include "core/recognition/datehelper.h"
#include "core/recognition/datestate.h"
#include "core/recognition/textutil.h"

namespace
{
// Whether the statement's date order is fixed (TDateHelper::FixDateFormat): the votes of date
// conversions are then never read, no rescan follows and the next order setting clears them.
bool orderFixed()
{
    return DateHelperDetail::State().Fixed;
}

bool allEmpty(const QStringList &fields)
{
    for (const QString &field : fields) {
        if (!field.isEmpty())
            return false;
    }
    return true;
}

// A statement that ends with a totals line («TOTAL:;;1234.56») below a table that starts low in
// the text (with bank details above it).
bool isTotalLine(const QStringList &fields)
{
    return TextUtil::UpperAllLetters(fields.join(u'\n')).contains(u"TOTAL:"_qs);
}

class TProgressTicker
{
public:
    explicit TProgressTicker(const TCSVProgressEvent &onProgress) : FOnProgress(onProgress)
    {
        if (FOnProgress)
            FTimer.start();
    }
    void Tick()
    {
        if (FOnProgress && FTimer.elapsed() >= ParseProgressIntervalMs) {
            FOnProgress();
            FTimer.restart();
        }
    }

private:
    const TCSVProgressEvent &FOnProgress;
    QElapsedTimer FTimer;
};
} // namespace

int ParseCSVLines(QStringList &lines, const TCSVConfig &config, QStringList *names, const QString &aLabel,
                  const TCSVRowEvent &onRow, const TCSVHeaderEvent &onHeader,
                  std::vector<TParsedTransactionPtr> *transactions, const TCSVProgressEvent &onProgress,
                  TLeftOutRows *leftOut)
{
    TDateHelper::ConsiderDotAsSeparator(true);
    TrimLeadingBlankLines(lines);

    QStringList ownNames;
    QStringList &header = names ? *names : ownNames;
    (void)GetHeaderNames(lines, header, config);
    if (onHeader)
        onHeader(header);

    const qsizetype firstDataLine = (config.CHasHeader ? 1 : 0) + (config.StartLine > 1 ? config.StartLine - 1 : 0);
    const TRowInterpreter interpreter(header, config);
    TRowFilter filter(header, config);
    const size_t firstAdded = transactions ? transactions->size() : 0;
    bool debitWordSeen = false;
    bool creditWordSeen = false;
    int added = 0;
    TProgressTicker progress(onProgress);
    QStringList fields;

    for (qsizetype i = firstDataLine; i < lines.size(); ++i) {
        progress.Tick();
        const QString &line = lines.at(i);
        if (!line.contains(config.CFieldSeparator))
            continue;
        SplitCSVLine(line, fields, config.CFieldSeparator);
        while (fields.size() < header.size())
            fields.append(QString());
        if (allEmpty(fields))
            continue;
        // The date conversions of classifying the fields vote in the input date order detection;
        // the letters themselves are not needed here. While the order is fixed the votes are never
        // read (no rescan, and the next order setting clears them), so they are not cast.
        if (!orderFixed())
            ConvertFieldDates(fields);
        if (i == lines.size() - 1 && firstDataLine > 1 && isTotalLine(fields)) {
            filter.NoteTotalLine(i);
            break;
        }
        if (onRow)
            (void)onRow(unsigned(i), header, fields, config, aLabel);
        if (!transactions)
            continue;

        TParsedTransactionPtr T = TParsedTransaction::Create();
        if (!interpreter.RowToTransaction(fields, *T, aLabel) || !filter.Take(i, fields, *T))
            continue; // T is destroyed here and leaves its account
        TParsedTransaction &kept = *T;
        transactions->push_back(std::move(T));
        ++added;
        kept.SetRow(int(transactions->size()));
        if (kept.Date() == 0 && !orderFixed()) {
            double ignored = 0;
            (void)TDateHelper::ConvertDate(kept.RawDate(), ignored, 0);
        }
        debitWordSeen = debitWordSeen || kept.TransactionType() == 1;
        creditWordSeen = creditWordSeen || kept.TransactionType() == 2;
    }

    // A statement that marks only its credits (a type word on deposits, nothing on the rest)
    // writes every amount as a magnitude: the unmarked rows are the charges.
    if (transactions && creditWordSeen && !debitWordSeen) {
        for (size_t k = firstAdded; k < transactions->size(); ++k) {
            TParsedTransaction &T = *(*transactions)[k];
            if (T.TransType().isEmpty())
                T.SetAmount(-T.Amount());
        }
    }

    if (TDateHelper::RescanNeeded()) {
        TDateHelper::SetConfirmedAsPreferredDateFormat();
        if (transactions) {
            for (const TParsedTransactionPtr &T : *transactions) {
                progress.Tick();
                double date = 0;
                if (T && TDateHelper::ConvertDate(T->RawDate(), date, 0))
                    T->SetDate(date);
            }
        }
    }
    if (transactions)
        added -= filter.Finish(*transactions, firstAdded);
    if (leftOut)
        *leftOut = filter.Result();
    return added;
}
