// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qiffile.h"

#include <algorithm>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include "core/model/parsedtransaction.h"
#include "core/model/transactionorder.h"
#include "core/output/qiftargets.h"
#include "core/platform/atomicfile.h"
#include "core/platform/codepage.h"

namespace
{

// Text is encoded and written in pieces of about this many characters.
constexpr qsizetype chunkCharacters = qsizetype(1) << 20;

// How many records ahead the text of a record is asked for (see Records).
constexpr qsizetype textsAhead = 8;

// How many records are made into one text before they are encoded (see RecordBytes): a text
// that stays in the processor's cache.
constexpr size_t recordsPerBatch = 2048;

void prefetch([[maybe_unused]] const void *address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#endif
}

// Copies the units at p as bytes eight at a time while all eight are ASCII; answers how many
// were copied (a multiple of eight, up to count).
qsizetype copyAscii(char *dst, const char16_t *p, qsizetype count)
{
    qsizetype done = 0;
#if defined(__SSE2__)
    const __m128i nonAscii = _mm_set1_epi16(short(0xFF80));
    for (; done + 8 <= count; done += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + done));
        const __m128i high = _mm_and_si128(units, nonAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + done), _mm_packus_epi16(units, units));
    }
#else
    Q_UNUSED(dst);
    Q_UNUSED(p);
    Q_UNUSED(count);
#endif
    return done;
}

// Writes text as UTF-8 at dst, which has room for three bytes a UTF-16 unit; returns the end. A
// surrogate without its partner is no character and becomes "?" (and sets lost), as every other
// encoder of ours writes what it cannot hold. ASCII, most of any statement, is copied eight
// units at a time.
char *encodeUtf8(char *dst, QStringView text, bool &lost)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p < end) {
        const qsizetype ascii = copyAscii(dst, p, end - p);
        p += ascii;
        dst += ascii;
        if (p == end)
            break;
        const char16_t u = *p++;
        if (u < 0x80) {
            *dst++ = char(u);
        } else if (u < 0x800) {
            *dst++ = char(0xC0 | (u >> 6));
            *dst++ = char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *dst++ = char(0xE0 | (u >> 12));
            *dst++ = char(0x80 | ((u >> 6) & 0x3F));
            *dst++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t c = QChar::surrogateToUcs4(u, *p++);
            *dst++ = char(0xF0 | (c >> 18));
            *dst++ = char(0x80 | ((c >> 12) & 0x3F));
            *dst++ = char(0x80 | ((c >> 6) & 0x3F));
            *dst++ = char(0x80 | (c & 0x3F));
        } else {
            *dst++ = '?';
            lost = true;
        }
    }
    return dst;
}

// The texts of a file that lost a character, gathered from the records and headers the encoder
// found losing one: only those are looked at line by line.
class TLostTextCollector
{
public:
    explicit TLostTextCollector(int codePage)
        : FCodePage(codePage)
    {
    }

    // Adds the text of every field line of lines (CR LF after each) that the code page cannot hold.
    void CheckLines(QStringView lines)
    {
        for (const QStringView line : lines.tokenize(u"\r\n", Qt::SkipEmptyParts)) {
            // "!Type:…" and "^" hold no text; a field line is its code letter and its text.
            if (line.front() == u'!' || line.front() == u'^')
                continue;
            const QStringView text = line.sliced(1);
            if (!CodePage::Holds(text, FCodePage))
                Add(text.toString());
        }
    }

    // Checks text written as bytes: a "?" the text did not have marks a lost character.
    void CheckEncoded(QStringView text, const QByteArray &bytes)
    {
        if (bytes.count('?') != text.count(u'?'))
            CheckLines(text);
    }

    TQIFLostTexts Result() const { return FLost; }

private:
    void Add(const QString &text)
    {
        if (FSeen.contains(text))
            return;
        FSeen.insert(text);
        ++FLost.Count;
        if (FLost.First.size() < QIFLostTextSamples)
            FLost.First << text;
    }

    int FCodePage;
    QSet<QString> FSeen;
    TQIFLostTexts FLost;
};

void appendLines(QString &out, const QStringList &lines)
{
    for (const QString &line : lines) {
        out += line;
        out += u"\r\n";
    }
}

