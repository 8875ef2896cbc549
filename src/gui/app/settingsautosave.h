// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <chrono>
#include <functional>

#include <QObject>
#include <QTimer>

class QAbstractItemModel;
class QWidget;

// Saves the settings soon after they change, so that a crash or a kill of the window loses at
// most the last moment of edits: every change restarts a short timer, and the save runs once
// when the timer ends (a burst of typing is one save).
class TSettingsAutoSave : public QObject
{
public:
    static constexpr std::chrono::milliseconds Delay{1000};

    // save: writes the settings; called on this object's thread, never while a change is
    // being made.
    TSettingsAutoSave(std::function<void()> save, QObject *parent);

    // Watches the editing controls under root that exist now: line edits, combo boxes, spin
    // boxes and check or radio buttons.
    void WatchControls(QWidget *root);
    // Watches the rows and values of a model (a rule list).
    void WatchModel(QAbstractItemModel *model);

    // A change: the save runs Delay after the last one.
    void Schedule();
    // Drops a waiting save (the window's closing writes everything itself).
    void Cancel() { FTimer.stop(); }
    // Whether a save is waiting for its timer.
    bool Pending() const { return FTimer.isActive(); }

private:
    std::function<void()> FSave;
    QTimer FTimer;
};
