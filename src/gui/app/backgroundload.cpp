// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/backgroundload.h"

#include <algorithm>
#include <limits>

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include "core/app/conversionsession.h"
#include "core/app/loadprogress.h"
#include "core/i18n/translationtexts.h"

namespace
{

// A quick load shows no dialog at all.
constexpr int showAfterMs = 400;
// How often the dialog reads the load's progress.
constexpr int refreshMs = 250;

TBackgroundLoad::TStartHook &startHook()
{
    static TBackgroundLoad::TStartHook hook;
    return hook;
}

// What the copy's load reports, kept on the loading thread; the window thread reads it only after
// that thread has ended.
class TLoadRecorder : public ISessionObserver
{
public:
    explicit TLoadRecorder(TLoadEvents &events)
        : FEvents(events)
    {
    }

    bool ShowMessage(const QString &text, TMessageKind kind) override
    {
        FEvents.Messages.emplace_back(text, kind);
        return false;
    }
    // Each parse starts the table again, as the window's source table does.
    void SourceHeader(const QStringList &header, const QStringList &lines, QChar separator) override
    {
        FEvents.HasHeader = true;
        FEvents.Header = header;
        FEvents.Lines = lines;
        FEvents.Separator = separator;
        FEvents.Rows.clear();
        FEvents.LeftOut.clear();
    }
    void SourceRow(unsigned rowNumber, const QStringList &) override { FEvents.Rows.push_back(rowNumber); }
    void RowsLeftOut(const std::vector<TLeftOutRow> &rows) override { FEvents.LeftOut = rows; }
    void LoadFinished(bool foundTransactions) override { FEvents.Finished = foundTransactions ? 1 : 0; }

private:
    TLoadEvents &FEvents;
};

// Window-modal over the window, shown only after a moment; it stays until the load has ended.
void prepareDialog(QProgressDialog &dialog)
{
    dialog.setObjectName(QStringLiteral("LoadProgress"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(showAfterMs);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
}

} // namespace

// Shared by the window thread and the loading thread, which may outlive the Run that started it
// only while Run waits for it.
struct TBackgroundLoad::TLoad
{
    TLoadProgress Progress;
    TLoadEvents Events;
    TLoadRecorder Recorder{Events};
    std::unique_ptr<TConversionSession> Copy;
    bool Adopt = false;
    QString Label;
};

TBackgroundLoad::TBackgroundLoad(TConversionSession &session, QWidget *window)
    : FSession(session)
    , FWindow(window)
{
}

// Run waits for its thread on every way out, so only a Run further up the stack can be pending
// here; its thread stops at the next line.
TBackgroundLoad::~TBackgroundLoad()
{
    Cancel();
}

void TBackgroundLoad::Cancel()
{
    if (FCurrent)
        FCurrent->Progress.Cancel();
}

void TBackgroundLoad::SetStartHook(TStartHook hook)
{
    startHook() = std::move(hook);
}

void TBackgroundLoad::SetTexts(const QString &reading, const QString &readingLines)
{
    FReadingText = reading;
    FReadingLinesText = readingLines;
}

TBackgroundLoad::TOutcome TBackgroundLoad::Run(const QString &label, const TJob &job)
{
    Cancel();
    FLast.reset();
    auto load = std::make_shared<TLoad>();
    load->Label = label;
    load->Copy = FSession.LoadCopy(&load->Recorder);
    load->Copy->SetLoadProgress(&load->Progress);
    FCurrent = load;
    std::unique_ptr<QThread> thread(QThread::create([load, job] {
        try {
            load->Adopt = job(*load->Copy);
            // The grid's first question about the rows reads every one of them: asked here, the
            // window has the answer when it takes the rows over.
            if (load->Adopt)
                load->Copy->Review().HoldingColumns();
        } catch (...) {
            // The loaders report their own failures; anything else must not end the program.
            load->Adopt = false;
        }
        // A cancelled load's transactions are destroyed here, off the window thread.
        if (load->Progress.Cancelled())
            load->Copy.reset();
    }));

    QProgressDialog dialog(QString(), QProgressDialog::tr("Cancel"), 0, 0, FWindow);
    prepareDialog(dialog);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [load] { load->Progress.Cancel(); });
    QTimer refresh;
    refresh.setInterval(refreshMs);
    QObject::connect(&refresh, &QTimer::timeout, &dialog, [this, &dialog, &load] { ShowProgress(dialog, *load); });
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);

    ShowProgress(dialog, *load);
    thread->start();
    dialog.setValue(0);
    refresh.start();
    if (startHook())
        startHook()(dialog);
    // A load started meanwhile (from the hook, or from an event) may have let this thread's end
    // be handled already, before the loop could hear of it.
    if (!thread->isFinished())
        loop.exec();
    // The loop also ends when the application quits: the load is not waited for then.
    if (!thread->isFinished())
        load->Progress.Cancel();
    thread->wait();
    refresh.stop();
    // The dialog took the activation when it showed; the window's shortcuts need it back.
    const bool shown = dialog.isVisible();
    dialog.hide();
    if (shown && FWindow->isVisible())
        FWindow->activateWindow();
    if (FCurrent == load)
        FCurrent.reset();

    if (load->Progress.Cancelled())
        return TOutcome::Cancelled;
    load->Copy->SetLoadProgress(nullptr);
    FLast = load;
    return load->Adopt ? TOutcome::Completed : TOutcome::Failed;
}

const TLoadEvents &TBackgroundLoad::Events() const
{
    static const TLoadEvents none;
    return FLast ? FLast->Events : none;
}

TConversionSession *TBackgroundLoad::Result() const
{
    return FLast && FLast->Adopt ? FLast->Copy.get() : nullptr;
}

void TBackgroundLoad::ShowProgress(QProgressDialog &dialog, const TLoad &load) const
{
    const qint64 total = std::min<qint64>(load.Progress.Total(), std::numeric_limits<int>::max());
    if (total <= 0) {
        dialog.setLabelText(FillPlaceholders(FReadingText, {load.Label}));
        return;
    }
    const qint64 done = std::clamp<qint64>(load.Progress.Done(), 0, total);
    dialog.setLabelText(FillPlaceholders(FReadingLinesText, {load.Label, QString::number(done), QString::number(total)}));
    dialog.setRange(0, int(total));
    dialog.setValue(int(done));
}
