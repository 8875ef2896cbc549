// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// quorvex_screenshots [--languages=de,ru,pl] <output folder> <statement file>...: opens the main
// window with the statements loaded as from the command line and writes PNG pictures of it, in
// English and then in each language named ("all": every built-in one): the window at its designed
// size (756 x 491), with a row selected and maximised, its source and mapping pages, the mapping
// review dialog, the About box, the update dialog and the translation editor, the Source page at
// the whole screen, a failed Convert's message, a successful Convert's confirmation and the warning
// before saving a QIF file a reader would stumble on; in English
// also the first-run notice.
// Every modal question is answered "no", so the run needs nobody at the screen.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "core/app/conversionsession.h"
#include "core/app/productidentity.h"
#include "core/i18n/varnolttranslator.h"
#include "core/output/qiftargets.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/fmmain.h"
#include "gui/app/lostcharacterwarning.h"
#include "gui/app/productlinks.h"
#include "gui/i18n/fmselftranslate.h"
#include "gui/import/fmcsvmapper.h"
#include "gui/update/converterfirstnotice.h"
#include "gui/update/fmabout.h"
#include "gui/update/fmselfupdate.h"

namespace
{

// What the stand-in user does at the next modal dialog: a save dialog answers SaveAs (none:
// cancel), any other dialog is pictured as CaptureAs in Folder when that is set, then closed.
struct TStandIn
{
    QDir Folder;
    QString SaveAs;
    QString CaptureAs;
};
TStandIn standIn;

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool save(QWidget &widget, const QDir &folder, const QString &name)
{
    settle();
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    const bool ok = widget.grab().save(file);
    std::fprintf(ok ? stdout : stderr, "%s %s (%dx%d)\n", ok ? "wrote" : "cannot write", qPrintable(file),
                 widget.width(), widget.height());
    return ok;
}

// Convert into a folder that does not exist (the message says why it failed), then into a
// temporary folder (the help panel confirms what was written where).
bool shootConvert(TfmMain &window, const QDir &folder, const QString &suffix)
{
    QTemporaryDir target;
    standIn.Folder = folder;
    standIn.SaveAs = target.filePath(QStringLiteral("no such folder/statement.qif"));
    standIn.CaptureAs = QStringLiteral("failed-save") + suffix;
    window.btSaveClick();
    const bool captured = standIn.CaptureAs.isEmpty();
    if (!captured)
        std::fprintf(stderr, "no message after a failed save\n");
    standIn.SaveAs = target.filePath(QStringLiteral("statement.qif"));
    standIn.CaptureAs.clear();
    window.btSaveClick();
    standIn.SaveAs.clear();
    return save(window, folder, QStringLiteral("convert-done") + suffix) && captured;
}

int answer(QDialog &dialog)
{
    if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
        if (files->acceptMode() != QFileDialog::AcceptSave || standIn.SaveAs.isEmpty())
            return QDialog::Rejected;
        files->selectFile(standIn.SaveAs);
        return QDialog::Accepted;
    }
    if (!standIn.CaptureAs.isEmpty()) {
        dialog.show();
        save(dialog, standIn.Folder, standIn.CaptureAs);
        dialog.hide();
        standIn.CaptureAs.clear();
    }
    return QDialog::Rejected;
}

// The warning before a save lists what a QIF reader would stumble on: ten payees whose letters
// were «?» before they reached us, eight of them listed and the others counted. The stand-in's
// «no» saves all the same, so each language gets payees of its own, or the export history would
// leave them out as exported before.
bool shootQIFCheck(const QDir &folder, const QString &suffix)
{
    QTemporaryDir target;
    QFile statement(target.filePath(QStringLiteral("damaged.csv")));
    if (!statement.open(QIODevice::WriteOnly))
        return false;
    static int month = 0;
    month = month % 12 + 1;
    statement.write("Date,Payee,Memo,Amount\r\n");
    for (int row = 1; row <= 10; ++row)
        statement.write(QByteArray::number(month) + '/' + QByteArray::number(10 + row) + "/2024,CAF?? DE PARIS "
                        + QByteArray::number(row) + ",Lunch,-9.00\r\n");
    statement.close();
    TfmMain window;
    window.LoadFiles({statement.fileName()});
    standIn.Folder = folder;
    standIn.SaveAs = target.filePath(QStringLiteral("damaged.qif"));
    standIn.CaptureAs = QStringLiteral("qif-check") + suffix;
    window.btSaveClick();
    standIn.SaveAs.clear();
    const bool captured = standIn.CaptureAs.isEmpty();
    if (!captured)
        std::fprintf(stderr, "no warning before saving a damaged statement\n");
    standIn.CaptureAs.clear();
    return captured;
}

