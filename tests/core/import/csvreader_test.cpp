// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/csvreader.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/import/csvconfig.h"
#include "core/import/lastingtext.h"
#include "core/import/widelinememo.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{
// One line to split, its separator and the expected fields, shared by the split, in-place and
// single-field tests.
struct SplitCase
{
    const char *name;
    QString line;
    QChar separator;
    QStringList expected;
};

// One static table, so SplitCSVLine, SplitCSVFields and CSVFieldAt are all checked against the
// same lines. From the cases: a trailing separator adds an empty field, and blanks after it add
// nothing more. An empty or blank line gives no fields. A quote opens a field only at its start,
// blanks allowed before it. A quote inside a field switches to quoted mode and takes the rest of
// the line. A leading empty tab field disappears.
const std::vector<SplitCase> &splitCases()
{
    static const std::vector<SplitCase> cases = {
        {"separator inside quotes", uR"(a,"b,c",d)"_qs, u',', {u"a"_qs, u"b,c"_qs, u"d"_qs}},
        {"doubled quotes", uR"("say ""hi""",x)"_qs, u',', {u"say \"hi\""_qs, u"x"_qs}},
        {"trailing separator", u"a,b,"_qs, u',', {u"a"_qs, u"b"_qs, QString()}},
        {"trailing separator then blanks", u"a,b, \t"_qs, u',', {u"a"_qs, u"b"_qs, QString()}},
        {"separator alone", u","_qs, u',', {QString(), QString()}},
        {"empty line", QString(), u',', {}},
        {"blank line", u" \t "_qs, u'|', {}},
        {"no separator", u"just text"_qs, u',', {u"just text"_qs}},
        {"fields trimmed", u"  a ,\tb  , c "_qs, u',', {u"a"_qs, u"b"_qs, u"c"_qs}},
        {"quote after blank opens", uR"(a,  "b,c" ,d)"_qs, u',', {u"a"_qs, u"b,c"_qs, u"d"_qs}},
        {"whole line quoted", uR"("01/15/2020,Coffee,-3.50")"_qs, u',',
         {u"01/15/2020"_qs, u"Coffee"_qs, u"-3.50"_qs}},
        {"inch mark switches quoted mode", uR"(a,Pipe 12" long,b,c)"_qs, u',',
         {u"a"_qs, u"Pipe 12\" long,b,c"_qs}},
        {"field quoted twice", uR"("""x""",y)"_qs, u',', {u"x"_qs, u"y"_qs}},
        {"quote the joiner took as text", uR"(1/2/2020,"""Joe's Diner",-1.25)"_qs, u',',
         {u"1/2/2020"_qs, u"\"Joe's Diner"_qs, u"-1.25"_qs}},
        {"unclosed quote takes the rest", uR"(a,"b,c)"_qs, u',', {u"a"_qs, u"b,c"_qs}},
        {"unclosed quote ending in a doubled quote", uR"(a,"b"")"_qs, u',', {u"a"_qs, u"b\""_qs}},
        {"leading empty tab field lost", u"\tb\tc"_qs, u'\t', {u"b"_qs, u"c"_qs}},
        {"tab separated quoted field", u"a\t\"b\tc\"\td"_qs, u'\t', {u"a"_qs, u"b\tc"_qs, u"d"_qs}},
        {"semicolon keeps decimal comma", u"12,50;Shop"_qs, u';', {u"12,50"_qs, u"Shop"_qs}},
        {"pipe separator", u"a|b||"_qs, u'|', {u"a"_qs, u"b"_qs, QString(), QString()}},
    };
    return cases;
}

TEST(SplitCSVLine, SplitsQuotesAndSeparators)
{
    for (const auto &c : splitCases()) {
        SCOPED_TRACE(c.name);
        // The list starts with "stale" to show that the split replaces its contents.
        QStringList fields{u"stale"_qs};
        SplitCSVLine(c.line, fields, c.separator);
        EXPECT_EQ(fields, c.expected);
    }
}

