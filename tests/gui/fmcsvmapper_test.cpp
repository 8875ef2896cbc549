// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/import/fmcsvmapper.h"

#include <functional>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "core/import/csvconfig.h"
#include "gui/app/dialogrunner.h"
#include "gui/import/sourcetablemodel.h"
#include "support/qtprinters.h"

namespace
{

// The statement the mapper tests share: a header line, then three data rows. Its Notes column has
// no role in the configuration SetUp builds, and the PAYROLL row leaves Notes empty.
const QStringList statement = {
    QStringLiteral("Date,Description,Amount,Notes"),
    QStringLiteral("01/02/2024,COFFEE SHOP,-3.50,latte"),
    QStringLiteral("01/03/2024,PAYROLL,1200.00,"),
    QStringLiteral("01/05/2024,GROCER,-45.10,weekly"),
};

// Turns a role's caption into the index RoleBox takes, by its place in RoleTexts. A caption that
// is not among them gives -1, because indexOf answers -1.
int roleOf(const QString &text)
{
    return int(TfmCSVMapper::RoleTexts().indexOf(text));
}

class CSVMapperTest : public ::testing::Test
{
protected:
    // Each test starts from a cleared configuration with five roles named. Balance and Ref are no
    // columns of the statement, so tests can see what becomes of a configured column that the
    // statement lacks.
    void SetUp() override
    {
        ClearCSVConfig(config);
        config.DateField = QStringLiteral("Date");
        config.NameField = QStringLiteral("Description");
        config.AmountField = QStringLiteral("Amount");
        config.BalanceField = QStringLiteral("Balance");
        config.ReferenceField = QStringLiteral("Ref");
    }
    // Removes the hook after each test, so that a dialog shown by a later test is not answered by
    // this test's function.
    void TearDown() override { TDialogRunner::ResetHook(); }

    // Runs DoCSVMapping with `act` standing in for the user; answers what it returned.
    bool run(QString &name, const std::function<int(TfmCSVMapper &)> &act)
    {
        // The hook receives each dialog that DoCSVMapping shows. A dialog that is not a mapper
        // fails the test and is rejected; for a mapper, act's return value becomes the dialog's
        // result.
        TDialogRunner::SetHook([&](QDialog &dialog) {
            auto *mapper = qobject_cast<TfmCSVMapper *>(&dialog);
            EXPECT_NE(mapper, nullptr);
            return mapper ? act(*mapper) : int(QDialog::Rejected);
        });
        // config and name are passed by reference; the tests read them after the call to see what
        // the dialog stored, or that it stored nothing.
        return TfmCSVMapper::DoCSVMapping(statement, config, name);
    }

