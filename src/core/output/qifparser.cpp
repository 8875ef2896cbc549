// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qifparser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "core/output/datetextcache.h"
#include "core/output/numberpattern.h"
#include "core/output/qifinvestment.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/datehelper.h"

namespace
{

const QString initialDateFormat = QStringLiteral("MM/DD'YYYY");

constexpr qsizetype payeeLimit = 255;
constexpr qsizetype memoLimit = 255;
constexpr qsizetype categoryLimit = 255;
constexpr qsizetype splitMemoLimit = 64;
constexpr qsizetype splitCategoryLimit = 40;
constexpr qsizetype tagLimit = 32;
constexpr int maxDecimals = 13;

QString &userDateFormat()
{
    static QString format = initialDateFormat;
    return format;
}

// Removes characters up to U+0020 from both ends.
QString trimmed(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 0x20)
        --end;
    return begin == 0 && end == s.size() ? s : s.sliced(begin, end - begin);
}

// The output number pattern of each number of decimals, read once.
const TNumberPattern &numberPattern(int decimals)
{
    static const std::array<TNumberPattern, maxDecimals + 1> patterns = [] {
        std::array<TNumberPattern, maxDecimals + 1> table;
        for (int d = 0; d <= maxDecimals; ++d)
            table[size_t(d)] = TNumberPattern(TAmountHelper::PrepareAmountFormat(d));
        return table;
    }();
    return patterns[size_t(std::clamp(decimals, 0, maxDecimals))];
}

// The fixed output date pattern of each target, as text made once.
const QString &fixedDateFormat(quint8 QIFTarget)
{
    static const std::array<QString, QIFTargetList::Names.size()> formats = [] {
        std::array<QString, QIFTargetList::Names.size()> table;
        for (size_t code = 0; code < table.size(); ++code) {
            const std::u16string_view format = QIFTargetRules(quint8(code)).DateFormat;
            table[code] = QString::fromUtf16(format.data(), qsizetype(format.size()));
        }
        return table;
    }();
    return formats[QIFTarget < formats.size() ? QIFTarget : QIFTargetQuicken2018Win];
}

// The formatter pattern of an output date pattern: double quotes dropped and the separators
// "-", ".", "/" and "'" quoted so that they are written as they stand. "MM/DD'YYYY" becomes
// MM"/"DD"'"YYYY.
QString formatterPattern(const QString &pattern)
{
    QString out;
    for (const QChar c : pattern) {
        if (c == u'"')
            continue;
        if (c == u'-' || c == u'.' || c == u'/' || c == u'\'') {
            out += u'"';
            out += c;
            out += u'"';
        } else {
            out += c;
        }
    }
    return out;
}

// The formatter pattern of the output date pattern last used; made again only when it changes.
const QString &formatterPatternOf(const QString &pattern)
{
    static QString source;
    static QString formatter;
    // The pattern is usually the very text seen last time (shared data): no need to compare it.
    const bool same = pattern.constData() == source.constData() && pattern.size() == source.size();
    if (formatter.isEmpty() || (!same && pattern != source)) {
        source = pattern;
        formatter = formatterPattern(pattern);
    }
    return formatter;
}

TDateTextCache &dateTexts()
{
    static TDateTextCache cache;
    return cache;
}

// Whether a UTF-16 unit is one that Cleanup replaces.
bool needsCleanup(char16_t u)
{
    return u == u'*' || u == u'!' || u == u'\'' || u == u'…' || u == u'\r' || u == u'\n';
}

// The character Cleanup puts in place of u.
char16_t cleanedUnit(char16_t u)
{
    switch (u) {
    case u'*':
        return u'-';
    case u'…':
    case u'!':
        return u'.';
    case u'\'':
    case u'\r':
    case u'\n':
        return u' ';
    default:
        return u;
    }
}

// A line break ends a field line: in a value it would start a line of its own, read as another
// field («NFC\nMobile» would become a check number "FC" and a line "Mobile"). Every value is
// copied through this, so no text can reach the file as more than one line.
QChar lineUnit(QChar c)
{
    return c == u'\r' || c == u'\n' ? QChar(u' ') : c;
}

#if defined(__SSE2__)
// Whether any of the eight units at p needs Cleanup.
bool anyOfEightNeedsCleanup(const char16_t *p)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i found = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'*')), _mm_cmpeq_epi16(units, _mm_set1_epi16(u'!'))),
        _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'\'')),
                     _mm_cmpeq_epi16(units, _mm_set1_epi16(short(u'…')))));
    const __m128i lineBreaks =
        _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'\r')), _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\n')));
    return _mm_movemask_epi8(_mm_or_si128(found, lineBreaks)) != 0;
}
#endif

