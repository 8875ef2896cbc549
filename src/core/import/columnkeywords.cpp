// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnkeywords.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace
{

// Date column names in several languages and casings; Date1's sole source and the only date list
// that HeaderWords takes in.
constexpr std::u16string_view kDate1[] = {
    u"DATE", u"DATUM", u"POST", u"TRANS", u"TRAN", u"DIA", u"Data Mov", u"Data do", u"DATE OF TRANSACTION",
    u"POST DATE", u"EFF DATE", u"DATE OF", u"OKFDATUM", u"COMPLETIONTIME", u"MMDD", u"MMJJ",
    u"TRANSACTION DATE", u"POSTING DATE", u"ENTRY DATE", u"VALUEDATE", u"Dt balancete", u"Dt. movimento",
    u"DATA", u"DATE DE L'OPÉRATION", u"DATE D'INSCRIPTION", u"POSTED", u"DATEDE", u"EFFECTIVE", u"TRANS DATE",
    u"Дата", u"日付", u"TXN DATE", u"BOKFDATUM", u"FECHA", u"DATE PAID", u"TRANSMMDD", u"RECEIVED BY US",
    u"DUE DATE", u"Dt. Contábil", u"DATE POSTED", u"Buchungsdatum", u"Valutadatum", u"VALUATIONDATE",
    u"FECHAPROC", u"FECHAVALOR", u"FECHATRANS", u"FECHAENTRADA",
    // Chinese, Japanese and the languages of the user interface.
    u"交易日期", u"记账日期", u"日期", u"交易日", u"取引日", u"利用日", u"Data operazione", u"Data valuta", u"Fecha operación", u"Data operacji", u"Data księgowania", u"Data transakcji", u"Дата операции", u"Дата операції", u"年月日", u"交易时间",
};

// Date2's source: mostly kDate1's entries again, plus a few found in neither other date list, such
// as «EFFECT», «Txn» and lower-case «data».
constexpr std::u16string_view kDate2[] = {
    u"DATE", u"DATUM", u"DIA", u"Data Mov", u"Data do", u"data", u"DATE DE", u"BOKFDATUM", u"OKFDATUM",
    u"EFF", u"TRANS", u"FECHA", u"MMDD", u"EFFECT", u"Txn", u"DtContábil", u"COMPLETIONTIME", u"MMJJ",
    // Chinese, Japanese and the languages of the user interface.
    u"日期", u"交易日", u"取引日", u"利用日", u"Дата",
};

// Date3's source; «TANGGAL» appears in no other date list, while most entries repeat kDate1.
constexpr std::u16string_view kDate3[] = {
    u"DATE", u"DATUM", u"DIA", u"Data Mov", u"Data do", u"DATE DE", u"BOKFDATUM", u"OKFDATUM",
    u"TRANSACTION DATE", u"Data Valuta", u"FECHA", u"MMDD", u"TANGGAL", u"Buchungsdatum", u"Valutadatum",
    u"COMPLETIONTIME",
    // Chinese, Japanese and the languages of the user interface.
    u"日期", u"交易日", u"取引日", u"利用日", u"Дата", u"年月日",
};

// Money-in names, in MoneyIn, AmountLike and HeaderWords; «PAYMENTS» sits here while the singular
// «PAYMENT» sits in kMoneyOut.
constexpr std::u16string_view kMoneyIn[] = {
    u"PAYMENTS", u"CREDIT", u"DEPOSIT", u"MONEY IN", u"ADDED", u"ADDITION", u"TO YOUR", u"RECEIPT", u"Dépôt",
    u"PAID IN", u"CRÉDITO", u"DepositsCredits", u"DEPOSIT CREDIT", u"entrada", u"créditos", u"Crédit",
    u"CRÉDIT", u"ABONOS", u"CREDIT AMOUNT", u"ENTRATE", u"CREDITS", u"MONTO DEL DEPOSITO", u"DEPOSIT/CREDIT",
    u"entradas", u"Kredit", u"CRŽDITO", u"CR_DITO", u"CRDITO", u"Credit Amount", u"Amount credit", u"paid in",
    u"money in", u"Deposit", u"Приход", u"amount added",
    // Chinese, Japanese and the languages of the user interface.
    u"收入", u"存入", u"入金", u"Haben", u"eingehend", u"Accrediti", u"Ingresos", u"Uznania", u"Wpływy", u"Поступление", u"Зачисление", u"Надходження", u"Зарахування", u"預入", u"預かり",
};

// Money-out names, in MoneyOut, AmountLike and HeaderWords; several appear in more than one
// spelling, for instance «WITHDRAWAL» and «WTHDRAWAL».
constexpr std::u16string_view kMoneyOut[] = {
    u"CHARGES", u"DEBIT", u"WITHDRAWAL", u"WTHDRAWAL", u"WITHDRAWN", u"MONEY OUT", u"SUBTRACT", u"FROM YOUR",
    u"PAYMENT", u"Retrait", u"PAID OUT", u"Subtractions", u"DÉBIT", u"ChequesDebits", u"CHEQUE DEBIT",
    u"saídas", u"débitos", u"Débit", u"CARGOS", u"DEBIT AMOUNT", u"USCITE", u"DEBITS", u"MONTO DEL RETIRO",
    u"RETIRO", u"CHEQUE/DEBIT", u"DŽBITO", u"D_BITO", u"DBITO", u"AMOUNT DEBIT", u"Zahlung", u"zurücktreten",
    u"Расход", u"soll", u"Ausgabe", u"subtract", u"支払総額", u"DÉBITO", u"EXPENSE", u"DISBURSEMENT",
    // Chinese, Japanese and the languages of the user interface.
    u"支出", u"取出", u"出金", u"ausgehend", u"Addebiti", u"Obciążenia", u"Wydatki", u"Списание", u"Списання", u"Витрати", u"引出", u"支払金額", u"支払い金額",
};

// Signed amount names ending in currency codes; AmountLike and HeaderWords drop the seven codes of
// kAmountCurrencies but keep «USD», while Amount keeps them all.
constexpr std::u16string_view kAmount[] = {
    u"AMOUNT", u"transaksiebedrag", u"Valor", u"Bedrag", u"MONTANT", u"TRANSACTION AMOUNT", u"BELOPP",
    u"Připsáno", u"Cantidad", u"TRANS AMOUNT", u"IMPORTE", u"menge", u"wert", u"net", u"MUTASI", u"量",
    u"Betrag", u"USD", u"Movimento", u"MERCHANT CURRENCY", u"EUR", u"GBP", u"CAD", u"AUD", u"NZD", u"BRL",
    u"AED",
    // Chinese, Japanese and the languages of the user interface.
    u"金额", u"金額", u"入出金", u"Importo", u"Kwota", u"Сумма", u"Сума",
};

// Check number names, in Check and HeaderWords; they include the general word «NUMBER».
constexpr std::u16string_view kCheck[] = {
    u"CHECK", u"CHEQUE", u"SERIAL NO", u"SERIAL", u"Nr. Doc.", u"NUMBER", u"CHECK NO.", u"CHECK NUMBER",
    u"chkref", u"docnum", u"Schecknummer", u"Numéro de mouvement", u"Nœmero de Referencia",
    u"Nmero de Referencia", u"N_mero de Referencia", u"Dcto", u"Instrument No", u"DRAFTNUMBER", u"CK NUM",
    u"CHECKNBR",
};

// Payee names; «Transaktion» is also a memo name in kMemo1, and «vendor» differs only in case from
// «VENDOR» in kCheckNegative.
constexpr std::u16string_view kPayee[] = {
    u"payee", u"name", u"VENDOR NAME", u"vendor", u"Naam", u"Empfaenger", u"Beguenstigter",
    u"Zahlungspflichtiger", u"merchant", u"Transaktion", u"Beneficiario",
    // Chinese, Japanese and the languages of the user interface.
    u"对方户名", u"交易对手名称", u"Auftraggeber", u"Empfänger", u"Kontrahent", u"Контрагент", u"Получатель", u"Отримувач", u"Bénéficiaire",
};

// The first memo list: MemoFirstPart returns it alone, Memo puts it before kMemo2, and HeaderWords
// takes it in.
constexpr std::u16string_view kMemo1[] = {
    u"DETAILS", u"DESCRIPTION", u"MEMO", u"NARRATIVE", u"Merchant Name", u"SOURCE", u"LOCATION",
    u"TRANSACTION", u"beskrywing", u"eskrivning", u"HISTÓRICO", u"PARTICULARS", u"ACTIVITY DESCRIPTION",
    u"Payment type and details", u"Nome do", u"Favorecido", u"Libell",
    u"Merchant Name or Transaction Description", u"TEXT", u"DESCRIZIONE", u"Descripción", u"DESCRIPCION",
    u"ACTIVITY", u"DESCRIÇÃO", u"Transaktion", u"Lançamento", u"descrição",
    // Chinese, Japanese and the languages of the user interface.
    u"摘要", u"交易说明", u"交易描述", u"内容", u"Opis", u"Tytuł", u"Описание", u"Опис", u"Призначення платежу", u"Назначение платежа", u"Verwendungszweck",
};

// Memo names reached only through Memo; HeaderWords does not hold them.
constexpr std::u16string_view kMemo2[] = {
    u"Histórico", u"Descrição", u"Payments Credits", u"Purchases Cash Advances", u"DESCRIPCI",
    u"Omschrijving", u"Destination", u"MERCHANT NAME OR TRANSACTION DESCRIPTION", u"Popis transakce",
    u"PAYMENT PURPOSE", u"TRANSACTION DESCRIPTION", u"DETAIL", u"ADDITIONAL", u"KETERANGAN", u"DESC",
    u"Buchungstext", u"Opération",
};

// Balance names, in Balance, AmountLike and HeaderWords.
constexpr std::u16string_view kBalance[] = {
    u"BALANCE", u"SOLDE", u"saldo", u"RESULTING BALANCE", u"STATEMENT BALANCE", u"ANCIEN SOLDE",
    u"BOOKED BALANCE", u"NEWBALANCE", u"ACCOUNTBALANCE",
    // Chinese, Japanese and the languages of the user interface.
    u"余额", u"残高", u"Остаток", u"Залишок",
};

// Parts of compound header names, used only by HeaderWords.
constexpr std::u16string_view kHeaderExtras[] = {
    u"EFF", u"OF TRANSACTION", u"POSTING", u"Datum", u"transactie", u"boeking", u"DATE DE", u"TXN", u"OPER",
    u"LIQ", u"BOOKED AND", u"OPERAZIONE", u"COMPLETION",
};

// Type words taken in by HeaderWords; kTypeColumn, the type column list, is not.
constexpr std::u16string_view kHeaderTypeWords[] = {
    u"TRANSACTION TYPE", u"TYPE", u"GST TYPE",
};

// Names for Excluded; «Debit Card No.» contains «Debit», which kMoneyOut lists in upper case as
// «DEBIT».
constexpr std::u16string_view kExcluded[] = {
    u"Debit Card No.", u"vreemde valuta", u"in euros",
};

// Names for CheckNegative, mostly spellings of account number; «account» is an entry of
// kAccountName too.
constexpr std::u16string_view kCheckNegative[] = {
    u"VENDOR", u"account", u"account number", u"acc", u"accnumber", u"acctnumber", u"accountnumber",
    u"acount",
};

// Currency column names, used by Currency only; the codes themselves sit in kAmountCurrencies and
// CurrencyCodes.
constexpr std::u16string_view kCurrency[] = {
    u"CCY", u"Currency", u"MONEDA", u"DEVISE", u"Валюта",
};

// Account name columns; «account» alone is an entry here, and «ACCOUNT TYPE» in kAccountType also
// holds the word.
constexpr std::u16string_view kAccountName[] = {
    u"APACCOUNT", u"account name", u"acct. name", u"acc. name", u"account", u"Nom du compte", u"accountname",
};

constexpr std::u16string_view kTag[] = {
    u"TAG",
};

// German day words hold "TAG" ("Buchungstag" is the booking date), and so do date names.
constexpr std::u16string_view kTagNegative[] = {
    u"BUCHUNGSTAG", u"VALUTATAG", u"WERTSTELLUNGSTAG", u"UMSATZTAG", u"ZAHLUNGSTAG", u"AUSFÜHRUNGSTAG",
    u"STICHTAG", u"DATUM", u"DATE",
};

constexpr std::u16string_view kAccountType[] = {
    u"ACCOUNT TYPE", u"Тип счета",
};

// Single-entry lists give one-item texts: Join({{kAddress}}) is «"ADDRESS"», quotes included.
constexpr std::u16string_view kAddress[] = {
    u"ADDRESS",
};

constexpr std::u16string_view kBankID[] = {
    u"BANKID",
};

constexpr std::u16string_view kGross[] = {
    u"GROSS",
};

constexpr std::u16string_view kFee[] = {
    u"FEE",
};

constexpr std::u16string_view kCleared[] = {
    u"CLEARED", u"RECONCILED",
};

// Reference names; «Ref» and «REF» are separate entries, and Join writes both.
constexpr std::u16string_view kReference[] = {
    u"FITID", u"Reference ID", u"Transaction ID", u"Reference", u"Ref", u"Референс", u"Referenz",
    u"REFERENCIA", u"REF",
};

constexpr std::u16string_view kReimbursed[] = {
    u"reimbursed",
};

// From here to kTicker the lists name investment columns: action, price, security, quantity,
// commission, amount transferred, item and ticker.
constexpr std::u16string_view kInvestmentAction[] = {
    u"investmentaction", u"action",
};

constexpr std::u16string_view kPrice[] = {
    u"price", u"COURS", u"unit value",
};

constexpr std::u16string_view kSecurityName[] = {
    u"security name", u"symbol", u"fund", u"investment option", u"security",
};

constexpr std::u16string_view kQuantity[] = {
    u"quantity", u"qty", u"shares", u"QUANTITE", u"UNITS",
};

constexpr std::u16string_view kCommission[] = {
    u"commission", u"fees",
};

constexpr std::u16string_view kAmountTransferred[] = {
    u"transferred",
};

// «ITEM» is also the one entry of kCategoryNegative.
constexpr std::u16string_view kInvestmentItem[] = {
    u"ITEM",
};

// «SYMBOL» here and «symbol» in kSecurityName differ only in case.
constexpr std::u16string_view kTicker[] = {
    u"TICKER", u"SYMBOL",
};

// Type column names; «TYPE» also stands in kHeaderTypeWords and kTypeName, and kTypeColumnNegative
// and kNotTypeColumnStarts list «TAX».
constexpr std::u16string_view kTypeColumn[] = {
    u"TRANSACTIONTYPE", u"CRDR", u"DRCR", u"CrŽditoDŽbito", u"CrditoDbito", u"Cr_ditoD_bito", u"DEBITCREDIT",
    u"DEBITCREDITFLAG", u"TYPE", u"BAICODE",
    // Chinese, Japanese and the languages of the user interface.
    u"借贷", u"收支",
};

constexpr std::u16string_view kCategory[] = {
    u"CATEGORY", u"Ledger", u"CODE", u"Kategori",
};

constexpr std::u16string_view kSplit[] = {u"SPLIT"};
// "入出金" (money in and out) holds "出金" but is a signed amount.
constexpr std::u16string_view kMoneyOutNegative[] = {u"METHOD", u"入出金"};
// kCategoryNegative through kTypeName hold one entry each, so their accessors return texts like
// «"CAT"» for SplitAmountNegative.
constexpr std::u16string_view kCategoryNegative[] = {u"ITEM"};
constexpr std::u16string_view kTypeColumnNegative[] = {u"TAX"};
constexpr std::u16string_view kSplitAmountNegative[] = {u"CAT"};
constexpr std::u16string_view kOpeningBalance[] = {u"OPENING BALANCE"};
constexpr std::u16string_view kTotal[] = {u"TOTAL"};
constexpr std::u16string_view kTypeName[] = {u"TYPE"};
// Shares «AMOUNT» and «DATE» with the amount and date lists, and «METHOD» with kMoneyOutNegative
// and kNotTypeColumnStarts.
constexpr std::u16string_view kNotMemoNames[] = {u"FLAG", u"AMOUNT", u"DATE", u"METHOD"};
constexpr std::u16string_view kNotTypeColumnStarts[] = {u"METHOD", u"TAX"};

// Currency codes at the end of the amount keywords; they name an amount column but say nothing
// about a header line or a date column.
constexpr std::u16string_view kAmountCurrencies[] = {u"EUR", u"GBP", u"CAD", u"AUD", u"NZD", u"BRL", u"AED"};

using Keywords = std::span<const std::u16string_view>;

// One list of a composed keyword text, less the entries of `without`.
struct TPart
{
    // A view of one of the constexpr arrays above; they have static storage, so a span built from
    // them never dangles.
    Keywords Words;
    // Empty by default, so a part without it keeps every entry.
    Keywords Without = {};
};

// A linear, exact and case-sensitive comparison: «eur» would not match «EUR». An empty list gives
// false.
bool Contains(Keywords list, std::u16string_view word)
{
    for (const std::u16string_view entry : list) {
        if (entry == word)
            return true;
    }
    return false;
}

// The parts one after the other as quoted, comma-separated items: "DATE","DATUM",…
QString Join(std::initializer_list<TPart> parts)
{
    QString text;
    for (const TPart &part : parts) {
        for (const std::u16string_view entry : part.Words) {
            // Filtered by exact equality, so {kAmount, kAmountCurrencies} drops «EUR» but would
            // keep a differently cased or spaced form.
            if (Contains(part.Without, entry))
                continue;
            // Commas go only between items: the text has no leading or trailing comma, and parts
            // with nothing left add none.
            if (!text.isEmpty())
                text += QLatin1Char(',');
            text += QLatin1Char('"');
            // The size is passed because a u16string_view need not end in a null.
            text += QStringView(entry.data(), static_cast<qsizetype>(entry.size()));
            text += QLatin1Char('"');
        }
    }
    // Join({{kCommission}}) gives «"commission","fees"»; parts that all end up empty give an empty
    // QString.
    return text;
}

} // namespace

