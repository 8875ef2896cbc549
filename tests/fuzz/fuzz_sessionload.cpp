// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// A whole statement file through the quiet command line's entry (TCommandLine::
// LoadFromCommandLine on a session bound to read-only settings, as a quiet start does): the
// first byte picks the extension (.csv, .txt, .xls, .xlsx) and the input locale, the rest is the
// file. The output is written into the process's temporary folder.
#include <cmath>

#include <QFile>

#include "core/app/commandline.h"
#include "core/app/conversionsession.h"
#include "core/app/storage.h"
#include "core/import/separatorcandidates.h"
#include "core/model/accountregistry.h"
#include "core/model/securityregistry.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/datehelper.h"
#include "fuzzsupport.h"

namespace
{
class TCountingObserver : public ISessionObserver
{
public:
    bool ShowMessage(const QString &text, TMessageKind kind) override
    {
        Q_UNUSED(kind);
        FUZZ_CHECK(!text.isEmpty());
        ++Messages;
        return false;
    }
    int Messages = 0;
};

void ResetProcessState(unsigned char selector)
{
    static const bool storages = [] {
        InitStorages(u"Quorvex"_qs, QuorvexFuzz::TempPath(u"settings"_qs));
        return true;
    }();
    Q_UNUSED(storages);
    QuorvexFuzz::UseLocaleFor(selector >> 2);
    TAccountRegistry::Reset();
    TSecurityRegistry::Reset();
    TDateHelper::Reset();
    TSeparatorCandidates::Reset();
}

void CheckResult(const TCommandLine::TResult &result, const TConversionSession &session, int messages,
                 const QString &output)
{
    const int exitCode = result.ExitCode();
    FUZZ_CHECK(exitCode >= TCommandLine::ExitConverted && exitCode <= TCommandLine::ExitNothingRead);
    FUZZ_CHECK(result.FilesLoaded == 0 || result.FilesLoaded == 1);
    // A statement that cannot be read says so.
    if (result.FilesLoaded == 0)
        FUZZ_CHECK(messages > 0 && !result.Written);
    FUZZ_CHECK(result.Written == QFile::exists(output));
    FUZZ_CHECK(!result.EarlierOutputKept);
    if (exitCode == TCommandLine::ExitConverted)
        FUZZ_CHECK(result.TransactionCount > 0);
    FUZZ_CHECK(std::size_t(result.TransactionCount) <= session.Transactions().size());
    for (const TParsedTransactionPtr &T : session.Transactions())
        FUZZ_CHECK(std::isfinite(T->Amount()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    QByteArray bytes = QuorvexFuzz::Bytes(data, size);
    const unsigned char selector = QuorvexFuzz::TakeSelector(bytes);
    ResetProcessState(selector);
    static const QString extensions[] = {u".csv"_qs, u".txt"_qs, u".xls"_qs, u".xlsx"_qs};
    const QString statement = QuorvexFuzz::WriteTempFile(u"statement"_qs + extensions[selector % 4], bytes);
    const QString output = QuorvexFuzz::TempPath(u"statement.qif"_qs);
    QFile::remove(output);

    TCountingObserver observer;
    TCommandLine::TResult result;
    {
        TConversionSession session(&observer);
        TConversionSession::BindSettings(true);
        session.RestoreSettings();
        try {
            result = TCommandLine::LoadFromCommandLine(session, {statement, output});
        } catch (...) {
            FUZZ_CHECK(!"an exception left the conversion");
        }
        CheckResult(result, session, observer.Messages, output);
    }
    return 0;
}