// Whether any character of text needs Cleanup.
bool anyNeedsCleanup(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
#if defined(__SSE2__)
    // Eight units at a time; the last eight overlap the ones before them rather than taking the
    // rest one by one (payees and memos are short, so the rest is a good part of the text).
    if (size >= 8) {
        qsizetype at = 0;
        for (; at + 8 <= size; at += 8) {
            if (anyOfEightNeedsCleanup(units + at))
                return true;
        }
        return at < size && anyOfEightNeedsCleanup(units + size - 8);
    }
#endif
    return std::any_of(units, units + size, needsCleanup);
}

// The first limit characters of s as TQIFParser::Cleanup makes them: s itself when nothing
// changes, otherwise the cleaned copy made in store (whose room is used again from record to record).
QStringView cleanedStart(const QString &s, qsizetype limit, QString &store)
{
    const QStringView start = QStringView(s).left(limit);
    if (!anyNeedsCleanup(start))
        return start;
    store.resize(start.size());
    std::transform(start.utf16(), start.utf16() + start.size(), store.begin(),
                   [](char16_t u) { return QChar(cleanedUnit(u)); });
    return store;
}

// A UTF-16 unit with its letter case folded as QString's case-insensitive comparison folds it
// ("ſ" and "s" are the same letter there); ASCII without a look-up.
char16_t foldedUnit(char16_t u)
{
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
    return char16_t(QChar::toCaseFolded(char32_t(u)));
}

// Whether text equals lower (ASCII, lower case) with letter case ignored as
// QStringView::compare(..., Qt::CaseInsensitive) ignores it.
bool equalsIgnoringCase(QStringView text, std::u16string_view lower)
{
    if (size_t(text.size()) != lower.size())
        return false;
    for (size_t i = 0; i < lower.size(); ++i) {
        if (foldedUnit(text[qsizetype(i)].unicode()) != lower[i])
            return false;
    }
    return true;
}

// Where lower (ASCII, lower case, not empty) first occurs in text with letter case ignored as
// QStringView::indexOf(..., Qt::CaseInsensitive) ignores it; -1 when it does not. A character
// outside the BMP never folds to ASCII, so its surrogates never match.
qsizetype indexOfIgnoringCase(QStringView text, std::u16string_view lower)
{
    const qsizetype last = text.size() - qsizetype(lower.size());
    for (qsizetype at = 0; at <= last; ++at) {
        if (foldedUnit(text[at].unicode()) == lower[0]
            && equalsIgnoringCase(text.sliced(at + 1, qsizetype(lower.size()) - 1), lower.substr(1)))
            return at;
    }
    return -1;
}

// Where the lines of a record go: a list of lines, or one text with CR LF after every line.
class TLineListSink
{
public:
    explicit TLineListSink(QStringList &lines) : FLines(lines) { }
    void Field(QStringView code, QStringView value)
    {
        if (!value.isEmpty())
            Opening(code, value);
    }
    // Written even when value is empty: the line opens a group (a split part's "S").
    void Opening(QStringView code, QStringView value)
    {
        QString line = code + value;
        std::transform(line.begin() + code.size(), line.end(), line.begin() + code.size(), lineUnit);
        FLines.append(line);
    }
    void Number(QStringView code, const TNumberPattern &pattern, double value, QChar decimalSeparator)
    {
        QString line = code.toString();
        pattern.AppendTo(line, value, decimalSeparator, {});
        FLines.append(line);
    }
    void Line(QStringView line) { FLines.append(line.toString()); }

private:
    QStringList &FLines;
};

// Writes straight into the text: room is made ahead (the text's size runs ahead of what was
// written, usually once per record), so a field costs one copy instead of three appends. The text
// gets its real size back when the sink goes.
class TTextSink
{
public:
    explicit TTextSink(QString &out) : FOut(out), FSize(out.size()) { }
    // How much of the text is written.
    qsizetype Size() const { return FSize; }
    ~TTextSink() { FOut.resize(FSize); }
    TTextSink(const TTextSink &) = delete;
    TTextSink &operator=(const TTextSink &) = delete;

