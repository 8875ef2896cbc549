// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/app/sessionobserver.h"

class QProgressDialog;
class QWidget;
class TConversionSession;

// What a load on the loading thread told its observer, kept for the window thread: the source
// table of its last parse, its messages in order, and how its last statement ended.
struct TLoadEvents
{
    bool HasHeader = false; // a parse reported its columns: the fields below are its table
    QStringList Header;
    QStringList Lines;
    QChar Separator;
    std::vector<unsigned> Rows;       // line numbers of the rows, as they came
    std::vector<TLeftOutRow> LeftOut; // of the last parse
    std::vector<std::pair<QString, TMessageKind>> Messages;
    int Finished = -1; // the last LoadFinished: 1 found transactions, 0 found none, -1 none came
};

// Runs the window's loads on a thread of their own, each on a LoadCopy of the window's session,
// while the window thread goes on handling its events: after a short moment a window-modal
// dialog shows how far the parse has come, with a Cancel button. The session is changed only on
// the window thread, and only when a load completes (AdoptLoad).
class TBackgroundLoad
{
public:
    // Runs on the loading thread with the copy to load into; answers whether its result replaces
    // the session's (something was read), or the load failed (only its messages are shown).
    using TJob = std::function<bool(TConversionSession &copy)>;
    enum class TOutcome { Completed, Failed, Cancelled };

    // session and window: not owned; they outlive this object.
    TBackgroundLoad(TConversionSession &session, QWidget *window);
    // A load still running is cancelled and waited for.
    ~TBackgroundLoad();
    TBackgroundLoad(const TBackgroundLoad &) = delete;
    TBackgroundLoad &operator=(const TBackgroundLoad &) = delete;

    // Runs job and returns once it has ended; the session is not changed. label names what is
    // read, for the dialog. A load that is running already is cancelled first (its own Run
    // answers Cancelled), so no two results ever race. Completed: Result() is the loaded copy
    // for AdoptLoad and Events() tell what the load reported; Failed: Events() hold the
    // messages; Cancelled (the dialog's Cancel or Cancel(), whenever it came before Run
    // returned): nothing to take over, no events.
    TOutcome Run(const QString &label, const TJob &job);
    bool Running() const { return FCurrent != nullptr; }
    // Asks the running load to stop; nothing when none runs.
    void Cancel();
    // Of the last Run that was not cancelled, until the next Run.
    const TLoadEvents &Events() const;
    // The copy the last Run loaded into when it completed, else null; until the next Run.
    TConversionSession *Result() const;

    // The dialog's texts: «Reading %s…» before the lines are counted, then «Reading %s: line %s
    // of %s».
    void SetTexts(const QString &reading, const QString &readingLines);

    // Tests: called with the dialog of every load as soon as its thread has started, on the window
    // thread, before Run can return; it may press Cancel as a user would. Process-wide; an empty
    // function removes it.
    using TStartHook = std::function<void(QProgressDialog &dialog)>;
    static void SetStartHook(TStartHook hook);

private:
    struct TLoad;
    void ShowProgress(QProgressDialog &dialog, const TLoad &load) const;

    TConversionSession &FSession;
    QWidget *FWindow;
    std::shared_ptr<TLoad> FCurrent;
    std::shared_ptr<TLoad> FLast; // the copy's observer lives in it, so the copy goes with it

    QString FReadingText = QStringLiteral("Reading %s\u2026");
    QString FReadingLinesText = QStringLiteral("Reading %s: line %s of %s");
};
