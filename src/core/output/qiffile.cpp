// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qiffile.h"

#include <vector>

#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include "core/model/parsedtransaction.h"
#include "core/model/transactionorder.h"
#include "core/output/qiftargets.h"
#include "core/platform/codepage.h"

namespace
{

// Text is encoded and written in pieces of about this many characters, so a file of a million
// records never exists as one string.
constexpr qsizetype chunkCharacters = qsizetype(1) << 20;

// A file of a million records is far bigger than the processor's caches, and in output order
// (by account, then date) consecutive records usually lie far apart in memory. Loading a record
// and its texts a few records ahead of their turn keeps the writer from waiting for each.
constexpr qsizetype objectsAhead = 16;
constexpr qsizetype textsAhead = 8;

void prefetch([[maybe_unused]] const void *address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#endif
}

void prefetchObject(const TParsedTransaction *T)
{
    const char *bytes = reinterpret_cast<const char *>(T);
    for (size_t at = 0; at < sizeof(TParsedTransaction); at += 64)
        prefetch(bytes + at);
}

// The texts every record writes; the transaction itself must have been asked for earlier.
void prefetchTexts(const TParsedTransaction *T)
{
    prefetch(T->MappedPayee().constData());
    prefetch(T->Memo().constData());
    prefetch(T->MappedCategory().constData());
}

void appendLines(QString &out, const QStringList &lines)
{
    for (const QString &line : lines) {
        out += line;
        out += u"\r\n";
    }
}

// Builds a file from transactions: the ordered list, the account of every record, the number of
// accounts and the lines that come before the records (account list and security list). All are
// known from the ordered list alone, so the records can be written out as they are made.
class TQIFAssembler
{
public:
    TQIFAssembler(QList<TParsedTransaction *> transactions, const TQIFOptions &options)
        : FList(std::move(transactions))
        , FOptions(options)
        , FRules(QIFTargetRules(options.QIFTarget))
    {
        FList.removeAll(nullptr);
        TParsedTransactionByAccount::StableSort(FList);
        // One walk over the records collects everything the head needs.
        FAccounts.reserve(size_t(FList.size()));
        QSet<QString> seenSecurities;
        for (qsizetype i = 0; i < FList.size(); ++i) {
            if (i + objectsAhead < FList.size())
                prefetchObject(FList.at(i + objectsAhead));
            const TParsedTransaction &T = *FList.at(i);
            FAccounts.push_back(T.Account());
            FAccountCount += AccountChanges(i) ? 1 : 0;
            AddSecurity(T, seenSecurities);
        }
    }

    // "!Option:AutoSwitch", the account blocks, "!Clear:AutoSwitch" (when there are blocks), then
    // the security list.
    QString Head() const
    {
        QStringList accountLines;
        QStringList scratch;
        for (qsizetype i = 0; i < FList.size(); ++i) {
            if (HeaderBefore(i))
                TQIFParser::QIFAccountInfo(FAccounts[size_t(i)], scratch, accountLines, FOptions.QIFTarget,
                                           FAccountCount);
        }
        QString head;
        if (!accountLines.isEmpty()) {
            accountLines.prepend(u"!Option:AutoSwitch"_qs);
            accountLines.append(u"!Clear:AutoSwitch"_qs);
            appendLines(head, accountLines);
        }
        appendLines(head, FSecurityLines);
        return head;
    }

    // Appends the records with their account headers to out; whenever out holds a chunk, hands it
    // to flush (which empties it) and stops when flush answers false.
    template <typename Flush>
    bool Records(QString &out, Flush flush) const
    {
        QStringList scratch;
        QStringList accountLines;
        QString header;
        for (qsizetype i = 0; i < FList.size(); ++i) {
            // The header of an account is the same every time; it is made once per run of its records.
            if (AccountChanges(i)) {
                header.clear();
                appendLines(header, TQIFParser::QIFAccountInfo(FAccounts[size_t(i)], scratch, accountLines,
                                                               FOptions.QIFTarget, FAccountCount));
            }
            if (HeaderBefore(i))
                out += header;
            if (i + objectsAhead < FList.size())
                prefetchObject(FList.at(i + objectsAhead));
            if (i + textsAhead < FList.size())
                prefetchTexts(FList.at(i + textsAhead));
            TQIFParser::AppendTransactionQIF(*FList.at(i), out, FOptions);
            if (out.size() >= chunkCharacters && !flush(out))
                return false;
        }
        return true;
    }

