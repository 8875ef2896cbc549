// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Writing a QIF file of a million transactions: sorting, records, encoding and the file itself.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "core/model/transactionorder.h"
#include "core/output/qiffile.h"
#include "core/output/qiftargets.h"
#include "core/platform/codepage.h"
#include "core/qifcheck/qifchecker.h"
#include "core/recognition/datehelper.h"

namespace
{

// QUORVEX_BENCH_ROWS overrides the number of rows, for instruction counts of a smaller run
// (valgrind --tool=callgrind --toggle-collect='WriteQIFFile*').
int transactionCount()
{
    const char *rows = std::getenv("QUORVEX_BENCH_ROWS");
    const int count = rows ? std::atoi(rows) : 0;
    return count > 0 ? count : 1'000'000;
}
constexpr int accountCount = 120;

// A million statement rows over three years in 120 accounts (a joining transaction is looked for
// in its account's list, so far fewer accounts make the set-up, not the writing, quadratic).
class TStatement
{
public:
    TStatement()
    {
        const QString payees[] = {u"SAFEWAY #1234"_qs, u"Joe's Café"_qs, u"SHELL OIL 5678"_qs, u"Amazon Marketplace"_qs,
                                  u"Transfer to Savings"_qs, u"PAYROLL ACME CORP"_qs, u"City Utilities"_qs};
        const QString categories[] = {u"Groceries"_qs, u"Dining"_qs, u"Auto:Fuel"_qs, u"Shopping"_qs,
                                      u"Transfer"_qs, u"Salary"_qs, u"Utilities"_qs};
        const QString names[] = {u"Checking"_qs, u"Visa"_qs, u"Savings"_qs};
        const QString types[] = {u"Checking"_qs, u"Credit Card"_qs, u"Savings"_qs};
        std::vector<TParsedAccount *> accounts;
        for (int a = 0; a < accountCount; ++a) {
            accounts.push_back(TParsedAccount::Create());
            accounts.back()->SetAccountName(names[a % 3] + u' ' + QString::number(a));
            accounts.back()->SetAccountRawType(types[a % 3]);
            accounts.back()->SetOrderID(a % 7);
        }
        const double firstDay = TDateHelper::EncodeDate(2017, 1, 1) + 13.0 / 24;
        const int count = transactionCount();
        FOwned.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            TParsedTransactionPtr T = TParsedTransaction::Create(accounts[size_t(i % accountCount)]);
            T->SetRow(i + 1);
            T->SetDate(firstDay + (i / 1000));
            T->SetAmount((i % 2 ? -1 : 1) * (i % 100000) / 100.0);
            T->SetPayee(payees[i % 7]);
            T->SetRawCategory(categories[i % 7]);
            T->SetMemo(u"Card purchase "_qs + QString::number(i % 5000));
            if (i % 10 == 0)
                T->SetCheckNum(QString::number(1000 + i % 9000));
            FList << T.get();
            FOwned.push_back(std::move(T));
        }
    }

    const QList<TParsedTransaction *> &List() const { return FList; }

private:
    std::vector<TParsedTransactionPtr> FOwned;
    QList<TParsedTransaction *> FList;
};

const TStatement &statement()
{
    static const TStatement s;
    return s;
}

// Writes the million records to a file for target in codePage on every iteration; lostTexts: the
// texts the page must report lost (a count that differs ends the run with an error).
void writeMillion(benchmark::State &state, quint8 target, int codePage, qsizetype lostTexts = 0)
{
    const TStatement &s = statement();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bench.qif"_qs);
    TQIFOptions options;
    options.QIFTarget = target;
    for (auto _ : state) {
        const TQIFWriteResult result = WriteQIFFile(path, s.List(), options, codePage);
        if (!result.Ok() || result.Lost.Count != lostTexts)
            state.SkipWithError("the file could not be written or the lost texts were not named");
    }
    state.SetItemsProcessed(state.iterations() * s.List().size());
}

void BM_WriteQIFFileMillion(benchmark::State &state)
{
    writeMillion(state, QIFTargetQuicken2018Win, 1252);
}
BENCHMARK(BM_WriteQIFFileMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file for a target that reads UTF-8 (its own encoding path, no iconv).
void BM_WriteQIFFileMillionUtf8(benchmark::State &state)
{
    writeMillion(state, QIFTargetGnuCash, QIFCodePageUtf8);
}
BENCHMARK(BM_WriteQIFFileMillionUtf8)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same in the Cyrillic page, which cannot hold "Joe's Café": one record in seven loses a
// character and is looked at again line by line to name the text.
void BM_WriteQIFFileMillionLosingText(benchmark::State &state)
{
    writeMillion(state, QIFTargetQuicken2018Win, 1251, 1);
}
BENCHMARK(BM_WriteQIFFileMillionLosingText)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same records assembled in memory: sorting and record text without encoding and disk.
void BM_QIFFileTextMillion(benchmark::State &state)
{
    const TStatement &s = statement();
    TQIFOptions options;
    options.QIFTarget = QIFTargetQuicken2018Win;
    for (auto _ : state)
        benchmark::DoNotOptimize(QIFFileText(s.List(), options));
    state.SetItemsProcessed(state.iterations() * s.List().size());
}
BENCHMARK(BM_QIFFileTextMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// Putting the records in output order (the model's account order).
void BM_SortByAccountMillion(benchmark::State &state)
{
    const TStatement &s = statement();
    for (auto _ : state) {
        QList<TParsedTransaction *> list = s.List();
        TParsedTransactionByAccount::StableSort(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * s.List().size());
}
BENCHMARK(BM_SortByAccountMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// Encoding that text into code page 1252.
void BM_EncodeMillion(benchmark::State &state)
{
    TQIFOptions options;
    const QString text = QIFFileText(statement().List(), options);
    for (auto _ : state)
        benchmark::DoNotOptimize(CodePage::Encode(text, 1252));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_EncodeMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same text into UTF-8 through iconv, the route the writer's own UTF-8 encoder replaces.
void BM_EncodeMillionUtf8Iconv(benchmark::State &state)
{
    TQIFOptions options;
    const QString text = QIFFileText(statement().List(), options);
    for (auto _ : state)
        benchmark::DoNotOptimize(CodePage::Encode(text, QIFCodePageUtf8));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_EncodeMillionUtf8Iconv)->Unit(benchmark::kMillisecond)->Iterations(3);

// Checking the bytes of a million-record file, as the window does before it saves.
void BM_CheckQIFMillion(benchmark::State &state)
{
    TQIFOptions options;
    options.QIFTarget = QIFTargetGnuCash;
    const QByteArray bytes = QIFFileText(statement().List(), options).toUtf8();
    const TQIFCheckOptions check = TQIFCheckOptions::ForTarget(QIFTargetGnuCash);
    for (auto _ : state) {
        if (!TQIFChecker::CheckBytes(bytes, check).empty())
            state.SkipWithError("the writer's output has findings");
    }
    state.SetItemsProcessed(state.iterations() * statement().List().size());
}
BENCHMARK(BM_CheckQIFMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