    void Field(QStringView code, QStringView value)
    {
        if (!value.isEmpty())
            Opening(code, value);
    }
    // Written even when value is empty: the line opens a group (a split part's "S").
    void Opening(QStringView code, QStringView value)
    {
        QChar *p = Room(code.size() + value.size() + 2);
        p = std::copy(code.begin(), code.end(), p);
        p = std::transform(value.begin(), value.end(), p, lineUnit);
        EndLine(p);
    }
    void Number(QStringView code, const TNumberPattern &pattern, double value, QChar decimalSeparator)
    {
        QChar *p = Room(code.size() + pattern.MaxLength(0) + 2);
        p = std::copy(code.begin(), code.end(), p);
        EndLine(pattern.Write(p, value, decimalSeparator, {}));
    }
    void Line(QStringView line)
    {
        QChar *p = Room(line.size() + 2);
        EndLine(std::copy(line.begin(), line.end(), p));
    }

private:
    // Where the next count characters go.
    QChar *Room(qsizetype count)
    {
        // Enough for a whole record of ordinary fields at once.
        constexpr qsizetype ahead = 1024;
        if (FSize + count > FOut.size())
            FOut.resize(FSize + count + ahead);
        return FOut.data() + FSize;
    }
    void EndLine(QChar *p)
    {
        *p++ = u'\r';
        *p++ = u'\n';
        FSize = p - FOut.constData();
    }

    QString &FOut;
    qsizetype FSize;
};

// The "L" line. A transfer names the other account through the payee, in brackets as QIF marks
// an account (a bare name would be read as a category of that name): «Transfer to Savings»
// writes «L[Savings]». Any other category is followed by the tags: «Food» with tags
// «Work /Travel» writes «LFood /Work /Travel».
template <typename Sink>
void writeCategory(Sink &sink, QStringView category, QStringView payee, const QString &rawTag)
{
    // Letter case is folded one UTF-16 unit at a time, so only a text of eight units can match.
    if (equalsIgnoringCase(category, u"transfer")) {
        for (const std::u16string_view prefix : {std::u16string_view(u"transfer from "), std::u16string_view(u"transfer to ")}) {
            const qsizetype at = indexOfIgnoringCase(payee, prefix);
            if (at >= 0) {
                const QStringView account = payee.sliced(at + qsizetype(prefix.size()));
                if (!account.isEmpty())
                    sink.Field(u"L", QString(u"["_qs + account + u']'));
                return;
            }
        }
        return;
    }
    if (rawTag.isEmpty()) {
        sink.Field(u"L", category);
        return;
    }
    QString tags = trimmed(rawTag);
    if (!tags.startsWith(u'/'))
        tags.prepend(u'/');
    tags.replace(u", "_qs, u" /"_qs);
    tags.replace(u","_qs, u" /"_qs);
    tags.prepend(u' ');
    sink.Field(u"L", QString(category.toString() + QStringView(tags).first(std::min(tags.size(), tagLimit))));
}

// The lines of an investment record after the cleared status: the QIF action names what happened
// (the amount, quantity and price are magnitudes, the action gives their direction).
template <typename Sink>
void writeInvestment(Sink &sink, const TParsedTransaction &T, QStringView payee, QStringView memo,
                     const TNumberPattern &shares, QChar decimalSeparator)
{
    bool known = true;
    sink.Field(u"Y", trimmed(T.SecurityName()));
    sink.Field(u"N", QIFInvestment::Action(T, known));
    // A dividend or interest moves no shares: no price or quantity of 0 is written for it.
    if (T.Price() != 0)
        sink.Number(u"I", shares, std::fabs(T.Price()), decimalSeparator);
    if (T.Quantity() != 0)
        sink.Number(u"Q", shares, std::fabs(T.Quantity()), decimalSeparator);
    if (T.Commission() != 0)
        sink.Number(u"O", shares, T.Commission(), decimalSeparator);
    if (memo != payee)
        sink.Field(u"M", memo);
    sink.Field(u"P", payee);
}

// Split lines are written only when more than one part carries an amount. Each part is its
// category, memo and amount in that order (S, E, $): readers attach an "E" to the part an "S"
// opened and close the part at "$". A part without a category still opens with a bare "S",
// or readers would add its amount to the part before. A part with neither an amount nor a
// category says nothing and is left out; a zero part with a category is kept.
template <typename Sink>
void writeSplits(Sink &sink, const TParsedTransaction &T, const TNumberPattern &amounts, QChar decimalSeparator)
{
    const auto &splits = T.Splits();
    const auto nonZero = std::count_if(splits.begin(), splits.end(),
                                       [](const auto &part) { return part && part->Amount() != 0; });
    if (nonZero <= 1)
        return;
    for (const auto &part : splits) {
        const QString category = part ? TQIFParser::Cleanup(part->MappedCategory().left(splitCategoryLimit)) : QString();
        if (!part || (part->Amount() == 0 && category.isEmpty()))
            continue;
        sink.Opening(u"S", category);
        sink.Field(u"E", TQIFParser::Cleanup(part->Memo().left(splitMemoLimit)));
        sink.Number(u"$", amounts, part->Amount(), decimalSeparator);
    }
}