// Builds a file from transactions: the output order, the account of every record, the number of
// accounts and the lines that come before the records (account list and security list), all
// known before the first record is written.
//
// The transactions are read in the order of the given list, not in output order: a list of a
// million transactions is far bigger than the processor's caches, and the given order is usually
// the order they lie in memory, while output order (by account, then date) jumps between accounts
// whose transactions lie far apart.
class TQIFAssembler
{
public:
    TQIFAssembler(QList<TParsedTransaction *> transactions, const TQIFOptions &options)
        : FList(std::move(transactions))
        , FOptions(options)
        , FRules(QIFTargetRules(options.QIFTarget))
    {
        FList.removeAll(nullptr);
        FInvestment = QIFInvestment::InvestmentRecords(FList);
        FOrder = TParsedTransactionByAccount::StableOrder(FList);
        // One walk in list order collects the accounts and the transactions that may add a
        // security; securities are then added in output order.
        const size_t count = size_t(FList.size());
        std::vector<const TParsedAccount *> accountAt(count);
        std::vector<qsizetype> withTicker;
        for (size_t i = 0; i < count; ++i) {
            const TParsedTransaction &T = *FList.at(qsizetype(i));
            accountAt[i] = T.Account();
            if (!T.SecurityName().isEmpty() && !T.Ticker().isEmpty())
                withTicker.push_back(qsizetype(i));
        }
        FAccounts.resize(count);
        for (size_t i = 0; i < count; ++i)
            FAccounts[i] = accountAt[size_t(FOrder[i])];
        SeparateInvestments();
        FInListOrder = true;
        for (size_t i = 0; i < count && FInListOrder; ++i)
            FInListOrder = FOrder[i] == qsizetype(i);
        for (qsizetype i = 0; i < qsizetype(count); ++i)
            FAccountCount += AccountChanges(i) ? 1 : 0;
        AddSecurities(withTicker);
    }

