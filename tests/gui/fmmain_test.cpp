// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/fmmain.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include "core/app/conversionsession.h"
#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/import/csvprofiles.h"
#include "core/import/mappableroles.h"
#include "core/model/parsedaccount.h"
#include "core/output/parsedtransactionview.h"
#include "core/platform/inifile.h"
#include "gui/app/backgroundload.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/gridcolumns.h"
#include "gui/app/mappingpage.h"
#include "gui/app/reviewgridmodel.h"
#include "gui/app/rulelistmodel.h"
#include "gui/app/settingsautosave.h"
#include "gui/app/valuelisteditor.h"
#include "gui/import/columnrolebar.h"
#include "gui/import/fmcsvmapper.h"
#include "gui/import/rawtextview.h"
#include "gui/import/sourcetablemodel.h"
#include "gui/update/converterfirstnotice.h"
#include "support/qtprinters.h"

namespace
{

using View = TParsedTransactionView;

// Amounts and dates whose text order differs from their value order; no account information.
const QByteArray statement = "Date,Description,Amount\r\n"
                             "12/01/2023,AMAZON MKTP US 2K3,100.00\r\n"
                             "01/15/2024,STAR COFFEE,9.00\r\n"
                             "03/02/2023,CITY WATER,-5.00\r\n"
                             "11/30/2023,PAYROLL ACME,20.50\r\n";

// What TUser records of each message box: its title, its text and its icon.
struct TShownMessage
{
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Stands in for the user at every modal dialog: the open and save dialogs answer with a preset
// file, message boxes are recorded, the mapping dialog is handled by a test's function.
class TUser
{
public:
    // The hook goes in at construction, so each dialog shown while a TUser lives passes through
    // Answer; the fixture holds one as a member, so each test has it from SetUp on.
    TUser()
    {
        TDialogRunner::SetHook([this](QDialog &dialog) { return Answer(dialog); });
    }
    // The hook captures this, so copies are deleted: a copy would leave the hook pointing at the
    // original, and both destructors would reset it.
    ~TUser() { TDialogRunner::ResetHook(); }
    TUser(const TUser &) = delete;
    TUser &operator=(const TUser &) = delete;

    // The files the open dialog answers with; empty rejects the dialog.
    QStringList OpenFiles;
    // The path the save dialog answers with; empty cancels the save, but only after its suggested
    // name is recorded.
    QString SaveFile;
    // Answers the mapping dialog; left unset, the mapping dialog is rejected.
    std::function<int(TfmCSVMapper &)> Mapper;
    // The answer to a question for a name (a profile name); empty cancels it.
    QString Name;
    QList<TShownMessage> Messages;
    // The file name each save dialog proposed, one entry per save dialog shown.
    QStringList SuggestedNames;
    // The class of every dialog shown, in order.
    QStringList Dialogs;

private:
    // Records the dialog's class first, so Dialogs lists even the dialogs that are rejected; the
    // dialog is then answered by its type, and any type not handled here is rejected.
    int Answer(QDialog &dialog)
    {
        Dialogs.append(QString::fromLatin1(dialog.metaObject()->className()));
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            // A message box is recorded and answered Ok, whatever buttons it offers.
            Messages.append({box->windowTitle(), box->text(), box->icon()});
            return QMessageBox::Ok;
        }
        if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
            if (files->acceptMode() == QFileDialog::AcceptSave) {
                // The suggestion is recorded before SaveFile decides, so a cancelled save still
                // shows what was proposed.
                SuggestedNames.append(QFileInfo(files->selectedFiles().value(0)).fileName());
                if (SaveFile.isEmpty())
                    return QDialog::Rejected;
                files->selectFile(SaveFile);
                return QDialog::Accepted;
            }
            if (OpenFiles.isEmpty())
                return QDialog::Rejected;
            // Several files are selected as one string of quoted names separated by blanks, such
            // as "a.csv" "b.csv".
            files->selectFile(QStringLiteral("\"%1\"").arg(OpenFiles.join(QStringLiteral("\" \""))));
            return QDialog::Accepted;
        }
        if (auto *question = qobject_cast<QInputDialog *>(&dialog)) {
            if (Name.isEmpty())
                return QDialog::Rejected;
            // The answer is typed into the question's text box before it is accepted.
            question->setTextValue(Name);
            return QDialog::Accepted;
        }
        if (auto *mapper = qobject_cast<TfmCSVMapper *>(&dialog))
            return Mapper ? Mapper(*mapper) : int(QDialog::Rejected);
        // The first-run notice is accepted, so a window's start goes on to what follows it.
        if (qobject_cast<TConverterFirstNotice *>(&dialog))
            return QDialog::Accepted;
        return QDialog::Rejected;
    }
};

