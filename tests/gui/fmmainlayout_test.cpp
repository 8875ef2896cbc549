// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "core/app/conversionsession.h"
#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/app/hinthelper.h"
#include "core/i18n/varnolttranslator.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/fmmain.h"
#include "gui/app/reviewgridmodel.h"
#include "gui/i18n/fmselftranslate.h"
#include "gui/update/fmselfupdate.h"
#include "support/qtprinters.h"

// Every text of the main window must show whole at the designed size in every built-in language:
// a caption wider than its control, a control pushed past the edge of its column, a page tab that
// does not fit or a grid column narrower than its title is reported by name.
namespace
{

const QString languages[] = {u"en"_qs, u"en-ca"_qs, u"de"_qs, u"es"_qs, u"fr"_qs,
                             u"it"_qs, u"pl"_qs,    u"pt"_qs, u"ru"_qs, u"uk"_qs};

// Falls back to the class name when a widget has no object name, so every report still identifies
// something.
QString name(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Measures each line of the caption in the widget's own font and returns the widest; '&' is
// dropped because it only marks a mnemonic. For "Save\n&Open" the result is the larger of the
// widths of "Save" and "Open".
int textWidth(const QWidget *widget, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, widget->fontMetrics().horizontalAdvance(QString(line).remove(u'&')));
    return widest;
}

// The room the style leaves for a button's caption.
int captionRoom(const QAbstractButton *button)
{
    // The option is taken from the button so the style sees its font, state and rect; the text is
    // set by hand on the next line.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // The contents rect of a check box or radio button excludes its indicator, so the room left is
    // only what the caption can use; any other button kind is measured as a push button.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button).width();
}

// Parts of the widget to the right of an ancestor's edge are cut off (the side columns scroll
// only up and down).
bool cutByAncestor(const QWidget *widget, QString &by)
{
    // Only the horizontal extent is compared, up the parent chain. For example, a widget at x=200
    // and 100 wide inside an ancestor 280 wide ends at 300, so it is reported as cut by that
    // ancestor.
    for (const QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        const QPoint topLeft = widget->mapTo(ancestor, QPoint(0, 0));
        if (topLeft.x() < 0 || topLeft.x() + widget->width() > ancestor->width()) {
            by = name(ancestor);
            return true;
        }
        // The window itself is still checked before the walk stops.
        if (ancestor->isWindow())
            break;
    }
    return false;
}

// Returns one line per problem in the form name "text": detail; an empty list means nothing was
// clipped.
QStringList clippedTexts(const QWidget &window)
{
    QStringList found;
    const auto report = [&found](const QWidget *widget, const QString &text, const QString &what) {
        found << QStringLiteral("%1 \"%2\": %3").arg(name(widget), text, what);
    };
    // Hidden widgets, including those on a tab page that is not current, are skipped, so each page
    // must be made current before it is checked.
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            text = button->text();
            const int needed = textWidth(button, text);
            // Buttons without a caption are not measured.
            if (!text.isEmpty() && captionRoom(button) < needed)
                report(widget, text, QStringLiteral("room %1 for %2").arg(captionRoom(button)).arg(needed));
        } else if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            text = label->text();
            if (text.isEmpty())
                continue;
            // A wrapping label always fits its width, so it is judged by height instead: the
            // height it has against the height its text needs at its present width.
            if (label->wordWrap()) {
                if (label->height() < label->heightForWidth(label->width()))
                    report(widget, text, QStringLiteral("height %1 for %2").arg(label->height())
                                             .arg(label->heightForWidth(label->width())));
            } else if (label->contentsRect().width() < textWidth(label, text)) {
                report(widget, text, QStringLiteral("width %1 for %2").arg(label->contentsRect().width())
                                         .arg(textWidth(label, text)));
            }
        } else if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
            text = group->title();
            // For a titled group box the minimum size hint also covers the title, so a narrower
            // box cuts it.
            if (group->width() < group->minimumSizeHint().width())
                report(widget, text, QStringLiteral("width %1 for %2").arg(group->width())
                                         .arg(group->minimumSizeHint().width()));
        } else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            QStringList titles;
            for (int i = 0; i < tabs->count(); ++i)
                titles << tabs->tabText(i);
            // The tab titles are joined with '|' into the text the report shows.
            text = titles.join(u'|');
            // A tab bar narrower than its size hint cannot show every tab whole.
            if (tabs->width() < tabs->sizeHint().width())
                report(widget, text, QStringLiteral("width %1 for %2").arg(tabs->width()).arg(tabs->sizeHint().width()));
        } else if (const auto *header = qobject_cast<const QHeaderView *>(widget)) {
            // Each visible column is compared with the width its title asks for; hidden columns
            // are skipped.
            for (int c = 0; c < header->count(); ++c) {
                if (!header->isSectionHidden(c) && header->sectionSize(c) < header->sectionSizeHint(c))
                    report(widget, header->model()->headerData(c, header->orientation()).toString(),
                           QStringLiteral("column %1 for %2").arg(header->sectionSize(c)).arg(header->sectionSizeHint(c)));
            }
            // A header reports per column, so it skips the edge and overlap checks below.
            continue;
        } else {
            // Any other widget kind carries no caption checked here.
            continue;
        }
        QString by;
        if (cutByAncestor(widget, by))
            report(widget, text, QStringLiteral("cut by %1").arg(by));
        // A neighbour laid over the widget hides its text as surely as an edge does.
        for (const QObject *object : widget->parentWidget()->children()) {
            // Every visible widget sharing the parent whose rectangle meets this one is reported,
            // whatever it shows.
            const auto *sibling = qobject_cast<const QWidget *>(object);
            if (sibling && sibling != widget && sibling->isVisible() && sibling->geometry().intersects(widget->geometry()))
                report(widget, text, QStringLiteral("covered by %1").arg(name(sibling)));
        }
    }
    return found;
}