    // "!Option:AutoSwitch", the account blocks, "!Clear:AutoSwitch" (when there are blocks), then
    // the security list. A file without records is still a QIF file: its header says what kind
    // of records it would hold, so a reader takes it as an empty list, not as a broken file.
    QString Head() const
    {
        if (Count() == 0)
            return u"!Type:Bank\r\n"_qs;
        QStringList accountLines;
        QStringList scratch;
        for (qsizetype i = 0; i < Count(); ++i) {
            if (AccountChanges(i))
                AccountHeader(i, scratch, accountLines);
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

    // Appends the records in output order with their account headers to out; whenever out holds
    // a chunk, hands it to flush (which empties it) and stops when flush answers false. The
    // records are made first, in list order, into one text, then copied out in output order.
    template <typename Flush>
    bool Records(QString &out, Flush flush) const
    {
        const size_t count = size_t(Count());
        QString texts;
        // Room for records of a typical size, so the text is not copied over and over as it grows.
        texts.reserve(qsizetype(count) * 96);
        std::vector<qsizetype> starts;
        starts.reserve(count + 1);
        TQIFParser::AppendTransactionsQIF(FList, FInvestment, texts, starts, FOptions);
        TCopyState<QString> state;
        return CopyOut(out, texts, starts, {0, count, 0}, state,
                       [](QString &header, const QString &text) { header = text; }, flush);
    }

    // The same records as Records, as bytes written by encodeRecord and the account headers by
    // encodeHeader (char *encode(char *dst, QStringView) writes at most three bytes a UTF-16 unit
    // and returns the end): each record is encoded as soon as it is made (batch by batch, in list
    // order), so the text of all records is never held. When the list is in output order (as a
    // statement read top to bottom usually is) each batch is handed on as soon as it is encoded;
    // otherwise the bytes of all records are held and copied out in output order.
    template <typename Encode, typename EncodeHeader, typename Flush>
    bool RecordBytes(QByteArray &out, Encode encodeRecord, EncodeHeader encodeHeader, Flush flush) const
    {
        const size_t count = size_t(Count());
        QByteArray bytes;
        // Room for records of a typical size, so the bytes are not copied over and over as they grow.
        bytes.reserve(qsizetype(FInListOrder ? std::min(count, recordsPerBatch) : count) * 96);
        std::vector<qsizetype> starts(FInListOrder ? recordsPerBatch + 1 : count + 1);
        QString batch;
        std::vector<qsizetype> batchStarts;
        TCopyState<QByteArray> state;
        const auto setHeader = [&encodeHeader](QByteArray &header, const QString &text) {
            header.resize(3 * text.size());
            header.resize(encodeHeader(header.data(), text) - header.constData());
        };
        for (size_t first = 0; first < count; first += recordsPerBatch) {
            const size_t size = std::min(recordsPerBatch, count - first);
            // Held bytes index their records by list position, streamed ones by batch position.
            const size_t base = FInListOrder ? first : 0;
            if (FInListOrder)
                bytes.resize(0);
            EncodeBatch(first, size, batch, batchStarts, bytes, starts, first - base, encodeRecord);
            if (FInListOrder && !CopyOut(out, bytes, starts, {first, first + size, base}, state, setHeader, flush))
                return false;
        }
        if (FInListOrder)
            return true;
        starts[count] = bytes.size();
        return CopyOut(out, bytes, starts, {0, count, 0}, state, setHeader, flush);
    }

    qsizetype Count() const { return FList.size(); }

    // The action texts of the investment records that name no QIF action.
    TQIFUnknownActions UnknownActions() const { return QIFInvestment::UnknownActions(FList, FInvestment); }

private:
    // Records From to To (output order) of a copy; the text of the record at list position p is
    // found at starts[p - Base].
    struct TCopyRange
    {
        size_t From;
        size_t To;
        size_t Base;
    };

    // What a copy carries from one range to the next: the current account header.
    template <typename Buffer>
    struct TCopyState
    {
        QStringList Scratch;
        QStringList AccountLines;
        QString Text;
        Buffer Header;
    };

    // Makes the records of list positions first to first + size into batch and encodes them at
    // the end of bytes; the start of each is noted in starts from `at` on, and its end after it.
    template <typename Encode>
    void EncodeBatch(size_t first, size_t size, QString &batch, std::vector<qsizetype> &batchStarts, QByteArray &bytes,
                     std::vector<qsizetype> &starts, size_t at, Encode encode) const
    {
        batch.resize(0);
        batchStarts.clear();
        TQIFParser::AppendTransactionsQIF(FList.mid(qsizetype(first), qsizetype(size)),
                                          std::span<const char>(FInvestment).subspan(first, size), batch, batchStarts,
                                          FOptions);
        // Room for the most bytes the batch can take, given back once it is encoded.
        const qsizetype used = bytes.size();
        bytes.resize(used + 3 * batch.size());
        char *const begin = bytes.data();
        char *end = begin + used;
        for (size_t r = 0; r < size; ++r) {
            starts[at + r] = end - begin;
            const qsizetype from = batchStarts[r];
            end = encode(end, QStringView(batch).sliced(from, batchStarts[r + 1] - from));
        }
        bytes.resize(end - begin);
        starts[at + size] = bytes.size();
    }

    // Appends the records of `range` held in records (see TCopyRange; each ends where the next
    // list position's starts) to out in output order, each account's header before its records
    // as HeaderBefore says; setHeader turns a header's text into the form of out. Whenever out
    // holds a chunk, hands it to flush (which empties it) and stops when flush answers false.
    template <typename Buffer, typename SetHeader, typename Flush>
    bool CopyOut(Buffer &out, const Buffer &records, const std::vector<qsizetype> &starts, TCopyRange range,
                 TCopyState<Buffer> &state, SetHeader setHeader, Flush flush) const
    {
        for (size_t i = range.From; i < range.To; ++i) {
            // The header of an account is the same every time; it is made once per run of its records.
            if (AccountChanges(qsizetype(i))) {
                state.Text.clear();
                appendLines(state.Text, AccountHeader(qsizetype(i), state.Scratch, state.AccountLines));
                setHeader(state.Header, state.Text);
            }
            if (HeaderBefore(qsizetype(i)))
                out += state.Header;
            if (i + textsAhead < range.To)
                prefetch(records.constData() + starts[size_t(FOrder[i + textsAhead]) - range.Base]);
            const size_t at = size_t(FOrder[i]) - range.Base;
            out.append(records.constData() + starts[at], starts[at + 1] - starts[at]);
            if (out.size() >= chunkCharacters && !flush(out))
                return false;
        }
        return true;
    }

    // Whether record i (output order) starts the records of another account, or the investment
    // records of an account after its bank records: each gets a header of its own.
    bool AccountChanges(qsizetype i) const
    {
        return i == 0 || FAccounts[size_t(i)] != FAccounts[size_t(i - 1)]
               || InvestmentAt(i) != InvestmentAt(i - 1);
    }

    bool InvestmentAt(qsizetype i) const { return FInvestmentInOrder[size_t(i)] != 0; }

    // Puts the investment records of every account after its bank records (each part keeps its
    // order), so that each part is written under a header of its own. Notes the accounts that
    // have both, and whether each record in output order is an investment record.
    void SeparateInvestments()
    {
        const auto isBank = [this](qsizetype at) { return FInvestment[size_t(at)] == 0; };
        size_t first = 0;
        while (first < FOrder.size()) {
            size_t last = first;
            while (last < FOrder.size() && FAccounts[last] == FAccounts[first])
                ++last;
            const auto runStart = FOrder.begin() + qsizetype(first);
            const auto runEnd = FOrder.begin() + qsizetype(last);
            // Most accounts hold bank records only: they are left as they are.
            if (!std::all_of(runStart, runEnd, isBank)) {
                const auto bankEnd = std::stable_partition(runStart, runEnd, isBank);
                if (bankEnd != runStart)
                    FBesideBank.insert(FAccounts[first]);
            }
            first = last;
        }
        FInvestmentInOrder.resize(FOrder.size());
        for (size_t i = 0; i < FOrder.size(); ++i)
            FInvestmentInOrder[i] = FInvestment[size_t(FOrder[i])];
    }

    // The header of the records of the account part that record i (output order) belongs to.
    QStringList &AccountHeader(qsizetype i, QStringList &lines, QStringList &accountLines) const
    {
        const TParsedAccount *account = FAccounts[size_t(i)];
        if (!InvestmentAt(i))
            return TQIFParser::QIFAccountInfo(account, lines, accountLines, FOptions.QIFTarget, FAccountCount);
        return QIFInvestment::AccountHeader(QIFInvestment::AccountName(account, FBesideBank.contains(account)), lines,
                                            accountLines);
    }

    // Whether the account header goes before record i: before every record for targets that
    // repeat the "!Type:" line, otherwise whenever the account changes (and before the first).
    bool HeaderBefore(qsizetype i) const { return FRules.TypeLineEveryRecord || AccountChanges(i); }

    // "!Type:Security", name, ticker, "^" for the first transaction in output order of every
    // security (by name, letter case ignored) that has a ticker. candidates are list positions.
    void AddSecurities(std::vector<qsizetype> candidates)
    {
        if (candidates.empty())
            return;
        std::vector<qsizetype> outputPosition(FOrder.size());
        for (size_t i = 0; i < FOrder.size(); ++i)
            outputPosition[size_t(FOrder[i])] = qsizetype(i);
        std::sort(candidates.begin(), candidates.end(), [&outputPosition](qsizetype l, qsizetype r) {
            return outputPosition[size_t(l)] < outputPosition[size_t(r)];
        });
        QSet<QString> seen;
        for (const qsizetype candidate : candidates) {
            const TParsedTransaction &T = *FList.at(candidate);
            const QString key = T.SecurityName().toUpper();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            FSecurityLines << u"!Type:Security"_qs << u"N"_qs + TQIFParser::SingleLine(T.SecurityName())
                           << u"S"_qs + TQIFParser::SingleLine(T.Ticker()) << u"^"_qs;
        }
    }

    QList<TParsedTransaction *> FList; // in the given order
    std::vector<qsizetype> FOrder; // list positions in output order
    bool FInListOrder = false; // FOrder[i] == i throughout
    std::vector<const TParsedAccount *> FAccounts; // in output order
    std::vector<char> FInvestment; // whether a record is an investment record, in the given order
    std::vector<char> FInvestmentInOrder; // the same in output order
    QSet<const TParsedAccount *> FBesideBank; // accounts with both bank and investment records
    QStringList FSecurityLines;
    TQIFOptions FOptions;
    const TQIFTargetRules &FRules;
    int FAccountCount = 0;
};

TQIFWriteResult failure(TQIFWriteError code, const QString &message)
{
    return {code, message, {}, {}};
}

} // namespace

QString QIFWriteFailureText(const QString &fileName, const TQIFWriteResult &result)
{
    QString reason = result.Message.isEmpty() ? u"unknown error"_qs : result.Message;
    reason[0] = reason.at(0).toLower();
    return u"cannot write "_qs + fileName + u": "_qs + reason;
}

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
        return failure(TQIFWriteError::CannotOpen, QStringLiteral("no file name"));
    const QFileInfo existing(fileName);
    // The new file is renamed over the old one; a folder or a device of that name is never replaced.
    if (existing.exists() && !existing.isFile())
        return failure(TQIFWriteError::CannotOpen, QStringLiteral("not a regular file"));
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
        return failure(TQIFWriteError::ReadOnly, QStringLiteral("the file is read-only"));

    TAtomicFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failure(TQIFWriteError::CannotOpen, file.errorString());

    const bool utf8 = codePage == QIFCodePageUtf8;
    TLostTextCollector lost(codePage);
    const auto write = [&file, &lost, codePage, utf8](const QString &text) {
        QByteArray bytes;
        if (utf8) {
            bytes.resize(3 * text.size());
            bool lostHere = false;
            bytes.resize(encodeUtf8(bytes.data(), text, lostHere) - bytes.constData());
            if (lostHere)
                lost.CheckLines(text);
        } else {
            bytes = CodePage::Encode(text, codePage);
            lost.CheckEncoded(text, bytes);
        }
        return file.write(bytes) == bytes.size();
    };
    const TQIFAssembler assembler(std::move(transactions), options);
    const bool mark = utf8 && QIFTargetRules(options.QIFTarget).Encoding == TQIFEncoding::Utf8WithByteOrderMark;
    bool written = !mark || file.write("\xEF\xBB\xBF", 3) == 3;
    written = written && write(assembler.Head());
    // Records held as bytes (UTF-8 and the single-byte pages), written chunk by chunk.
    // Each record (and account header) is encoded on its own; one that lost a character is
    // looked at again line by line. The headers that lost one are looked at after all records,
    // whichever comes first in the file, so the samples of lost texts are always in that order.
    QStringList headersLosing;
    const auto writeRecordBytes = [&file, &assembler, &lost, &headersLosing](auto encodeLosing) {
        QByteArray chunk;
        chunk.reserve(chunkCharacters + chunkCharacters / 8);
        const auto writeBytes = [&file](QByteArray &bytes) {
            const bool ok = file.write(bytes) == bytes.size();
            bytes.resize(0);
            return ok;
        };
        const auto encodeRecord = [&encodeLosing, &lost](char *dst, QStringView text) {
            bool lostHere = false;
            char *const end = encodeLosing(dst, text, lostHere);
            if (lostHere)
                lost.CheckLines(text);
            return end;
        };
        const auto encodeHeader = [&encodeLosing, &headersLosing](char *dst, QStringView text) {
            bool lostHere = false;
            char *const end = encodeLosing(dst, text, lostHere);
            if (lostHere)
                headersLosing << text.toString();
            return end;
        };
        const bool ok = assembler.RecordBytes(chunk, encodeRecord, encodeHeader, writeBytes) && writeBytes(chunk);
        for (const QString &header : std::as_const(headersLosing))
            lost.CheckLines(header);
        return ok;
    };
    if (utf8) {
        written = written && writeRecordBytes([](char *dst, QStringView text, bool &lostHere) {
            return encodeUtf8(dst, text, lostHere);
        });
    } else if (const CodePage::UnitTable *table = CodePage::TableFor(codePage)) {
        written = written && writeRecordBytes([table](char *dst, QStringView text, bool &lostHere) {
            return CodePage::EncodeInto(dst, text, *table, lostHere);
        });
    } else {
        QString chunk;
        chunk.reserve(chunkCharacters + chunkCharacters / 8);
        written = written && assembler.Records(chunk, [&write](QString &text) {
            const bool ok = write(text);
            text.resize(0);
            return ok;
        });
        written = written && write(chunk);
    }
    if (!written) {
        const QString message = file.errorString();
        file.cancelWriting();
        return failure(TQIFWriteError::CannotWrite, message);
    }
    if (!file.commit())
        return failure(TQIFWriteError::CannotWrite, file.errorString());
    TQIFWriteResult result;
    result.Lost = lost.Result();
    result.UnknownActions = assembler.UnknownActions();
    return result;
}

TQIFLostTexts QIFLostTexts(QList<TParsedTransaction *> transactions, const TQIFOptions &options, int codePage)
{
    TLostTextCollector lost(codePage);
    lost.CheckLines(QIFFileText(std::move(transactions), options));
    return lost.Result();
}
