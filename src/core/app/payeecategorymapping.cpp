// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/payeecategorymapping.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <stop_token>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <QHash>
#include <QtGlobal>

#include "core/model/parsedtransaction.h"
#include "core/platform/localeinfo.h"
#include "core/platform/threadchoice.h"
#include "core/recognition/datehelper.h"
#include "core/recognition/datevotes.h"
#include "core/recognition/payeecleanup.h"

namespace
{

// Distinct texts, letter case ignored (the first spelling met is kept), in case-insensitive order.
// Every row adds its text, so adding is kept cheap: the text is folded into a reused buffer (plain
// ASCII by lower-casing, one byte a unit; anything else by QString::toCaseFolded, two bytes a unit
// unless the folded text is plain ASCII) and looked up by those bytes in an open-addressing table
// whose slots hold part of the hash, so that a probe reads an entry only when that part matches.
// No string is made per row. Sorting compares the folded bytes of two ASCII texts (memcmp), which
// orders them as QString::compare ignoring case does, and asks that comparison for any other pair.
class TDistinctTexts
{
public:
    void Add(const QString &text)
    {
        if (text.isEmpty())
            return;
        const bool ascii = Fold(text);
        const std::string_view folded(FScratch);
        const std::uint64_t hash = std::hash<std::string_view>{}(folded);
        const std::uint64_t tag = (hash >> 32) << 32;
        if (FSlots.size() < 2 * (FEntries.size() + 1))
            Grow();
        const std::size_t mask = FSlots.size() - 1;
        std::size_t slot = std::size_t(hash) & mask;
        while (const std::uint64_t taken = FSlots[slot]) {
            if ((taken & ~IndexBits) == tag) {
                const TEntry &entry = FEntries[std::size_t(taken & IndexBits) - 1];
                if (entry.Wide == FScratchWide && FoldedOf(entry) == folded)
                    return;
            }
            slot = (slot + 1) & mask;
        }
        FEntries.push_back(TEntry{text, FBytes.size(), folded.size(), hash, ascii, FScratchWide});
        FBytes.append(folded);
        FSlots[slot] = tag | FEntries.size();
    }

    QStringList Sorted() const
    {
        std::vector<std::uint32_t> order(FEntries.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) { return Less(a, b); });
        QStringList texts;
        texts.reserve(qsizetype(order.size()));
        for (const std::uint32_t index : order)
            texts.append(FEntries[index].Text);
        return texts;
    }

private:
    static constexpr std::uint64_t IndexBits = 0xFFFFFFFFu;

    struct TEntry
    {
        QString Text;
        std::size_t Start;
        std::size_t Length;
        std::uint64_t Hash;
        bool Ascii;         // the text itself is plain ASCII
        bool Wide;          // the folded units are stored two bytes each
    };

    // Leaves the folded text in FScratch: one byte a unit when every folded unit is ASCII, else
    // two bytes a unit (FScratchWide). True when text itself is plain ASCII.
    bool Fold(const QString &text)
    {
        FScratch.resize(std::size_t(text.size()));
        const QChar *const units = text.constData();
        for (qsizetype i = 0; i < text.size(); ++i) {
            char16_t unit = units[i].unicode();
            if (unit >= 0x80) {
                FoldOther(text);
                return false;
            }
            if (unit >= u'A' && unit <= u'Z')
                unit = char16_t(unit + (u'a' - u'A'));
            FScratch[std::size_t(i)] = char(unit);
        }
        FScratchWide = false;
        return true;
    }

    void FoldOther(const QString &text)
    {
        const QString folded = text.toCaseFolded();
        FScratchWide = std::any_of(folded.cbegin(), folded.cend(), [](QChar c) { return c.unicode() >= 0x80; });
        if (!FScratchWide) {
            FScratch.resize(std::size_t(folded.size()));
            for (qsizetype i = 0; i < folded.size(); ++i)
                FScratch[std::size_t(i)] = char(folded.at(i).unicode());
            return;
        }
        FScratch.assign(reinterpret_cast<const char *>(folded.constData()), std::size_t(folded.size()) * 2);
    }

    std::string_view FoldedOf(const TEntry &entry) const
    {
        return std::string_view(FBytes.data() + entry.Start, entry.Length);
    }

    bool Less(std::uint32_t a, std::uint32_t b) const
    {
        const TEntry &first = FEntries[a];
        const TEntry &second = FEntries[b];
        const int byLetters = first.Ascii && second.Ascii
                                  ? FoldedOf(first).compare(FoldedOf(second))
                                  : QString::compare(first.Text, second.Text, Qt::CaseInsensitive);
        return byLetters != 0 ? byLetters < 0 : first.Text < second.Text;
    }