// The pictures of one language; suffix names it in the file names ("" for English).
bool shootLanguage(TfmMain &window, const QDir &folder, const QString &suffix)
{
    bool ok = true;
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pcMain"));
    window.showNormal();
    window.resize(756, 491);
    settle();
    ok &= save(window, folder, QStringLiteral("main-756x491") + suffix);
    // A selected row shows the selection buttons under the grid.
    auto *grid = window.findChild<QTableView *>(QStringLiteral("lvImport"));
    grid->selectRow(0);
    ok &= save(window, folder, QStringLiteral("selection-756x491") + suffix);
    grid->clearSelection();
    pages->setCurrentIndex(2);
    ok &= save(window, folder, QStringLiteral("mapping-page-756x491") + suffix);
    pages->setCurrentIndex(1);
    ok &= save(window, folder, QStringLiteral("source-756x491") + suffix);
    auto *sourcePages = window.findChild<QTabWidget *>(QStringLiteral("pcSource"));
    sourcePages->setCurrentIndex(1);
    ok &= save(window, folder, QStringLiteral("raw-view-756x491") + suffix);
    sourcePages->setCurrentIndex(0);
    pages->setCurrentIndex(0);

    window.showMaximized();
    settle();
    // Without a window manager nothing maximises: take the whole work area by hand.
    if (window.screen() && window.size() != window.screen()->availableGeometry().size())
        window.setGeometry(window.screen()->availableGeometry());
    ok &= save(window, folder, QStringLiteral("main-maximised") + suffix);
    pages->setCurrentIndex(2);
    ok &= save(window, folder, QStringLiteral("mapping-page-maximised") + suffix);
    pages->setCurrentIndex(1);
    ok &= save(window, folder, QStringLiteral("source-maximised") + suffix);
    pages->setCurrentIndex(0);
    ok &= shootConvert(window, folder, suffix);
    window.showNormal();
    window.resize(756, 491);
    settle();

    TCSVConfig config = window.Session().Config();
    TfmCSVMapper mapper(window.Session().RawLines(), config, QStringLiteral("Mapping1"), &window);
    mapper.show();
    ok &= save(mapper, folder, QStringLiteral("mapping-dialog") + suffix);
    mapper.hide();

    TfmAbout about(ProductIdentity::ProductName(), ProductIdentity::VersionText(), ProductLinks::ProductPage(),
                   &window);
    about.show();
    ok &= save(about, folder, QStringLiteral("about") + suffix);
    about.hide();

    TfmSelfUpdate update(ProductIdentity::VersionText(), QStringLiteral("Faster loading of workbooks."), {},
                         QStringLiteral("quorvex.example"), ProductLinks::ProductPage(), &window);
    update.show();
    ok &= save(update, folder, QStringLiteral("update-dialog") + suffix);
    update.hide();

    TfmSelfTranslate editor(ProductIdentity::ProductName(), ProductIdentity::VersionText(), QString(),
                            TfmSelfTranslate::TMode::EditExisting, &window);
    editor.show();
    ok &= save(editor, folder, QStringLiteral("translation-editor") + suffix);
    editor.hide();

    TConverterFirstNotice notice(ProductIdentity::ProductName(), ProductLinks::UserGuide(), &window);
    notice.show();
    ok &= save(notice, folder, QStringLiteral("first-run-notice") + suffix);
    notice.hide();

    TQIFLostTexts lost;
    lost.Count = 5;
    lost.First = {QStringLiteral("\u041C\u0430\u0433\u0430\u0437\u0438\u043D \u00AB\u0423\u044E\u0442\u00BB"),
                  QStringLiteral("\u8D85\u5E02 Shanghai"), QStringLiteral("Caf\u00E9 \u2116 5")};
    TLostCharacterWarning warning(lost, 1252, QIFTargetQuicken2018Win, &window);
    warning.show();
    ok &= save(warning, folder, QStringLiteral("lost-character-warning") + suffix);
    warning.hide();
    ok &= shootQIFCheck(folder, suffix);
    return ok;
}

QStringList builtInLanguages()
{
    return {QStringLiteral("de"), QStringLiteral("en-ca"), QStringLiteral("es"), QStringLiteral("fr"),
            QStringLiteral("it"), QStringLiteral("pl"), QStringLiteral("pt"), QStringLiteral("ru"),
            QStringLiteral("uk")};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    QStringList languages = {QStringLiteral("de"), QStringLiteral("ru"), QStringLiteral("pl")};
    const QString languageOption = QStringLiteral("--languages=");
    if (!arguments.isEmpty() && arguments.first().startsWith(languageOption)) {
        const QString list = arguments.takeFirst().mid(languageOption.size());
        languages = list == QStringLiteral("all") ? builtInLanguages() : list.split(u',', Qt::SkipEmptyParts);
    }
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: quorvex_screenshots [--languages=de,ru,pl|all] <output folder> <statement file>...\n");
        return 2;
    }
    const QStringList statements = arguments.mid(1);
    for (const QString &statement : statements) {
        if (!QFileInfo(statement).isFile()) {
            std::fprintf(stderr, "no statement file %s\n", qPrintable(statement));
            return 2;
        }
    }
    const QDir folder(arguments.at(0));
    if (!folder.mkpath(QStringLiteral(".")))
        return 2;
    TDialogRunner::SetHook(answer);

    TfmMain window(statements);
    window.show();
    bool ok = shootLanguage(window, folder, QString());

    // Choosing a language re-translates every open window, as the Language menu does.
    for (const QString &language : std::as_const(languages)) {
        if (!Translator().IsTranslationAvailable(language)) {
            std::fprintf(stderr, "no translation %s\n", qPrintable(language));
            ok = false;
            continue;
        }
        Translator().SetLanguage(language);
        ok &= shootLanguage(window, folder, u'-' + language);
    }
    Translator().SetLanguage(QStringLiteral("en"));

    TDialogRunner::ResetHook();
    return ok ? 0 : 1;
}
