// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Quiet conversions of statement files into QIF by the real binary, the QIF read back.

#include <QFile>
#include <QStringEncoder>

#include "clirunner.h"
#include "core/import/csvconfig.h"
#include "core/import/csvprofiles.h"
#include "support/qtprinters.h"

namespace
{

// Both Payee and Memo are checked only when not null. Memo defaults to a null string, so a
// three-value initializer leaves the memo unchecked.
struct TExpected
{
    QString Date;   // as the default target writes it: MM/DD'YYYY
    double Amount;
    QString Payee;   // the P line; null: not checked
    QString Memo {}; // the M line; null: not checked
};

double amountOf(const TQIFRecord &record)
{
    return record.Field(u'T').remove(u',').toDouble();
}

QString payeeOf(const TQIFRecord &record)
{
    return record.Field(u'P');
}

void expectRecords(const QList<TQIFRecord> &records, const QList<TExpected> &expected)
{
    // ASSERT_EQ returns from this helper when the counts differ, so the indexed loop never reads
    // past either list. Records are compared in order.
    ASSERT_EQ(records.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].Field(u'D'), expected[i].Date);
        EXPECT_DOUBLE_EQ(amountOf(records[i]), expected[i].Amount);
        if (!expected[i].Payee.isNull()) {
            EXPECT_EQ(payeeOf(records[i]), expected[i].Payee);
        }
        if (!expected[i].Memo.isNull()) {
            EXPECT_EQ(records[i].Field(u'M'), expected[i].Memo);
        }
    }
}

// The é characters make the encoding cases differ in their bytes while all expect the same
// records, with the description as both payee and memo.
const QString cafeStatement = u"Date,Description,Amount\r\n"
                              u"01/15/2024,Café Olé,-4.50\r\n"
                              u"01/16/2024,Payroll,1200.00\r\n"_qs;
const QList<TExpected> cafeRecords{{u"01/15'2024"_qs, -4.50, u"Café Olé"_qs, u"Café Olé"_qs},
                                   {u"01/16'2024"_qs, 1200.00, u"Payroll"_qs, u"Payroll"_qs}};

QByteArray utf16LittleEndianWithMark(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

using ConvertTest = CliTest;

TEST_F(ConvertTest, CsvInEveryInputEncodingGivesTheSameRecords)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // Windows-1252 bytes come from toLatin1, which works because é encodes the same in both and
    // every other character is ASCII.
    const Case cases[] = {
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + cafeStatement.toUtf8()},
        {"UTF-8 without mark (é read as Ã© first)", cafeStatement.toUtf8()},
        {"Windows-1252", cafeStatement.toLatin1()},
        {"UTF-16 little-endian with mark", utf16LittleEndianWithMark(cafeStatement)},
        {"UTF-16 little-endian without mark", QStringEncoder(QStringEncoder::Utf16LE).encode(cafeStatement)},
        {"UTF-16 big-endian without mark", QStringEncoder(QStringEncoder::Utf16BE).encode(cafeStatement)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString statement = WriteFile(u"enc/statement.csv"_qs, c.bytes);
        const QString output = Path(u"enc/out.qif"_qs);
        // A previous case's output is removed, so a run that writes nothing yields no records and
        // fails the size check instead of passing on stale data.
        QFile::remove(output);
        const TRun run = Run({statement, output});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        expectRecords(Records(output), cafeRecords);
    }
}

