// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class TStorage;

// Every setting this program keeps, in the order the main window reads them. Code names a
// setting by this enum and reads and writes it through the helpers below, so the key text, the
// kind of value, the default and the file live in one place: the table in settingskeys.cpp.
enum class TSetting {
    Language,
    LoadPath,
    SavePath,
    PayeeMapping,
    PayeeCategoryMapping,
    CategoryMapping,
    PayeeMappingHeight,
    CategoryMappingHeight,
    NoBodyDetection,
    CreditCardSwitch,
    InputDateFormat,
    DateFormatList,
    DateFormat,
    FileTarget,
    MarkAllCleared,
    QIFOutputEncoding,
    QIFOutputDecimals,
    QIFOutputShareDecimals,
    QIFOutputDecimalSeparator,
    PayeeMemoDuplicate,
    InputEncoding,
    ShowDates,
    Installed,
    OpenAfterSave,
    CurrentProfile,
    MemorizedAccountNames,
    AccountMapping,
    FormTop,
    FormLeft,
    FormWidth,
    FormHeight,
    // The update service and the installation report (an empty address turns the request off).
    UpdateVersionURL,
    UpdateArchiveURL,
    UpdateDownloadPage,
    InstallationReportURL,
    UpdatePublicKey,
    InstallationId,
    SendInstallationReport,
    // Where a translation is sent ("Submit selected translation"); empty turns sending off.
    TranslationSubmitURL,
    // The statements loaded last, newest first (File › Open Recent).
    RecentFiles,
    // A quiet conversion whose running balance breaks writes nothing and ends with exit code 4.
    BalanceCheckStrict,
};

enum class TSettingKind { Text, Integer, Boolean, StringList };

// Which storage holds the setting.
enum class TSettingFile { Product, Maker };

// How a missing key is answered.
enum class TSettingDefault {
    Fixed,   // the Default* value of the entry
    Context, // the caller's: the translator's language, a designed size, the first QIF target …
    Absent,  // none: the absence itself means something (first start, no saved path)
};

struct TSettingKey
{
    TSetting Setting;
    QStringView Key;
    TSettingKind Kind;
    TSettingFile File;
    TSettingDefault DefaultKind;
    QStringView DefaultText; // Text settings with a Fixed default
    int DefaultNumber;       // Integer and Boolean settings with a Fixed default (Boolean: 0 or 1)
};

// The entry of a setting.
const TSettingKey &SettingKey(TSetting setting);
// Every entry, in enum order.
QList<TSettingKey> AllSettingKeys();

// The storage the setting lives in.
TStorage &SettingStorage(TSetting setting);

// Reads with the table's default when the key is missing; a setting whose default is Context or
// Absent answers `contextDefault` instead.
QString ReadSettingText(TSetting setting, const QString &contextDefault = QString());
int ReadSettingInteger(TSetting setting, int contextDefault = 0);
bool ReadSettingBoolean(TSetting setting, bool contextDefault = false);
QStringList ReadSettingList(TSetting setting);

void WriteSettingText(TSetting setting, const QString &value);
void WriteSettingInteger(TSetting setting, int value);
void WriteSettingBoolean(TSetting setting, bool value);
void WriteSettingList(TSetting setting, const QStringList &value);
bool SettingStored(TSetting setting);
void DeleteSetting(TSetting setting);