class MainWindowTest : public ::testing::Test
{
protected:
    // View::Reset runs before the window is made and again once it is gone, so each test starts
    // and ends with it reset.
    void SetUp() override
    {
        View::Reset();
        ASSERT_TRUE(folder.isValid());
        // The shared statement is written afresh into this test's temporary folder.
        file = WriteFile(QStringLiteral("statement.csv"), statement);
        window = std::make_unique<TfmMain>();
        // The testers watch the grid's and the source table's models through every change a test
        // makes; Fatal aborts at the first broken model rule.
        tester = std::make_unique<QAbstractItemModelTester>(window->GridModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        sourceTester = std::make_unique<QAbstractItemModelTester>(
            window->SourceModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The review grid, found by its object name; every row and column helper reads its model.
        grid = window->findChild<QTableView *>(QStringLiteral("lvImport"));
        ASSERT_NE(grid, nullptr);
    }
    // The testers go before the window whose models they watch.
    void TearDown() override
    {
        tester.reset();
        sourceTester.reset();
        window.reset();
        View::Reset();
    }

    // Answers the file's full path; a failed open fails the test but still answers the name.
    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    }
    // The display text of one grid cell.
    QString Cell(int row, int column) const { return window->GridModel()->index(row, column).data().toString(); }
    // Every row of one grid column, in the order the grid shows them, so a sort shows in the
    // result.
    QStringList Column(int column) const
    {
        QStringList cells;
        for (int r = 0; r < window->GridModel()->rowCount(); ++r)
            cells.append(Cell(r, column));
        return cells;
    }
    // The amount of the row showing payee.
    QString AmountOf(const QString &payee) const
    {
        // A payee that is not shown gives row -1, so an invalid index and an empty text.
        const QStringList payees = Column(View::ColPayee);
        return Cell(int(payees.indexOf(payee)), View::ColAmount);
    }
    // Clears the selection first, then selects each listed row whole.
    void SelectRows(const QList<int> &rows)
    {
        grid->clearSelection();
        for (int row : rows)
            grid->selectionModel()->select(window->GridModel()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // A missing child fails the test with its name and comes back as null.
    template <typename T>
    T *Child(const char *name) const
    {
        T *child = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Members are destroyed in reverse order: the window goes before user resets the hook, and the
    // folder with the test's files is removed last.
    QTemporaryDir folder;
    QString file;
    TUser user;
    std::unique_ptr<TfmMain> window;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<QAbstractItemModelTester> sourceTester;
    // Owned by the window; the pointer is valid only while window lives.
    QTableView *grid = nullptr;
};

TEST_F(MainWindowTest, BrowseLoadsTheChosenFileWithEveryRowChecked)
{
    user.OpenFiles = {file};
    // Browse shows the open dialog, which TUser answers with the statement.
    window->btReadFileClick();

    // Four rows: the header line names the columns and the four data lines become transactions.
    ASSERT_EQ(window->GridModel()->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(window->GridModel()->index(r, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked) << r;
    // The row column numbers the rows from 1, in file order.
    EXPECT_EQ(Column(View::ColRow), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                 QStringLiteral("4")}));
    EXPECT_EQ(window->SourceModel()->rowCount(), 4);
    EXPECT_EQ(window->SourceModel()->Header().value(1), QStringLiteral("Description"));
    EXPECT_TRUE(Child<TRawTextView>("meFileSource")->ToPlainText().startsWith(QStringLiteral("Date,Description")));
    EXPECT_EQ(Child<QLineEdit>("edFileName")->text(), QDir::toNativeSeparators(file));
    EXPECT_TRUE(Child<QPushButton>("btReviewMapping")->isEnabled());
    // A file load ends with an empty help panel.
    EXPECT_EQ(Child<QLabel>("laHelpHint")->text(), QString());
    EXPECT_TRUE(user.Messages.isEmpty());
}

TEST_F(MainWindowTest, LeftOutRowsAreGreyInTheSourcePageAndCountedInThePanel)
{
    user.OpenFiles = {WriteFile(QStringLiteral("balances.csv"), "Date,Description,Amount\r\n"
                                                                "01/01/2024,Opening balance,1000.00\r\n"
                                                                "01/05/2024,Coffee shop,-4.50\r\n"
                                                                "soon,Card hold,-30.00\r\n")};
    window->btReadFileClick();

    EXPECT_EQ(window->GridModel()->rowCount(), 1);
    const TSourceTableModel *source = window->SourceModel();
    ASSERT_EQ(source->rowCount(), 3);
    // A left-out row carries its reason both on its cells and on its row header, and only left-out
    // rows have a foreground colour set, which greys them; the kept row has neither.
    const struct
    {
        int row;
        QString tooltip;
    } rows[] = {
        {0, QStringLiteral("left out: an opening or closing balance")},
        {1, QString()},
        {2, QStringLiteral("left out: no date")},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        const QModelIndex cell = source->index(r.row, 1);
        EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), r.tooltip);
        EXPECT_EQ(source->headerData(r.row, Qt::Vertical, Qt::ToolTipRole).toString(), r.tooltip);
        EXPECT_EQ(cell.data(Qt::ForegroundRole).isValid(), !r.tooltip.isEmpty());
    }
    // One transaction and two left-out rows, each counted under its reason, followed by the date
    // order chosen for the file.
    EXPECT_EQ(Child<QLabel>("laHelpHint")->text(),
              QStringLiteral("1 transaction found; 2 rows left out: 1 balance row, 1 row without a date; "
                             "date order: M/D/Y (it keeps the dates closest together)"));
}

TEST_F(MainWindowTest, UncheckedRowsAreNotConverted)
{
    // LoadFiles reads without the open dialog.
    window->LoadFiles({file});
    const int coffee = int(Column(View::ColPayee).indexOf(QStringLiteral("STAR COFFEE")));
    ASSERT_GE(coffee, 0);
    ASSERT_TRUE(window->GridModel()->setData(window->GridModel()->index(coffee, 0), Qt::Unchecked,
                                             Qt::CheckStateRole));
    // The save dialog is answered with out.txt, yet the file read back is out.qif: Convert writes
    // with the .qif extension.
    user.SaveFile = folder.filePath(QStringLiteral("out.txt"));
    window->btSaveClick();

    // The suggestion comes from the loaded file's name: statement.csv gives statement.qif.
    EXPECT_EQ(user.SuggestedNames, QStringList{QStringLiteral("statement.qif")});
    QFile written(folder.filePath(QStringLiteral("out.qif")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString qif = QString::fromLatin1(written.readAll());
    // Each transaction record ends with a line holding "^"; three of the four rows are still
    // checked.
    EXPECT_EQ(qif.count(QStringLiteral("\r\n^\r\n")), 3);
    EXPECT_FALSE(qif.contains(QStringLiteral("STAR COFFEE")));
    EXPECT_TRUE(qif.contains(QStringLiteral("PAYROLL ACME")));
    EXPECT_TRUE(user.Messages.isEmpty());
    // The panel confirms what was written where, and offers the folder.
    EXPECT_EQ(Child<QLabel>("laHelpHint")->text(),
              QStringLiteral("3 transactions written to ") + QDir::toNativeSeparators(written.fileName()));
    EXPECT_FALSE(Child<QPushButton>("btHint")->isHidden());
    EXPECT_EQ(Child<QPushButton>("btHint")->text(), QStringLiteral("Open Folder"));
}

TEST_F(MainWindowTest, ChangeSignTwiceRestoresTheAmounts)
{
    window->LoadFiles({file});
    // The amounts before any change, to compare after the two clicks.
    const QStringList before = Column(View::ColAmount);
    auto *panel = Child<QWidget>("paSelection");
    EXPECT_TRUE(panel->isHidden());
    // The selection panel appears only once rows are selected.
    SelectRows({0, 2, 3});
    EXPECT_FALSE(panel->isHidden());
    auto *changeSign = Child<QPushButton>("btAmountSign");
    ASSERT_EQ(changeSign->text(), QStringLiteral("Change + / -"));

    changeSign->click();
    const QStringList once = Column(View::ColAmount);
    // Rows 0, 2 and 3 change sign: 100.00 gives -100.00, -5.00 gives 5.00 and 20.50 gives -20.50;
    // row 1 keeps 9.00.
    EXPECT_EQ(once, (QStringList{QStringLiteral("-100.00"), before[1], QStringLiteral("5.00"),
                                 QStringLiteral("-20.50")}));
    // The selection stays for the second click.
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 3);
    changeSign->click();
    EXPECT_EQ(Column(View::ColAmount), before);
}

// The buttons act on each row the selection covers whole, once, however the selection's ranges
// overlap; a row with only some cells selected is left alone.
TEST_F(MainWindowTest, SelectionButtonsActOnWholeRowsOnce)
{
    window->LoadFiles({file});
    const QStringList before = Column(View::ColAmount);
    QAbstractItemModel *model = window->GridModel();
    const int last = model->columnCount() - 1;
    // Rows 0 to 2 and rows 1 to 3 overlap on rows 1 and 2. Negated twice, those would be back as
    // they were; the expected list, with every amount negated once, shows that each row was acted
    // on once.
    QItemSelection overlapping(model->index(0, 0), model->index(2, last));
    overlapping.append(QItemSelectionRange(model->index(1, 0), model->index(3, last)));
    grid->selectionModel()->select(overlapping, QItemSelectionModel::ClearAndSelect);
    Child<QPushButton>("btAmountSign")->click();
    QStringList negated;
    for (const QString &amount : before)
        negated.append(amount.startsWith(u'-') ? amount.mid(1) : QStringLiteral("-") + amount);
    EXPECT_EQ(Column(View::ColAmount), negated);

    // Row 1 whole, and from row 3 only the cell in column 2.
    QItemSelection mixed(model->index(1, 0), model->index(1, last));
    mixed.append(QItemSelectionRange(model->index(3, 2), model->index(3, 2)));
    grid->selectionModel()->select(mixed, QItemSelectionModel::ClearAndSelect);
    Child<QPushButton>("btUncheck")->click();
    QList<int> checks;
    for (int r = 0; r < model->rowCount(); ++r)
        checks.append(model->index(r, 0).data(Qt::CheckStateRole).toInt());
    // Only row 1 is unchecked; row 3, partly selected, stays checked.
    EXPECT_EQ(checks, (QList<int>{Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked}));
    Child<QPushButton>("btAmountSign")->click();
    // The second sign change restores row 1 alone: rows 0, 2 and 3 keep their first change.
    EXPECT_EQ(Column(View::ColAmount), (QStringList{negated[0], before[1], negated[2], negated[3]}));
}

TEST_F(MainWindowTest, HeaderClicksSortAmountsAndDatesByValue)
{
    window->LoadFiles({file});
    QHeaderView *header = grid->horizontalHeader();
    struct Case
    {
        const char *name;
        int column;
        QStringList ascending;
        QStringList descending;
    };
    // Amounts sort by value: -5.00, 9.00, 20.50, 100.00, where text order would put "100.00"
    // before "20.50" and "9.00". Dates are read through the amounts: 03/02/2023, 11/30/2023,
    // 12/01/2023, then 01/15/2024, which text order would put first.
    const Case cases[] = {
        {"Amount", View::ColAmount,
         {QStringLiteral("-5.00"), QStringLiteral("9.00"), QStringLiteral("20.50"), QStringLiteral("100.00")},
         {QStringLiteral("100.00"), QStringLiteral("20.50"), QStringLiteral("9.00"), QStringLiteral("-5.00")}},
        {"Date", View::ColDate,
         {QStringLiteral("-5.00"), QStringLiteral("20.50"), QStringLiteral("100.00"), QStringLiteral("9.00")},
         {QStringLiteral("9.00"), QStringLiteral("100.00"), QStringLiteral("20.50"), QStringLiteral("-5.00")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The signal a header click emits; the first click on a column sorts ascending, the second
        // descending.
        Q_EMIT header->sectionClicked(c.column);
        EXPECT_EQ(Column(View::ColAmount), c.ascending);
        EXPECT_EQ(header->sortIndicatorSection(), c.column);
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
        Q_EMIT header->sectionClicked(c.column);
        EXPECT_EQ(Column(View::ColAmount), c.descending);
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }
}

TEST_F(MainWindowTest, APayeeRuleEditedInTheMappingPageShowsInTheGrid)
{
    window->LoadFiles({file});
    // The grid shows "AMAZON MKTP US" for the file's "AMAZON MKTP US 2K3".
    ASSERT_TRUE(Column(View::ColPayee).contains(QStringLiteral("AMAZON MKTP US")));
    auto *page = Child<TMappingPage>("tsMapping");
    TRuleListModel *rules = page->PayeeMapping()->RuleModel();
    // The load offered its payees as lines waiting for an output.
    const int amazon = [&] {
        // Finds the offered line by its input text; -1 if it is missing.
        for (int r = 0; r < rules->rowCount(); ++r) {
            if (rules->index(r, 0).data().toString() == QStringLiteral("AMAZON MKTP US"))
                return r;
        }
        return -1;
    }();
    ASSERT_GE(amazon, 0);
    // The line's input becomes the pattern "AMAZON*" and its output "Amazon".
    ASSERT_TRUE(rules->setData(rules->index(amazon, TRuleListModel::KeyColumn), QStringLiteral("AMAZON*")));
    ASSERT_TRUE(rules->setData(rules->index(amazon, TRuleListModel::ValueColumn), QStringLiteral("Amazon")));
    // An input another line has is refused.
    EXPECT_FALSE(rules->setData(rules->index(amazon == 0 ? 1 : 0, TRuleListModel::KeyColumn),
                                QStringLiteral("amazon*")));
    // A selection and an unchecked row are set up before the refill, to check that both survive
    // it.
    grid->selectionModel()->select(window->GridModel()->index(3, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(window->GridModel()->setData(window->GridModel()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));

    // The page's signal that an editor was left; it makes the grid refill with the rules.
    Q_EMIT page->EditorLeft();
    EXPECT_TRUE(Column(View::ColPayee).contains(QStringLiteral("Amazon")));
    EXPECT_FALSE(Column(View::ColPayee).contains(QStringLiteral("AMAZON MKTP US")));
    // Leaving an editor refills: checks and selection stay.
    EXPECT_EQ(window->GridModel()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
}

// Rules typed on the mapping page reach the QIF even when Convert is reached without the focus
// leaving the rule editor (the tab bar takes no focus; Ctrl+S and the menu neither), and even
// when the last cell is still being edited.
TEST_F(MainWindowTest, RulesTypedThenConvertAreInTheWrittenFile)
{
    // Shown, so that the cell editor opened below exists as a widget.
    window->show();
    window->LoadFiles({file});
    auto *tabs = Child<QTabWidget>("pcMain");
    auto *page = Child<TMappingPage>("tsMapping");
    tabs->setCurrentWidget(page);
    TValueListEditor *editor = page->PayeeMapping();
    TRuleListModel *rules = editor->RuleModel();
    int coffee = -1;
    for (int r = 0; r < rules->rowCount(); ++r) {
        if (rules->index(r, 0).data().toString() == QStringLiteral("STAR COFFEE"))
            coffee = r;
    }
    ASSERT_GE(coffee, 0);
    ASSERT_TRUE(rules->setData(rules->index(coffee, TRuleListModel::KeyColumn), QStringLiteral("STAR*")));
    const QModelIndex value = rules->index(coffee, TRuleListModel::ValueColumn);
    // Opens an editor on the output cell and types into it without committing the edit.
    editor->setCurrentIndex(value);
    editor->edit(value);
    auto *cell = qobject_cast<QLineEdit *>(editor->indexWidget(value));
    ASSERT_NE(cell, nullptr);
    cell->setText(QStringLiteral("Star Coffee House"));
    // The tab is changed by code, not by a click, so the focus stays in the cell editor.
    tabs->setCurrentIndex(0);

    // The save goes straight to a .qif path.
    user.SaveFile = folder.filePath(QStringLiteral("rules.qif"));
    window->btSaveClick();

    QFile written(user.SaveFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString qif = QString::fromLatin1(written.readAll());
    // A QIF payee line starts with P and ends with CR LF.
    EXPECT_TRUE(qif.contains(QStringLiteral("\r\nPStar Coffee House\r\n"))) << qif.toStdString();
    EXPECT_FALSE(qif.contains(QStringLiteral("\r\nPSTAR COFFEE\r\n")));
    // The edit still open at Convert was committed into the rule model as well as into the grid.
    EXPECT_EQ(rules->index(coffee, TRuleListModel::ValueColumn).data().toString(), QStringLiteral("Star Coffee House"));
    EXPECT_TRUE(Column(View::ColPayee).contains(QStringLiteral("Star Coffee House")));
}

TEST_F(MainWindowTest, ReviewMappingSavesTheProfileAndReloadsWithIt)
{
    window->LoadFiles({file});
    // Profile files are named by appending the name and ".csvmap" to this folder's path.
    const QString profiles = window->Session().ProfilesFolder();
    auto *profileBox = Child<QComboBox>("cbProfiles");

    // First pass: a role is changed, then the dialog is rejected.
    user.Mapper = [](TfmCSVMapper &mapper) {
        mapper.RoleBox(int(TfmCSVMapper::RoleTexts().indexOf(QStringLiteral("Memo"))))
            ->setCurrentText(QStringLiteral("Description"));
        return int(QDialog::Rejected);
    };
    window->btReviewMappingClick();
    // A rejected dialog writes no profile, and the profile box stays at its first entry.
    EXPECT_FALSE(QFileInfo::exists(profiles + QStringLiteral("Mapping1.csvmap")));
    EXPECT_EQ(profileBox->currentIndex(), 0);

    user.Mapper = [](TfmCSVMapper &mapper) {
        // Second pass: the first profile offered is named Mapping1.
        EXPECT_EQ(mapper.ProfileName(), QStringLiteral("Mapping1"));
        mapper.RoleBox(int(TfmCSVMapper::RoleTexts().indexOf(QStringLiteral("Memo"))))
            ->setCurrentText(QStringLiteral("Description"));
        return int(QDialog::Accepted);
    };
    window->btReviewMappingClick();
    TCSVConfig saved;
    ASSERT_TRUE(TCSVProfiles::Load(profiles, QStringLiteral("Mapping1"), saved).Ok());
    EXPECT_EQ(saved.MemoField, QStringLiteral("Description"));
    // An accepted mapping selects the new profile, takes it into the session, reloads the four
    // rows and stores the profile as current.
    EXPECT_EQ(profileBox->currentText(), QStringLiteral("Mapping1"));
    EXPECT_EQ(window->Session().Config().MemoField, QStringLiteral("Description"));
    EXPECT_EQ(window->GridModel()->rowCount(), 4);
    EXPECT_EQ(ReadSettingText(TSetting::CurrentProfile), QStringLiteral("Mapping1"));

    // The profile file and the setting outlive the test's folder, so they are removed for the
    // later tests.
    QFile::remove(profiles + QStringLiteral("Mapping1.csvmap"));
    DeleteSetting(TSetting::CurrentProfile);
}

// A profile name that cannot be used is said, and the dialog opens again with every edit kept.
TEST_F(MainWindowTest, ARefusedProfileNameKeepsTheEditsForAnotherTry)
{
    window->LoadFiles({file});
    const QString profiles = window->Session().ProfilesFolder();
    const int memo = int(TfmCSVMapper::RoleTexts().indexOf(QStringLiteral("Memo")));
    // Counts the openings of the mapping dialog.
    int shown = 0;
    user.Mapper = [&](TfmCSVMapper &mapper) {
        ++shown;
        auto *name = mapper.findChild<QLineEdit *>(QStringLiteral("edProfile"));
        if (shown == 1) {
            mapper.RoleBox(memo)->setCurrentText(QStringLiteral("Description"));
            // "my/bank" holds a slash; the name is refused with one message and the dialog opens
            // again.
            name->setText(QStringLiteral("my/bank"));
        } else {
            // The second opening still has the Memo choice of the first.
            EXPECT_EQ(mapper.RoleBox(memo)->currentText(), QStringLiteral("Description"));
            name->setText(QStringLiteral("My Bank"));
        }
        return int(QDialog::Accepted);
    };
    window->btReviewMappingClick();
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(user.Messages.size(), 1);
    EXPECT_EQ(user.Messages[0].Text, QStringLiteral("This name cannot be used for a mapping profile: my/bank"));
    TCSVConfig saved;
    ASSERT_TRUE(TCSVProfiles::Load(profiles, QStringLiteral("My Bank"), saved).Ok());
    EXPECT_EQ(saved.MemoField, QStringLiteral("Description"));
    QFile::remove(profiles + QStringLiteral("My Bank.csvmap"));
    DeleteSetting(TSetting::CurrentProfile);
}

TEST_F(MainWindowTest, AccountBoxesNameTheAccounts)
{
    window->LoadFiles({file});
    auto *caption = Child<QLabel>("AccountMappingLabel");
    EXPECT_FALSE(caption->isHidden());
    EXPECT_EQ(caption->text(), QStringLiteral("Map Accounts:"));
    auto *name = Child<QComboBox>("cbMapName0");
    auto *type = Child<QComboBox>("cbMapKind0");
    EXPECT_EQ(name->currentText(), QStringLiteral("Checking"));
    EXPECT_EQ(type->currentText(), QStringLiteral("Bank"));
    // A statement without account information gives a single account, named Checking and of type
    // Bank, so there is no second name box.
    EXPECT_EQ(window->findChild<QComboBox *>(QStringLiteral("cbMapName1")), nullptr);

    // A name typed into the box becomes the account's target name.
    name->setEditText(QStringLiteral("My Visa"));
    // One mapped account, whose target name is the typed text.
    ASSERT_EQ(window->Session().AccountMapping().MappedAccounts().size(), 1);
    EXPECT_EQ(window->Session().AccountMapping().MappedAccounts()[0]->TargetAccountName(), QStringLiteral("My Visa"));
    user.SaveFile = folder.filePath(QStringLiteral("accounts.qif"));
    // Convert records the typed name, which then leads the name box's entries.
    window->btSaveClick();
    // After a Convert the name is offered first in every name box.
    EXPECT_EQ(Child<QComboBox>("cbMapName0")->itemText(0), QStringLiteral("My Visa"));

    // Clearing (another load) removes the boxes before new ones come.
    window->LoadFiles({file});
    // After the reload there is still no second name box: the old boxes went before the new ones
    // came.
    EXPECT_EQ(window->findChild<QComboBox *>(QStringLiteral("cbMapName1")), nullptr);
}

TEST_F(MainWindowTest, MessagesCarryTheProductNameAndTheirIcon)
{
    window->LoadFiles({file});
    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString text;
        QMessageBox::Icon icon;
    };
    // Each case causes exactly one message box, whose text and icon are compared.
    const Case cases[] = {
        {"a save that fails",
         [&] {
             // The folder in the path does not exist, so the write fails with a warning naming the
             // path.
             user.SaveFile = folder.filePath(QStringLiteral("no such folder/out.qif"));
             window->btSaveClick();
         },
         QStringLiteral("cannot write %1: no such file or directory").arg(folder.filePath(QStringLiteral("no such folder/out.qif"))),
         QMessageBox::Warning},
        {"paste with an empty clipboard",
         [&] {
             // An empty clipboard gives an information message, not a load.
             QGuiApplication::clipboard()->clear();
             window->btPasteFromClipboardClick();
         },
         QStringLiteral("The clipboard appears to be empty. Please copy your statement to the clipboard first."),
         QMessageBox::Information},
        {"a text without a statement table",
         [&] { window->LoadFiles({WriteFile(QStringLiteral("empty.csv"), "just words\r\nand more words\r\n")}); },
         QStringLiteral("No statement table was found in this file: it has neither a date nor an amount column."),
         QMessageBox::Information},
        {"a statement without transactions",
         [&] {
             window->LoadFiles({WriteFile(QStringLiteral("balance.csv"),
                                          "Date,Description,Amount\r\n01/01/2024,Opening balance,10.00\r\n")});
         },
         QStringLiteral("I could not find any transactions in this file. Please check the source tab."),
         QMessageBox::Information},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared for each case, so each case's count is its own.
        user.Messages.clear();
        c.act();
        ASSERT_EQ(user.Messages.size(), 1);
        // Every message's title is the product name.
        EXPECT_EQ(user.Messages[0].Caption, QStringLiteral("Quorvex"));
        EXPECT_EQ(user.Messages[0].Text, c.text);
        EXPECT_EQ(user.Messages[0].Icon, c.icon);
    }
}

TEST_F(MainWindowTest, PasteLoadsTheClipboardText)
{
    // The statement with its commas turned into tabs, as a copied table would read.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(statement).replace(u',', u'\t'));
    window->btPasteFromClipboardClick();
    EXPECT_EQ(window->GridModel()->rowCount(), 4);
    EXPECT_EQ(Child<QLabel>("laHelpHint")->text(),
              QStringLiteral("The file is loaded and 4 bank or credit card transactions are found."));
    // SaveFile cleared: the save dialog is cancelled, but its suggestion is recorded. Pasted text
    // has no file name and is offered as file1.qif.
    user.SaveFile.clear();
    window->btSaveClick();
    EXPECT_EQ(user.SuggestedNames, QStringList{QStringLiteral("file1.qif")});
}

TEST_F(MainWindowTest, PointingAtAControlShowsItsHelp)
{
    struct Case
    {
        const char *name;
        QWidget *widget;
        QString panelStart; // the help panel's text begins with this
    };
    const Case cases[] = {
        {"Charges/Withdrawals", Child<QWidget>("rgCreditCardSwitch"), QStringLiteral("Expenses must be negative")},
        {"the caption of a check box", Child<QWidget>("ckMarkAllClearedCaption"),
         QStringLiteral("To set imported transactions as cleared")},
        {"Target", Child<QWidget>("cbTarget"), QStringLiteral("Accounting software has different")},
        {"the grid", grid->viewport(), QStringLiteral("Hover your mouse over things")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A tooltip help event at a point inside the widget, as the platform sends when the mouse
        // rests there; the help panel's text is what is checked.
        QHelpEvent pointing(QEvent::ToolTip, QPoint(2, 2), c.widget->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(c.widget, &pointing);
        EXPECT_TRUE(Child<QLabel>("laHelpHint")->text().startsWith(c.panelStart))
            << Child<QLabel>("laHelpHint")->text().toStdString();
    }
}

TEST_F(MainWindowTest, ClosingWritesTheChoicesTheNextWindowRestores)
{
    // Sets three choices and closes the window, which writes them to the settings.
    const auto choose = [](TfmMain &w, const QString &encoding, const QString &dates, bool cleared) {
        w.findChild<QComboBox *>(QStringLiteral("InputEncoding"))->setCurrentText(encoding);
        w.findChild<QComboBox *>(QStringLiteral("cbShowDates"))->setCurrentText(dates);
        w.findChild<QCheckBox *>(QStringLiteral("ckMarkAllCleared"))->setChecked(cleared);
        w.close();
    };
    choose(*window, QStringLiteral("UTF8"), QStringLiteral("YYYY-MM-DD"), false);
    {
        // The second window lives only in this block, so it closes and is destroyed before the
        // third is made.
        TfmMain next;
        EXPECT_EQ(next.findChild<QComboBox *>(QStringLiteral("InputEncoding"))->currentText(), QStringLiteral("UTF8"));
        EXPECT_EQ(next.findChild<QComboBox *>(QStringLiteral("cbShowDates"))->currentText(),
                  QStringLiteral("YYYY-MM-DD"));
        EXPECT_FALSE(next.findChild<QCheckBox *>(QStringLiteral("ckMarkAllCleared"))->isChecked());
        // The second window writes new choices in turn; the third window restores the new
        // encoding.
        choose(next, QStringLiteral("[auto]"), QStringLiteral("MM/DD/YYYY"), true);
    }
    TfmMain restored;
    EXPECT_EQ(restored.findChild<QComboBox *>(QStringLiteral("InputEncoding"))->currentText(), QStringLiteral("[auto]"));
}

// A size and position remembered on a larger screen or at another scale are fitted to the screen.
TEST_F(MainWindowTest, ARestoredPlacementFitsTheScreen)
{
    // A size larger than the screen and a position off to the right and above it.
    WriteSettingInteger(TSetting::FormWidth, 2800);
    WriteSettingInteger(TSetting::FormHeight, 1400);
    WriteSettingInteger(TSetting::FormLeft, 3000);
    WriteSettingInteger(TSetting::FormTop, -200);
    TfmMain restored;
    const QRect screen = restored.screen()->availableGeometry();
    // The restored window lies wholly within the screen's available area.
    EXPECT_TRUE(screen.contains(restored.geometry()));
    EXPECT_GT(restored.width(), 0);
    // A size and position that fit are kept as they were written.
    WriteSettingInteger(TSetting::FormWidth, 700);
    WriteSettingInteger(TSetting::FormHeight, 500);
    WriteSettingInteger(TSetting::FormLeft, screen.left() + 10);
    WriteSettingInteger(TSetting::FormTop, screen.top() + 20);
    TfmMain fitting;
    EXPECT_EQ(fitting.size(), QSize(700, 500));
    EXPECT_EQ(fitting.pos(), screen.topLeft() + QPoint(10, 20));
}

// Space toggles the checks of the selected rows: any unchecked among them checks them all.
TEST_F(MainWindowTest, SpaceTogglesTheSelectedRows)
{
    window->show();
    window->LoadFiles({file});
    // Row 1 unchecked, rows 0 and 1 selected: one unchecked row among them, so the first Space
    // checks both; then both are checked, so the second Space unchecks both. Rows 2 and 3 are
    // never touched.
    ASSERT_TRUE(window->GridModel()->setData(window->GridModel()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    SelectRows({0, 1});
    grid->setFocus();
    const auto checks = [&] {
        QList<int> states;
        for (int r = 0; r < window->GridModel()->rowCount(); ++r)
            states.append(window->GridModel()->index(r, 0).data(Qt::CheckStateRole).toInt());
        return states;
    };
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(checks(), (QList<int>{Qt::Checked, Qt::Checked, Qt::Checked, Qt::Checked}));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(checks(), (QList<int>{Qt::Unchecked, Qt::Unchecked, Qt::Checked, Qt::Checked}));
    // Tab leaves the grid instead of walking its cells.
    EXPECT_FALSE(grid->tabKeyNavigation());
}

TEST_F(MainWindowTest, ShortcutsReachTheirActions)
{
    window->show();
    // Made the active window, so that key clicks reach its shortcuts.
    QApplication::setActiveWindow(window.get());
    // A long load: its dialog shows, and the window gets the keyboard back after it.
    TBackgroundLoad::SetStartHook([](QProgressDialog &dialog) { dialog.show(); });
    // The start hook shows the progress dialog; it is removed again after this load.
    window->LoadFiles({file});
    TBackgroundLoad::SetStartHook({});
    // The focus is put in a line edit, where the shortcuts must work as well.
    window->findChild<QLineEdit *>(QStringLiteral("edFileName"))->setFocus();
    user.Dialogs.clear();
    // OpenFiles and SaveFile are both empty, so each file dialog is rejected, but TUser records
    // it; the second is a save dialog, since a suggestion was recorded.
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(user.Dialogs, (QStringList{QStringLiteral("QFileDialog"), QStringLiteral("QFileDialog")}));
    EXPECT_EQ(user.SuggestedNames, QStringList{QStringLiteral("statement.qif")});
    // Every top-level menu has its own Alt letter.
    QSet<QChar> letters;
    for (QAction *menu : window->menuBar()->actions()) {
        // Every menu title holds an & mark; the letter after it, lowercased, goes into the set,
        // which has as many letters as there are menus only when no two share one.
        const qsizetype mark = menu->text().indexOf(u'&');
        ASSERT_GE(mark, 0) << menu->text().toStdString();
        letters.insert(menu->text().at(mark + 1).toLower());
    }
    EXPECT_EQ(letters.size(), window->menuBar()->actions().size());
}

TEST_F(MainWindowTest, DroppedFilesAreLoadedAndRemembered)
{
    // An empty recent list, so the menu below holds only this test's loads.
    WriteSettingList(TSetting::RecentFiles, {});
    const QString second = WriteFile(QStringLiteral("second.csv"),
                                     "Date,Description,Amount\r\n02/01/2024,BOOK SHOP,-12.00\r\n");
    QMimeData data;
    // One local file and one web address; only the local file is loaded.
    data.setUrls({QUrl::fromLocalFile(second), QUrl(QStringLiteral("https://example.org/x.csv"))});
    // The drag is accepted as it enters the window.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(Column(View::ColPayee), QStringList{QStringLiteral("BOOK SHOP")});

    // Open Recent lists the loads newest first; an entry loads its file again.
    window->LoadFiles({file});
    auto *recent = Child<QMenu>("mnOpenRecent");
    // The menu fills its entries when it is about to show.
    Q_EMIT recent->aboutToShow();
    // Two entries, newest first: statement.csv, numbered &1, then second.csv.
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(file));
    // The older entry, second.csv, loads again.
    recent->actions()[1]->trigger();
    EXPECT_EQ(Column(View::ColPayee), QStringList{QStringLiteral("BOOK SHOP")});
}

// The grid shows the columns that hold data; the header menu shows any other, and that choice
// outlasts the next load.
TEST_F(MainWindowTest, EmptyColumnsAreHiddenUntilAskedFor)
{
    // The grid's columns that are not hidden, in column order.
    const auto shown = [&] {
        QList<int> columns;
        for (int c = 0; c < window->GridModel()->columnCount(); ++c) {
            if (!grid->isColumnHidden(c))
                columns.append(c);
        }
        return columns;
    };
    // Before any load, every column is shown.
    EXPECT_EQ(shown().size(), window->GridModel()->columnCount()) << "nothing loaded: every column";
    window->LoadFiles({file});
    // After the load, only the row number and the columns holding data.
    EXPECT_EQ(shown(), (QList<int>{View::ColRow, View::ColDate, View::ColAmount, View::ColPayee, View::ColMemo}));

    // The menu holds one action per grid column, in column order; the unique_ptr owns the menu.
    std::unique_ptr<QMenu> menu(grid->findChild<TGridColumns *>()->CreateMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), window->GridModel()->columnCount());
    EXPECT_FALSE(menu->actions()[View::ColCategory]->isChecked());
    menu->actions()[View::ColCategory]->setChecked(true);
    menu->actions()[View::ColWithdrawal]->setChecked(true);
    menu->actions()[View::ColMemo]->setChecked(false);
    // The reload keeps the choices: Category and Withdrawal shown, Memo hidden.
    window->LoadFiles({file});
    EXPECT_EQ(shown(), (QList<int>{View::ColRow, View::ColDate, View::ColAmount, View::ColWithdrawal, View::ColPayee,
                                   View::ColCategory}));
}

// A crash or kill of the window loses at most the last moment of edits: choices and rules
// reach the settings file soon after each change (not at once: a burst of edits is one write),
// and the rows still waiting for an output stay in the editor.
TEST_F(MainWindowTest, ChoicesAndRulesReachTheSettingsFileSoonAfterEachChange)
{
    window->LoadFiles({file});
    TRuleListModel *rules = Child<TMappingPage>("tsMapping")->PayeeMapping()->RuleModel();
    // The number of lines offered in the payee editor, which must not shrink while the window is
    // open.
    const int rowsOffered = rules->rowCount();
    ASSERT_GT(rowsOffered, 1);
    const QString settingsFile = ProductStorage().FileName();
    // Reads the settings file afresh on each call: the encoding under "main" and the first payee
    // rule under "main_payeemapping" with key "0".
    const auto stored = [&settingsFile] {
        const TIniFile ini(settingsFile);
        return std::pair(ini.ReadString(u"main"_qs, u"inputencoding"_qs, {}),
                         ini.ReadString(u"main_payeemapping"_qs, u"0"_qs, {}));
    };
    // Let the saves of the load itself go out first.
    QTest::qWait(int(TSettingsAutoSave::Delay.count()) * 2);

    // What the file held before this test's changes.
    const auto before = stored();
    const QString firstPayee = rules->index(0, TRuleListModel::KeyColumn).data().toString();
    Child<QComboBox>("InputEncoding")->setCurrentText(u"UTF8"_qs);
    ASSERT_TRUE(rules->setData(rules->index(0, TRuleListModel::KeyColumn), u"AMAZON*"_qs));
    ASSERT_TRUE(rules->setData(rules->index(0, TRuleListModel::ValueColumn), u"Amazon"_qs));
    // A stored rule reads input=output.
    const auto expected = std::pair(u"UTF8"_qs, u"AMAZON*=Amazon"_qs);
    // Right after the edits the file still holds the old values: the write waits.
    EXPECT_EQ(stored(), before);
    // Polls the file for up to ten seconds until both changes are in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored() == expected; }, 10000));
    // Nothing was cleaned away in the editor while the window is open.
    EXPECT_EQ(rules->rowCount(), rowsOffered);

    // The later tests start from the settings this one found.
    Child<QComboBox>("InputEncoding")->setCurrentText(before.first.isEmpty() ? u"[auto]"_qs : before.first);
    // The rule is put back, output first, then input.
    ASSERT_TRUE(rules->setData(rules->index(0, TRuleListModel::ValueColumn), QString()));
    ASSERT_TRUE(rules->setData(rules->index(0, TRuleListModel::KeyColumn), firstPayee));
    // Closing writes the restored settings; the rule line reads as it did before.
    window->close();
    EXPECT_EQ(stored().second, before.second);
}

// The field separator choice and the table's start line feed recognition: a title line above a
// table without a header is read as data until the user says where the table starts; choosing
// semicolons reads a semicolon file the guess would split at its commas.
TEST_F(MainWindowTest, SeparatorAndStartLineChoicesChangeTheResult)
{
    // A title line holding commas, then two data lines; there is no header line.
    const QString titled = WriteFile(QStringLiteral("titled.csv"),
                                     "Kontoauszug, Girokonto, Seite 1\r\n"
                                     "01/02/2024,Coffee shop,-3.50\r\n01/03/2024,Salary,1000.00\r\n");
    window->LoadFiles({titled});
    auto *startLine = Child<QSpinBox>("edTableStartLine");
    startLine->setValue(2);
    EXPECT_EQ(Column(View::ColPayee), (QStringList{QStringLiteral("Coffee shop"), QStringLiteral("Salary")}));
    startLine->setValue(3);
    EXPECT_EQ(Column(View::ColPayee), QStringList{QStringLiteral("Salary")});
    startLine->setValue(0);

    // Descriptions holding commas and amounts with decimal commas, separated by semicolons.
    const QString semicolons = WriteFile(QStringLiteral("semi.csv"),
                                         "01/02/2024;Rent, flat 2, March, paid;-900,00;2,00\r\n"
                                         "01/03/2024;Books, two, used;-12,00;3,00\r\n");
    window->LoadFiles({semicolons});
    // rgFieldSeparator1 reads at the commas, which splits descriptions and amounts apart.
    Child<QRadioButton>("rgFieldSeparator1")->click(); // comma
    const QStringList byCommas = Column(View::ColAmount);
    Child<QRadioButton>("rgFieldSeparator2")->click(); // semicolon
    // With semicolons, -900,00 reads as -900.00.
    EXPECT_EQ(Column(View::ColAmount), (QStringList{QStringLiteral("-900.00"), QStringLiteral("-12.00")}));
    EXPECT_NE(byCommas, Column(View::ColAmount));
    // The first separator button again, for the later tests.
    Child<QRadioButton>("rgFieldSeparator0")->click();
}

// The Source table says which column was taken as what; a checklist says what a conversion
// still lacks, and Convert waits for a date and an amount column.
TEST_F(MainWindowTest, TheSourceTableShowsRolesAndConvertWaitsForDateAndAmount)
{
    window->LoadFiles({file});
    const auto caption = [&](int column) {
        return window->SourceModel()->headerData(column, Qt::Horizontal).toString();
    };
    // A header gives the column's name, a line break, an arrow and the role it was taken as.
    EXPECT_EQ(caption(0), QStringLiteral("Date\n\u2192 Date"));
    EXPECT_EQ(caption(2), QStringLiteral("Amount\n\u2192 Amount"));
    EXPECT_TRUE(Child<QPushButton>("btSave")->isEnabled());
    EXPECT_TRUE(Child<QLabel>("laMissingRoles")->isHidden());

    // Date, Description and Reference: no amount, debit or credit column, so Convert is disabled
    // and the checklist says why.
    window->LoadFiles({WriteFile(QStringLiteral("no-amounts.csv"),
                                 "Date,Description,Reference\r\n01/02/2024,Coffee,A1\r\n01/03/2024,Books,B7\r\n")});
    EXPECT_FALSE(Child<QPushButton>("btSave")->isEnabled());
    EXPECT_FALSE(Child<QLabel>("laMissingRoles")->isHidden());
    EXPECT_EQ(Child<QLabel>("laMissingRoles")->text(), QStringLiteral("Convert needs: no amount, debit or credit column"));

    // A statement with an amount column enables Convert again.
    window->LoadFiles({file});
    EXPECT_TRUE(Child<QPushButton>("btSave")->isEnabled());
}

// Over every Source column a button names its role; choosing another reads the statement again
// at once, and the roles as chosen can be kept as a profile.
TEST_F(MainWindowTest, ARoleChosenOverTheSourceTableReadsTheStatementAgain)
{
    window->LoadFiles({file});
    auto *bar = Child<TColumnRoleBar>("ColumnRoleBar");
    // A role's place in MappableRoles::All(), found by its text; a text that is not there gives
    // the count of roles.
    const auto roleOf = [](const QString &text) {
        const auto roles = MappableRoles::All();
        return int(std::find_if(roles.begin(), roles.end(), [&](const TMappableRole &r) { return r.Text == text; })
                   - roles.begin());
    };
    // Finds, in the column's role menu and its submenus, the checkable action whose data is the
    // role, and triggers it. A failed assertion returns from the lambda only; the test goes on.
    const auto choose = [&](int column, int role) {
        QMenu *menu = bar->RoleMenu(column);
        ASSERT_NE(menu, nullptr);
        QList<QAction *> actions = menu->actions();
        for (QMenu *sub : menu->findChildren<QMenu *>())
            actions += sub->actions();
        const auto found = std::find_if(actions.begin(), actions.end(), [&](QAction *a) {
            return a->isCheckable() && a->data().toInt() == role;
        });
        ASSERT_NE(found, actions.end()) << role;
        (*found)->trigger();
    };
    ASSERT_NE(bar->Button(1), nullptr);
    // A button's tooltip reads the column name, an arrow and the role.
    EXPECT_EQ(bar->Button(2)->toolTip(), QStringLiteral("Amount \u2192 Amount"));
    const QStringList amounts = Column(View::ColAmount);
    ASSERT_EQ(amounts.first(), QStringLiteral("100.00"));

    // The amounts read as money out: every row now takes money from the account.
    choose(2, roleOf(u"Debit"_qs));
    // Debit moves the column into AmountOutField and clears AmountField; the first row's 100.00
    // now reads -100.00.
    EXPECT_EQ(window->Session().Config().AmountOutField, QStringLiteral("Amount"));
    EXPECT_TRUE(window->Session().Config().AmountField.isEmpty());
    EXPECT_EQ(Column(View::ColAmount).first(), QStringLiteral("-100.00"));
    EXPECT_EQ(window->SourceModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Amount\n\u2192 Debit"));

    // No amount column: Convert waits, the checklist says why, and the choice outlives a reload.
    choose(2, -1);
    // Role -1 leaves the column without a role, so there is no amount column.
    EXPECT_FALSE(Child<QPushButton>("btSave")->isEnabled());
    EXPECT_EQ(Child<QLabel>("laMissingRoles")->text(), QStringLiteral("Convert needs: no amount, debit or credit column"));
    // Switching the sign choice reads the statement again; the cleared amount role must stay
    // cleared.
    Child<QRadioButton>("rgCreditCardSwitchPositive")->click();
    Child<QRadioButton>("rgCreditCardSwitchNegative")->click();
    EXPECT_TRUE(window->Session().Config().AmountField.isEmpty());
    EXPECT_FALSE(Child<QPushButton>("btSave")->isEnabled());
    // Debit again, and Convert is enabled.
    choose(2, roleOf(u"Debit"_qs));
    EXPECT_TRUE(Child<QPushButton>("btSave")->isEnabled());

    // Saved as a profile: the profile holds the choice and the statement is read with it.
    user.Name = QStringLiteral("Money out");
    // The name asked for is answered with user.Name.
    Child<QPushButton>("btSaveRolesProfile")->click();
    TCSVConfig saved;
    ASSERT_TRUE(TCSVProfiles::Load(window->Session().ProfilesFolder(), user.Name, saved).Ok());
    EXPECT_EQ(saved.AmountOutField, QStringLiteral("Amount"));
    EXPECT_EQ(Child<QComboBox>("cbProfiles")->currentText(), user.Name);
    EXPECT_EQ(Column(View::ColAmount).first(), QStringLiteral("-100.00"));
    // The profile and the setting are removed for the later tests.
    QFile::remove(window->Session().ProfilesFolder() + user.Name + QStringLiteral(".csvmap"));
    DeleteSetting(TSetting::CurrentProfile);

    // Another statement starts from recognition again.
    Child<QComboBox>("cbProfiles")->setCurrentIndex(0);
    // Back to the first profile entry, with Debit chosen on the current statement; a new statement
    // is then read with its roles recognised again.
    choose(2, roleOf(u"Debit"_qs));
    // The same bytes under another name read as plain amounts again.
    window->LoadFiles({WriteFile(QStringLiteral("other.csv"), statement)});
    EXPECT_EQ(Column(View::ColAmount), amounts);
}

// The window comes up at once; the command line's files load together once its event loop runs.
TEST_F(MainWindowTest, CommandLineFilesAreLoadedTogetherOnceTheWindowRuns)
{
    const QString second = WriteFile(QStringLiteral("second.csv"), "Date,Description,Amount\r\n"
                                                                   "02/01/2024,SECOND FILE,1.00\r\n");
    // A window given files at construction; nothing is read until its events run.
    TfmMain opened({file, second});
    EXPECT_EQ(opened.GridModel()->rowCount(), 0) << "nothing is read before the event loop runs";
    QCoreApplication::processEvents();
    // Both files in one load: four rows and one.
    EXPECT_EQ(opened.GridModel()->rowCount(), 5);
}

TEST_F(MainWindowTest, TheFirstIdleMomentBrowsesOnTheUsersBehalf)
{
    struct Case
    {
        const char *name;
        bool firstStart;
        QStringList commandLine;
        QStringList dialogs; // shown once the window is idle, in order
    };
    // The class names TUser records for the notice and for the open dialog.
    const QString notice = QStringLiteral("TConverterFirstNotice");
    const QString browse = QStringLiteral("QFileDialog");
    const Case cases[] = {
        {"first start: the guide notice, then Browse", true, {}, {notice, browse}},
        {"later start: Browse alone", false, {}, {browse}},
        {"a file on the command line: nothing", false, {file}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without the Installed setting, the window starts as on a first start.
        if (c.firstStart)
            DeleteSetting(TSetting::Installed);
        user.Dialogs.clear();
        // Browse is answered with the statement.
        user.OpenFiles = {file};
        TfmMain started(c.commandLine);
        EXPECT_TRUE(user.Dialogs.isEmpty()) << "nothing is shown before the window";
        started.show();
        // Five rounds of events, so that the idle steps that follow one another all run.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(user.Dialogs, c.dialogs);
        // Browse loaded what the user chose; the command line had loaded its file already.
        EXPECT_EQ(started.GridModel()->rowCount(), 4);
    }
}

TEST_F(MainWindowTest, TheWheelScrollsTheViewUnderTheMouseOneLineAtATime)
{
    QByteArray many = "Date,Description,Amount\r\n";
    // 200 rows, each with day i % 28 + 1 and amount -i.00, enough to scroll.
    for (int i = 1; i <= 200; ++i)
        many += QStringLiteral("01/%1/2024,SHOP %2,-%3.00\r\n").arg(i % 28 + 1).arg(i).arg(i).toLatin1();
    const QString big = WriteFile(QStringLiteral("many.csv"), many);
    // A fixed window size, so the grid has more rows than it can show.
    window->resize(756, 491);
    window->show();
    window->LoadFiles({big});
    auto *year = Child<QSpinBox>("edYear");
    auto *pages = Child<QTabWidget>("pcMain");
    const int yearBefore = year->value();
    // One wheel notch is 120 units; a negative delta turns downward.
    const auto wheel = [](QWidget *target, int delta) {
        QWheelEvent turn(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &turn);
    };
    // An Enter event, or a plain mouse move, at a point inside the target.
    const auto moveOver = [](QWidget *target, QEvent::Type type) {
        if (type == QEvent::Enter) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)));
            QCoreApplication::sendEvent(target, &enter);
        } else {
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &move);
        }
    };
    QScrollBar *gridBar = grid->verticalScrollBar();
    // The grid can scroll by more than three lines.
    ASSERT_GT(gridBar->maximum(), 3);

    // Over the grid, a turn anywhere in the window moves the grid one line and nothing else.
    moveOver(grid->viewport(), QEvent::MouseMove);
    // A turn sent to the year box moves the grid by one line, and the year stays.
    wheel(year, -120);
    EXPECT_EQ(gridBar->value(), 1);
    EXPECT_EQ(year->value(), yearBefore) << "the turn is consumed";
    // Down, up, down: one line further, at 2.
    wheel(grid->viewport(), -120);
    wheel(grid->viewport(), 120);
    wheel(grid->viewport(), -120);
    EXPECT_EQ(gridBar->value(), 2);

    // Changing the page forgets the view: the wheel acts as usual again.
    pages->setCurrentIndex(1);
    // The page changes away from the grid and back.
    pages->setCurrentIndex(0);
    wheel(grid->viewport(), -120);
    // Without a view set, one notch scrolls the system's wheel lines.
    EXPECT_EQ(gridBar->value(), 2 + QApplication::wheelScrollLines()) << "the grid's own scrolling";

    // Entering the raw view makes it the view the wheel scrolls.
    pages->setCurrentIndex(1);
    // The raw text view on the second page, shown in the source tabs.
    auto *raw = Child<TRawTextView>("meFileSource");
    Child<QTabWidget>("pcSource")->setCurrentWidget(raw);
    moveOver(raw->viewport(), QEvent::MouseMove);
    wheel(raw->viewport(), -120);
    // Only a mouse move over the raw view, so one notch scrolls the usual lines.
    const int usual = QApplication::wheelScrollLines();
    EXPECT_EQ(raw->verticalScrollBar()->value(), usual) << "moving over the raw view is not entering it";
    moveOver(raw->viewport(), QEvent::Enter);
    // After the Enter, turns sent to the tab widget move the raw view by one line each.
    wheel(Child<QWidget>("pcSource"), -120);
    wheel(Child<QWidget>("pcSource"), -120);
    EXPECT_EQ(raw->verticalScrollBar()->value(), usual + 2);
}

// Every load runs off the window thread behind a dialog with Cancel. A cancelled load, whichever
// way it started, leaves the statement, the grid, the source table and the file box as they were;
// the window shows them unchanged while the load runs.
TEST_F(MainWindowTest, CancelOfALoadLeavesWhatWasLoaded)
{
    window->LoadFiles({file});
    const QStringList payees = Column(View::ColPayee);
    ASSERT_EQ(payees.size(), 4);
    // The statement's raw lines before the cancelled loads.
    const QStringList lines = window->Session().RawLines();
    auto *box = Child<QLineEdit>("edFileName");
    const QString boxText = box->text();
    const QString second = WriteFile(QStringLiteral("second.csv"), "Date,Description,Amount\r\n"
                                                                   "02/01/2024,SECOND FILE,1.00\r\n");
    // Tab-separated text for the paste case.
    QGuiApplication::clipboard()->setText(QStringLiteral("Date\tDescription\tAmount\n02/01/2024\tPASTED\t1.00\n"));
    // Changing the input date order reads the statement again.
    auto *dates = Child<QComboBox>("cbInputDateFormat");
    struct Case
    {
        const char *name;
        std::function<void()> load;
        QString dialogText;
    };
    // The dialog names the files being read, joined by commas, or the clipboard.
    const Case cases[] = {
        {"open", [&] { window->LoadFiles({second}); }, QStringLiteral("Reading second.csv\u2026")},
        {"open recent, two files", [&] { window->LoadFiles({second, file}); },
         QStringLiteral("Reading second.csv, statement.csv\u2026")},
        {"paste", [&] { window->btPasteFromClipboardClick(); }, QStringLiteral("Reading the clipboard\u2026")},
        {"reload after a changed choice", [&] { dates->setCurrentIndex(dates->currentIndex() == 0 ? 1 : 0); },
         QStringLiteral("Reading statement.csv\u2026")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        // At the dialog's start: records its label and the Cancel button's text, checks that the
        // grid is unchanged, then clicks Cancel.
        TBackgroundLoad::SetStartHook([&](QProgressDialog &dialog) {
            auto *cancel = dialog.findChild<QPushButton *>();
            // A failed assertion returns from the hook only.
            ASSERT_NE(cancel, nullptr);
            shown = {dialog.labelText(), cancel->text()};
            EXPECT_EQ(Column(View::ColPayee), payees) << "nothing changes while the load runs";
            cancel->click();
        });
        c.load();
        TBackgroundLoad::SetStartHook({});
        EXPECT_EQ(shown, (QStringList{c.dialogText, QStringLiteral("Cancel")}));
        EXPECT_EQ(Column(View::ColPayee), payees);
        // The source table keeps the first statement's four rows.
        EXPECT_EQ(window->SourceModel()->rowCount(), 4);
        EXPECT_EQ(window->Session().RawLines(), lines);
        EXPECT_EQ(box->text(), boxText);
        EXPECT_TRUE(user.Messages.isEmpty());
    }
    // Not cancelled, the same load replaces what was loaded.
    window->LoadFiles({second});
    // The same load, not cancelled, takes over the grid and the file box.
    EXPECT_EQ(Column(View::ColPayee), QStringList{QStringLiteral("SECOND FILE")});
    EXPECT_EQ(box->text(), QDir::toNativeSeparators(second));
}

// A load started while another runs cancels it: only the later one's result is taken over.
TEST_F(MainWindowTest, ALoadStartedDuringAnotherCancelsTheFirst)
{
    const QString second = WriteFile(QStringLiteral("second.csv"), "Date,Description,Amount\r\n"
                                                                   "02/01/2024,SECOND FILE,1.00\r\n");
    int loads = 0;
    // The first load's start begins a second load; the counter shows that both dialogs started.
    TBackgroundLoad::SetStartHook([&](QProgressDialog &) {
        if (++loads == 1)
            window->LoadFiles({second});
    });
    window->LoadFiles({file});
    TBackgroundLoad::SetStartHook({});
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Column(View::ColPayee), QStringList{QStringLiteral("SECOND FILE")});
    EXPECT_EQ(Child<QLineEdit>("edFileName")->text(), QDir::toNativeSeparators(second));
}

// A load that reads nothing says why and leaves what was loaded, file box included.
TEST_F(MainWindowTest, AFailedLoadLeavesWhatWasLoaded)
{
    window->LoadFiles({file});
    const QStringList payees = Column(View::ColPayee);
    auto *box = Child<QLineEdit>("edFileName");
    const QString boxText = box->text();
    // An .xls that is no workbook: one message, with a critical icon.
    window->LoadFiles({WriteFile(QStringLiteral("broken.xls"), "not a workbook at all")});
    ASSERT_EQ(user.Messages.size(), 1);
    EXPECT_EQ(user.Messages.first().Icon, QMessageBox::Critical);
    // A file that does not exist adds no message.
    window->LoadFiles({folder.filePath(QStringLiteral("gone.csv"))});
    EXPECT_EQ(user.Messages.size(), 1) << "a file that is gone is skipped without a message";
    EXPECT_EQ(Column(View::ColPayee), payees);
    EXPECT_EQ(box->text(), boxText);
}

// The load off the window thread reads exactly what a load on it reads: the same QIF comes out of
// the window's Convert as out of a copy of its session that loads the statement itself.
TEST_F(MainWindowTest, ABackgroundLoadGivesTheSameTransactions)
{
    // Two accounts, a row without a date, and a Total row.
    const QString accounts = WriteFile(QStringLiteral("accounts.csv"),
                                       "Date,Account,Payee,Memo,Category,Amount\r\n"
                                       "01/15/2024,Visa Card,STAR COFFEE 12,Latte,Dining,-4.50\r\n"
                                       "01/16/2024,House Checking,,ACH DEBIT ACME STORE,,-20.00\r\n"
                                       "Total,,,,,-24.50\r\n"
                                       "01/17/2024,Visa Card,STAR COFFEE 12,Beans,,-12.00\r\n");
    window->LoadFiles({file, accounts});
    // Four rows from the first file and three from the second: the Total row is left out.
    ASSERT_EQ(window->GridModel()->rowCount(), 7);
    // Both load before either converts: a conversion enters its rows in the export history, and
    // a later load would take them for exported before.
    std::unique_ptr<TConversionSession> direct = window->Session().LoadCopy(nullptr);
    // The copy loads both files itself, before the window converts.
    for (const QString &name : {file, accounts})
        ASSERT_EQ(direct->LoadFile(name), TLoadStatus::Loaded);
    user.SaveFile = folder.filePath(QStringLiteral("window.qif"));
    window->btSaveClick();

    const QString directFile = folder.filePath(QStringLiteral("direct.qif"));
    // The copy writes its own prepared transaction list.
    ASSERT_TRUE(direct->SaveQIFFile(directFile, direct->PrepareTransactionList()));
    QFile windowQif(user.SaveFile);
    QFile directQif(directFile);
    ASSERT_TRUE(windowQif.open(QIODevice::ReadOnly));
    ASSERT_TRUE(directQif.open(QIODevice::ReadOnly));
    const QByteArray written = windowQif.readAll();
    // The window's file holds at least one record, so the comparison is not one of two empty
    // files.
    EXPECT_TRUE(written.contains("^"));
    EXPECT_EQ(written, directQif.readAll());
}

} // namespace

// Dates that read both month first and day first: the window says why they read as they do and
// one click reads them the other way round, as the input date order from then on.
TEST_F(MainWindowTest, SwapReadsDayAndMonthTheOtherWayRound)
{
    // 03/05, 03/07 and 04/01 read as dates both month first and day first.
    window->LoadFiles({WriteFile(QStringLiteral("close.csv"), "Date,Description,Amount\r\n03/05/2020,A,-1.00\r\n"
                                                              "03/07/2020,B,-2.00\r\n04/01/2020,C,-3.00\r\n")});
    auto *swap = Child<QPushButton>("btSwapDayMonth");
    auto *reason = Child<QLabel>("laDateOrder");
    auto *order = Child<QComboBox>("cbInputDateFormat");
    ASSERT_FALSE(swap->isHidden());
    EXPECT_EQ(reason->text(), QStringLiteral("Dates read as M/D/Y: this keeps the dates closest together"));
    const QStringList monthFirst = Column(View::ColDate);

    // Swap selects D/M/Y as the input date order and reads the file again.
    swap->click();
    EXPECT_EQ(order->currentText(), QStringLiteral("D/M/Y"));
    EXPECT_EQ(reason->text(), QStringLiteral("Dates read as D/M/Y: your choice for this file"));
    EXPECT_NE(Column(View::ColDate), monthFirst);
    EXPECT_EQ(window->GridModel()->rowCount(), 3);
    // Swapping again gives back the month-first dates.
    swap->click();
    EXPECT_EQ(Column(View::ColDate), monthFirst);

    // 13 cannot be a month, so only D/M/Y fits and Swap is hidden.
    window->LoadFiles({WriteFile(QStringLiteral("proved.csv"), "Date,Description,Amount\r\n13/05/2020,A,-1.00\r\n")});
    EXPECT_TRUE(swap->isHidden()) << "13/05 reads day first only";
    EXPECT_EQ(reason->text(), QStringLiteral("Dates read as D/M/Y: \"13/05/2020\" can only be read this way"));
}