// Holds the main window so TearDown can destroy it before the settings and translator are reset.
class MainWindowLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetTranslator();
        // Every dialog opened through the runner is rejected at once, so no modal dialog can block
        // the test.
        TDialogRunner::SetHook([](QDialog &) { return int(QDialog::Rejected); });
    }
    void TearDown() override
    {
        // The window goes first, then the dialog hook, then the stored language, the shared
        // translator and the help texts, so nothing of one test's language reaches the next.
        FWindow.reset();
        TDialogRunner::ResetHook();
        TConversionSession::BindSettings();
        DeleteSetting(TSetting::Language);
        ResetTranslator();
        THintHelper::ResetTexts();
    }

    // Five rounds of event processing let posted show, resize and layout events run, since
    // handling one event can post more.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    std::unique_ptr<TfmMain> FWindow;
};

} // namespace

TEST_F(MainWindowLayoutTest, EveryTextShowsWholeAtTheDesignedSizeInEveryLanguage)
{
    // The bundled example statement: one account, so the account mapping boxes show too.
    const QString statement = QDir(QStringLiteral(QUORVEX_SOURCE_DIR)).filePath(u"examples/checking-march-2024.csv"_qs);
    FWindow = std::make_unique<TfmMain>(QStringList{statement});
    // The designed size; the test expects the window to keep it in every language.
    FWindow->resize(756, 491);
    FWindow->show();
    settle();
    auto *pages = FWindow->findChild<QTabWidget *>(u"pcMain"_qs);
    ASSERT_NE(pages, nullptr);
    // Without loaded rows the grid and the account boxes would not show, and the check would prove
    // little.
    ASSERT_GT(FWindow->GridModel()->rowCount(), 0) << "the statement is loaded";
    // A selected row shows the selection buttons under the grid.
    auto *grid = FWindow->findChild<QTableView *>(u"lvImport"_qs);
    ASSERT_NE(grid, nullptr);
    // The selection stays across the language switches, so the selection panel is checked in every
    // language.
    grid->selectRow(0);

    for (const QString &language : languages) {
        SCOPED_TRACE(language.toStdString());
        // Checking the language afterwards shows it was really set and not ignored.
        Translator().SetLanguage(language);
        ASSERT_EQ(Translator().Language(), language);
        QStringList clipped;
        // Each page is made current in turn so its widgets become visible and are measured.
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            settle();
            EXPECT_EQ(FWindow->size(), QSize(756, 491)) << "the window keeps its designed size";
            // Only asserted on page 0; on every other page the condition holds trivially.
            EXPECT_TRUE(FWindow->findChild<QWidget *>(u"paSelection"_qs)->isVisible() || page != 0);
            for (const QString &line : clippedTexts(*FWindow)) {
                // Widgets outside the tab pages are seen on every page, so each line is kept only
                // once.
                if (!clipped.contains(line))
                    clipped << line;
            }
        }
        // Page 0 is made current again before the help label is measured.
        pages->setCurrentIndex(0);
        // The help panel has room for each of its texts, not only the one it shows now.
        auto *hint = FWindow->findChild<QLabel *>(u"laHelpHint"_qs);
        const QString shown = hint->text();
        // The candidates are the default text, the load outcome for a seven-digit count and the
        // hint of every named widget; removeDuplicates keeps each one once.
        QStringList texts = {THintHelper::DefaultHintText(), THintHelper::LoadOutcomeText(1000000)};
        for (const QWidget *widget : FWindow->findChildren<QWidget *>())
            texts << THintHelper::GetHint(widget->objectName()).Hint;
        texts.removeDuplicates();
        for (const QString &text : std::as_const(texts)) {
            // Each text is set and laid out before its height is compared, as clippedTexts does
            // for wrapping labels.
            hint->setText(text);
            settle();
            if (hint->height() < hint->heightForWidth(hint->width()))
                clipped << QStringLiteral("laHelpHint \"%1\": height %2 for %3")
                               .arg(text).arg(hint->height()).arg(hint->heightForWidth(hint->width()));
        }
        // The text shown before is put back, so the next language starts from the same panel.
        hint->setText(shown);
        // One expectation per language, so its failure lists every clipped text at once.
        EXPECT_EQ(clipped, QStringList());
    }
}

TEST_F(MainWindowLayoutTest, TranslatedDialogsShowTheirTextsWhole)
{
    for (const QString &language : languages) {
        SCOPED_TRACE(language.toStdString());
        Translator().SetLanguage(language);
        // Both modes of the translation editor are built and checked, since each can show
        // different texts.
        for (const auto mode : {TfmSelfTranslate::TMode::CreateNew, TfmSelfTranslate::TMode::EditExisting}) {
            TfmSelfTranslate editor(u"Quorvex"_qs, u"4.0.0.0"_qs, QString(), mode);
            editor.show();
            settle();
            EXPECT_EQ(clippedTexts(editor), QStringList());
        }
        // The update dialog is given a version, release notes, a host and a download link so its
        // labels carry real text.
        TfmSelfUpdate update(u"4.0.0.1"_qs, u"Faster loading of workbooks."_qs, {}, u"quorvex.example"_qs,
                             u"https://quorvex.example/download"_qs);
        update.show();
        settle();
        EXPECT_EQ(clippedTexts(update), QStringList());
    }
}