    qsizetype Count() const { return FList.size(); }

private:
    bool AccountChanges(qsizetype i) const { return i == 0 || FAccounts[size_t(i)] != FAccounts[size_t(i - 1)]; }

    // Whether the account header goes before record i: before every record for targets that
    // repeat the "!Type:" line, otherwise whenever the account changes (and before the first).
    bool HeaderBefore(qsizetype i) const { return FRules.TypeLineEveryRecord || AccountChanges(i); }

    // "!Type:Security", name, ticker, "^" for the first transaction of every security (by name,
    // letter case ignored) that has a ticker.
    void AddSecurity(const TParsedTransaction &T, QSet<QString> &seen)
    {
        if (T.SecurityName().isEmpty() || T.Ticker().isEmpty())
            return;
        const QString key = T.SecurityName().toUpper();
        if (seen.contains(key))
            return;
        seen.insert(key);
        FSecurityLines << u"!Type:Security"_qs << u"N"_qs + T.SecurityName() << u"S"_qs + T.Ticker() << u"^"_qs;
    }

    QList<TParsedTransaction *> FList;
    std::vector<const TParsedAccount *> FAccounts;
    QStringList FSecurityLines;
    TQIFOptions FOptions;
    const TQIFTargetRules &FRules;
    int FAccountCount = 0;
};

TQIFWriteResult failure(TQIFWriteError code, const QString &message)
{
    return {code, message};
}

} // namespace

QString QIFFileText(QList<TParsedTransaction *> transactions, const TQIFOptions &options)
{
    const TQIFAssembler assembler(std::move(transactions), options);
    QString text = assembler.Head();
    // Room for records of a typical size, so the text is not copied over and over as it grows.
    text.reserve(text.size() + assembler.Count() * 96);
    assembler.Records(text, [](QString &) { return true; });
    return text;
}

TQIFWriteResult WriteQIFFile(const QString &fileName, QList<TParsedTransaction *> transactions,
                             const TQIFOptions &options, int codePage)
{
    // Windows refuses to replace a read-only file; so do we, even where the system would let the
    // temporary file be renamed over it.
    if (fileName.isEmpty())
        return failure(TQIFWriteError::CannotOpen, QStringLiteral("No file name"));
    const QFileInfo existing(fileName);
    // The new file is renamed over the old one; a folder or a device of that name is never replaced.
    if (existing.exists() && !existing.isFile())
        return failure(TQIFWriteError::CannotOpen, QStringLiteral("%1 is not a regular file").arg(fileName));
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
        return failure(TQIFWriteError::ReadOnly, QStringLiteral("%1 is read-only").arg(fileName));

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failure(TQIFWriteError::CannotOpen, file.errorString());

    const auto write = [&file, codePage](const QString &text) {
        const QByteArray bytes = CodePage::Encode(text, codePage);
        return file.write(bytes) == bytes.size();
    };
    const TQIFAssembler assembler(std::move(transactions), options);
    bool written = codePage != QIFCodePageUtf8 || file.write("\xEF\xBB\xBF", 3) == 3;
    written = written && write(assembler.Head());
    QString chunk;
    chunk.reserve(chunkCharacters + chunkCharacters / 8);
    written = written && assembler.Records(chunk, [&write](QString &text) {
        const bool ok = write(text);
        text.resize(0);
        return ok;
    });
    written = written && write(chunk);
    if (!written) {
        const QString message = file.errorString();
        file.cancelWriting();
        return failure(TQIFWriteError::CannotWrite, message);
    }
    if (!file.commit())
        return failure(TQIFWriteError::CannotWrite, file.errorString());
    return {};
}