    void Grow()
    {
        FSlots.assign(std::max<std::size_t>(64, FSlots.size() * 2), 0);
        const std::size_t mask = FSlots.size() - 1;
        for (std::size_t index = 0; index < FEntries.size(); ++index) {
            const std::uint64_t hash = FEntries[index].Hash;
            std::size_t slot = std::size_t(hash) & mask;
            while (FSlots[slot])
                slot = (slot + 1) & mask;
            FSlots[slot] = ((hash >> 32) << 32) | (index + 1);
        }
    }

    std::vector<TEntry> FEntries;      // in the order first met
    std::string FBytes;                // the folded texts of the entries, one after another
    std::vector<std::uint64_t> FSlots; // high half of the hash | entry number + 1; 0 empty; a power of two
    std::string FScratch;
    bool FScratchWide = false;
};

// The payee derived from each memo (PayeeFromMemo depends on the memo alone), kept for the first
// memos met with the date votes their derivation cast: a statement that repeats its descriptions
// derives each payee once, one whose descriptions are all different stops storing once the table
// is full. The votes are handed back rather than cast, so that the caller casts them in row order.
class TPayeeFromMemoCache
{
public:
    // The payee of memo; the votes deriving it casts (for a repeated memo: cast again) are
    // appended to votes.
    QString PayeeFromMemo(const QString &memo, std::vector<std::uint8_t> &votes)
    {
        if (const auto known = FPayees.constFind(memo); known != FPayees.cend()) {
            votes.insert(votes.end(), known->Votes.begin(), known->Votes.end());
            return known->Payee;
        }
        const std::size_t before = votes.size();
        QString payee;
        {
            const DateVotes::TRecording recording(votes);
            payee = TPayeeCleanup::PayeeFromMemo(memo);
        }
        if (FPayees.size() < Capacity)
            FPayees.insert(memo, TKnown{payee, std::vector<std::uint8_t>(votes.begin() + qsizetype(before), votes.end())});
        return payee;
    }

private:
    struct TKnown
    {
        QString Payee;
        std::vector<std::uint8_t> Votes;
    };
    static constexpr qsizetype Capacity = 4096;
    QHash<QString, TKnown> FPayees;
};

// Sets a row's memo (and its name as the payee) from its raw name and memo; true when the row has
// no name and its payee is to be derived from its memo.
bool applyMemoOptions(TParsedTransaction &T, const TPayeeMemoOptions &options)
{
    QString memo = T.RawMemo();
    QString name = T.RawName();
    if (options.SwitchPayeeMemo)
        std::swap(memo, name);

    T.SetMemo(memo);
    if (T.Memo().isEmpty() && !T.Reference2().isEmpty())
        T.SetMemo(u"Reference "_qs + T.Reference2());

    if (!name.isEmpty()) {
        T.SetPayee(name);
        return false;
    }
    T.SetPayee(QString());
    return options.DuplicatePayeeMemo;
}

// Below this many rows to derive a payee for, a second thread costs more than it saves.
constexpr std::size_t SecondThreadRows = 20000;

// The conversions of the cleanup read process-wide date state that is built on first use (the
// separator list, the month names); it is built here, on the calling thread, before a second
// thread reads it. The votes of this warm-up are not cast.
void prepareSharedDateState()
{
    std::vector<std::uint8_t> ignored;
    const DateVotes::TRecording recording(ignored);
    (void)TDateHelper::IsDate(u"JAN 13 2020"_qs);
}

// The payees of rows[begin, end) from their memos, into payees, and the votes in row order into
// votes. Stops early when stop is requested.
void deriveRange(const std::vector<TParsedTransaction *> &rows, std::size_t begin, std::size_t end,
                 std::vector<QString> &payees, std::vector<std::uint8_t> &votes, const std::stop_token &stop)
{
    TPayeeFromMemoCache derived;
    payees.reserve(end - begin);
    for (std::size_t i = begin; i < end && !stop.stop_requested(); ++i)
        payees.push_back(derived.PayeeFromMemo(rows[i]->Memo(), votes));
}