// One field read alone must be the field the whole split gives, for every position of every
// line and one past the end; a field joined from doubled quotes must survive the next reads.
// A line that reads a kept statement text in place gives the same fields, each reading the text
// in place too, except a field joined from pieces (doubled quotes), which is a copy. A line that
// owns its characters gives fields that own theirs: it may change or go before them.
TEST(SplitCSVLine, FieldsOfAKeptTextReadItInPlace)
{
    // Kept-text tracking is global and left on, so later code in the same process sees it enabled.
    LastingText::Enable();
    for (const SplitCase &c : splitCases()) {
        SCOPED_TRACE(c.name);
        // The line sits between other text. "before\n" is 7 characters, so the view starts at
        // offset 7 and the fields must read the middle of a larger kept buffer.
        const QString text = u"before\n"_qs + c.line + u"\nafter"_qs;
        LastingText::Keep(text);
        const QString line = LastingText::View(QStringView(text).sliced(7, c.line.size()));
        QStringList fields;
        SplitCSVLine(line, fields, c.separator);
        EXPECT_EQ(fields, c.expected);
    }
    const QString text = uR"(01/15/2020,"Coffee, large",-3.50,"say ""hi""")"_qs;
    LastingText::Keep(text);
    QStringList fields;
    SplitCSVLine(LastingText::View(text), fields, u',');
    ASSERT_EQ(fields, (QStringList{u"01/15/2020"_qs, u"Coffee, large"_qs, u"-3.50"_qs, u"say \"hi\""_qs}));
    // True when the field's characters lie inside text's own buffer, compared by pointer range.
    const auto inText = [&text](const QString &field) {
        return field.constData() >= text.constData() && field.constData() + field.size() <= text.constData() + text.size();
    };
    // The first three fields are plain or simply quoted. The fourth holds doubled quotes, so it is
    // joined into a copy.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(LastingText::ReadsInPlace(fields[i]) && inText(fields[i])) << i;
    EXPECT_FALSE(LastingText::ReadsInPlace(fields[3])) << "joined from pieces";

    // Appending makes a new string that is not kept, so all five fields must own their characters.
    const QString owned = text + u",x"_qs;
    SplitCSVLine(owned, fields, u',');
    ASSERT_EQ(fields.size(), 5);
    for (const QString &field : std::as_const(fields))
        EXPECT_FALSE(LastingText::ReadsInPlace(field)) << field.toStdString();
}

TEST(CSVFieldAt, EqualsTheFieldOfTheWholeSplit)
{
    std::vector<std::pair<QString, QChar>> lines;
    for (const auto &c : splitCases())
        lines.emplace_back(c.line, c.separator);
    const std::pair<QString, QChar> more[] = {
        {uR"("a ""b"" c","d,e",,"f""")"_qs, u','},
        {uR"(x, "y ""z""" , "",  ,w)"_qs, u','},
        {uR"(""""",b)"_qs, u','},
        {uR"(1;"2;3";"4""5";;6;)"_qs, u';'},
        {uR"(  "only"  )"_qs, u','},
        {uR"(a,b"c,d",e)"_qs, u','},
        {u"\"\""_qs, u','},
        {u"a\t\t\"b\"\"c\"\t"_qs, u'\t'},
        {uR"(12/31/2020,1.5,"x")"_qs, u','},
    };
    lines.insert(lines.end(), std::begin(more), std::end(more));
    // One scratch string is reused for every read, so each field must be correct even though
    // earlier joins have written to it.
    QString scratch;
    for (const auto &[line, separator] : lines) {
        SCOPED_TRACE(line.toStdString());
        QStringList fields;
        SplitCSVFields(line, fields, separator);
        std::vector<QString> read;
        // Columns run from -1 to one past the end. The vector is shifted by one, so column c is at
        // index c + 1, and out-of-range columns must give what QStringList::value gives, an empty
        // string.
        for (qsizetype column = -1; column <= fields.size() + 1; ++column)
            read.push_back(CSVFieldAt(line, column, separator, scratch).toString());
        EXPECT_EQ(read.front(), QString());
        for (qsizetype column = 0; column <= fields.size() + 1; ++column)
            EXPECT_EQ(read[std::size_t(column + 1)], fields.value(column)) << "column " << column;
    }
    // The view of a joined field stays valid while the scratch text is not reused.
    const QString joined = uR"(a,"b ""c""",d)"_qs;
    const QStringView second = CSVFieldAt(joined, 1, u',', scratch);
    EXPECT_EQ(second.toString(), u"b \"c\""_qs);
    // Column 2 needs no join, so scratch is not rewritten and the earlier view still reads the
    // joined text.
    EXPECT_EQ(CSVFieldAt(joined, 2, u',', scratch).toString(), u"d"_qs);
    EXPECT_EQ(second.toString(), u"b \"c\""_qs);
}

// The dot rule is global. Each test starts and ends with it on, so other tests do not see a state
// left by a split.
class SplitDotRule : public ::testing::Test
{
protected:
    void SetUp() override { TDateHelper::ConsiderDotAsSeparator(true); }
    void TearDown() override { TDateHelper::ConsiderDotAsSeparator(true); }
};

TEST_F(SplitDotRule, SlashOrDashDateSwitchesDotsOff)
{
    const struct
    {
        const char *name;
        QString line;
        bool dotsStillCount;
    } cases[] = {
        {"slash date", u"01/15/2019,Shop,1.5"_qs, false},
        {"dash date", u"2019-01-15,Shop,1.5"_qs, false},
        {"dotted date", u"15.01.2019,Shop,1.5"_qs, true},
        {"no date", u"Shop,1.5,x/y"_qs, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TDateHelper::ConsiderDotAsSeparator(true);
        QStringList fields;
        SplitCSVLine(c.line, fields, u',');
        EXPECT_EQ(TDateHelper::IsDotConsideredAsSeparator(), c.dotsStillCount);
        // Reading shown lines again, whole or one field, leaves the rule as it is.
        TDateHelper::ConsiderDotAsSeparator(true);
        SplitCSVFields(c.line, fields, u',');
        QString scratch;
        EXPECT_EQ(CSVFieldAt(c.line, 0, u',', scratch).toString(), fields.value(0));
        EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
    }
}

// Splits and header names of very wide lines, with the date helper's state after each step.
QStringList wideLineTrace()
{
    // Joins count copies of one field with commas.
    const auto repeat = [](const QString &field, int count) {
        QStringList fields;
        for (int i = 0; i < count; ++i)
            fields << field;
        return fields.join(u',');
    };
    QStringList names;
    // 1500 names cycle through Col0 to Col699, so most names repeat and the header numbering of
    // duplicates is exercised.
    for (int i = 0; i < 1500; ++i)
        names << u"Col"_qs + QString::number(i % 700);
    const QStringList lines = {
        names.join(u','),                                       // repeated names, no date
        u"15/01/2024,"_qs + repeat(u"1.5"_qs, 1500),            // proves day first, dots off
        repeat(u"31.01.2024"_qs, 600),                          // proves day first while dots count
        repeat(u"2024-01-31"_qs, 600) + u",x"_qs,               // dash dates: evidence each time
        repeat(u"1.5,Col"_qs, 1200),                            // changes nothing
    };
    TDateHelper::Reset();
    QStringList trace;
    // Records the fields together with the dot rule, the three date format weights and the
    // confirmed format, so any date side effect shows in the trace.
    const auto note = [&trace](const QStringList &fields) {
        trace << fields.join(u'|') + u" dots="_qs + QString::number(TDateHelper::IsDotConsideredAsSeparator())
                + u" weights="_qs + QString::number(TDateHelper::DateFormatWeight(0)) + u'/'
                + QString::number(TDateHelper::DateFormatWeight(1)) + u'/'
                + QString::number(TDateHelper::DateFormatWeight(2)) + u' ' + TDateHelper::ConfirmedDateFormat();
    };
    const QString orders[] = {u"m/d/y"_qs, u"d/m/y"_qs, u"y/m/d"_qs};
    // The dot rule is turned back on in even rounds, and rounds 0 and 3 reset the preferred order,
    // so the same lines meet the date helper in several states. Each round splits with both ','
    // and ';'.
    for (int round = 0; round < 6; ++round) {
        if (round % 2 == 0)
            TDateHelper::ConsiderDotAsSeparator(true);
        if (round % 3 == 0)
            TDateHelper::SetPreferredDateFormat(orders[round % 3]);
        for (const QChar separator : {u',', u';'}) {
            for (const QString &line : lines) {
                QStringList fields;
                SplitCSVLine(line, fields, separator);
                note(fields);
            }
            for (int start = 0; start <= 3; ++start) {
                QStringList header;
                note({QString::number(GetHeaderNames(lines, header, start, start != 2, separator))});
                note(header);
            }
        }
    }
    return trace;
}

// Within a load, very wide lines are split and named once and their date scan is skipped when
// it cannot change anything: every result and every date effect must stay as without the memo.
TEST(WideLineMemo, LoadGivesTheResultsAndDateEffectsOfNoMemo)
{
    const QStringList plain = wideLineTrace();
    QStringList remembered;
    {
        // The memo lasts only while this scope object lives, so the second trace runs inside one
        // load and the first outside any.
        const TWideLineScope load;
        remembered = wideLineTrace();
    }
    ASSERT_EQ(remembered.size(), plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i)
        ASSERT_EQ(remembered.at(i), plain.at(i)) << "step " << i;
    // The splits did switch the dot rule off after it was switched on again.
    EXPECT_TRUE(plain.filter(u" dots=0 "_qs).size() > 0 && plain.filter(u" dots=1 "_qs).size() > 0);
    // This test has no fixture, and the traces leave weights and a confirmed order in the date
    // helper.
    TDateHelper::Reset();
}

struct HeaderCase
{
    const char *name;
    QString text;
    int startLine;
    bool hasHeader;
    bool result;
    QStringList expected;
};

TEST(GetHeaderNames, BuildsUniqueNames)
{
    const HeaderCase cases[] = {
        {"names from header", u"Date,Payee,Amount\n1/2/2020,Shop,3\n1/3/2020,Bar,4"_qs, 1, true, true,
         {u"Date"_qs, u"Payee"_qs, u"Amount"_qs}},
        {"repeated names numbered by position", u"Amount,amount,AMOUNT\n1,2,3\n4,5,6"_qs, 1, true, true,
         {u"Amount"_qs, u"amount1"_qs, u"AMOUNT2"_qs}},
        {"repeated names compared trimmed", u"Date,Memo,Date \n1,2,3\n4,5,6"_qs, 1, true, true,
         {u"Date"_qs, u"Memo"_qs, u"Date2"_qs}},
        {"renamed column equal to a later name", u"A,a,A1,x\n1,2,3,4\n5,6,7,8"_qs, 1, true, true,
         {u"A"_qs, u"a1"_qs, u"A12"_qs, u"x"_qs}},
        {"empty header cell", u"Date,Amount,\n1,2,3\n4,5,6"_qs, 1, true, true,
         {u"Date"_qs, u"Amount"_qs, u"Field3"_qs}},
        {"no header", u"1/2/2020,Shop,3\n1/3/2020,Bar,4\n1/4/2020,Inn,5"_qs, 1, false, true,
         {u"Field1"_qs, u"Field2"_qs, u"Field3"_qs}},
        {"wider first data row", u"a,b,c,d,e,f\n1,2,3,4,5,6,7,8\n1,2"_qs, 1, true, true,
         {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs, u"Field7"_qs, u"Field8"_qs}},
        {"wider row that is the last line ignored", u"a,b\n1,2,3"_qs, 1, true, true, {u"a"_qs, u"b"_qs}},
        {"header below bank lines", u"Bank of X\nAccount 1\nDate,Amount\n1,2\n3,4"_qs, 3, true, true,
         {u"Date"_qs, u"Amount"_qs}},
        {"start line past the end", u"Date,Amount\n1,2"_qs, 3, true, false, {}},
        {"parse as is names from first line", u"1,2,3\n4,5,6"_qs, 0, false, true,
         {u"Field1"_qs, u"Field2"_qs, u"Field3"_qs}},
        {"parse as is single line", u"1,2,3"_qs, 0, false, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList names{u"stale"_qs};
        // Names start "stale", so even a failed call must leave the list empty.
        EXPECT_EQ(GetHeaderNames(c.text.split(u'\n'), names, c.startLine, c.hasHeader, u','), c.result);
        EXPECT_EQ(names, c.expected);
    }
}

TEST(GetHeaderNames, ReadsLayoutFromConfiguration)
{
    TCSVConfig config;
    // StartLine counts from 1, so 2 points at "Date;Amount" below the junk line.
    config.StartLine = 2;
    config.CHasHeader = true;
    config.CFieldSeparator = u';';
    QStringList names;
    ASSERT_TRUE(GetHeaderNames(u"junk\nDate;Amount\n1;2\n3;4"_qs.split(u'\n'), names, config));
    EXPECT_EQ(names, (QStringList{u"Date"_qs, u"Amount"_qs}));
}

TEST(GetFieldValue, LooksUpColumnsByNameIgnoringCase)
{
    const QStringList names{u"Date"_qs, u"Amount"_qs, u"Memo"_qs};
    // Only two values for three names, so the third name exists but has no value.
    const QStringList fields{u"1/2/2020"_qs, u" 12.50 "_qs};
    const struct
    {
        const char *name;
        QString column;
        bool exists;
        QString value;
    } cases[] = {
        {"exact name", u"Date"_qs, true, u"1/2/2020"_qs},
        {"other case, value trimmed", u"AMOUNT"_qs, true, u"12.50"_qs},
        {"row shorter than names", u"memo"_qs, true, QString()},
        {"unknown name", u"Payee"_qs, false, QString()},
        {"empty name", QString(), false, QString()},
    };
    // A known name gives true and a trimmed value, empty when the row is too short. An unknown or
    // empty name gives false and sets value to empty rather than leaving "stale".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString value = u"stale"_qs;
        EXPECT_EQ(TryGetFieldValue(c.column, names, fields, value), c.exists);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(GetFieldValue(c.column, names, fields), c.value);
    }
}

TEST(TrimLeadingBlankLines, DropsOnlyLeadingBlankLines)
{
    // Lines holding only spaces or tabs count as blank. The blank line after the header is kept,
    // because only leading ones go.
    QStringList lines{QString(), u"  \t"_qs, u"Date,Amount"_qs, QString(), u"1,2"_qs};
    TrimLeadingBlankLines(lines);
    EXPECT_EQ(lines, (QStringList{u"Date,Amount"_qs, QString(), u"1,2"_qs}));

    QStringList allBlank{u" "_qs, QString()};
    TrimLeadingBlankLines(allBlank);
    EXPECT_TRUE(allBlank.isEmpty());
}

struct JoinCase
{
    const char *name;
    QString text;
    QChar separator;
    QStringList expected;
    // The number of opening quotes that no later line closed and that were turned into text.
    qsizetype repaired;
};

TEST(JoinBrokenLines, JoinsLinesBrokenInsideQuotes)
{
    // Each line break inside a quoted field becomes one space. When no later line closes a quote,
    // the field is rewritten as quoted text, so "Joe's Diner" keeps its quote as a doubled quote,
    // and the following lines stay rows of their own.
    const JoinCase cases[] = {
        {"broken quoted field", u"Date,Memo,Amount\n1/2/2020,\"first\nsecond\",3\n1/3/2020,x,4"_qs, u',',
         {u"Date,Memo,Amount"_qs, u"1/2/2020,\"first second\",3"_qs, u"1/3/2020,x,4"_qs}, 0},
        {"field spanning three lines", u"a,\"b\nc\nd\",e"_qs, u',', {u"a,\"b c d\",e"_qs}, 0},
        {"inch mark is no open quote", u"Pipe 12\",3\nx,4"_qs, u',', {u"Pipe 12\",3"_qs, u"x,4"_qs}, 0},
        {"tab separated broken field", u"a\t\"b\nc\"\td\ne\tf"_qs, u'\t', {u"a\t\"b c\"\td"_qs, u"e\tf"_qs}, 0},
        {"record quoted as a whole unwrapped", u"\"a,\"\"b\"\"\"\nx,y"_qs, u',', {u"a,\"b\""_qs, u"x,y"_qs}, 0},
        {"odd characters cleaned", u"a\u00A0b,c\u0001d\ne\u009Df"_qs, u',', {u"a b,c d"_qs, u"e f"_qs}, 0},
        {"joined line cleaned", u"a,\"b\nc\u00A0d\""_qs, u',', {u"a,\"b c d\""_qs}, 0},
        // A quote no later line closes is text; the lines after it stay rows of their own.
        {"stray quote keeps the lines after it",
         u"Date,Payee,Amount\n1/2/2020,\"Joe's Diner,-1.25\n1/3/2020,Cafe,-2.00\n1/4/2020,Bar,-3.00"_qs, u',',
         {u"Date,Payee,Amount"_qs, u"1/2/2020,\"\"\"Joe's Diner\",-1.25"_qs, u"1/3/2020,Cafe,-2.00"_qs,
          u"1/4/2020,Bar,-3.00"_qs},
         1},
        {"open quote on the last line taken as text", u"a,b\nc,\"d"_qs, u',', {u"a,b"_qs, u"c,\"\"\"d\""_qs}, 1},
        {"stray quote ending a line", u"a,\"\nb,c"_qs, u',', {u"a,\"\"\"\""_qs, u"b,c"_qs}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = c.text.split(u'\n');
        EXPECT_EQ(JoinBrokenLines(lines, c.separator), c.repaired);
        EXPECT_EQ(lines, c.expected);
    }
}

// A field broken over lines is joined when its quote closes within the next 20 lines and
// 65,536 characters; beyond either bound the opening quote is taken as text.
TEST(JoinBrokenLines, JoinsWithinABoundedWindow)
{
    // One opening line, middleLines filler lines and a closing line, then an unrelated row that
    // must always survive.
    const auto brokenField = [](qsizetype middleLines, qsizetype middleLength) {
        QStringList lines{u"1,\"memo"_qs};
        for (qsizetype i = 0; i < middleLines; ++i)
            lines.append(QString(middleLength, u'x'));
        lines.append(u"end\",2"_qs);
        lines.append(u"3,next"_qs);
        return lines;
    };
    const struct
    {
        const char *name;
        qsizetype middleLines;
        qsizetype middleLength;
        bool joined;
    } cases[] = {
        {"closed on the 20th line", 19, 10, true},
        {"closed on the 21st line", 20, 10, false},
        {"closed within 64 KB", 1, 65000, true},
        {"closed past 64 KB", 2, 40000, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = brokenField(c.middleLines, c.middleLength);
        const qsizetype count = lines.size();
        const qsizetype repaired = JoinBrokenLines(lines, u',');
        if (c.joined) {
            EXPECT_EQ(repaired, 0);
            // Joined means one record line followed by "3,next".
            ASSERT_EQ(lines.size(), 2);
            EXPECT_TRUE(lines[0].startsWith(u"1,\"memo "_qs));
            EXPECT_TRUE(lines[0].endsWith(u" end\",2"_qs));
        } else {
            // Every line stays: the first with its quote as text, the closing one as it was (its
            // quote, inside a field, opens nothing).
            EXPECT_EQ(repaired, 1);
            ASSERT_EQ(lines.size(), count);
            EXPECT_EQ(lines[0], u"1,\"\"\"memo\""_qs);
            EXPECT_EQ(lines[count - 2], u"end\",2"_qs);
        }
        EXPECT_EQ(lines.constLast(), u"3,next"_qs);
    }
}

TEST(JoinBrokenLines, JoinedRecordQuotedAsWholeIsUnwrapped)
{
    // Only the joined text ends with three quotes: it is unwrapped after the join.
    QStringList lines{u"\"a,b"_qs, u"c\"\"\""_qs, u"d,e"_qs};
    JoinBrokenLines(lines, u',');
    EXPECT_EQ(lines, (QStringList{u"a,b c\""_qs, u"d,e"_qs}));
}

TEST(UnwrapQuotedLine, UnwrapsRecordsQuotedAsAWhole)
{
    const struct
    {
        const char *name;
        QString line;
        QString expected;
    } cases[] = {
        {"record with doubled quotes", uR"("a,""b""")"_qs, uR"(a,"b")"_qs},
        {"four quotes", uR"("""")"_qs, uR"(")"_qs},
        {"plain quoted line unchanged", uR"("a,b")"_qs, uR"("a,b")"_qs},
        {"too short", uR"(""")"_qs, uR"(""")"_qs},
        {"no leading quote", uR"(a,""b""")"_qs, uR"(a,""b""")"_qs},
        {"quadruple quote reduced pairwise", uR"("x""""y""")"_qs, uR"(x""y")"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnwrapQuotedLine(c.line), c.expected);
    }
}

