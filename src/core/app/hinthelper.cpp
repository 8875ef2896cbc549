// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/hinthelper.h"

#include <array>
#include <iterator>

#include "core/recognition/matchhelper.h"

namespace
{

// One row of the help table: the keywords that select it, its English help and the key a language
// file uses to replace that help.
struct THintEntry
{
    QStringView Keywords; // keyword list in comma text
    QStringView Text;     // built-in English help; empty: the name gets no help and the look-up stops
    int TranslationKey;   // key in the main window's language section; 0: never translated
};

// Tried in this order; the first entry with a keyword in the control's name decides.
constexpr THintEntry hintTable[] = {
    {u"\"AmountSign\"",
     u"Use Change +/- to reverse amount signs for whole file. Useful for credit card files with positive amounts for "
     u"expenses",
     10439},
    {u"\"AccountType\"",
     u"Account Type is important as the account type from your file is used to show you existing accounts", 10440},
    {u"\"AccountNumber\",\"Account#\"",
     u"Account ID(#,number) is important for multiple accounts. Use different number for different accounts.", 10441},
    {u"\"AccountName\"",
     u"Account Name on the QIF file must match the account name in the accounting software. Check the tutorial for "
     u"all details.",
     10442},
    {u"\"Balance\"",
     u"Balance is not important as you are importing transactions, but you can set it if your software uses it.", 10443},
    {u"\"BankID\"", u"Bank ID can be any number, unless you specifically want to set it.", 10444},
    {u"\"BranchID\"",
     u"Branch ID is optional in most cases, and you can set it if needed by your accounting software.", 10445},
    {u"\"Currency\"", {}, 0},
    {u"\"Cleared\"",
     u"To set imported transactions as cleared, use the \"Mark all transactions as cleared\" check box.", 10447},
    {u"\"DateFormat\"",
     u"Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other software may expect "
     u"your system date format.",
     10449},
    {u"\"DeterministicReference\"",
     u"Unless assigned from your file, references are generated to be unique to guarantee import. When files "
     u"overlap, try to set the \"Generate the reference from date, amount, payee, check\".",
     10451},
    {u"\"DetectCreditCard\"",
     u"Some credit card files have expenses as positive amounts. For some cases this can be detected and reversed. "
     u"Use \"Change +/-\" to make expenses negative.",
     10452},
    {u"\"Duplicate\"",
     u"When payee or memo is missing, fill payee or memo from each other. This helps as different software may show "
     u"only payee or memo during import.",
     10453},
    {u"\"Encoding\"", u"For non-Latin characters, use Encoding to read or save the file in the expected code page.", 10454},
    {u"\"FieldSeparator\"",
     u"CSV files separate fields with a comma, semicolon or tab. If the converter does not detect it correctly, set it "
     u"manually.",
     10455},
    {u"\"INTUBID\"",
     u"INTU.BID defines bank label shown during import. Keep default value if your bank is not listed.", 10456},
    {u"\"LimitMemo\"",
     u"Some software does not import long memos, for example, Quicken limits memo to 63 characters.", 10457},
    {u"\"NoBodyDetection\"",
     u"Some CSV files have additional info that is skipped. If actual transactions are skipped set \"Parse as is\" "
     u"checkbox.",
     10458},
    {u"\"OpenAfter\"",
     u"Set \"Open After Save\" to open application handling converted files to start import right after the "
     u"conversion.",
     10459},
    {u"\"PDFLIBRARY\"", u"Try a different library if your PDF file is not parsed correctly by selected library.", 0},
    {u"\"EMPTYNAME\"",
     u"QBO/QFX/OFX files require name to be present for transactions. Quickbooks, Quicken and other software may not "
     u"import created file if name is not present. Leave unchecked unless you know it is what you want.",
     0},
    {u"\"CREDITCARDSWITCH\"",
     u"Expenses must be negative and payments to the account must be positive. Your credit card file may have "
     u"expenses positive.",
     0},
    {u"\"Target\"",
     u"Accounting software has different expectations for the same format. Choose correct application before "
     u"converting.",
     10460},
};

// The table's size as a signed qsizetype, so the index loops below compare like with like and
// index Hints and KeywordLists with the same number.
constexpr qsizetype hintCount = static_cast<qsizetype>(std::size(hintTable));

// Each text below is paired with the language-file key that replaces it; THintTexts::Outcome maps
// each of these keys to its current text.
constexpr QStringView defaultHintText = u"Hover your mouse over things that are not clear. Visit Help page to see a "
                                        u"brief introduction about how the process works";
constexpr int defaultHintKey = 10461;
constexpr QStringView noTransactionsText = u"The file is loaded, but no bank or credit card transactions are found.";
constexpr int noTransactionsKey = 10027;
constexpr QStringView transactionsText = u"The file is loaded and %d bank or credit card transactions are found.";
constexpr int transactionsKey = 10028;
constexpr QStringView oneTransactionText = u"The file is loaded and 1 bank or credit card transaction is found.";
constexpr int oneTransactionKey = 10465;
constexpr QStringView savedOneText = u"1 transaction written to %s";
constexpr int savedOneKey = 10463;
constexpr QStringView savedManyText = u"%d transactions written to %s";
constexpr int savedManyKey = 10464;
constexpr QStringView exportedOneText = u"1 transaction was exported before (see the Exported column).";
constexpr int exportedOneKey = 10614;
constexpr QStringView exportedManyText = u"%d transactions were exported before (see the Exported column).";
constexpr int exportedManyKey = 10615;
constexpr QStringView exportedOneUncheckedText =
    u"1 transaction was exported before (see the Exported column); unchecked.";
constexpr int exportedOneUncheckedKey = 10616;
constexpr QStringView exportedManyUncheckedText =
    u"%d transactions were exported before (see the Exported column); unchecked.";
constexpr int exportedManyUncheckedKey = 10617;

// The current texts: the built-in ones until a language replaces them.
struct THintTexts
{
    // Indexed like hintTable: Hints[i] is the current help of entry i, so translating entry i
    // changes only this copy and never the table itself.
    std::array<QString, std::size(hintTable)> Hints;
    QString DefaultHint;
    QString NoTransactions;
    QString Transactions;
    QString OneTransaction;
    QString SavedOne;
    QString SavedMany;
    QString ExportedOne;
    QString ExportedMany;
    QString ExportedOneUnchecked;
    QString ExportedManyUnchecked;