TEST_F(ConvertTest, SemicolonSeparatedWithDecimalComma)
{
    // DD.MM.YYYY dates, semicolons and decimal commas: "2.345,67" must give 2345.67 and
    // "15.03.2024" must give 03/15'2024. The payee comes from the Empfänger column.
    const QString statement = WriteFile(u"konto.csv"_qs,
                                        u"Datum;Empfänger;Verwendungszweck;Betrag\r\n"
                                        u"15.03.2024;REWE Markt;Einkauf;-12,50\r\n"
                                        u"28.03.2024;Arbeitgeber GmbH;Gehalt März;2.345,67\r\n"_qs.toUtf8());
    const TRun run = Run({statement, Path(u"konto.qif"_qs)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    expectRecords(Records(Path(u"konto.qif"_qs)),
                  {{u"03/15'2024"_qs, -12.50, u"REWE Markt"_qs}, {u"03/28'2024"_qs, 2345.67, u"Arbeitgeber GmbH"_qs}});
}

TEST_F(ConvertTest, TxtWithSpaceAlignedColumns)
{
    const QString statement = WriteFile(u"card.txt"_qs, "Date        Description               Amount\r\n"
                                                        "02/03/2024  HARDWARE STORE 12         -45.20\r\n"
                                                        "02/05/2024  PAYMENT THANK YOU         300.00\r\n"
                                                        "02/09/2024  BOOKSHOP                  -19.99\r\n");
    const TRun run = Run({statement, Path(u"card.qif"_qs)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The description is taken as the memo; the payee is derived from it (its store number dropped).
    expectRecords(Records(Path(u"card.qif"_qs)),
                  {{u"02/03'2024"_qs, -45.20, u"HARDWARE STORE"_qs, u"HARDWARE STORE 12"_qs},
                   {u"02/05'2024"_qs, 300.00, u"PAYMENT THANK YOU"_qs, u"PAYMENT THANK YOU"_qs},
                   {u"02/09'2024"_qs, -19.99, u"BOOKSHOP"_qs, u"BOOKSHOP"_qs}});
}

TEST_F(ConvertTest, WorkbooksBothKinds)
{
    // Both workbooks must give these same four records. In the second record the payee lacks the
    // comma that the memo keeps.
    const QList<TExpected> expected{{u"03/01'2024"_qs, 1500.00, u"Opening deposit"_qs},
                                    {u"03/04'2024"_qs, -12.50, u"Café Zürich Bahnhofstr."_qs,
                                     u"Café Zürich, Bahnhofstr."_qs},
                                    {u"03/15'2024"_qs, -200.00, u"Transfer \"savings\""_qs},
                                    {u"03/28'2024"_qs, 2345.67, u"Salary"_qs}};
    for (const char *name : {"statement.xls", "statement.xlsx"}) {
        SCOPED_TRACE(name);
        const QString workbook = QStringLiteral(QUORVEX_FIXTURES_DIR "/workbooks/") + QString::fromLatin1(name);
        const QString output = Path(QString::fromLatin1(name) + u".qif"_qs);
        const TRun run = Run({workbook, output});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        expectRecords(Records(output), expected);
    }
}

TEST_F(ConvertTest, TwoFilesGoIntoOneQIF)
{
    const QString first = WriteFile(u"a.csv"_qs, cafeStatement.toUtf8());
    const QString workbook = QStringLiteral(QUORVEX_FIXTURES_DIR "/workbooks/statement.xlsx");
    // The missing file between the two statements is skipped and the run still ends with 0. The
    // output holds 2 + 4 = 6 records; only two payees are checked, not their order.
    const TRun run = Run({first, Path(u"missing.csv"_qs), workbook, Path(u"both.qif"_qs)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QList<TQIFRecord> records = Records(Path(u"both.qif"_qs));
    ASSERT_EQ(records.size(), 6);
    QStringList payees;
    for (const TQIFRecord &r : records)
        payees.append(payeeOf(r));
    EXPECT_TRUE(payees.contains(u"Café Olé"_qs)) << payees.join(u'|').toStdString();
    EXPECT_TRUE(payees.contains(u"Salary"_qs)) << payees.join(u'|').toStdString();
}

TEST_F(ConvertTest, NamedProfileMapsTheColumnsForEveryFile)
{
    // Recognition would take "Description" as the memo; the profile takes "Reference".
    WriteFile(u"config/Ledgerwick/CSV Mappings/MyBank.csvmap"_qs,
              "DATE=Posted\r\nAMOUNT=Value\r\nMEMO=Reference\r\nHASHEADER=1\r\nSTARTLINE=1\r\nFIELDSEPARATOR=,\r\n");
    const QByteArray header = "Posted,Description,Reference,Value\r\n";
    const QString a = WriteFile(u"a.csv"_qs, header + "04/02/2024,Grocery store,INV-1001,-20.00\r\n");
    const QString b = WriteFile(u"b.csv"_qs, header + "04/03/2024,Book shop,INV-1002,-30.00\r\n");
    // The output name ends in upper-case ".QIF". The expected third value is the payee, which here
    // equals the Reference column; the memo is not checked.
    const TRun run = Run({u"MyBank"_qs, a, b, Path(u"profile.QIF"_qs)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    expectRecords(Records(Path(u"profile.QIF"_qs)),
                  {{u"04/02'2024"_qs, -20.00, u"INV-1001"_qs}, {u"04/03'2024"_qs, -30.00, u"INV-1002"_qs}});
}

// Column names the ANSI page (1252 under en-US) cannot hold: the saved profile keeps them, so
// it still maps the columns of its statement.
TEST_F(ConvertTest, ProfileWithNamesOutsideTheAnsiPageStillMatchesItsStatement)
{
    // The profile is saved through TCSVProfiles::Save, not written as bytes, so the names are
    // stored the way the binary's own saving stores them.
    TCSVConfig config;
    ClearCSVConfig(config);
    config.DateField = u"Дата"_qs;
    config.AmountField = u"Сумма"_qs;
    config.MemoField = u"Примечание"_qs;
    config.CFieldSeparator = u',';
    ASSERT_TRUE(TCSVProfiles::Save(ProfilesFolder(), u"Bank"_qs, config).Ok());
    const QString statement = WriteFile(u"a.csv"_qs, u"Дата,Описание,Примечание,Сумма\r\n"
                                                     u"04/02/2024,Grocery store,INV-1001,-20.00\r\n"
                                                     u"04/03/2024,Book shop,INV-1002,-30.00\r\n"_qs.toUtf8());
    const TRun run = Run({u"Bank"_qs, statement, Path(u"out.qif"_qs)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The payee is left unchecked ({}), and the memo must come from the Примечание column.
    expectRecords(Records(Path(u"out.qif"_qs)), {{u"04/02'2024"_qs, -20.00, {}, u"INV-1001"_qs},
                                                {u"04/03'2024"_qs, -30.00, {}, u"INV-1002"_qs}});
}

TEST_F(ConvertTest, StoredChoicesDecideTheOutputAndAreNotWritten)
{
    // YNAB writes UTF-8 with a byte-order mark and takes the stored output date pattern;
    // "Positive" charges turn the statement's positive purchases into money out.
    const QByteArray settings = "[main]\r\nFileTarget=YNAB\r\nDateFormat=YYYY-MM-DD\r\ncreditcardswitch=1\r\n";
    WriteFile(u"config/Ledgerwick/Quorvex.ini"_qs, settings);
    const QString statement = WriteFile(u"card.csv"_qs, "Date,Description,Amount\r\n"
                                                        "05/06/2024,Café,4.50\r\n"
                                                        "05/07/2024,Refund,-10.00\r\n");
    const TRun run = Run({statement, Path(u"ynab.qif"_qs)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QByteArray bytes = ReadFile(Path(u"ynab.qif"_qs));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The three mark bytes are skipped before UTF-8 decoding. The date follows the stored
    // YYYY-MM-DD pattern, and credit-card switching flips signs: 4.50 becomes -4.50 and -10.00
    // becomes 10.00.
    const QList<TQIFRecord> records = ParseQIF(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].Field(u'D'), u"2024-05-06"_qs);
    EXPECT_EQ(payeeOf(records[0]), u"Café"_qs);
    EXPECT_DOUBLE_EQ(amountOf(records[0]), -4.50);
    EXPECT_DOUBLE_EQ(amountOf(records[1]), 10.00);
    // The settings file must keep its exact bytes after the run.
    EXPECT_EQ(ReadFile(SettingsFile()), settings) << "a quiet conversion writes no setting";
}

// Texts the target's code page cannot hold: the file is written all the same, standard error
// counts them (each different text once), quotes the first few and points to UTF-8; the output
// encoding "UTF-8" keeps them for any target, with YNAB's byte-order mark and no mark for others.
TEST_F(ConvertTest, TextsTheCodePageCannotHoldAreReportedOrKeptInUtf8)
{
    // Москва appears twice but counts once, so two texts are reported: Москва and Пятёрочка. Café
    // fits code page 1252.
    const QString statement = WriteFile(u"cyrillic.csv"_qs, u"Date,Description,Amount\r\n"
                                                            u"05/06/2024,Москва,-4.50\r\n"
                                                            u"05/07/2024,Café,-1.00\r\n"
                                                            u"05/08/2024,Пятёрочка,-2.00\r\n"
                                                            u"05/09/2024,Москва,-3.00\r\n"_qs.toUtf8());
    struct Case
    {
        const char *name;
        QByteArray settings;
        bool mark;        // the file starts with a UTF-8 byte-order mark
        bool utf8;        // the file is UTF-8, else Windows-1252
        bool reported;
    };
    const Case cases[] = {
        {"code page target", "", false, false, true},
        {"code page target, older encoding name", "qifoutputencoding=Western\r\n", false, false, true},
        {"code page target in UTF-8", "qifoutputencoding=UTF-8\r\n", false, true, false},
        {"UTF-8 target", "FileTarget=GnuCash\r\n", false, true, false},
        {"YNAB keeps its mark in UTF-8", "FileTarget=YNAB\r\nqifoutputencoding=UTF-8\r\n", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(u"config/Ledgerwick/Quorvex.ini"_qs, "[main]\r\n" + c.settings);
        const QString output = Path(u"out.qif"_qs);
        const TRun run = Run({statement, output});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const QByteArray bytes = ReadFile(output);
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.mark);
        const QByteArray body = c.mark ? bytes.mid(3) : bytes;
        // For the non-UTF-8 cases Latin-1 decoding is enough, since é and "?" have the same byte
        // in Latin-1 and 1252.
        const QString text = c.utf8 ? QString::fromUtf8(body) : QString::fromLatin1(body);
        const QList<TQIFRecord> records = ParseQIF(text);
        ASSERT_EQ(records.size(), 4);
        const QStringList payees{payeeOf(records[0]), payeeOf(records[1]), payeeOf(records[2]), payeeOf(records[3])};
        if (c.utf8) {
            EXPECT_EQ(payees, (QStringList{u"Москва"_qs, u"Café"_qs, u"Пятёрочка"_qs, u"Москва"_qs}));
        } else {
            // Each character the page cannot hold becomes one "?": Москва's 6 letters give 6, and
            // Пятёрочка's 9 give 9.
            EXPECT_EQ(payees, (QStringList{u"??????"_qs, u"Café"_qs, u"?????????"_qs, u"??????"_qs}));
        }
        if (c.reported) {
            EXPECT_TRUE(run.Err.contains(u"2 texts hold characters that code page 1252 cannot hold"_qs))
                << run.Err.toStdString();
            EXPECT_TRUE(run.Err.contains(u"«Москва», «Пятёрочка»."_qs)) << run.Err.toStdString();
            EXPECT_TRUE(run.Err.contains(u"UTF-8 target"_qs));
        } else {
            EXPECT_FALSE(run.Err.contains(u"cannot hold"_qs)) << run.Err.toStdString();
        }
    }
}

TEST_F(ConvertTest, BundledExampleStatement)
{
    // The bundled example must give 12 records. These include a check number on the N line
    // ("1043") and a payee taken from the memo without its store number.
    const QString example = QStringLiteral(QUORVEX_SOURCE_DIR "/examples/checking-march-2024.csv");
    const TRun run = Run({example, Path(u"example.qif"_qs)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QList<TQIFRecord> records = Records(Path(u"example.qif"_qs));
    ASSERT_EQ(records.size(), 12);
    EXPECT_EQ(records[0].Field(u'D'), u"03/01'2024"_qs);
    EXPECT_DOUBLE_EQ(amountOf(records[0]), 2850.00);
    EXPECT_EQ(payeeOf(records[1]), u"SHELL OIL SPRINGFIELD IL"_qs);
    EXPECT_EQ(records[1].Field(u'M'), u"SHELL OIL 57442231 SPRINGFIELD IL"_qs);
    EXPECT_EQ(records[2].Field(u'N'), u"1043"_qs);
    EXPECT_DOUBLE_EQ(amountOf(records[2]), -1200.00);
    EXPECT_EQ(records[11].Field(u'D'), u"03/29'2024"_qs);
    EXPECT_DOUBLE_EQ(amountOf(records[11]), 0.41);
}

TEST_F(ConvertTest, StoredMappingRulesDecidePayeesCategoriesAndTheAccountBlock)
{
    // The payee rule KROGER* maps to Kroger, and the category rule *SHELL* sets Auto:Fuel. The
    // Quicken target asks for the account block.
    const QByteArray settings = "[main]\r\nFileTarget=Quicken 2005-2017 Win\r\n"
                                "payeemapping=1\r\npayeecategorymapping=1\r\n"
                                "[main_payeemapping]\r\n0=KROGER*=Kroger\r\n"
                                "[main_payeecategorymapping]\r\n0=*SHELL*=Auto:Fuel\r\n";
    WriteFile(u"config/Ledgerwick/Quorvex.ini"_qs, settings);
    const QString statement = WriteFile(u"march.csv"_qs, "Date,Description,Amount\r\n"
                                                         "03/02/2024,SHELL OIL 57442231 SPRINGFIELD IL,-48.12\r\n"
                                                         "03/07/2024,KROGER #412 SPRINGFIELD IL,-126.37\r\n");
    const TRun run = Run({statement, Path(u"rules.qif"_qs)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The whole file is compared byte for byte. The account block appears twice, between the
    // AutoSwitch options, before "!Type:Bank". Each record has a C* line. Field order is D, T, L,
    // C, M, P. SHELL gets no payee rule, so its payee is the memo without the store number.
    EXPECT_EQ(QString::fromLatin1(ReadFile(Path(u"rules.qif"_qs))),
              u"!Option:AutoSwitch\r\n!Account\r\nNChecking\r\nTBank\r\n^\r\n!Clear:AutoSwitch\r\n"
              u"!Account\r\nNChecking\r\nTBank\r\n^\r\n!Type:Bank\r\n"
              u"D03/02'2024\r\nT-48.12\r\nLAuto:Fuel\r\nC*\r\nMSHELL OIL 57442231 SPRINGFIELD IL\r\n"
              u"PSHELL OIL SPRINGFIELD IL\r\n^\r\n"
              u"D03/07'2024\r\nT-126.37\r\nC*\r\nMKROGER #412 SPRINGFIELD IL\r\nPKroger\r\n^\r\n"_qs);
    EXPECT_EQ(ReadFile(SettingsFile()), settings) << "a quiet conversion writes no setting";
}

TEST_F(ConvertTest, StrayQuoteLosesNoRow)
{
    // The quote before «Joe's» is never closed: read as a quote of a broken field, it would take
    // every later row into the payee.
    QByteArray bytes = "Date,Description,Amount\r\n01/02/2024,\"Joe's Diner,-1.25\r\n";
    // The first row's payee is left unchecked, and its memo stays null by default.
    QList<TExpected> expected{{u"01/02'2024"_qs, -1.25, QString()}};
    // Ten more rows, days 3 to 12, with zero-padded days ("01/03/2024", "Shop 03"). All eleven
    // must come out as separate records.
    for (int day = 3; day <= 12; ++day) {
        bytes += QStringLiteral("01/%1/2024,Shop %1,-%1.00\r\n").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
        expected.append({QStringLiteral("01/%1'2024").arg(day, 2, 10, QLatin1Char('0')), -double(day), QString(),
                         QStringLiteral("Shop %1").arg(day, 2, 10, QLatin1Char('0'))});
    }
    const QString statement = WriteFile(u"diner.csv"_qs, bytes);
    const TRun run = Run({statement, Path(u"diner.qif"_qs)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(u"1 line(s) with a quote that was never closed"_qs)) << run.Err.toStdString();
    expectRecords(Records(Path(u"diner.qif"_qs)), expected);
}

// A brokerage statement read without a profile: every record is an investment record under
// "!Type:Invst" with a QIF action; an action word that names none is written all the same and
// reported on standard error with its count.
TEST_F(ConvertTest, InvestmentStatementWritesQifActionsAndReportsUnknownOnes)
{
    const QString statement = WriteFile(u"brokerage.csv"_qs, "Date,Action,Symbol,Description,Quantity,Price,Amount\r\n"
                                                             "03/15/2024,BOUGHT,AAPL,APPLE INC,10,150.00,-1500.00\r\n"
                                                             "03/20/2024,QUALIFIED DIVIDEND,AAPL,APPLE INC,,,12.50\r\n"
                                                             "03/22/2024,SPINOFF,NEWCO,NEWCO SHARES,3,,0\r\n"
                                                             "03/28/2024,SOLD,AAPL,APPLE INC,5,160.00,800.00\r\n");
    const TRun run = Run({statement, Path(u"out.qif"_qs)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QByteArray bytes = ReadFile(Path(u"out.qif"_qs));
    // The account blocks come first (no "!Type:" above them); the records follow the last one.
    EXPECT_TRUE(bytes.contains("!Account\r\nNChecking\r\nTInvst\r\n^\r\n!Type:Invst\r\nD03/15'2024\r\n"))
        << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("!Type:Bank"));
    QStringList actions;
    for (const TQIFRecord &record : Records(Path(u"out.qif"_qs))) {
        // Records with an empty type come from the account block above the first "!Type:" line and
        // are skipped. The N line of each investment record holds its action.
        if (!record.Type.isEmpty())
            actions << record.Field(u'N');
    }
    // SPINOFF still yields a record, written with ShrsIn, and is reported once with its count.
    EXPECT_EQ(actions, (QStringList {u"Buy"_qs, u"Div"_qs, u"ShrsIn"_qs, u"Sell"_qs}));
    EXPECT_TRUE(run.Err.contains(u"1 investment record(s) carry an action that is no QIF action: «SPINOFF»."_qs))
        << run.Err.toStdString();
}
