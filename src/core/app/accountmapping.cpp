// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/accountmapping.h"

#include <QHash>

#include "core/app/settingskeys.h"
#include "core/import/csvconfig.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "core/output/qifparser.h"

namespace
{

// Remembered lines: «A» + raw type word + box index = target name, «T» + box index = type entry.
QString NameKey(const TParsedAccount &A, int index)
{
    // For a raw type word W, box index 2 gives the key "A" + W + "2".
    return u'A' + TParsedAccount::GetAccountRawType(A.AccountType()) + QString::number(index);
}

QString TypeKey(int index)
{
    return u'T' + QString::number(index);
}

// The entry text a statement's account type suggests.
QString SuggestedTypeEntry(quint8 accountType)
{
    // Any type code not listed falls back to the "Bank" entry.
    switch (accountType) {
    case AccountTypeCode::CreditCard:
        return u"CCard"_qs;
    case AccountTypeCode::Cash:
        return u"Cash"_qs;
    case AccountTypeCode::Investment:
        return u"Invst"_qs;
    default:
        return u"Bank"_qs;
    }
}

qsizetype NameLine(const QStringList &lines, const QString &name)
{
    // A line matches only when the name is followed directly by '='. The name part is compared
    // ignoring case, so "T1" does not match "T10=…": the character after "T1" there is '0'.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.size() > name.size() && line.at(name.size()) == u'='
            && QStringView(line).left(name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    // -1 when no line carries the name.
    return -1;
}

} // namespace

TAccountMapping::TAccountMapping()
{
    // The type entries are filled once, here; TypeEntryIndex and both change handlers index into
    // this list.
    TQIFParser::FillAccountTypes(FTypeEntries);
}

void TAccountMapping::UpdateAccountMapping(const QList<TParsedTransaction *> &transactions, const TCSVConfig &conf)
{
    // Within one call, each folded label keeps the first account met with it.
    QList<TParsedAccount *> accounts;               // one per label, in the order first met
    QHash<QString, TParsedAccount *> byLabel;       // folded label -> its account
    QHash<TParsedAccount *, TParsedAccount *> into; // account met -> account of its label
    // lastFrom and lastInto cache the last lookup, so a run of transactions from one account needs
    // no hash lookups.
    TParsedAccount *lastFrom = nullptr;
    TParsedAccount *lastInto = nullptr;
    for (TParsedTransaction *T : transactions) {
        TParsedAccount *A = T ? T->Account() : nullptr;
        if (!A)
            continue;
        // Building a label per transaction would cost a string per row of a long statement;
        // an account's label does not change here, so it is worked out once per account.
        if (A != lastFrom) {
            auto known = into.constFind(A);
            if (known == into.cend()) {
                const QString folded = A->AccountLabel().toCaseFolded();
                auto first = byLabel.constFind(folded);
                // The first account met with a label becomes that label's target; a later account
                // with the same label ignoring case maps to it.
                TParsedAccount *target = first == byLabel.cend() ? A : first.value();
                if (target == A) {
                    byLabel.insert(folded, A);
                    accounts.append(A);
                }
                // Every account met is recorded, a target mapped to itself, so its label is folded
                // only once.
                known = into.insert(A, target);
            }
            lastFrom = A;
            lastInto = known.value();
        }
        // A transaction moves only when its account was merged into another.
        if (lastInto != A)
            T->SwitchAccount(lastInto);
    }
    // Boxes are added after all merging, in first-met order. AddAccountMapping skips an account
    // that already has a box, so calling this again adds no duplicates.
    for (TParsedAccount *A : accounts)
        AddAccountMapping(A, conf);
}

void TAccountMapping::AddAccountMapping(TParsedAccount *A, const TCSVConfig &conf)
{
    if (!A || FMappedSet.contains(A))
        return;
    // The index is read before the append, so the first box gets 0 and each box index equals the
    // account's OrderID.
    const int index = static_cast<int>(FMappedAccounts.size());
    FMappedAccounts.append(A);
    FMappedSet.insert(A);
    A->SetOrderID(index);
    FHasCaption = true;

    TAccountMappingBox box;
    box.Account = A;
    box.Caption = A->AccountLabel();
    box.NameList = FMemorizedAccounts;

    // The type is chosen in this order: the suggestion from the account type; for "Bank" only, the
    // entry remembered for this index; then the configured QIF type over both. E.g. a Cash account
    // with conf type "CCard" ends as "CCard".
    box.TypeIndex = TypeEntryIndex(SuggestedTypeEntry(A->AccountType()));
    if (box.TypeIndex == TypeEntryIndex(u"Bank"_qs)) {
        const int remembered = TypeEntryIndex(RememberedValue(TypeKey(index)));
        if (remembered >= 0)
            box.TypeIndex = remembered;
    }
    const int configured = TypeEntryIndex(conf.OutputAccountQIFType);
    if (configured >= 0)
        box.TypeIndex = configured;
    // When no entry matched, TypeIndex stays -1 and the raw type is empty.
    A->SetTargetAccountRawType(box.TypeIndex >= 0 ? FTypeEntries.at(box.TypeIndex) : QString());

    // The name is chosen in this order: the account's own name or a default, then the remembered
    // name, then the configured name.
    box.NameText = A->AccountName().isEmpty() ? DefaultAccountName(*A, index) : A->AccountName();
    const QString rememberedName = RememberedValue(NameKey(*A, index));
    if (!rememberedName.isEmpty())
        box.NameText = rememberedName;
    if (!conf.OutputAccountName.isEmpty())
        box.NameText = conf.OutputAccountName;
    A->SetTargetAccountName(box.NameText);

    FBoxes.append(std::move(box));
}

bool TAccountMapping::MappingAccountChange(int index, const QString &text)
{
    if (index < 0 || index >= FBoxes.size())
        return false;
    TAccountMappingBox &box = FBoxes[index];
    box.NameText = text;
    // The box keeps the text as typed, while the account and the memory get it trimmed. A name
    // that is empty after trimming removes the remembered line.
    const QString name = text.trimmed();
    box.Account->SetTargetAccountName(name);
    Remember(NameKey(*box.Account, index), name);
    return true;
}

bool TAccountMapping::MappingAccountTypeChange(int index, int entryIndex)
{
    if (index < 0 || index >= FBoxes.size() || entryIndex < 0 || entryIndex >= FTypeEntries.size())
        return false;
    TAccountMappingBox &box = FBoxes[index];
    box.TypeIndex = entryIndex;
    const QString &entry = FTypeEntries.at(entryIndex);
    // The account gets the entry trimmed, while the remembered line keeps it as listed.
    box.Account->SetTargetAccountRawType(entry.trimmed());
    Remember(TypeKey(index), entry);
    return true;
}

void TAccountMapping::MemorizeAccountMapping()
{
    // Later boxes are prepended later, so the last box's name ends up first. Names equal to the
    // account's own name are never memorized.
    for (const TParsedAccount *A : std::as_const(FMappedAccounts)) {
        const QString &name = A->TargetAccountName();
        if (name.isEmpty() || name == A->AccountName())
            continue;
        // Removing every case-insensitive match before prepending keeps each name once.
        FMemorizedAccounts.removeIf([&name](const QString &s) { return s.compare(name, Qt::CaseInsensitive) == 0; });
        FMemorizedAccounts.prepend(name);
    }
    // The list is cut to the newest MaxMemorizedAccounts entries.
    if (FMemorizedAccounts.size() > MaxMemorizedAccounts)
        FMemorizedAccounts.resize(MaxMemorizedAccounts);
    // Every box is refreshed, so the name boxes offer the updated list.
    for (TAccountMappingBox &box : FBoxes)
        box.NameList = FMemorizedAccounts;
}

void TAccountMapping::Clear()
{
    // The remembered lists stay; only the boxes and the account set go, so indexes restart at 0.
    FMappedAccounts.clear();
    FMappedSet.clear();
    FBoxes.clear();
    FHasCaption = false;
}

QString TAccountMapping::RememberedValue(const QString &name) const
{
    const qsizetype line = NameLine(FMemorizedAccountMapping, name);
    // The value is everything after "name=".
    return line < 0 ? QString() : FMemorizedAccountMapping.at(line).mid(name.size() + 1);
}

void TAccountMapping::Remember(const QString &name, const QString &value)
{
    const qsizetype line = NameLine(FMemorizedAccountMapping, name);
    // An empty value deletes the line; deleting a line that is not there does nothing.
    if (value.isEmpty()) {
        if (line >= 0)
            FMemorizedAccountMapping.removeAt(line);
    } else if (line >= 0) {
        // Replacing keeps the line's position and writes the key in the case given now.
        FMemorizedAccountMapping[line] = name + u'=' + value;
    } else {
        FMemorizedAccountMapping.append(name + u'=' + value);
    }
}

void TAccountMapping::LoadSettings()
{
    FMemorizedAccounts = ReadSettingList(TSetting::MemorizedAccountNames);
    FMemorizedAccountMapping = ReadSettingList(TSetting::AccountMapping);
}

void TAccountMapping::SaveSettings() const
{
    WriteSettingList(TSetting::MemorizedAccountNames, FMemorizedAccounts);
    WriteSettingList(TSetting::AccountMapping, FMemorizedAccountMapping);
}

int TAccountMapping::TypeEntryIndex(const QString &text) const
{
    // Empty text never matches an entry.
    if (text.isEmpty())
        return -1;
    for (qsizetype i = 0; i < FTypeEntries.size(); ++i) {
        if (FTypeEntries.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString TAccountMapping::DefaultAccountName(const TParsedAccount &A, int index)
{
    QString name;
    switch (A.AccountType()) {
    case AccountTypeCode::CreditCard:
        name = u"CreditCard"_qs;
        break;
    case AccountTypeCode::Cash:
        name = u"Cash"_qs;
        break;
    case AccountTypeCode::Investment:
        name = u"Investments"_qs;
        break;
    default:
        name = u"Checking"_qs;
        break;
    }
    // Index 0 gets the bare name; a Cash account at index 2 gets "Cash2".
    if (index > 0)
        name += QString::number(index);
    return name;
}
