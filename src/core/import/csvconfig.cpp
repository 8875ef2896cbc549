// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/csvconfig.h"

#include <QHash>

#include "core/platform/localeinfo.h"
#include "core/recognition/datehelper.h"

namespace
{

// Pairs a profile key with a pointer to the TCSVConfig string member it fills. Loading and saving
// both walk the same tables through `config.*key.Field`, so one entry serves both directions and
// sets the written order.
struct ProfileKey
{
    QStringView Key;
    QString TCSVConfig::*Field;
};

// The column-name and output keys of a profile, in the order they are written. "HASHEADER",
// "STARTLINE" and "FIELDSEPARATOR" are not text fields; they go after "BALANCE".
constexpr ProfileKey keysBeforeLayout[] = {
    {u"DATE", &TCSVConfig::DateField},
    {u"MEMO", &TCSVConfig::MemoField},
    {u"CHECK", &TCSVConfig::CheckField},
    {u"AMOUNT", &TCSVConfig::AmountField},
    {u"IN", &TCSVConfig::AmountInField},
    {u"OUT", &TCSVConfig::AmountOutField},
    {u"NAME", &TCSVConfig::NameField},
    {u"REFERENCE", &TCSVConfig::ReferenceField},
    {u"REFERENCE2", &TCSVConfig::Reference2Field},
    {u"ACCOUNT", &TCSVConfig::AccountField},
    {u"ACCOUNTID", &TCSVConfig::AccountIDField},
    {u"ACCOUNTTYPE", &TCSVConfig::AccountTypeField},
    {u"ADDRESS", &TCSVConfig::AddressField},
    {u"CATEGORY", &TCSVConfig::CategoryField},
    {u"TAGS", &TCSVConfig::TagField},
    {u"CLASS", &TCSVConfig::ClassField},
    {u"IIFTYPE", &TCSVConfig::IIFTypeField},
    {u"MEMO2", &TCSVConfig::Memo2Field},
    {u"CLEAR", &TCSVConfig::ClearedField},
    {u"REIMBURSE", &TCSVConfig::ReimbursedField},
    {u"INVESTMENTACTION", &TCSVConfig::InvestmentActionField},
    {u"SECURITYNAME", &TCSVConfig::SecurityNameField},
    {u"PRICE", &TCSVConfig::PriceField},
    {u"QUANTITY", &TCSVConfig::QuantityField},
    {u"COMMISSION", &TCSVConfig::CommissionField},
    {u"AMOUNTTRANSFERRED", &TCSVConfig::AmountTransferredField},
    {u"CURRENCY", &TCSVConfig::CurrencyField},
    {u"BANKID", &TCSVConfig::BankIDField},
    {u"COLUMNTYPE", &TCSVConfig::ColumnTypeField},
    {u"SPLIT1", &TCSVConfig::Split1Field},
    {u"SPLIT2", &TCSVConfig::Split2Field},
    {u"SPLIT3", &TCSVConfig::Split3Field},
    {u"SPLIT4", &TCSVConfig::Split4Field},
    {u"SPLIT5", &TCSVConfig::Split5Field},
    {u"SPLIT6", &TCSVConfig::Split6Field},
    {u"SPLIT7", &TCSVConfig::Split7Field},
    {u"SPLIT8", &TCSVConfig::Split8Field},
    {u"SPLIT1CATEGORY", &TCSVConfig::Split1CategoryField},
    {u"SPLIT2CATEGORY", &TCSVConfig::Split2CategoryField},
    {u"SPLIT3CATEGORY", &TCSVConfig::Split3CategoryField},
    {u"SPLIT4CATEGORY", &TCSVConfig::Split4CategoryField},
    {u"SPLIT5CATEGORY", &TCSVConfig::Split5CategoryField},
    {u"SPLIT6CATEGORY", &TCSVConfig::Split6CategoryField},
    {u"SPLIT7CATEGORY", &TCSVConfig::Split7CategoryField},
    {u"SPLIT8CATEGORY", &TCSVConfig::Split8CategoryField},
    {u"BALANCE", &TCSVConfig::BalanceField},
};

// These keys are written after the three layout lines. On load their place makes no difference,
// because every value is looked up by key.
constexpr ProfileKey keysAfterLayout[] = {
    {u"OUTPUTACCOUNTQIFTYPE", &TCSVConfig::OutputAccountQIFType},
    {u"OUTPUTACCOUNTOFXTYPE", &TCSVConfig::OutputAccountOFXType},
    {u"OUTPUTACCOUNTNAME", &TCSVConfig::OutputAccountName},
    {u"OUTPUTACCOUNTID", &TCSVConfig::OutputAccountID},
    {u"OUTPUTBANKID", &TCSVConfig::OutputBankID},
    {u"OUTPUTBRANCHID", &TCSVConfig::OutputBranchID},
    {u"OUTPUTCURRENCY", &TCSVConfig::OutputCurrency},
    {u"NAMETYPE", &TCSVConfig::NameTypeField},
    {u"ENTRY", &TCSVConfig::EntryField},
    {u"BILLABLE", &TCSVConfig::BillableField},
    {u"DESCRIPTION", &TCSVConfig::DescriptionField},
    {u"NOTES", &TCSVConfig::NotesField},
    {u"ADJUSTMENT", &TCSVConfig::AdjustmentField},
    {u"PARENTACCOUNTNAME", &TCSVConfig::ParentAccountNameField},
    {u"PARENTACCOUNTID", &TCSVConfig::ParentAccountIDField},
    {u"PARENTACCOUNTTYPE", &TCSVConfig::ParentAccountTypeField},
    {u"PARENTCLASS", &TCSVConfig::ParentClassField},
    {u"INVITEM", &TCSVConfig::InvItemFIeld},
    {u"TICKER", &TCSVConfig::TickerField},
};

// The layout keys are handled by hand because they are not text: HASHEADER is written as "1" or
// "0", STARTLINE as a number and FIELDSEPARATOR as one character.
constexpr QStringView hasHeaderKey = u"HASHEADER";
constexpr QStringView startLineKey = u"STARTLINE";
constexpr QStringView fieldSeparatorKey = u"FIELDSEPARATOR";
// PAYEE is only read, as a fallback for NAME; SaveCSVConfig never writes it.
constexpr QStringView payeeKey = u"PAYEE";

// The value of the first line of each key, keys folded to one case. A line reads
// «NAME=Payee = Beneficiary»: the key ends at the first "=", the value is kept untrimmed.
QHash<QString, QString> profileValues(const QStringList &lines)
{
    // Example: for the lines «name=A» and «NAME=B» both keys fold to "name" and "A" is kept. A
    // line «DATE=» stores an empty value, which still counts as present, so a later «DATE=x» is
    // ignored.
    QHash<QString, QString> values;
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // A line without "=" carries no key and is skipped.
        if (equals < 0)
            continue;
        const QString key = line.first(equals).toCaseFolded();
        if (!values.contains(key))
            values.insert(key, line.sliced(equals + 1));
    }
    return values;
}

