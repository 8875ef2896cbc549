// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

#include <QDate>
#include <QFileInfo>

#include "core/app/productidentity.h"
#include "core/app/qiffilename.h"
#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/import/csvprofiles.h"
#include "core/output/parsedtransactionview.h"
#include "core/output/qiftargets.h"
#include "core/recognition/datehelper.h"

namespace
{

// Entry 0 of the profile list. CurrentProfileName answers empty for it, so it is never stored as
// CurrentProfile.
const QString autoProfile = QStringLiteral("[auto]");

// Day count of a calendar date, as the "installed" setting stores it.
qint64 dayCount(const QDate &date)
{
    // Days counted from 1899-12-30: 1899-12-31 gives 1 and 1900-01-01 gives 2.
    return QDate(1899, 12, 30).daysTo(date);
}

} // namespace

TConversionSession::TConversionSession(ISessionObserver *observer)
    : FObserver(observer)
    , FHelpPanel(ProductIdentity::ProductName())
{
    // "[auto]" alone keeps index 0 valid before any profile list has been read.
    FProfiles.append(autoProfile);
}

TConversionSession::~TConversionSession()
{
    // No events are handled while the owner goes away.
    ClearTransactions(false);
}

void TConversionSession::BindSettings(bool readOnly)
{
    // Both storages get the read-only flag first; InitStorages then binds them under the product
    // name.
    ProductStorage().SetReadOnly(readOnly);
    MakerStorage().SetReadOnly(readOnly);
    InitStorages(ProductIdentity::ProductName());
}

void TConversionSession::RestoreSettings()
{
    ClearListView();
    // Options are read before the rule lists, target, year and view pattern below, all of which
    // take their values from them.
    RestoreSessionOptions(FOptions);
    RestoreRuleLists();
    // Only a restored first target runs the target change here; another target keeps the
    // restored output dates text until the target is changed.
    if (FOptions.TargetIndex == 0)
        SetTargetIndex(0);
    SetYear(FOptions.Year);
    TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(FOptions.ShowDates));
    FProfilesFolder = TCSVProfiles::Folder();
    // The trailing "/" lets names be joined to the folder. An empty folder stays empty, and
    // ProfileExists then answers false for every name.
    if (!FProfilesFolder.isEmpty() && !FProfilesFolder.endsWith(u'/'))
        FProfilesFolder += u'/';
    UpdateProfileList();
    // Falls back to "[auto]". A stored CurrentProfile replaces it only while its file still
    // exists.
    FProfileIndex = 0;
    if (SettingStored(TSetting::CurrentProfile)) {
        const QString profile = ReadSettingText(TSetting::CurrentProfile);
        if (ProfileExists(profile))
            SelectProfile(profile);
    }
}

bool TConversionSession::FirstStart()
{
    // Any non-empty value means an earlier start; the value is not parsed.
    if (!ReadSettingText(TSetting::Installed).isEmpty())
        return false;
    // Stored only here, so every later start finds it and answers false.
    WriteSettingText(TSetting::Installed, QString::number(dayCount(QDate::currentDate())));
    return true;
}

void TConversionSession::RestoreAfterCommandLine()
{
    FAccountMapping.LoadSettings();
    // Statements named on the command line that had rows left out keep saying so.
    if (FLoadReport.HasNews() || !FExportMarks.isEmpty())
        ShowLoadOutcomeHint(FLoadReport.Transactions);
    else
        FHelpPanel.ShowDefault();
    HelpPanelChanged();
}

void TConversionSession::SaveSettings()
{
    StoreRuleLists();
    // At closing, the file box text is kept as LoadPath.
    FOptions.LoadPath = FFileBoxText;
    WriteSettings(FOptions);
}

void TConversionSession::SaveSettingsKeepingEdits()
{
    // The rule list is taken by value, so cleaning works on a copy and the editors keep their
    // half-made rows.
    const auto cleanedLines = [](TMappingRuleList rules) {
        TPayeeCategoryMapping::MappingCleanup(rules);
        return rules.RuleLines();
    };
    TSessionOptions options = FOptions;
    options.PayeeMapping = cleanedLines(FMapping.PayeeMapping());
    options.PayeeCategoryMapping = cleanedLines(FMapping.PayeeCategoryMapping());
    options.CategoryMapping = cleanedLines(FMapping.CategoryMapping());
    options.LoadPath = FFileBoxText;
    WriteSettings(options);
}

