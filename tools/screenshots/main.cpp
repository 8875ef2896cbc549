// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// quorvex_screenshots <output folder> <statement file>...: opens the main window with the
// statements loaded as from the command line and writes PNG pictures of it (designed size and maximised), of the mapping page, of the
// mapping review dialog, of the About box and of the first-run notice; then the main window, its
// mapping page and the translation editor in German, Russian and Polish. Every modal question is
// answered "no", so the run needs nobody at the screen.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "core/app/conversionsession.h"
#include "core/app/productidentity.h"
#include "core/i18n/varnolttranslator.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/fmmain.h"
#include "gui/app/productlinks.h"
#include "gui/i18n/fmselftranslate.h"
#include "gui/import/fmcsvmapper.h"
#include "gui/update/converterfirstnotice.h"
#include "gui/update/fmabout.h"

namespace
{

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

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: quorvex_screenshots <output folder> <statement file>...\n");
        return 2;
    }
    const QStringList statements = arguments.mid(2);
    for (const QString &statement : statements) {
        if (!QFileInfo(statement).isFile()) {
            std::fprintf(stderr, "no statement file %s\n", qPrintable(statement));
            return 2;
        }
    }
    const QDir folder(arguments.at(1));
    if (!folder.mkpath(QStringLiteral(".")))
        return 2;
    TDialogRunner::SetHook([](QDialog &) { return int(QDialog::Rejected); });

    bool ok = true;
    TfmMain window(statements);
    window.show();
    settle();
    ok &= save(window, folder, QStringLiteral("main-756x491"));

    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pcMain"));
    pages->setCurrentIndex(2);
    ok &= save(window, folder, QStringLiteral("mapping-page-756x491"));
    pages->setCurrentIndex(1);
    ok &= save(window, folder, QStringLiteral("source-756x491"));
    pages->setCurrentIndex(0);

    window.showMaximized();
    settle();
    // Without a window manager nothing maximises: take the whole work area by hand.
    if (window.screen() && window.size() != window.screen()->availableGeometry().size())
        window.setGeometry(window.screen()->availableGeometry());
    ok &= save(window, folder, QStringLiteral("main-maximised"));
    pages->setCurrentIndex(2);
    ok &= save(window, folder, QStringLiteral("mapping-page-maximised"));
    pages->setCurrentIndex(0);

    TCSVConfig config = window.Session().Config();
    TfmCSVMapper mapper(window.Session().RawLines(), config, QStringLiteral("Mapping1"), &window);
    mapper.show();
    ok &= save(mapper, folder, QStringLiteral("mapping-dialog"));
    mapper.hide();

    TfmAbout about(ProductIdentity::ProductName(), ProductIdentity::VersionText(), ProductLinks::ProductPage(),
                   &window);
    about.show();
    ok &= save(about, folder, QStringLiteral("about"));
    about.hide();

    window.showNormal();
    window.resize(756, 491);
    settle();
    TConverterFirstNotice notice(ProductIdentity::ProductName(), ProductLinks::UserGuide(), &window);
    notice.show();
    ok &= save(notice, folder, QStringLiteral("first-run-notice"));
    notice.hide();

    // The same window in other languages: choosing a language re-translates every open window.
    for (const QString &language : {QStringLiteral("de"), QStringLiteral("ru"), QStringLiteral("pl")}) {
        Translator().SetLanguage(language);
        ok &= save(window, folder, QStringLiteral("main-756x491-") + language);
        pages->setCurrentIndex(2);
        ok &= save(window, folder, QStringLiteral("mapping-page-756x491-") + language);
        pages->setCurrentIndex(0);
        TfmSelfTranslate editor(ProductIdentity::ProductName(), ProductIdentity::VersionText(), QString(),
                                TfmSelfTranslate::TMode::EditExisting, &window);
        editor.show();
        ok &= save(editor, folder, QStringLiteral("translation-editor-") + language);
        editor.hide();
    }
    Translator().SetLanguage(QStringLiteral("en"));

    TDialogRunner::ResetHook();
    return ok ? 0 : 1;
}
