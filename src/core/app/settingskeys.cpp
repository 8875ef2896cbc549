// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/settingskeys.h"

#include <iterator>

#include "core/app/storage.h"

namespace
{

using enum TSetting;
using K = TSettingKind;
using D = TSettingDefault;
constexpr TSettingFile Product = TSettingFile::Product;

// When each is written is the main window's business: most at close, "language" when a language
// is chosen, "installed" once at the first start, "CurrentProfile" also when a profile is saved.
constexpr TSettingKey settingKeys[] = {
    {Language, u"language", K::Text, Product, D::Context, {}, 0},                 // translator's language
    {LoadPath, u"loadpath", K::Text, Product, D::Absent, {}, 0},                  // when the file box is not empty
    {SavePath, u"savepath", K::Text, Product, D::Absent, {}, 0},                  // when not empty
    {PayeeMapping, u"payeemapping", K::StringList, Product, D::Fixed, {}, 0},     // after cleaning
    {PayeeCategoryMapping, u"payeecategorymapping", K::StringList, Product, D::Fixed, {}, 0},
    {CategoryMapping, u"categorymapping", K::StringList, Product, D::Fixed, {}, 0},
    {PayeeMappingHeight, u"PayeeMapping.height", K::Integer, Product, D::Context, {}, 0}, // designed height
    {CategoryMappingHeight, u"CategoryMapping.height", K::Integer, Product, D::Context, {}, 0},
    {NoBodyDetection, u"nobodydetection", K::Boolean, Product, D::Fixed, {}, 0},  // "Parse as is"
    {CreditCardSwitch, u"creditcardswitch", K::Integer, Product, D::Fixed, {}, 0}, // 0 Negative, 1 Positive
    {InputDateFormat, u"inputdateformat", K::Text, Product, D::Fixed, u"M/D/Y", 0},
    {DateFormatList, u"DateFormatList", K::StringList, Product, D::Context, {}, 0}, // read only when stored
    {DateFormat, u"DateFormat", K::Text, Product, D::Fixed, u"MM/DD'YYYY", 0},
    {FileTarget, u"FileTarget", K::Text, Product, D::Context, {}, 0},             // the first target
    {MarkAllCleared, u"MarkAllCleared", K::Boolean, Product, D::Fixed, {}, 1},
    {QIFOutputEncoding, u"qifoutputencoding", K::Text, Product, D::Fixed, u"Western", 0},
    {QIFOutputDecimals, u"qifoutputdecimals", K::Integer, Product, D::Fixed, {}, 2},
    {QIFOutputShareDecimals, u"qifoutputsharedecimals", K::Integer, Product, D::Fixed, {}, 6},
    {QIFOutputDecimalSeparator, u"qifoutputdecimalseparator", K::Boolean, Product, D::Fixed, {}, 0}, // true: comma
    {PayeeMemoDuplicate, u"payeememoduplicate", K::Boolean, Product, D::Fixed, {}, 1},
    {InputEncoding, u"inputencoding", K::Text, Product, D::Fixed, u"[auto]", 0},  // when the box has a selection
    {ShowDates, u"showdates", K::Text, Product, D::Fixed, u"MM/DD/YYYY", 0},
    {Installed, u"installed", K::Text, Product, D::Absent, {}, 0},                // day count of the first start
    {OpenAfterSave, u"OpenAfterSave", K::Boolean, Product, D::Fixed, {}, 0},
    {CurrentProfile, u"CurrentProfile", K::Text, Product, D::Fixed, u"[auto]", 0}, // deleted for "[auto]"
    {MemorizedAccountNames, u"memorizedaccountnames", K::StringList, Product, D::Fixed, {}, 0},
    {AccountMapping, u"AccountMapping", K::StringList, Product, D::Fixed, {}, 0}, // name=value lines
    {FormTop, u"formtop", K::Integer, Product, D::Context, {}, 0},                // designed size, centred
    {FormLeft, u"formleft", K::Integer, Product, D::Context, {}, 0},
    {FormWidth, u"formwidth", K::Integer, Product, D::Context, {}, 0},
    {FormHeight, u"formheight", K::Integer, Product, D::Context, {}, 0},
    // Read when needed, never written by the program but InstallationId (made at the first report).
    {UpdateVersionURL, u"UpdateVersionURL", K::Text, Product, D::Fixed, u"https://quorvex.example/update/quorvex.inf", 0},
    {UpdateArchiveURL, u"UpdateArchiveURL", K::Text, Product, D::Fixed, u"https://quorvex.example/update/quorvex.zip", 0},
    {UpdateDownloadPage, u"UpdateDownloadPage", K::Text, Product, D::Fixed, u"https://quorvex.example/download", 0},
    {InstallationReportURL, u"InstallationReportURL", K::Text, Product, D::Fixed,
     u"https://quorvex.example/installation-report", 0},
    {UpdatePublicKey, u"UpdatePublicKey", K::Text, Product, D::Context, {}, 0}, // read by test builds only
    {InstallationId, u"InstallationId", K::Text, Product, D::Absent, {}, 0},    // random, made once
    // The user's answer in the first-run notice; written once, by the notice.
    {SendInstallationReport, u"SendInstallationReport", K::Boolean, Product, D::Fixed, {}, 0},
    // Read when a translation is sent, never written by the program.
    {TranslationSubmitURL, u"TranslationSubmitURL", K::Text, Product, D::Fixed,
     u"https://quorvex.example/lib/translate.php", 0},
    {RecentFiles, u"RecentFiles", K::StringList, Product, D::Fixed, {}, 0},
    // Read by the quiet conversion, never written by the program.
    {BalanceCheckStrict, u"balancecheckstrict", K::Boolean, Product, D::Fixed, {}, 0},
};

constexpr bool tableFollowsEnum()
{
    for (std::size_t i = 0; i < std::size(settingKeys); ++i) {
        if (static_cast<std::size_t>(settingKeys[i].Setting) != i)
            return false;
    }
    return std::size(settingKeys) == static_cast<std::size_t>(BalanceCheckStrict) + 1;
}
static_assert(tableFollowsEnum(), "one entry per TSetting, in enum order");

QString keyOf(TSetting setting)
{
    return SettingKey(setting).Key.toString();
}

} // namespace