// What writing a record takes from the options, looked up once for all the records of a file.
struct TRecordContext
{
    explicit TRecordContext(const TQIFOptions &options)
        : Options(options)
        , Rules(QIFTargetRules(options.QIFTarget))
        , DecimalSeparator(options.QIFDecimalComma ? u',' : u'.')
        , Amounts(numberPattern(options.AmountDecimals))
        , Shares(numberPattern(options.SharesDecimals))
        , DatePattern(formatterPatternOf(Rules.DateFormat.empty() ? userDateFormat() : fixedDateFormat(options.QIFTarget)))
    {
    }

    const TQIFOptions &Options;
    const TQIFTargetRules &Rules;
    const QChar DecimalSeparator;
    const TNumberPattern &Amounts;
    const TNumberPattern &Shares;
    const QString DatePattern; // in the formatter's notation
    // Cleaned payee and memo of the record being written.
    QString PayeeText;
    QString MemoText;
};

// Writes the record of T: an investment record (under "!Type:Invst") when investment is set,
// otherwise a bank record.
template <typename Sink>
void writeRecord(Sink &sink, const TParsedTransaction &T, TRecordContext &context, bool investment)
{
    const TQIFTargetRules &rules = context.Rules;
    const QChar decimalSeparator = context.DecimalSeparator;

    sink.Field(u"D", dateTexts().Text(T.Date(), context.DatePattern, rules.EnglishMonthNames));

    // An investment record's "N" line is its action: it has no check number.
    if (!investment) {
        QStringView check = T.CheckNum();
        if (rules.CheckNumberLast4 && check.size() > 4)
            check = check.last(4);
        sink.Field(u"N", check);
    }
    sink.Number(u"T", context.Amounts, investment ? std::fabs(T.Amount()) : T.Amount(), decimalSeparator);
    sink.Field(u"A", T.Address());

    const QStringView payee = cleanedStart(T.MappedPayee(), payeeLimit, context.PayeeText);
    const QStringView memo = cleanedStart(T.Memo(), memoLimit, context.MemoText);
    const QStringView category = QStringView(T.MappedCategory()).left(categoryLimit);
    writeCategory(sink, category, payee, T.RawTag());

    if (rules.ClearedLine)
        sink.Field(u"C", context.Options.AlwaysMarkCleared ? QStringView(u"*") : QStringView(T.Cleared()));
    sink.Field(u"F", T.Reimbursed());

    if (investment) {
        writeInvestment(sink, T, payee, memo, context.Shares, decimalSeparator);
    } else {
        if (!T.InvestmentAction().isEmpty() && TQIFParser::GetInvestmentAction(T.InvestmentAction()) == u"REMINDER")
            sink.Field(u"N", u"REMINDER");
        sink.Field(u"M", memo);
        sink.Field(u"P", payee);
    }

    writeSplits(sink, T, context.Amounts, decimalSeparator);
    if (T.FinalAccountType() == AccountTypeCode::Invoice)
        sink.Field(u"XI", T.Amount() < 0 ? QStringView(u"3") : QStringView(u"1"));
    sink.Line(u"^");
}

} // namespace

QString TQIFParser::OutputDateFormatForTarget(quint8 QIFTarget)
{
    return fixedDateFormat(QIFTarget);
}

void TQIFParser::SetDateFormat(const QString &s)
{
    userDateFormat() = s;
}

const QString &TQIFParser::DateFormat()
{
    return userDateFormat();
}

void TQIFParser::Reset()
{
    userDateFormat() = initialDateFormat;
    dateTexts().Clear();
}

QStringList &TQIFParser::TransactionToQIF(const TParsedTransaction &T, QStringList &QIFLines, bool QIFDecimalComma,
                                          int AmountDecimals, int SharesDecimals, bool AlwaysMarkCleared,
                                          quint8 QIFTarget)
{
    return TransactionToQIF(T, QIFLines, {QIFDecimalComma, AmountDecimals, SharesDecimals, AlwaysMarkCleared, QIFTarget});
}

QStringList &TQIFParser::TransactionToQIF(const TParsedTransaction &T, QStringList &QIFLines, const TQIFOptions &options)
{
    QIFLines.clear();
    TLineListSink sink(QIFLines);
    TRecordContext context(options);
    writeRecord(sink, T, context, QIFInvestment::IsInvestmentRecord(T));
    return QIFLines;
}

