// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/qifcheck/qifchecker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/output/qifactions.h"
#include "core/output/qiftargets.h"
#include "core/platform/localeinfo.h"
#include "core/qifcheck/qifvalues.h"

namespace
{

// What the records of a section hold.
enum class TSectionKind {
    Transactions, // dated records with an amount and splits
    Investments, // dated records with an action
    List, // accounts, categories, classes, securities, memorized records: names and settings
    Unchecked, // price lines, which have no field codes
};

// Codes are single UTF-16 units that CheckFields uses as indexes into a 128-entry table, so each
// code listed here must be ASCII.
struct TSectionRule
{
    std::u16string_view Header; // as the format spells it, without "!"
    std::u16string_view Codes; // the field codes its records may hold
    TSectionKind Kind;
};

// The headers of the format and the field codes their records hold. Bank-like records may carry
// an address of several "A" lines and splits ("S", "E", "$", "%"); invoices add "X" lines.
constexpr TSectionRule sectionRules[] = {
    {u"Type:Bank", u"DTUCNPMALFSE$%", TSectionKind::Transactions},
    {u"Type:Cash", u"DTUCNPMALFSE$%", TSectionKind::Transactions},
    {u"Type:CCard", u"DTUCNPMALFSE$%", TSectionKind::Transactions},
    {u"Type:Oth A", u"DTUCNPMALFSE$%", TSectionKind::Transactions},
    {u"Type:Oth L", u"DTUCNPMALFSE$%", TSectionKind::Transactions},
    {u"Type:Invoice", u"DTUCNPMALFSE$%X", TSectionKind::Transactions},
    {u"Type:Bill", u"DTUCNPMALFSE$%X", TSectionKind::Transactions},
    {u"Type:Invst", u"DNYIQTUCPMOL$", TSectionKind::Investments},
    {u"Account", u"NTDL/$B", TSectionKind::List},
    {u"Type:Cat", u"NDTIEBR", TSectionKind::List},
    {u"Type:Class", u"ND", TSectionKind::List},
    {u"Type:Memorized", u"KDTUCNPMALFSE$%1234567", TSectionKind::List},
    {u"Type:Security", u"NSTGD", TSectionKind::List},
    {u"Type:Prices", u"", TSectionKind::Unchecked},
    {u"Option:AutoSwitch", u"", TSectionKind::Unchecked},
    {u"Clear:AutoSwitch", u"", TSectionKind::Unchecked},
    {u"Option:AllXfr", u"", TSectionKind::Unchecked},
};

// Codes that may stand more than once in a record.
constexpr std::u16string_view repeatable = u"SE$%AX";
// Codes whose value is a date or a number, never text.
constexpr std::u16string_view numericCodes = u"DTU$%IQOC";
// Investment actions that move shares without money: their records need no "T".
constexpr std::u16string_view shareActions[] = {u"ShrsIn", u"ShrsOut", u"StkSplit", u"Reminder",
                                                u"Grant",  u"Vest",    u"Expire",   u"Exercise"};

// Wraps the view without copying; the views used here point into the constexpr tables above, which
// live for the whole program.
QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

// The rule of a header («!Type:bank» finds «Type:Bank»), or null when it is none of the format's.
const TSectionRule *ruleOfHeader(QStringView header)
{
    // This assumes the header text starts with "!". Trimming lets «!Type:Bank » match, and case is
    // ignored; CheckHeaders compares the exact spelling separately.
    const QStringView name = header.sliced(1).trimmed();
    for (const TSectionRule &rule : sectionRules) {
        if (name.compare(view(rule.Header), Qt::CaseInsensitive) == 0)
            return &rule;
    }
    return nullptr;
}

// The rule of a record's section (TQIFFileRecord::Section: «Bank», «Account»).
const TSectionRule *ruleOfSection(const QString &section)
{
    // "Type:" is dropped before comparing, so «bank» finds «Type:Bank», while «Account» and
    // «Option:AllXfr» are compared whole. The first match in table order wins.
    for (const TSectionRule &rule : sectionRules) {
        const QStringView header = view(rule.Header);
        const QStringView name = header.startsWith(u"Type:") ? header.sliced(5) : header;
        if (section.compare(name, Qt::CaseInsensitive) == 0)
            return &rule;
    }
    return nullptr;
}

// Whether "?" stands where a letter was: a run of them («Д????») or one between two letters
// («D?P?T»). A lone "?" after a word is taken for a question and left alone; U+FFFD is a byte
// sequence the encoding could not read.
bool looksLost(QStringView text)
{
    // «D?P?T» is caught at its first "?", which has a letter on each side. «Why?» is not caught:
    // its "?" is the last character, which the loop never reaches.
    if (text.contains(QChar::ReplacementCharacter) || text.contains(u"??"))
        return true;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == u'?' && text[i - 1].isLetter() && text[i + 1].isLetter())
            return true;
    }
    return false;
}

