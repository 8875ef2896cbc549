// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/headerline.h"

#include "core/import/columnkeywords.h"
#include "core/import/csvreader.h"
#include "core/import/fieldtypesignature.h"
#include "core/import/headerlayout.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/datehelper.h"
#include "core/recognition/matchhelper.h"

namespace
{

// Process-wide "Parse as is" switch that FindHeaderLine reads first; it is false until
// SetNoBodyDetection changes it.
bool ParseAsIs = false;

// Lines after this index are not scored any more; a header this far down is not a header.
constexpr int kLastScoredLine = 1000;
// A line's score must be greater than this, so a header needs at least three fields that hold
// header words.
constexpr int kMinimumHeaderScore = 2;
// This is far below any count of header words, so a line with a single value field never beats
// bestScore, which starts at 0, and never sets anyHeaderWord.
constexpr int kValueScore = -1000;

bool IsDateOrAmount(const QString &text)
{
    return TDateHelper::IsDate(text) || TAmountHelper::isThisAmount(text);
}

// «Statement date: 01/31/2020» or «Balance: 1,234.56» is a value, not a column name.
bool HoldsValue(const QString &field)
{
    if (IsDateOrAmount(field))
        return true;
    // Only the text after the first colon is tested; «Date: 01/31/2020» is a value, «Date» alone
    // is not.
    const qsizetype colon = field.indexOf(QLatin1Char(':'));
    return colon >= 0 && IsDateOrAmount(field.mid(colon + 1).trimmed());
}

int HeaderScore(const QStringList &fields)
{
    int score = 0;
    for (const QString &field : fields) {
        // Empty fields neither add to nor spoil the score.
        if (field.isEmpty())
            continue;
        if (HoldsValue(field))
            return kValueScore;
        // Each field adds at most one point, however many header words it holds.
        if (TMatchHelper::Match(field, ColumnKeywords::HeaderWords(), false, false))
            ++score;
    }
    return score;
}

// «TOTAL 1,234.56» or «Total: …», but not «Totally Fit Gym».
bool IsTotalLine(const QString &line)
{
    // Index 5 is the character after the first five, so a line that is exactly five characters
    // long is never taken as a total line.
    return TMatchHelper::Match(line, ColumnKeywords::Total(), false, true) && line.size() > 5
           && (line.at(5) == QLatin1Char(' ') || line.at(5) == QLatin1Char(':'));
}

bool AllEmpty(const QStringList &fields)
{
    for (const QString &field : fields) {
        if (!field.isEmpty())
            return false;
    }
    return true;
}

// A title line of a text and a date above rows that begin with a date:
//   Checking account 1234,01/31/2020
//   01/02/2020,Coffee shop,-3.50
bool StartsBelowTitle(const QString &previousSignature, const QString &signature)
{
    const bool titleAbove = previousSignature.startsWith(QLatin1String("ND"))
                            || previousSignature.startsWith(QLatin1String("SD"))
                            || previousSignature.startsWith(QLatin1String("SSSD"));
    return titleAbove && signature.startsWith(QLatin1Char('D'));
}

bool IsBlankOutsideSeparators(const QString &line, QChar separator)
{
    // An empty line also counts as blank, so LooksLikeHeader rejects it.
    for (const QChar c : line) {
        if (c != separator && !c.isSpace())
            return false;
    }
    return true;
}

bool LooksLikeNumber(const QString &field)
{
    // front() and back() need a non-empty field, which the only caller ensures. Example: «(12.50)»
    // looks like a number; «12 Main St» does not, because it ends with a letter.
    const QChar first = field.front();
    const QChar last = field.back();
    const bool numberStart = first == QLatin1Char('(') || first == QLatin1Char('-') || first.isDigit();
    const bool numberEnd =
        last == QLatin1Char('(') || last == QLatin1Char(')') || last == QLatin1Char('-') || last.isDigit();
    return numberStart && numberEnd;
}

} // namespace

void SetNoBodyDetection(bool value)
{
    ParseAsIs = value;
}

bool NoBodyDetection()
{
    return ParseAsIs;
}

int FindHeaderLine(const QStringList &lines, QChar separator)
{
    if (ParseAsIs)
        return 0;
    int result = 0;
    int bestScore = 0;
    bool layoutTested = false;
    bool anyHeaderWord = false;
    QStringList fields;
    QStringList previous;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Opening-balance and total lines are neither scored nor used in the title test, not even
        // as the line below a title.
        if (TMatchHelper::Match(line, ColumnKeywords::OpeningBalance(), false, true) || IsTotalLine(line))
            continue;
        SplitCSVLine(line, fields, separator);
        if (i > 0 && !layoutTested) {
            SplitCSVLine(lines.at(i - 1), previous, separator);
            const QString signature = GetFieldTypeSignature(fields, QLatin1Char('E'));
            layoutTested = !signature.isEmpty();
            // The previous line's signature must start with one of the title prefixes, and this
            // line's signature must start with D.
            if (StartsBelowTitle(GetFieldTypeSignature(previous, QLatin1Char('E')), signature)) {
                result = static_cast<int>(i);
                continue;
            }
        }
        if (AllEmpty(fields))
            continue;
        const int score = HeaderScore(fields);
        anyHeaderWord = anyHeaderWord || score > 0;
        // The score must be strictly greater, so a tie keeps the earlier line.
        if (score > bestScore && score > kMinimumHeaderScore) {
            result = static_cast<int>(i);
            bestScore = score;
        }
        if (i > kLastScoredLine)
            break;
    }
    // No line holds a header word: column names in a language the keywords do not know.
    if (!anyHeaderWord && result == 0)
        result = qMax(0, FindHeaderLineByLayout(lines, separator));
    return result;
}

bool LooksLikeHeader(const QStringList &lines, QChar separator, int startLine)
{
    // startLine counts from 1, so startLine equal to lines.size() still names the last line, and 0
    // or a larger number gives false.
    if (startLine < 1 || lines.size() < startLine)
        return false;
    const QString &line = lines.at(startLine - 1);
    if (IsBlankOutsideSeparators(line, separator))
        return false;
    QStringList fields;
    SplitCSVLine(line, fields, separator);
    for (const QString &field : fields) {
        // Empty fields are skipped: they say nothing either way, and LooksLikeNumber needs at
        // least one character.
        if (!field.isEmpty() && LooksLikeNumber(field))
            return false;
    }
    return true;
}