// Derives the payees of the rows (each row's from its memo) and casts the date votes of the
// derivations in row order, as deriving them row after row would. With enough rows, the second
// half is derived on a second thread while this one derives the first; every result is set, and
// every vote cast, on this thread. afterEach runs after each row of this thread's part.
void derivePayees(const std::vector<TParsedTransaction *> &rows, const std::function<void()> &afterEach)
{
    std::size_t split = rows.size();
    std::vector<QString> secondPayees;
    std::vector<std::uint8_t> secondVotes;
    std::jthread second;
    if (rows.size() >= SecondThreadRows && ThreadChoice::SecondThreadAllowed() && !LocaleInfo().ShortMonthNames.isEmpty()) {
        prepareSharedDateState();
        try {
            second = std::jthread([&rows, &secondPayees, &secondVotes, half = rows.size() / 2](std::stop_token stop) {
                deriveRange(rows, half, rows.size(), secondPayees, secondVotes, stop);
            });
            split = rows.size() / 2;
        } catch (const std::system_error &) {
            // No thread to be had: every row is derived here.
        }
    }
    // Should afterEach throw (a cancelled load), the second thread is stopped and joined as
    // `second` goes out of scope.
    TPayeeFromMemoCache derived;
    std::vector<std::uint8_t> votes;
    for (std::size_t i = 0; i < split; ++i) {
        TParsedTransaction &T = *rows[i];
        T.SetPayee(derived.PayeeFromMemo(T.Memo(), votes));
        if (afterEach)
            afterEach();
    }
    DateVotes::Cast(votes);
    if (!second.joinable())
        return;
    second.join();
    for (std::size_t i = split; i < rows.size(); ++i)
        rows[i]->SetPayee(secondPayees[i - split]);
    DateVotes::Cast(secondVotes);
}

} // namespace

TPayeeCategoryMapping::TPayeeCategoryMapping()
    : FPayeeMapping(u"Input Payee"_qs, u"Output Payee"_qs)
    , FPayeeCategoryMapping(u"Input Payee"_qs, u"Output Category"_qs)
    , FCategoryMapping(u"Input Category"_qs, u"Output Category"_qs)
{
}

void TPayeeCategoryMapping::ApplyPayeeMemoOptions(TParsedTransaction &T, const TPayeeMemoOptions &options)
{
    if (applyMemoOptions(T, options))
        T.SetPayee(TPayeeCleanup::PayeeFromMemo(T.Memo()));
}

void TPayeeCategoryMapping::ApplyMappingRules(TParsedTransaction &T) const
{
    const TMappingRules &payeeRules = FPayeeMapping.Rules();
    const TMappingRules &payeeCategoryRules = FPayeeCategoryMapping.Rules();
    const TMappingRules &categoryRules = FCategoryMapping.Rules();

    const QString &payee = T.Payee();
    const QString &category = T.RawJustCategory();
    T.SetMappedPayee(TPayeeCleanup::LookupMapping(payee, payeeRules, payee, false));
    // The payee-to-category rules look at the payee as read, not at the mapped payee.
    const QString byPayee = TPayeeCleanup::LookupMapping(payee, payeeCategoryRules, category, true);
    T.SetMappedCategory(TPayeeCleanup::LookupMapping(category, categoryRules, byPayee, true));

    for (const TParsedTransactionPtr &split : T.Splits()) {
        if (!split)
            continue;
        const QString &splitCategory = split->RawJustCategory();
        split->SetMappedCategory(TPayeeCleanup::LookupMapping(splitCategory, categoryRules, splitCategory, true));
    }
}

void TPayeeCategoryMapping::FillPayeeCategoryMapping(const QList<TParsedTransaction *> &transactions,
                                                     const TPayeeMemoOptions &options,
                                                     const std::function<void()> &afterEach)
{
    MappingCleanup(FCategoryMapping);
    MappingCleanup(FPayeeCategoryMapping);
    MappingCleanup(FPayeeMapping);

    // The rows' payees that come from their memos are derived after the other fields are set,
    // all at once, so that the derivation can be shared out between threads.
    TDistinctTexts categories;
    std::vector<TParsedTransaction *> derivedRows;
    for (TParsedTransaction *T : transactions) {
        if (!T)
            continue;
        if (applyMemoOptions(*T, options))
            derivedRows.push_back(T);
        categories.Add(T->RawJustCategory());
        if (afterEach)
            afterEach();
    }
    derivePayees(derivedRows, afterEach);
    TDistinctTexts payees;
    for (const TParsedTransaction *T : transactions) {
        if (T)
            payees.Add(T->Payee());
    }

    // A refused row (an input the editor cannot hold) is simply not offered.
    for (const QString &payee : payees.Sorted()) {
        const QString folded = TMappingRuleList::FoldedKey(payee);
        FPayeeCategoryMapping.OfferRow(payee, folded);
        FPayeeMapping.OfferRow(payee, folded);
    }
    for (const QString &category : categories.Sorted())
        FCategoryMapping.OfferRow(category, TMappingRuleList::FoldedKey(category));
}

void TPayeeCategoryMapping::MappingCleanup(TMappingRuleList &valuelist)
{
    valuelist.Cleanup();
}

void TPayeeCategoryMapping::MappingCleanupAll()
{
    MappingCleanup(FPayeeMapping);
    MappingCleanup(FPayeeCategoryMapping);
    MappingCleanup(FCategoryMapping);
}
