// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/helppanel.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/app/hinthelper.h"

THelpPanel::THelpPanel(const QString &productName)
    : FProductName(productName)
    , FText(THintHelper::DefaultHintText())
{
}

// Every hint resets the outcome and the exported note, so Retranslate replays only the last
// outcome shown. With AsIs, s is shown as it is and there is no button. Otherwise the looked-up
// hint is returned even when empty, while the default text is shown in its place.
QString THelpPanel::SetHint(const QString &s, bool AsIs)
{
    FButtonOpensFolder = false;
    FOutcome = TOutcome::None;
    FExportedCount = 0;
    if (AsIs) {
        FText = s;
        FButtonURL.clear();
        return QString();
    }
    const THintPackage package = THintHelper::GetHint(s, FProductName);
    FText = package.Hint.isEmpty() ? THintHelper::DefaultHintText() : package.Hint;
    FButtonURL = package.ButtonURL;
    return package.Hint;
}

void THelpPanel::ShowDefault()
{
    SetHint(THintHelper::DefaultHintText(), true);
}

void THelpPanel::ShowLoadedRow(quint64 row)
{
    SetHint(THintHelper::LoadedRowText(row), true);
}

void THelpPanel::ShowLoadOutcome(int count)
{
    SetHint(THintHelper::LoadOutcomeText(count), true);
    // Set after SetHint, which clears it.
    FOutcome = TOutcome::Load;
    FOutcomeCount = count;
}

void THelpPanel::ShowSaveOutcome(int count, const QString &path)
{
    const QFileInfo file(path);
    SetHint(THintHelper::SaveOutcomeText(count, QDir::toNativeSeparators(file.absoluteFilePath())), true);
    // The button opens the folder holding the file, not the file itself.
    FButtonURL = QUrl::fromLocalFile(file.absolutePath()).toString();
    FButtonOpensFolder = true;
    FOutcome = TOutcome::Save;
    FOutcomeCount = count;
    // The path is kept as given, so Retranslate rebuilds the absolute native path.
    FOutcomePath = path;
}

void THelpPanel::AddExportedNote(int count, bool unchecked)
{
    FText += u' ' + THintHelper::ExportedBeforeText(count, unchecked);
    FExportedCount = count;
    FExportedUnchecked = unchecked;
}

void THelpPanel::Retranslate()
{
    if (FOutcome == TOutcome::Load) {
        // Saved first, because ShowLoadOutcome clears FExportedCount through SetHint.
        const int exported = FExportedCount;
        ShowLoadOutcome(FOutcomeCount);
        if (exported > 0)
            AddExportedNote(exported, FExportedUnchecked);
    } else if (FOutcome == TOutcome::Save) {
        ShowSaveOutcome(FOutcomeCount, FOutcomePath);
    }
}

void THelpPanel::ClearText()
{
    SetHint(QString(), true);
}
