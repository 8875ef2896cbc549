// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/payeecategorymapping.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include <QHash>

#include "core/model/parsedtransaction.h"
#include "core/recognition/payeecleanup.h"

namespace
{

// Distinct texts, letter case ignored (the first spelling met is kept), in case-insensitive order.
// Every row adds its text, so adding is kept cheap: the text is folded into a reused buffer (plain
// ASCII by lower-casing, anything else by QString::toCaseFolded) and looked up by those units in an
// open-addressing table, without a string made per row. Sorting compares the folded units of two
// ASCII texts, which orders them as QString::compare ignoring case does, and asks that comparison
// for any other pair.
class TDistinctTexts
{
public:
    void Add(const QString &text)
    {
        if (text.isEmpty())
            return;
        const bool ascii = Fold(text);
        const std::u16string_view folded(FScratch);
        const std::size_t hash = std::hash<std::u16string_view>{}(folded);
        if (FSlots.size() < 2 * (FEntries.size() + 1))
            Grow();
        std::size_t slot = hash & (FSlots.size() - 1);
        while (const std::uint32_t taken = FSlots[slot]) {
            const TEntry &entry = FEntries[taken - 1];
            if (entry.Hash == hash && FoldedOf(entry) == folded)
                return;
            slot = (slot + 1) & (FSlots.size() - 1);
        }
        FEntries.push_back(TEntry{text, FUnits.size(), folded.size(), hash, ascii});
        FUnits.insert(FUnits.end(), folded.begin(), folded.end());
        FSlots[slot] = std::uint32_t(FEntries.size());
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
    struct TEntry
    {
        QString Text;
        std::size_t Start;
        std::size_t Length;
        std::size_t Hash;
        bool Ascii;
    };

    // Leaves the folded units of text in FScratch; true when text is plain ASCII.
    bool Fold(const QString &text)
    {
        FScratch.clear();
        for (const QChar c : text) {
            char16_t unit = c.unicode();
            if (unit >= 0x80) {
                const QString folded = text.toCaseFolded();
                FScratch.assign(reinterpret_cast<const char16_t *>(folded.utf16()), std::size_t(folded.size()));
                return false;
            }
            if (unit >= u'A' && unit <= u'Z')
                unit = char16_t(unit + (u'a' - u'A'));
            FScratch.push_back(unit);
        }
        return true;
    }

    std::u16string_view FoldedOf(const TEntry &entry) const
    {
        return std::u16string_view(FUnits.data() + entry.Start, entry.Length);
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
        for (std::size_t index = 0; index < FEntries.size(); ++index) {
            std::size_t slot = FEntries[index].Hash & (FSlots.size() - 1);
            while (FSlots[slot])
                slot = (slot + 1) & (FSlots.size() - 1);
            FSlots[slot] = std::uint32_t(index + 1);
        }
    }

    std::vector<TEntry> FEntries;      // in the order first met
    std::vector<char16_t> FUnits;      // the folded units of the entries, one after another
    std::vector<std::uint32_t> FSlots; // entry number + 1, 0 for an empty slot; a power of two
    std::u16string FScratch;
};

// The payee derived from each memo (PayeeFromMemo depends on the memo alone), kept for the first
// memos of one fill: a statement that repeats its descriptions derives each payee once, one whose
// descriptions are all different stops storing once the table is full.
class TPayeeFromMemoCache
{
public:
    QString PayeeFromMemo(const QString &memo)
    {
        if (const auto known = FPayees.constFind(memo); known != FPayees.cend())
            return *known;
        QString payee = TPayeeCleanup::PayeeFromMemo(memo);
        if (FPayees.size() < Capacity)
            FPayees.insert(memo, payee);
        return payee;
    }

private:
    static constexpr qsizetype Capacity = 4096;
    QHash<QString, QString> FPayees;
};

// The payee and memo of a row from its raw name and memo; payeeFromMemo derives a payee when the
// row has no name.
template <typename TDerive>
void applyPayeeMemoOptions(TParsedTransaction &T, const TPayeeMemoOptions &options, TDerive payeeFromMemo)
{
    QString memo = T.RawMemo();
    QString name = T.RawName();
    if (options.SwitchPayeeMemo)
        std::swap(memo, name);

    T.SetMemo(memo);
    if (T.Memo().isEmpty() && !T.Reference2().isEmpty())
        T.SetMemo(u"Reference "_qs + T.Reference2());

    if (!name.isEmpty())
        T.SetPayee(name);
    else if (options.DuplicatePayeeMemo)
        T.SetPayee(payeeFromMemo(T.Memo()));
    else
        T.SetPayee(QString());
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
    applyPayeeMemoOptions(T, options, &TPayeeCleanup::PayeeFromMemo);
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

    TDistinctTexts payees;
    TDistinctTexts categories;
    TPayeeFromMemoCache derived;
    const auto payeeFromMemo = [&derived](const QString &memo) { return derived.PayeeFromMemo(memo); };
    for (TParsedTransaction *T : transactions) {
        if (!T)
            continue;
        applyPayeeMemoOptions(*T, options, payeeFromMemo);
        payees.Add(T->Payee());
        categories.Add(T->RawJustCategory());
        if (afterEach)
            afterEach();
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