void TQIFParser::AppendTransactionQIF(const TParsedTransaction &T, QString &out, const TQIFOptions &options)
{
    TTextSink sink(out);
    TRecordContext context(options);
    writeRecord(sink, T, context, QIFInvestment::IsInvestmentRecord(T));
}

void TQIFParser::AppendTransactionsQIF(const QList<TParsedTransaction *> &transactions, QString &out,
                                       std::vector<qsizetype> &starts, const TQIFOptions &options)
{
    const std::vector<char> investment = QIFInvestment::InvestmentRecords(transactions);
    AppendTransactionsQIF(transactions, investment, out, starts, options);
}

void TQIFParser::AppendTransactionsQIF(const QList<TParsedTransaction *> &transactions,
                                       std::span<const char> investment, QString &out,
                                       std::vector<qsizetype> &starts, const TQIFOptions &options)
{
    Q_ASSERT(investment.size() == size_t(transactions.size()));
    TTextSink sink(out);
    TRecordContext context(options);
    for (qsizetype i = 0; i < transactions.size(); ++i) {
        starts.push_back(sink.Size());
        writeRecord(sink, *transactions.at(i), context, investment[size_t(i)] != 0);
    }
    starts.push_back(sink.Size());
}

void TQIFParser::TransactionItemToQIF(QStringList &QIFLines, const QString &QIFType, const QString &QIFValue)
{
    if (!QIFValue.isEmpty())
        QIFLines.append(QIFType + QIFValue);
}

QStringList &TQIFParser::QIFAccountInfo(const TParsedAccount *A, QStringList &QIFLines, QStringList &AccountLines,
                                        quint8 QIFTarget, int AccountCount)
{
    QIFLines.clear();
    const QString type = QIFAccountType(A ? A->FinalAccountRawType() : QString());
    bool block = false;
    switch (QIFTargetRules(QIFTarget).AccountBlock) {
    case TQIFAccountBlock::Never:
        break;
    case TQIFAccountBlock::Always:
        block = true;
        break;
    case TQIFAccountBlock::WhenSeveralAccounts:
        block = AccountCount > 1;
        break;
    case TQIFAccountBlock::InvestmentAccounts:
        block = type == u"Invst";
        break;
    }
    if (block && A) {
        const QStringList lines {u"!Account"_qs, u"N"_qs + SingleLine(A->FinalAccountName()), u"T"_qs + type, u"^"_qs};
        AccountLines += lines;
        QIFLines += lines;
    }
    QIFLines.append(u"!Type:"_qs + type);
    return QIFLines;
}

QString TQIFParser::QIFAccountType(const QString &RawAccountType)
{
    switch (TParsedAccount::GetAccountType(RawAccountType)) {
    case AccountTypeCode::CreditCard:
        return QStringLiteral("CCard");
    case AccountTypeCode::Cash:
        return QStringLiteral("Cash");
    case AccountTypeCode::Investment:
        return QStringLiteral("Invst");
    case AccountTypeCode::Asset:
        return QStringLiteral("Oth A");
    case AccountTypeCode::Liability:
        return QStringLiteral("Oth L");
    case AccountTypeCode::Invoice:
        return QStringLiteral("Invoice");
    case AccountTypeCode::Bill:
        return QStringLiteral("Bill");
    default: // checking, credit line, saving and anything unrecognised
        return QStringLiteral("Bank");
    }
}

void TQIFParser::FillAccountTypes(QStringList &items)
{
    items = QStringList {u"Bank"_qs, u"CCard"_qs, u"Cash"_qs, u"Invst"_qs, u"Invoice"_qs};
}

QString TQIFParser::GetInvestmentAction(const QString &RawAction)
{
    if (RawAction.isEmpty())
        return RawAction;
    const QString action = trimmed(RawAction.toUpper());
    if (action.startsWith(u"BUY") && action != u"BUYX")
        return QStringLiteral("BUY");
    if (action.startsWith(u"SELL") && action != u"SELLX")
        return QStringLiteral("SELL");
    return action;
}

QString TQIFParser::Cleanup(const QString &s)
{
    if (!anyNeedsCleanup(s))
        return s;
    QString out = s;
    for (QChar &c : out)
        c = cleanedUnit(c.unicode());
    return out;
}

QString TQIFParser::SingleLine(const QString &s)
{
    if (!s.contains(u'\r') && !s.contains(u'\n'))
        return s;
    QString line = s;
    std::transform(line.begin(), line.end(), line.begin(), lineUnit);
    return line;
}