QString valueOf(const QHash<QString, QString> &values, QStringView key)
{
    // The looked-up key is folded the same way as the stored keys; a key that is absent gives an
    // empty QString.
    return values.value(key.toString().toCaseFolded());
}

// A value is one line of the file: a line break in a column name would end it and let the rest
// pass for another key.
QString oneLine(QString value)
{
    // A "\r\n" pair becomes two spaces, so the saved value keeps the same length.
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

void appendKey(QStringList &lines, QStringView key, const QString &value)
{
    // An empty value is left out, and loading gives an absent key an empty role anyway.
    if (!value.isEmpty())
        lines.append(key.toString() + u'=' + oneLine(value));
}

} // namespace

void ClearCSVConfig(TCSVConfig &config)
{
    config = TCSVConfig();
    const QString &separator = LocaleInfo().ListSeparator;
    // Only the first character of the locale's separator is used; an empty one falls back to a
    // comma.
    config.CFieldSeparator = separator.isEmpty() ? QChar(u',') : separator.at(0);
    config.CDateFormat = TDateHelper::GetCurrentDateFormat();
}

void ResetColumnRoles(const TCSVConfig &source, TCSVConfig &target)
{
    // Copied first: source and target may be the same record.
    const int startLine = source.StartLine;
    const QChar separator = source.CFieldSeparator;
    const bool hasHeader = source.CHasHeader;
    const QString dateFormat = source.CDateFormat;
    // ReadyWithoutReview and every output field are cleared along with the roles; only the four
    // layout values are restored.
    ClearCSVConfig(target);
    target.StartLine = startLine;
    target.CFieldSeparator = separator;
    target.CHasHeader = hasHeader;
    target.CDateFormat = dateFormat;
}

void LoadCSVConfig(const QStringList &lines, TCSVConfig &config)
{
    // Cleared first, so any key missing from the profile keeps its default instead of an earlier
    // value.
    ClearCSVConfig(config);
    const QHash<QString, QString> values = profileValues(lines);
    for (const ProfileKey &key : keysBeforeLayout)
        config.*key.Field = valueOf(values, key.Key);
    for (const ProfileKey &key : keysAfterLayout)
        config.*key.Field = valueOf(values, key.Key);
    // A non-empty NAME wins over PAYEE. «NAME=» with an empty value falls through to PAYEE.
    if (config.NameField.isEmpty())
        config.NameField = valueOf(values, payeeKey);

    const QString separator = valueOf(values, fieldSeparatorKey);
    // Values are untrimmed, so «FIELDSEPARATOR= ;» gives a space and «FIELDSEPARATOR=;x» gives
    // ';'.
    if (!separator.isEmpty())
        config.CFieldSeparator = separator.at(0);
    // Only exactly "1" means true; "true", " 1" or an absent key all give false.
    config.CHasHeader = valueOf(values, hasHeaderKey) == u"1";
    bool ok = false;
    // «STARTLINE=3» gives 3, while "0", "-2", "abc" or an absent key give 1. A record saved with
    // StartLine 0 therefore loads back with StartLine 1.
    const int startLine = valueOf(values, startLineKey).toInt(&ok, 10);
    config.StartLine = ok && startLine > 0 ? startLine : 1;
}

void SaveCSVConfig(const TCSVConfig &config, QStringList &lines)
{
    lines.clear();
    for (const ProfileKey &key : keysBeforeLayout)
        appendKey(lines, key.Key, config.*key.Field);
    // These three keys are always written, even when they hold defaults, so a saved profile fixes
    // the layout without depending on the locale.
    lines.append(hasHeaderKey.toString() + (config.CHasHeader ? u"=1" : u"=0"));
    lines.append(startLineKey.toString() + u'=' + QString::number(config.StartLine));
    lines.append(fieldSeparatorKey.toString() + u'=' + config.CFieldSeparator);
    for (const ProfileKey &key : keysAfterLayout)
        appendKey(lines, key.Key, config.*key.Field);
}
