// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The window's loads: each runs off the window thread on a copy of the session, and the window
// takes the result over only when it completes.
#include "gui/app/fmmain.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

#include "core/app/conversionsession.h"
#include "core/platform/localeinfo.h"
#include "gui/app/accountmappingpanel.h"
#include "gui/app/backgroundload.h"
#include "gui/app/cursorguard.h"
#include "gui/app/flagguard.h"
#include "gui/import/sourcetablemodel.h"

namespace
{

// A paste reads its text with a tab as list separator. The window thread sets it in the locale
// record for the duration of the load, so that the loading thread finds it set and never writes
// the record that this thread reads while it paints.
class TTabListSeparator
{
public:
    TTabListSeparator()
        : FSaved(LocaleInfo())
    {
        TLocaleInfo tab = FSaved;
        tab.ListSeparator = QStringLiteral("\t");
        SetLocaleInfo(tab);
    }
    ~TTabListSeparator() { SetLocaleInfo(FSaved); }
    TTabListSeparator(const TTabListSeparator &) = delete;
    TTabListSeparator &operator=(const TTabListSeparator &) = delete;

private:
    TLocaleInfo FSaved;
};

// The files' names as the progress dialog shows them.
QString fileLabel(const QStringList &fileNames)
{
    QStringList names;
    for (const QString &fileName : fileNames)
        names.append(QFileInfo(fileName).fileName());
    return names.join(QStringLiteral(", "));
}

} // namespace

bool TfmMain::LoadFileList(const QStringList &fileNames)
{
    return RunLoad(fileLabel(fileNames), [fileNames](TConversionSession &copy) {
        bool read = false;
        for (const QString &fileName : fileNames) {
            copy.SetFileBoxText(fileName);
            const TLoadStatus status = copy.LoadFile(fileName);
            if (status == TLoadStatus::Cancelled)
                return false;
            read = read || status == TLoadStatus::Loaded;
        }
        return read;
    }, true);
}

void TfmMain::PasteText(const QString &text)
{
    const TTabListSeparator pasteSeparator;
    RunLoad(FTexts.Text(TMainKey::LoadingClipboard), [text](TConversionSession &copy) {
        return copy.Paste(text) == TLoadStatus::Loaded;
    }, false);
}

void TfmMain::LoadCommandLineFiles()
{
    const QStringList files = std::exchange(FCommandLineFiles, {});
    if (!files.isEmpty())
        LoadFiles(files);
}

bool TfmMain::RunLoad(const QString &label, const std::function<bool(TConversionSession &)> &job, bool fileLoad)
{
    using TOutcome = TBackgroundLoad::TOutcome;
    const TOutcome outcome = FBackgroundLoad->Run(label, job);
    if (outcome == TOutcome::Cancelled)
        return false;
    // A load started while this one ran has been cancelled: its own Run has returned already.
    const TLoadEvents &events = FBackgroundLoad->Events();
    if (outcome == TOutcome::Completed) {
        TFlagGuard loading(FLoading);
        TCursorGuard hourglass;
        FSession->AdoptLoad(*FBackgroundLoad->Result());
        // The grid has taken its new rows; the window repaints before the source table and the
        // raw view take theirs, each a pass over a million rows.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The rule editors and account boxes show the session's lists, which were just replaced.
        RefreshMappingPage();
        FAccountPanel->Refresh();
        ShowLoadedTable(events);
    }
    for (const auto &[text, kind] : events.Messages)
        ShowMessage(text, kind);
    if (outcome != TOutcome::Completed)
        return false;
    if (events.Finished >= 0)
        LoadFinished(events.Finished == 1);
    AfterLoad(fileLoad);
    // The grid and tables lay out their new rows before anything else happens.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

// What the load's parse reported, as the source table would have shown it had the parse run here.
void TfmMain::ShowLoadedTable(const TLoadEvents &events)
{
    if (!events.HasHeader)
        return;
    FSourceModel->SetHeader(events.Header, events.Lines, events.Separator);
    CSVView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    FSourceModel->AddRows(events.Rows);
    FLastRowNumber = events.Rows.empty() ? 0 : events.Rows.back();
    RowsLeftOut(events.LeftOut);
    FSourceModel->Publish();
}

bool TfmMain::HeldBackByLoad(const QEvent *event) const
{
    if (!FBackgroundLoad || !FBackgroundLoad->Running())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