// Digits after the decimal separator of an amount.
int decimalsOf(QStringView amount, QChar decimal)
{
    // Counts the characters after the last separator within the trimmed length: «12.345» with a
    // point gives 3, and a value with no separator gives 0.
    const qsizetype at = amount.lastIndexOf(decimal);
    return at < 0 ? 0 : int(amount.trimmed().size() - at - 1);
}

class TCheckRun
{
public:
    // An explicit DecimalComma option wins; otherwise the file's majority decides.
    // DecimalCommaOfFile reads FDocument, which is declared before FDecimalComma and so is
    // initialised first.
    TCheckRun(const TQIFDocument &document, const TQIFCheckOptions &options)
        : FDocument(document)
        , FOptions(options)
        , FDecimalComma(options.DecimalComma.value_or(DecimalCommaOfFile()))
    {
    }

    std::vector<TQIFFinding> Run()
    {
        CheckEncoding();
        CheckLineEnds();
        CheckHeaders();
        for (const TQIFFileRecord &record : FDocument.Records)
            CheckRecord(record);
        std::stable_sort(FFindings.begin(), FFindings.end(),
                         [](const TQIFFinding &l, const TQIFFinding &r) { return l.Line < r.Line; });
        return FFindings;
    }

private:
    // Record number 0 marks findings that belong to no record: encoding, headers and an empty
    // file.
    void Add(qsizetype record, qsizetype line, TQIFFindingKind kind, const QString &subject = {},
             const QString &expected = {})
    {
        FFindings.push_back({record, line, kind, subject, expected});
    }

    // The decimal separator the file's amounts use: a comma when more amounts end in a comma
    // part than in a point part.
    bool DecimalCommaOfFile() const
    {
        // Only T, U and $ values vote. «1.234,56» has its last comma at 5 after the point at 1, so
        // it counts as a comma. A value with neither counts for neither side, and a tie gives a
        // point.
        int commas = 0;
        int points = 0;
        for (const TQIFFileRecord &record : FDocument.Records) {
            for (const TQIFField &field : record.Fields) {
                if (field.Code != u'T' && field.Code != u'U' && field.Code != u'$')
                    continue;
                const qsizetype comma = field.Value.lastIndexOf(u',');
                const qsizetype point = field.Value.lastIndexOf(u'.');
                commas += comma > point ? 1 : 0;
                points += point > comma ? 1 : 0;
            }
        }
        return commas > points;
    }

    QString TargetName() const { return QIFTargets().value(*FOptions.Target); }

    void CheckEncoding()
    {
        // Without a target there is no encoding to hold the file against, so nothing is reported.
        if (!FOptions.Target)
            return;
        const TQIFEncoding reads = QIFTargetRules(*FOptions.Target).Encoding;
        // The two checks are independent. A UTF-8 target reports a byte-order mark, and any target
        // that does not read a code page reports a code-page file.
        if (reads == TQIFEncoding::Utf8 && FDocument.Encoding == TQIFFileEncoding::Utf8WithByteOrderMark)
            Add(0, 1, TQIFFindingKind::ByteOrderMark, {}, TargetName());
        if (reads != TQIFEncoding::CodePage && FDocument.Encoding == TQIFFileEncoding::CodePage)
            Add(0, 1, TQIFFindingKind::NotUtf8, QString::number(FDocument.CodePage), TargetName());
    }

    void CheckLineEnds()
    {
        // RecordAt maps each flagged line to the record that holds it, so these findings sort in
        // with that record's findings.
        for (const qsizetype line : FDocument.LineFeedOnly)
            Add(FDocument.RecordAt(line), line, TQIFFindingKind::LineFeedOnly);
        for (const qsizetype line : FDocument.StrayCarriageReturns)
            Add(FDocument.RecordAt(line), line, TQIFFindingKind::StrayCarriageReturn);
    }