    TCSVConfig config;
};

TEST_F(CSVMapperTest, RoleRowsShowTheStatementColumnsAndTheConfiguration)
{
    config.MemoField = QStringLiteral("Not a column");
    // A mapper built directly, without exec, is enough to inspect its widgets; no dialog hook is
    // involved.
    TfmCSVMapper mapper(statement, config, QString());
    // Each role box lists "Do not use" at index 0, then the statement's columns in header order,
    // so index 4 is Notes and index 0 unmaps a role.
    const QStringList expectedEntries = {QStringLiteral("Do not use"), QStringLiteral("Date"),
                                         QStringLiteral("Description"), QStringLiteral("Amount"),
                                         QStringLiteral("Notes")};
    // 38 role rows; the loop checks the entries of every one of them.
    ASSERT_EQ(TfmCSVMapper::RoleTexts().size(), 38);
    for (int role = 0; role < TfmCSVMapper::RoleTexts().size(); ++role) {
        QStringList entries;
        for (int i = 0; i < mapper.RoleBox(role)->count(); ++i)
            entries.append(mapper.RoleBox(role)->itemText(i));
        EXPECT_EQ(entries, expectedEntries) << role;
    }
    struct Case
    {
        const char *name;
        QString role;
        QString shown;
    };
    // MemoField names a column this statement lacks and Debit was never set; both boxes show "Do
    // not use". The payee case shows that NameField's caption is "Name (Payee/r)".
    const Case cases[] = {
        {"mapped date", QStringLiteral("Date"), QStringLiteral("Date")},
        {"payee", QStringLiteral("Name (Payee/r)"), QStringLiteral("Description")},
        {"a name that is no column of this statement", QStringLiteral("Memo"), QStringLiteral("Do not use")},
        {"unmapped role", QStringLiteral("Debit"), QStringLiteral("Do not use")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mapper.RoleBox(roleOf(c.role))->currentText(), c.shown);
    }
    EXPECT_EQ(mapper.AccountQIFTypeBox()->currentText(), QStringLiteral("Bank"));
}

TEST_F(CSVMapperTest, PreviewShowsTheStatementAsTheConfigurationReadsIt)
{
    TfmCSVMapper mapper(statement, config, QString());
    // Fatal mode aborts the test as soon as the preview breaks a model rule while it is checked.
    QAbstractItemModelTester tester(mapper.Preview(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(mapper.Preview()->Header(),
              (QStringList{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Amount"),
                           QStringLiteral("Notes")}));
    // Three rows: the header line became the header, not a data row, so row 2 is the GROCER line
    // and column 1 its description.
    ASSERT_EQ(mapper.Preview()->rowCount(), 3);
    EXPECT_EQ(mapper.Preview()->index(2, 1).data().toString(), QStringLiteral("GROCER"));
}

// The preview names the role of every chosen column in its header and tints the column; a
// changed choice moves the mark.
TEST_F(CSVMapperTest, PreviewMarksTheChosenColumns)
{
    TfmCSVMapper mapper(statement, config, QString());
    const TSourceTableModel *preview = mapper.Preview();
    // The header text of a column as the preview shows it across the top.
    const auto header = [&](int column) { return preview->headerData(column, Qt::Horizontal).toString(); };
    // A column counts as tinted when its first cell has a background set.
    const auto tinted = [&](int column) { return preview->index(0, column).data(Qt::BackgroundRole).isValid(); };
    // A mapped column's header is its own name, a line break, an arrow and the role's caption.
    EXPECT_EQ(header(0), QStringLiteral("Date\n\u2192 Date"));
    EXPECT_EQ(header(1), QStringLiteral("Description\n\u2192 Name (Payee/r)"));
    EXPECT_EQ(header(3), QStringLiteral("Notes"));
    EXPECT_TRUE(tinted(1));
    EXPECT_FALSE(tinted(3));

    // Index 4 is Notes, so Memo now takes Notes; the payee box at index 0 unmaps Description. The
    // marks move with both changes.
    mapper.RoleBox(roleOf(QStringLiteral("Memo")))->setCurrentIndex(4);
    mapper.RoleBox(roleOf(QStringLiteral("Name (Payee/r)")))->setCurrentIndex(0);
    EXPECT_EQ(header(3), QStringLiteral("Notes\n\u2192 Memo"));
    EXPECT_EQ(header(1), QStringLiteral("Description"));
    EXPECT_TRUE(tinted(3));
    EXPECT_FALSE(tinted(1));
    // The tooltip keeps the column's own name, without the role line.
    EXPECT_EQ(preview->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Description"));
}

// A table read without a header line names its columns Field1, Field2, …; the texts of the line
// above it tell the user which is which, while the profile keeps the columns' own names.
TEST_F(CSVMapperTest, UnnamedColumnsShowTheTextAboveThem)
{
    // A title line, a line of column texts, then two data lines. With no header and StartLine 3,
    // counted from 1, the table begins at the first data line and the line above it is
    // "Booked,Text,Sum".
    const QStringList lines = {QStringLiteral("Statement March 2024"), QStringLiteral("Booked,Text,Sum"),
                               QStringLiteral("01/02/2024,COFFEE SHOP,-3.50"), QStringLiteral("01/03/2024,PAYROLL,1200.00")};
    ClearCSVConfig(config);
    config.CHasHeader = false;
    config.StartLine = 3;
    config.DateField = QStringLiteral("Field1");
    TfmCSVMapper mapper(lines, config, QStringLiteral("p"));
    QComboBox *date = mapper.RoleBox(roleOf(QStringLiteral("Date")));
    QStringList entries;
    // Starts at 1 to skip "Do not use".
    for (int i = 1; i < date->count(); ++i)
        entries << date->itemText(i);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Field1 (Booked)"), QStringLiteral("Field2 (Text)"),
                                    QStringLiteral("Field3 (Sum)")}));
    EXPECT_EQ(date->currentText(), QStringLiteral("Field1 (Booked)"));
    EXPECT_EQ(date->toolTip(), QStringLiteral("Field1 (Booked)"));
    // Index 3 is the third column, shown as "Field3 (Sum)"; ChosenConfig stores the bare name
    // Field3, without the text in brackets.
    mapper.RoleBox(roleOf(QStringLiteral("Amount")))->setCurrentIndex(3);
    EXPECT_EQ(mapper.ChosenConfig().AmountField, QStringLiteral("Field3"));
    EXPECT_EQ(mapper.ChosenConfig().DateField, QStringLiteral("Field1"));

    // With a header line of its own, or a title line above, the names stay as they are.
    config.StartLine = 2;
    // StartLine 2 makes "Booked,Text,Sum" the first data line; the line above it is the title, so
    // the entries stay Field1, Field2 and Field3.
    TfmCSVMapper titled(lines, config, QStringLiteral("p"));
    EXPECT_EQ(titled.RoleBox(roleOf(QStringLiteral("Date")))->itemText(1), QStringLiteral("Field1"));
}

TEST_F(CSVMapperTest, SaveWritesTheChosenRolesAndCancelChangesNothing)
{
    // A copy of the configuration, to show after the cancelled dialog that nothing in it changed.
    const TCSVConfig before = config;
    QString name = QStringLiteral("Bank A");

    // The dialog is rejected after a role and the profile name are changed; neither change may
    // reach config or name.
    const bool cancelled = run(name, [](TfmCSVMapper &mapper) {
        mapper.RoleBox(roleOf(QStringLiteral("Memo")))->setCurrentText(QStringLiteral("Notes"));
        mapper.ProfileEdit()->setText(QStringLiteral("Other"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(cancelled);
    // Compares every field at once through TCSVConfig's operator==.
    EXPECT_TRUE(config == before);
    EXPECT_EQ(name, QStringLiteral("Bank A"));

    const bool saved = run(name, [](TfmCSVMapper &mapper) {
        mapper.RoleBox(roleOf(QStringLiteral("Memo")))->setCurrentText(QStringLiteral("Notes"));
        mapper.RoleBox(roleOf(QStringLiteral("Date")))->setCurrentIndex(0);
        mapper.AccountQIFTypeBox()->setCurrentText(QStringLiteral("CCard"));
        mapper.AccountNameEdit()->setText(QStringLiteral("My Visa"));
        // The blanks around the typed name are trimmed: the name that comes back is "Card
        // profile".
        mapper.ProfileEdit()->setText(QStringLiteral("  Card profile "));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(name, QStringLiteral("Card profile"));
    EXPECT_EQ(config.MemoField, QStringLiteral("Notes"));
    // The date box set to "Do not use" saves DateField as an empty string.
    EXPECT_EQ(config.DateField, QString());
    // A box left alone writes back the column it showed, so NameField keeps Description.
    EXPECT_EQ(config.NameField, QStringLiteral("Description"));
    EXPECT_EQ(config.OutputAccountQIFType, QStringLiteral("CCard"));
    EXPECT_EQ(config.OutputAccountName, QStringLiteral("My Visa"));
}

TEST_F(CSVMapperTest, EveryRoleOnDoNotUseClearsOnlyTheShownRoles)
{
    QString name = QStringLiteral("p");
    // Every role box set to index 0, "Do not use", and the dialog accepted.
    ASSERT_TRUE(run(name, [](TfmCSVMapper &mapper) {
        for (int role = 0; role < TfmCSVMapper::RoleTexts().size(); ++role)
            mapper.RoleBox(role)->setCurrentIndex(0);
        return int(QDialog::Accepted);
    }));
    // The three roles mapped to columns of this statement are cleared.
    EXPECT_EQ(config.DateField, QString());
    EXPECT_EQ(config.NameField, QString());
    EXPECT_EQ(config.AmountField, QString());
    // Roles without a row keep their columns.
    EXPECT_EQ(config.BalanceField, QStringLiteral("Balance"));
    // BalanceField and ReferenceField name no column of this statement, and their values outlast
    // the save unchanged.
    EXPECT_EQ(config.ReferenceField, QStringLiteral("Ref"));
}

TEST_F(CSVMapperTest, SaveNeedsANameThatIsNotThePlaceholder)
{
    // Built with an empty suggested name; the cases below then type into the profile box one after
    // another.
    TfmCSVMapper mapper(statement, config, QString());
    struct Case
    {
        const char *name;
        QString text;
        bool enabled;
    };
    const Case cases[] = {
        {"empty suggestion", QString(), false},
        {"blanks", QStringLiteral("   "), false},
        {"the placeholder typed", QStringLiteral("Enter profile name here"), false},
        {"a name", QStringLiteral("Mapping1"), true},
    };
    // With no name, Save starts disabled.
    EXPECT_FALSE(mapper.SaveButton()->isEnabled());
    EXPECT_EQ(mapper.ProfileEdit()->placeholderText(), QStringLiteral("Enter profile name here"));
    // Each case sets the text and reads Save at once, so the button follows every change of the
    // text, blanks and the placeholder text included.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mapper.ProfileEdit()->setText(c.text);
        EXPECT_EQ(mapper.SaveButton()->isEnabled(), c.enabled);
    }
    // A non-empty suggested name fills the profile box and enables Save from the start.
    TfmCSVMapper suggested(statement, config, QStringLiteral("Mapping3"));
    EXPECT_TRUE(suggested.SaveButton()->isEnabled());
    EXPECT_EQ(suggested.ProfileName(), QStringLiteral("Mapping3"));
}

} // namespace

// A bank statement's roles come first; the investment and split roles wait under "More roles"
// unless one of them is in use. The dialog never grows past the screen, frame included.
TEST_F(CSVMapperTest, InvestmentAndSplitRolesAreFoldedUnlessUsed)
{
    {
        // This block destroys its mapper before the second one, with Split 1 set, is built.
        TfmCSVMapper mapper(statement, config, QString());
        // The fold button is found by its object name.
        auto *more = mapper.findChild<QToolButton *>(QStringLiteral("btMoreRoles"));
        ASSERT_NE(more, nullptr);
        EXPECT_FALSE(more->isChecked());
        EXPECT_TRUE(mapper.RoleBox(roleOf(QStringLiteral("Split 3")))->isHidden());
        EXPECT_TRUE(mapper.RoleBox(roleOf(QStringLiteral("Ticker")))->isHidden());
        EXPECT_FALSE(mapper.RoleBox(roleOf(QStringLiteral("Memo")))->isHidden());
        // The click toggles the checkable button and shows the folded rows.
        more->click();
        EXPECT_FALSE(mapper.RoleBox(roleOf(QStringLiteral("Split 3")))->isHidden());
        // Even unfolded, the dialog stays lower than the screen's available height.
        const QRect screen = mapper.screen()->availableGeometry();
        EXPECT_LT(mapper.height(), screen.height());
    }
    // With a split role mapped, the mapper opens already unfolded.
    config.Split1Field = QStringLiteral("Notes");
    TfmCSVMapper mapper(statement, config, QString());
    EXPECT_TRUE(mapper.findChild<QToolButton *>(QStringLiteral("btMoreRoles"))->isChecked());
    EXPECT_FALSE(mapper.RoleBox(roleOf(QStringLiteral("Split 1")))->isHidden());
    EXPECT_EQ(mapper.RoleBox(roleOf(QStringLiteral("Split 1")))->currentText(), QStringLiteral("Notes"));
}
