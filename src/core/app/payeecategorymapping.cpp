// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/payeecategorymapping.h"

#include <algorithm>

#include <QHash>

#include "core/model/parsedtransaction.h"
#include "core/recognition/payeecleanup.h"

namespace
{

// Distinct texts, letter case ignored (the first spelling met is kept), in case-insensitive order.
class TDistinctTexts
{
public:
    void Add(const QString &text)
    {
        if (text.isEmpty())
            return;
        QString folded = text.toCaseFolded();
        if (!FSeen.contains(folded))
            FSeen.insert(std::move(folded), text);
    }

    QStringList Sorted() const
    {
        QStringList texts(FSeen.cbegin(), FSeen.cend());
        std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
            const int byLetters = QString::compare(a, b, Qt::CaseInsensitive);
            return byLetters != 0 ? byLetters < 0 : a < b;
        });
        return texts;
    }

private:
    QHash<QString, QString> FSeen;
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

void OfferRow(TMappingRuleList &editor, const QString &input)
{
    // A refused row (an input the editor cannot hold) is simply not offered.
    if (!editor.HasKey(input))
        static_cast<void>(editor.AppendRow(input, QString()));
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

    for (const QString &payee : payees.Sorted()) {
        OfferRow(FPayeeCategoryMapping, payee);
        OfferRow(FPayeeMapping, payee);
    }
    for (const QString &category : categories.Sorted())
        OfferRow(FCategoryMapping, category);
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