    // Every member starts from its built-in English text, so a look-up before any language is
    // loaded still has text to show.
    THintTexts() { Reset(); }

    // The text a language file key replaces, or null for a key of the help table.
    QString *Outcome(int key)
    {
        // Checked by Translate before the help table is scanned, so a key listed here is never
        // looked for among the entries. The pointers aim into the one process-wide THintTexts and
        // stay valid while it lives.
        switch (key) {
        case defaultHintKey:
            return &DefaultHint;
        case noTransactionsKey:
            return &NoTransactions;
        case transactionsKey:
            return &Transactions;
        case oneTransactionKey:
            return &OneTransaction;
        case savedOneKey:
            return &SavedOne;
        case savedManyKey:
            return &SavedMany;
        case exportedOneKey:
            return &ExportedOne;
        case exportedManyKey:
            return &ExportedMany;
        case exportedOneUncheckedKey:
            return &ExportedOneUnchecked;
        case exportedManyUncheckedKey:
            return &ExportedManyUnchecked;
        default:
            return nullptr;
        }
    }

    // Also undoes every translation: help texts of the table and the panel's own texts alike go
    // back to English.
    void Reset()
    {
        // An entry with empty Text (the "Currency" one) gets an empty QString here, and that is
        // what makes GetHint return no help for it.
        for (qsizetype i = 0; i < hintCount; ++i)
            Hints[i] = hintTable[i].Text.toString();
        DefaultHint = defaultHintText.toString();
        NoTransactions = noTransactionsText.toString();
        Transactions = transactionsText.toString();
        OneTransaction = oneTransactionText.toString();
        SavedOne = savedOneText.toString();
        SavedMany = savedManyText.toString();
        ExportedOne = exportedOneText.toString();
        ExportedMany = exportedManyText.toString();
        ExportedOneUnchecked = exportedOneUncheckedText.toString();
        ExportedManyUnchecked = exportedManyUncheckedText.toString();
    }
};

// Built on first call; every reader and Translate share this one instance, so a translation is
// seen by all later look-ups.
THintTexts &Texts()
{
    static THintTexts texts;
    return texts;
}

// The keyword lists as QString once, since TMatchHelper keys its cache by the list text.
const std::array<QString, std::size(hintTable)> &KeywordLists()
{
    // Filled once on first use by an immediately called lambda; the table is constant, so the
    // lists never need rebuilding, even after a translation.
    static const std::array<QString, std::size(hintTable)> lists = [] {
        std::array<QString, std::size(hintTable)> result;
        for (qsizetype i = 0; i < hintCount; ++i)
            result[i] = hintTable[i].Keywords.toString();
        return result;
    }();
    return lists;
}

} // namespace