void TConversionSession::WriteSettings(const TSessionOptions &options)
{
    // The batch lasts to the end of the method and groups the option, CurrentProfile and account
    // mapping writes.
    const TStorageBatch batch(ProductStorage());
    SaveSessionOptions(options);
    const QString profile = CurrentProfileName();
    // "[auto]" or no selection removes CurrentProfile rather than storing an empty name.
    if (profile.isEmpty())
        DeleteSetting(TSetting::CurrentProfile);
    else
        WriteSettingText(TSetting::CurrentProfile, profile);
    FAccountMapping.SaveSettings();
}

void TConversionSession::RestoreRuleLists()
{
    FMapping.PayeeMapping().SetRuleLines(FOptions.PayeeMapping);
    FMapping.PayeeCategoryMapping().SetRuleLines(FOptions.PayeeCategoryMapping);
    FMapping.CategoryMapping().SetRuleLines(FOptions.CategoryMapping);
}

// Payees offered by a load but never given an output are dropped here, so only completed rules
// reach the settings.
void TConversionSession::StoreRuleLists()
{
    FMapping.MappingCleanupAll();
    FOptions.PayeeMapping = FMapping.PayeeMapping().RuleLines();
    FOptions.PayeeCategoryMapping = FMapping.PayeeCategoryMapping().RuleLines();
    FOptions.CategoryMapping = FMapping.CategoryMapping().RuleLines();
}

void TConversionSession::SetTargetIndex(int index)
{
    // Any index out of range, negative included, falls back to target 0.
    FOptions.TargetIndex = index >= 0 && index < QIFTargets().size() ? index : 0;
    const std::u16string_view fixed = QIFTargetRules(QIFTargetFromIndex(FOptions.TargetIndex)).DateFormat;
    // A target without a fixed pattern leaves the user's DateFormat as it was.
    if (!fixed.empty())
        FOptions.DateFormat = QString::fromUtf16(fixed.data(), qsizetype(fixed.size()));
}

void TConversionSession::SetYear(int year)
{
    FOptions.Year = year;
    TDateHelper::SetDefaultYear(year);
}

void TConversionSession::UpdateProfileList()
{
    const QStringList names = TCSVProfiles::Names(FProfilesFolder);
    if (names.isEmpty())
        return;
    // The name is read before the list is replaced, because CurrentProfileName looks it up by
    // index.
    const QString selected = CurrentProfileName();
    FProfiles = QStringList{autoProfile} + names;
    // The selection follows its name; a profile that disappeared falls back to "[auto]".
    if (FProfileIndex > 0)
        FProfileIndex = selected.isEmpty() ? FProfileIndex : std::max(0, int(FProfiles.indexOf(selected)));
}

void TConversionSession::SetProfileIndex(int index)
{
    // Out of range means no selection (-1), not "[auto]". Changing the profile also forgets roles
    // chosen by hand.
    FProfileIndex = index >= 0 && index < FProfiles.size() ? index : -1;
    FChosenRoles.clear();
}

bool TConversionSession::SelectProfile(const QString &name)
{
    // An exact, case-sensitive match against the listed entries; "[auto]" can be selected by name.
    const qsizetype index = FProfiles.indexOf(name);
    if (index < 0)
        return false;
    FProfileIndex = int(index);
    FChosenRoles.clear();
    return true;
}

QString TConversionSession::CurrentProfileName() const
{
    // value answers an empty string for an index past the end of the list.
    return FProfileIndex >= 1 ? FProfiles.value(FProfileIndex) : QString();
}

bool TConversionSession::ProfileExists(const QString &name) const
{
    const QString file = TCSVProfiles::FileName(FProfilesFolder, name);
    // Before RestoreSettings sets the folder it is empty, so no name exists then.
    return !FProfilesFolder.isEmpty() && !file.isEmpty() && QFileInfo(file).isFile();
}

QString TConversionSession::SetHint(const QString &s, bool AsIs)
{
    QString hint = FHelpPanel.SetHint(s, AsIs);
    // Every help panel change reaches the observer as a status text.
    HelpPanelChanged();
    return hint;
}

void TConversionSession::RetranslateHelpPanel()
{
    FHelpPanel.Retranslate();
    HelpPanelChanged();
}

void TConversionSession::HelpPanelChanged() const
{
    // With a null observer nothing is shown.
    if (FObserver)
        FObserver->ShowStatus(FHelpPanel.Text());
}

QString TConversionSession::SuggestedQIFFileName() const
{
    // Derived from the file box text, that is, the statement last named.
    return QIFFileName::Suggest(FFileBoxText);
}

void TConversionSession::ShowMessage(const QString &text, TMessageKind kind) const
{
    if (FObserver)
        FObserver->ShowMessage(text, kind);
}