namespace ColumnKeywords
{

const QString &Date1()
{
    // Built on the first call only, as a function-local static whose initialisation the language
    // makes thread-safe; every accessor below returns such a reference, valid until program exit.
    static const QString list = Join({{kDate1}});
    return list;
}

const QString &Date2()
{
    static const QString list = Join({{kDate2}});
    return list;
}

const QString &Date3()
{
    static const QString list = Join({{kDate3}});
    return list;
}

const QString &MoneyIn()
{
    static const QString list = Join({{kMoneyIn}});
    return list;
}

const QString &MoneyOut()
{
    static const QString list = Join({{kMoneyOut}});
    return list;
}

const QString &Amount()
{
    // Keeps every currency code of kAmount, unlike AmountLike and HeaderWords.
    static const QString list = Join({{kAmount}});
    return list;
}

const QString &AmountLike()
{
    // Money out, money in, amounts without the seven currency codes, then balance names: the text
    // holds «"USD"» and «"CHARGES"» but not «"EUR"».
    static const QString list = Join({{kMoneyOut}, {kMoneyIn}, {kAmount, kAmountCurrencies}, {kBalance}});
    return list;
}

const QString &Check()
{
    static const QString list = Join({{kCheck}});
    return list;
}

const QString &Payee()
{
    static const QString list = Join({{kPayee}});
    return list;
}

const QString &Memo()
{
    // kMemo1 first, then kMemo2: the same entries as MemoFirstPart followed by the second memo
    // list.
    static const QString list = Join({{kMemo1}, {kMemo2}});
    return list;
}

const QString &MemoFirstPart()
{
    static const QString list = Join({{kMemo1}});
    // kMemo1 alone, without the kMemo2 entries that Memo adds.
    return list;
}

const QString &Balance()
{
    static const QString list = Join({{kBalance}});
    return list;
}

const QString &HeaderWords()
{
    // Eleven parts in this order; kDate2, kDate3, kMemo2 and kTypeColumn are not among them, and
    // an entry that two parts share, such as «Transaktion» in kPayee and kMemo1, appears twice.
    static const QString list = Join({{kDate1}, {kHeaderExtras}, {kAmount, kAmountCurrencies}, {kMoneyOut}, {kMoneyIn}, {kMemo1}, {kHeaderTypeWords},
                                     {kPayee}, {kCategory}, {kCheck}, {kBalance}});
    return list;
}

const QString &Excluded()
{
    static const QString list = Join({{kExcluded}});
    return list;
}

const QString &MoneyOutNegative()
{
    // «"METHOD","入出金"»: names set against the money-out list.
    static const QString list = Join({{kMoneyOutNegative}});
    return list;
}

const QString &CheckNegative()
{
    static const QString list = Join({{kCheckNegative}});
    return list;
}

const QString &Currency()
{
    static const QString list = Join({{kCurrency}});
    return list;
}

const QString &AccountName()
{
    static const QString list = Join({{kAccountName}});
    return list;
}

const QString &Split()
{
    static const QString list = Join({{kSplit}});
    return list;
}

const QString &Category()
{
    static const QString list = Join({{kCategory}});
    return list;
}

const QString &CategoryNegative()
{
    // «"ITEM"», the same text InvestmentItem returns.
    static const QString list = Join({{kCategoryNegative}});
    return list;
}

const QString &Tag()
{
    // «"TAG"»; TagNegative lists names that also contain those letters.
    static const QString list = Join({{kTag}});
    return list;
}

const QString &TagNegative()
{
    static const QString list = Join({{kTagNegative}});
    return list;
}

const QString &AccountType()
{
    static const QString list = Join({{kAccountType}});
    return list;
}

const QString &Address()
{
    static const QString list = Join({{kAddress}});
    return list;
}

const QString &BankID()
{
    static const QString list = Join({{kBankID}});
    return list;
}

const QString &Gross()
{
    static const QString list = Join({{kGross}});
    return list;
}

const QString &Fee()
{
    static const QString list = Join({{kFee}});
    return list;
}

const QString &TypeColumn()
{
    // Type column names, joined like every list above; compare the unquoted TypeWordsKept and
    // TypeWordsFound below.
    static const QString list = Join({{kTypeColumn}});
    return list;
}

const QString &TypeColumnNegative()
{
    static const QString list = Join({{kTypeColumnNegative}});
    return list;
}

const QString &Cleared()
{
    static const QString list = Join({{kCleared}});
    return list;
}

const QString &Reference()
{
    static const QString list = Join({{kReference}});
    return list;
}

const QString &Reimbursed()
{
    static const QString list = Join({{kReimbursed}});
    return list;
}

const QString &InvestmentAction()
{
    // «"investmentaction","action"», in lower case as written.
    static const QString list = Join({{kInvestmentAction}});
    return list;
}

const QString &Price()
{
    static const QString list = Join({{kPrice}});
    return list;
}

const QString &SecurityName()
{
    static const QString list = Join({{kSecurityName}});
    return list;
}

const QString &Quantity()
{
    static const QString list = Join({{kQuantity}});
    return list;
}

const QString &Commission()
{
    static const QString list = Join({{kCommission}});
    return list;
}

const QString &AmountTransferred()
{
    static const QString list = Join({{kAmountTransferred}});
    return list;
}

const QString &InvestmentItem()
{
    static const QString list = Join({{kInvestmentItem}});
    return list;
}

const QString &Ticker()
{
    static const QString list = Join({{kTicker}});
    return list;
}

const QString &SplitAmountNegative()
{
    static const QString list = Join({{kSplitAmountNegative}});
    return list;
}

const QString &OpeningBalance()
{
    static const QString list = Join({{kOpeningBalance}});
    return list;
}

const QString &Total()
{
    static const QString list = Join({{kTotal}});
    return list;
}

const QString &TypeName()
{
    static const QString list = Join({{kTypeName}});
    return list;
}

const QString &NotMemoNames()
{
    static const QString list = Join({{kNotMemoNames}});
    return list;
}

const QString &NotTypeColumnStarts()
{
    static const QString list = Join({{kNotTypeColumnStarts}});
    return list;
}

const QString &TypeWordsKept()
{
    // Unlike the Join texts, a plain list: no quotes, and every item, the last included, ends in a
    // comma; it holds one- and two-letter words such as «D», «CR» and «AF».
    static const QString text =
        QStringLiteral("CRDITO,DBITO,CRŽDITO,DŽBITO,DÉBIT,CRÉDIT,DEBIT,CREDIT,CHARGE,CR,DR,KREDIT,D,BIJ,AF,CRÉDITO,DÉBITO,"
                       "CHK,DEP,");
    return text;
}

const QString &TypeWordsFound()
{
    // The same items as TypeWordsKept, with «POS,» added at the end.
    static const QString text =
        QStringLiteral("CRDITO,DBITO,CRŽDITO,DŽBITO,DÉBIT,CRÉDIT,DEBIT,CREDIT,CHARGE,CR,DR,KREDIT,D,BIJ,AF,CRÉDITO,DÉBITO,"
                       "CHK,DEP,POS,");
    return text;
}

const QString &CurrencyCodes()
{
    // The same plain form; unlike kAmountCurrencies it holds «USD» and lacks «NZD», «BRL» and
    // «AED».
    static const QString text = QStringLiteral("EUR,USD,CAD,AUD,GBP,");
    return text;
}

} // namespace ColumnKeywords