    void CheckHeaders()
    {
        // Empty is reported only when there are neither headers nor records; a file of headers
        // alone is not empty.
        if (FDocument.Headers.empty() && FDocument.Records.empty())
            Add(0, 1, TQIFFindingKind::Empty);
        for (const TQIFHeader &header : FDocument.Headers) {
            const TSectionRule *rule = ruleOfHeader(header.Text);
            // «!type:bank» is a known header spelled another way, so it gets HeaderSpelling,
            // expecting «!Type:Bank». The exact comparison is untrimmed, so trailing spaces count
            // as a spelling finding too.
            if (!rule)
                Add(0, header.Line, TQIFFindingKind::UnknownSection, header.Text);
            else if (header.Text.sliced(1) != view(rule->Header))
                Add(0, header.Line, TQIFFindingKind::HeaderSpelling, header.Text, u"!"_qs + view(rule->Header));
        }
    }

    void CheckRecord(const TQIFFileRecord &record)
    {
        if (!record.Closed)
            Add(record.Number, record.LastLine, TQIFFindingKind::Unclosed);
        if (record.Section.isEmpty()) {
            Add(record.Number, record.FirstLine, TQIFFindingKind::NoSection);
            return;
        }
        const TSectionRule *rule = ruleOfSection(record.Section);
        // Records of unknown or unchecked sections get no field checks at all.
        if (!rule || rule->Kind == TSectionKind::Unchecked)
            return;
        CheckFields(record, *rule);
        // List records get field checks only: they have no date, amount or splits to check.
        if (rule->Kind == TSectionKind::List)
            return;
        CheckDate(record);
        CheckAmounts(record, rule->Kind);
        if (rule->Kind == TSectionKind::Transactions)
            CheckSplits(record);
        else
            CheckAction(record);
    }

    // Unknown codes, repeated fields and lost characters, field by field.
    void CheckFields(const TQIFFileRecord &record, const TSectionRule &rule)
    {
        // Every known code is ASCII.
        std::array<quint8, 128> counts {};
        // Codes not in the section's list are reported and skipped before indexing, which keeps
        // every index below 128.
        for (const TQIFField &field : record.Fields) {
            if (!view(rule.Codes).contains(field.Code)) {
                Add(record.Number, field.Line, TQIFFindingKind::UnknownField, QString(field.Code), record.Section);
                continue;
            }
            quint8 &count = counts[field.Code.unicode()];
            // The count stops at 2, so the quint8 cannot overflow and every repeat after the first
            // is reported. Three "N" lines give two findings, each with the record's full count,
            // 3.
            count = quint8(std::min(count + 1, 2));
            if (count == 2 && !view(repeatable).contains(field.Code))
                Add(record.Number, field.Line, TQIFFindingKind::RepeatedField, QString(field.Code),
                    QString::number(record.Count(field.Code)));
            // Date and number codes are never checked for lost characters, since "?" cannot stand
            // for a letter there.
            if (!view(numericCodes).contains(field.Code) && looksLost(field.Value))
                Add(record.Number, field.Line, TQIFFindingKind::LostCharacter, field.Value.toString());
        }
    }

    void CheckDate(const TQIFFileRecord &record)
    {
        const TQIFField *field = FieldOf(record, u'D');
        if (!field) {
            Add(record.Number, record.FirstLine, TQIFFindingKind::NoDate);
            return;
        }
        QDate date;
        // An empty pattern accepts a date in any field order, otherwise only the target's pattern.
        // The pattern is passed on as what was expected.
        const bool read = FOptions.DatePattern.isEmpty() ? QifValues::ReadDateAnyOrder(field->Value, date)
                                                         : QifValues::ReadDate(field->Value, FOptions.DatePattern, date);
        if (!read)
            Add(record.Number, field->Line, TQIFFindingKind::BadDate, field->Value.toString(),
                FOptions.DatePattern);
    }

    void CheckAmounts(const TQIFFileRecord &record, TSectionKind kind)
    {
        // Investment records also read I, Q and O as amounts.
        const std::u16string_view numbers = kind == TSectionKind::Investments ? u"TU$IQO" : u"TU$";
        for (const TQIFField &field : record.Fields) {
            double value = 0;
            if (view(numbers).contains(field.Code) && !QifValues::ReadAmount(field.Value, FDecimalComma, value))
                Add(record.Number, field.Line, TQIFFindingKind::BadAmount, field.Value.toString());
        }
        // Either T or U is enough. A record without both is reported, unless it is an investment
        // record whose canonical action moves only shares.
        if (record.Count(u'T') > 0 || record.Count(u'U') > 0)
            return;
        const QString action = QifActions::Canonical(record.Value(u'N'));
        const bool sharesOnly = kind == TSectionKind::Investments
                                && std::any_of(std::begin(shareActions), std::end(shareActions),
                                               [&action](std::u16string_view a) { return action == view(a); });
        if (!sharesOnly)
            Add(record.Number, record.FirstLine, TQIFFindingKind::NoAmount);
    }