TEST(CleanLineChars, ReplacesOddCharactersOnly)
{
    QString odd;
    // Each listed code point must become one space, so the cleaned line keeps its length.
    for (char16_t u : {char16_t(0x009D), char16_t(0xC2A0), char16_t(0x00A0), char16_t(1), char16_t(8),
                       char16_t(14), char16_t(31)})
        odd += QChar(u);
    EXPECT_EQ(CleanLineChars(odd), QString(odd.size(), u' '));

    // Tab, line feed, vertical tab, form feed, carriage return, space and ordinary letters such as
    // accented Latin or Cyrillic pass unchanged.
    const QString kept = u"a\tb\nc\u000Bd\u000Ce\rf \u00E9\u0416"_qs;
    EXPECT_EQ(CleanLineChars(kept), kept);
}

TEST(HasOpenQuote, TellsWhetherALineEndsInsideQuotes)
{
    const struct
    {
        const char *name;
        QString line;
        QChar separator;
        bool open;
    } cases[] = {
        {"no quote", u"a,b"_qs, u',', false},
        {"closed field", uR"(a,"b,c",d)"_qs, u',', false},
        {"open at start", uR"("abc)"_qs, u',', true},
        {"open after separator", uR"(a,"b)"_qs, u',', true},
        {"open after separator and spaces", uR"(a,  "b)"_qs, u',', true},
        {"inch mark ignored", uR"(a,12",b)"_qs, u',', false},
        {"doubled quotes inside closed field", uR"(a,"x""y",b)"_qs, u',', false},
        {"open after tab separator", u"a\t\"b"_qs, u'\t', true},
        {"tab padding before quote", u"a,\t\"b"_qs, u',', true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasOpenQuote(c.line, c.separator), c.open);
    }
}
} // namespace