// The entries are tried in table order and the loop stops at the first match. A match on an entry
// with empty help therefore also ends the search and leaves Hint empty. ButtonURL is never filled
// here.
THintPackage THintHelper::GetHint(const QString &s, const QString &product)
{
    Q_UNUSED(product);
    THintPackage package;
    // An empty name returns the empty package without running any match.
    if (s.isEmpty())
        return package;
    const auto &lists = KeywordLists();
    for (qsizetype i = 0; i < hintCount; ++i) {
        // The two false arguments are passed unchanged to TMatchHelper::Match; the header
        // describes the resulting match as keyword-anywhere, ignoring case, spaces and
        // punctuation.
        if (TMatchHelper::Match(s, lists[i], false, false)) {
            package.Hint = Texts().Hints[i];
            break;
        }
    }
    return package;
}

QString THintHelper::DefaultHintText()
{
    return Texts().DefaultHint;
}

QString THintHelper::LoadedRowText(quint64 row)
{
    return u"Loaded row: "_qs + QString::number(row);
}

// Any count below 1, negatives included, gives the no-transactions text. Exactly 1 gives the
// singular text unchanged. Otherwise every "%d" is replaced: for 3, "The file is loaded and 3 bank
// or credit card transactions are found."
QString THintHelper::LoadOutcomeText(int count)
{
    if (count < 1)
        return Texts().NoTransactions;
    if (count == 1)
        return Texts().OneTransaction;
    // A copy is taken first, since replace works in place and must not alter the stored text.
    QString text = Texts().Transactions;
    return text.replace(u"%d"_qs, QString::number(count));
}

QString THintHelper::SaveOutcomeText(int count, const QString &path)
{
    // Only 1 picks the singular text, so 0 reads "0 transactions written to …".
    QString text = count == 1 ? Texts().SavedOne : Texts().SavedMany;
    // The count first: a path may hold "%d" itself.
    text.replace(u"%d"_qs, QString::number(count));
    return text.replace(u"%s"_qs, path);
}

// As in SaveOutcomeText, only 1 is singular. For example, 2 with unchecked gives "2 transactions
// were exported before (see the Exported column); unchecked."
QString THintHelper::ExportedBeforeText(int count, bool unchecked)
{
    if (count == 1)
        return unchecked ? Texts().ExportedOneUnchecked : Texts().ExportedOne;
    QString text = unchecked ? Texts().ExportedManyUnchecked : Texts().ExportedMany;
    return text.replace(u"%d"_qs, QString::number(count));
}

// The panel's own texts are checked first, then the table entries. The first entry with the key
// wins, and a key found nowhere leaves every text unchanged and returns false.
bool THintHelper::Translate(int iKey, const QString &value)
{
    THintTexts &texts = Texts();
    if (QString *text = texts.Outcome(iKey)) {
        *text = value;
        return true;
    }
    for (qsizetype i = 0; i < hintCount; ++i) {
        // Without the non-zero test, a key of 0 would overwrite the help of the first
        // untranslatable entry, such as "Currency".
        if (hintTable[i].TranslationKey != 0 && hintTable[i].TranslationKey == iKey) {
            texts.Hints[i] = value;
            return true;
        }
    }
    return false;
}

void THintHelper::ResetTexts()
{
    Texts().Reset();
}