    void CheckSplits(const TQIFFileRecord &record)
    {
        const qsizetype categories = record.Count(u'S');
        const qsizetype amounts = record.Count(u'$');
        // A record with neither "S" nor "$" has no splits to check.
        if (categories == 0 && amounts == 0)
            return;
        if (categories != amounts) {
            // When the counts differ and there is no category, there is at least one "$", so a
            // field is always found to point at.
            const TQIFField *first = FieldOf(record, categories > 0 ? u'S' : u'$');
            Add(record.Number, first->Line, TQIFFindingKind::SplitCount, QString::number(categories),
                QString::number(amounts));
        }
        // Percentage splits are not summed against the total.
        if (record.Count(u'%') == 0)
            CheckSplitSum(record);
    }

    // The "$" amounts against "T", to the finest decimal either is written with.
    void CheckSplitSum(const TQIFFileRecord &record)
    {
        const QChar decimal = FDecimalComma ? u',' : u'.';
        double total = 0;
        double sum = 0;
        int decimals = 0;
        const TQIFField *totalField = FieldOf(record, u'T');
        // A missing or unreadable "T", or any unreadable "$", ends the check without a finding.
        if (!totalField || !QifValues::ReadAmount(totalField->Value, FDecimalComma, total))
            return;
        decimals = decimalsOf(totalField->Value, decimal);
        const TQIFField *first = nullptr;
        for (const TQIFField &field : record.Fields) {
            double part = 0;
            if (field.Code != u'$')
                continue;
            if (!QifValues::ReadAmount(field.Value, FDecimalComma, part))
                return;
            first = first ? first : &field;
            sum += part;
            decimals = std::max(decimals, decimalsOf(field.Value, decimal));
        }
        // The tolerance is half a unit of the finest decimals written. T «100.00» with three "$"
        // of «33.33» sums to 99.99; the difference 0.01 exceeds 0.005, so SplitSum reports «99.99»
        // against «100.00». No "$" leaves first null and reports nothing.
        if (first && std::fabs(sum - total) > 0.5 * std::pow(10.0, -decimals))
            Add(record.Number, first->Line, TQIFFindingKind::SplitSum,
                QString::number(sum, 'f', decimals), totalField->Value.trimmed().toString());
    }

    void CheckAction(const TQIFFileRecord &record)
    {
        const TQIFField *field = FieldOf(record, u'N');
        // A record without an "N" is not reported here.
        if (field && !QifActions::IsKnown(field->Value))
            Add(record.Number, field->Line, TQIFFindingKind::UnknownAction, field->Value.toString());
    }

    // The first field of code in record, or null.
    static const TQIFField *FieldOf(const TQIFFileRecord &record, QChar code)
    {
        const auto found = std::find_if(record.Fields.begin(), record.Fields.end(),
                                        [code](const TQIFField &f) { return f.Code == code; });
        return found == record.Fields.end() ? nullptr : &*found;
    }

    // Both are held by reference, so the document and options must outlive the run; Check builds
    // the run as a temporary inside one call.
    const TQIFDocument &FDocument;
    const TQIFCheckOptions &FOptions;
    const bool FDecimalComma;
    std::vector<TQIFFinding> FFindings;
};

} // namespace

// With no target and an empty date pattern, the check reports no encoding findings and reads dates
// in any order. The code page only decides how CheckBytes decodes bytes.
TQIFCheckOptions TQIFCheckOptions::Lenient()
{
    TQIFCheckOptions options;
    options.CodePage = LocaleInfo().AnsiCodePage;
    return options;
}

// The target's own date format becomes the date pattern, so dates in any other order are reported
// as BadDate.
TQIFCheckOptions TQIFCheckOptions::ForTarget(quint8 QIFTarget)
{
    TQIFCheckOptions options = Lenient();
    options.Target = QIFTarget;
    const std::u16string_view pattern = QIFTargetRules(QIFTarget).DateFormat;
    options.DatePattern = QString::fromUtf16(pattern.data(), qsizetype(pattern.size()));
    return options;
}

std::vector<TQIFFinding> TQIFChecker::Check(const TQIFDocument &document, const TQIFCheckOptions &options)
{
    return TCheckRun(document, options).Run();
}

std::vector<TQIFFinding> TQIFChecker::CheckBytes(const QByteArray &bytes, const TQIFCheckOptions &options)
{
    // The document is read with the options' code page, and the temporary lives until Check
    // returns.
    return Check(TQIFReader::Read(bytes, options.CodePage), options);
}