const TSettingKey &SettingKey(TSetting setting)
{
    return settingKeys[static_cast<std::size_t>(setting)];
}

QList<TSettingKey> AllSettingKeys()
{
    return QList<TSettingKey>(std::begin(settingKeys), std::end(settingKeys));
}

TStorage &SettingStorage(TSetting setting)
{
    return SettingKey(setting).File == TSettingFile::Maker ? MakerStorage() : ProductStorage();
}

QString ReadSettingText(TSetting setting, const QString &contextDefault)
{
    const TSettingKey &entry = SettingKey(setting);
    Q_ASSERT(entry.Kind == TSettingKind::Text);
    const QString fallback = entry.DefaultKind == TSettingDefault::Fixed ? entry.DefaultText.toString() : contextDefault;
    return SettingStorage(setting).ReadString(keyOf(setting), fallback);
}

int ReadSettingInteger(TSetting setting, int contextDefault)
{
    const TSettingKey &entry = SettingKey(setting);
    Q_ASSERT(entry.Kind == TSettingKind::Integer);
    const int fallback = entry.DefaultKind == TSettingDefault::Fixed ? entry.DefaultNumber : contextDefault;
    return SettingStorage(setting).ReadInteger(keyOf(setting), fallback);
}

bool ReadSettingBoolean(TSetting setting, bool contextDefault)
{
    const TSettingKey &entry = SettingKey(setting);
    Q_ASSERT(entry.Kind == TSettingKind::Boolean);
    const bool fallback = entry.DefaultKind == TSettingDefault::Fixed ? entry.DefaultNumber != 0 : contextDefault;
    return SettingStorage(setting).ReadBoolean(keyOf(setting), fallback);
}

QStringList ReadSettingList(TSetting setting)
{
    Q_ASSERT(SettingKey(setting).Kind == TSettingKind::StringList);
    QStringList list;
    SettingStorage(setting).ReadStringList(keyOf(setting), list);
    return list;
}

void WriteSettingText(TSetting setting, const QString &value)
{
    Q_ASSERT(SettingKey(setting).Kind == TSettingKind::Text);
    SettingStorage(setting).WriteString(keyOf(setting), value);
}

void WriteSettingInteger(TSetting setting, int value)
{
    Q_ASSERT(SettingKey(setting).Kind == TSettingKind::Integer);
    SettingStorage(setting).WriteInteger(keyOf(setting), value);
}

void WriteSettingBoolean(TSetting setting, bool value)
{
    Q_ASSERT(SettingKey(setting).Kind == TSettingKind::Boolean);
    SettingStorage(setting).WriteBoolean(keyOf(setting), value);
}

void WriteSettingList(TSetting setting, const QStringList &value)
{
    Q_ASSERT(SettingKey(setting).Kind == TSettingKind::StringList);
    SettingStorage(setting).WriteStringList(keyOf(setting), value);
}

bool SettingStored(TSetting setting)
{
    return SettingStorage(setting).ValueStored(keyOf(setting));
}

void DeleteSetting(TSetting setting)
{
    SettingStorage(setting).DeleteValue(keyOf(setting));
}
