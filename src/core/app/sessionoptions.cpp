// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/sessionoptions.h"

#include <algorithm>

#include <QFileInfo>

#include "core/app/settingskeys.h"
#include "core/output/qiftargets.h"
#include "core/platform/localeinfo.h"
#include "core/recognition/datehelper.h"

// Built once on first call and shared by every caller; the order matters, since
// LocaleInputDateFormat takes entry 1 for a day-first locale and entry 0 otherwise, and
// entryOrFirst falls back to "M/D/Y" at position 0.
const QStringList &TSessionOptions::InputDateFormats()
{
    static const QStringList list{u"M/D/Y"_qs, u"D/M/Y"_qs, u"Y/M/D"_qs};
    return list;
}

QString TSessionOptions::LocaleInputDateFormat()
{
    const QString &pattern = LocaleInfo().ShortDatePattern;
    // Only the first character of the locale's short date pattern is looked at,
    // case-insensitively: "dd.MM.yyyy" gives "D/M/Y", while "M/d/yyyy", "yyyy-MM-dd" and an empty
    // pattern all give "M/D/Y".
    const bool dayFirst = !pattern.isEmpty() && pattern.front().toLower() == u'd';
    return dayFirst ? InputDateFormats().at(1) : InputDateFormats().at(0);
}

const QStringList &TSessionOptions::InputEncodings()
{
    // "[auto]" sits first so that a stored encoding that is not in the list falls back to it
    // through entryOrFirst.
    static const QStringList list{u"[auto]"_qs, u"Western (ANSI)"_qs, u"UTF8"_qs, u"Unicode"_qs,
                                  u"Polish"_qs, u"Hebrew"_qs,         u"Japanese"_qs};
    return list;
}

const QStringList &TSessionOptions::QIFOutputEncodings()
{
    // The last entry is taken from the QIFOutputUtf8 constant rather than written out; "Western"
    // is first and so becomes the fall-back for an unknown stored output encoding.
    static const QStringList list{u"Western"_qs, u"Japanese"_qs, u"Hebrew"_qs, QStringView(QIFOutputUtf8).toString()};
    return list;
}

const QStringList &TSessionOptions::ShowDatesEntries()
{
    static const QStringList list{u"MM/DD/YYYY"_qs, u"DD/MM/YYYY"_qs, u"YYYY-MM-DD"_qs, u"DD.MM.YYYY"_qs};
    return list;
}

const QStringList &TSessionOptions::DesignedDateFormatList()
{
    // Used only when no output date list was ever stored; a stored list replaces it whole.
    static const QStringList list{u"MM/DD'YYYY"_qs, u"MM/DD/YYYY"_qs, u"DD/MM/YYYY"_qs, u"YYYY-MM-DD"_qs};
    return list;
}

namespace
{

// A box restored by name keeps the name when it is one of its entries, else takes the first.
QString entryOrFirst(const QString &name, const QStringList &entries)
{
    // The match is exact and case-sensitive: a stored "m/d/y" is not an entry and gives the first
    // one. Every list passed in here is one of the fixed non-empty lists above, so first() always
    // has an entry to return.
    return entries.contains(name) ? name : entries.first();
}

QString existingFileOrEmpty(const QString &path)
{
    // A path that is empty, names a directory or names a file that no longer exists comes back as
    // an empty string.
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

void restoreInput(TSessionOptions &o)
{
    o.NoBodyDetection = ReadSettingBoolean(TSetting::NoBodyDetection);
    // Only a stored 1 means Positive; 0, an unstored key or any other number gives Negative.
    // SaveSessionOptions writes the enum's 0 or 1, which this reads back.
    o.Charges = ReadSettingInteger(TSetting::CreditCardSwitch) == 1 ? TSessionOptions::TCharges::Positive
                                                                   : TSessionOptions::TCharges::Negative;
    // Never chosen: the desktop's date order, so a British or German desktop reads ambiguous
    // dates day first; a stored choice holds under every locale.
    o.InputDateFormatChosen = SettingStored(TSetting::InputDateFormat);
    // A stored order is checked against the list; without one, the order follows the desktop's
    // short date pattern each time the options are restored.
    o.InputDateFormat = o.InputDateFormatChosen
                            ? entryOrFirst(ReadSettingText(TSetting::InputDateFormat), TSessionOptions::InputDateFormats())
                            : TSessionOptions::LocaleInputDateFormat();
    o.PayeeMemoDuplicate = ReadSettingBoolean(TSetting::PayeeMemoDuplicate);
    o.InputEncoding = entryOrFirst(ReadSettingText(TSetting::InputEncoding), TSessionOptions::InputEncodings());
    // Not read from the settings and never written back: each restore takes the current year.
    o.Year = TDateHelper::CurrentYear();
}

void restoreOutput(TSessionOptions &o)
{
    // A stored list is taken as it is, even when it is empty.
    o.DateFormatList = SettingStored(TSetting::DateFormatList) ? ReadSettingList(TSetting::DateFormatList)
                                                               : TSessionOptions::DesignedDateFormatList();
    // Unlike the choice boxes, the output date text is not checked against any list.
    o.DateFormat = ReadSettingText(TSetting::DateFormat);
    // indexOf gives -1 for a name missing from QIFTargets(), and max lifts that to 0, the first
    // target.
    o.TargetIndex = std::max(0, int(QIFTargets().indexOf(ReadSettingText(TSetting::FileTarget))));
    o.MarkAllCleared = ReadSettingBoolean(TSetting::MarkAllCleared);
    o.QIFOutputEncoding =
        entryOrFirst(ReadSettingText(TSetting::QIFOutputEncoding), TSessionOptions::QIFOutputEncodings());
    // Stored values outside the box ranges are pulled into them: a stored 9 gives 6 amount
    // decimals, and -1 gives 0.
    o.AmountDecimals = std::clamp(ReadSettingInteger(TSetting::QIFOutputDecimals), 0, 6);
    o.ShareDecimals = std::clamp(ReadSettingInteger(TSetting::QIFOutputShareDecimals), 0, 10);
    o.DecimalComma = ReadSettingBoolean(TSetting::QIFOutputDecimalSeparator);
    o.ShowDates = entryOrFirst(ReadSettingText(TSetting::ShowDates), TSessionOptions::ShowDatesEntries());
    o.OpenAfterSave = ReadSettingBoolean(TSetting::OpenAfterSave);
}

std::optional<int> storedInteger(TSetting setting)
{
    // Keeps "never stored" (nullopt) apart from a stored 0, so that SaveSessionOptions writes a
    // height only when one is known.
    return SettingStored(setting) ? std::optional<int>(ReadSettingInteger(setting)) : std::nullopt;
}

void restoreWindowValues(TSessionOptions &o)
{
    o.LoadPath = existingFileOrEmpty(ReadSettingText(TSetting::LoadPath));
    o.SavePath = existingFileOrEmpty(ReadSettingText(TSetting::SavePath));
    o.PayeeMapping = ReadSettingList(TSetting::PayeeMapping);
    o.PayeeCategoryMapping = ReadSettingList(TSetting::PayeeCategoryMapping);
    o.CategoryMapping = ReadSettingList(TSetting::CategoryMapping);
    o.PayeeMappingHeight = storedInteger(TSetting::PayeeMappingHeight);
    o.CategoryMappingHeight = storedInteger(TSetting::CategoryMappingHeight);
}

} // namespace

// Each step fills its own fields. FieldSeparator, TableStartLine, SwitchPayeeMemo and Placement
// are not read here and keep the values the record already held.
void RestoreSessionOptions(TSessionOptions &options)
{
    restoreWindowValues(options);
    restoreInput(options);
    restoreOutput(options);
}

void SaveSessionOptions(const TSessionOptions &o)
{
    // An empty path leaves the stored one in place rather than clearing it.
    if (!o.LoadPath.isEmpty())
        WriteSettingText(TSetting::LoadPath, o.LoadPath);
    if (!o.SavePath.isEmpty())
        WriteSettingText(TSetting::SavePath, o.SavePath);
    WriteSettingList(TSetting::PayeeMapping, o.PayeeMapping);
    WriteSettingList(TSetting::PayeeCategoryMapping, o.PayeeCategoryMapping);
    WriteSettingList(TSetting::CategoryMapping, o.CategoryMapping);
    if (o.PayeeMappingHeight)
        WriteSettingInteger(TSetting::PayeeMappingHeight, *o.PayeeMappingHeight);
    if (o.CategoryMappingHeight)
        WriteSettingInteger(TSetting::CategoryMappingHeight, *o.CategoryMappingHeight);
    WriteSettingBoolean(TSetting::NoBodyDetection, o.NoBodyDetection);
    // Writes 0 or 1, the numbers restoreInput maps back to Negative and Positive.
    WriteSettingInteger(TSetting::CreditCardSwitch, int(o.Charges));
    // A date order that only follows the locale is not stored, so the next start follows the
    // desktop again.
    if (o.InputDateFormatChosen)
        WriteSettingText(TSetting::InputDateFormat, o.InputDateFormat);
    WriteSettingList(TSetting::DateFormatList, o.DateFormatList);
    WriteSettingText(TSetting::DateFormat, o.DateFormat);
    // An index outside the target list writes the first target's name, which restoreOutput then
    // reads back as index 0.
    WriteSettingText(TSetting::FileTarget, QIFTargets().value(o.TargetIndex, QIFTargets().first()));
    WriteSettingBoolean(TSetting::MarkAllCleared, o.MarkAllCleared);
    WriteSettingText(TSetting::QIFOutputEncoding, o.QIFOutputEncoding);
    WriteSettingInteger(TSetting::QIFOutputDecimals, o.AmountDecimals);
    WriteSettingInteger(TSetting::QIFOutputShareDecimals, o.ShareDecimals);
    WriteSettingBoolean(TSetting::QIFOutputDecimalSeparator, o.DecimalComma);
    WriteSettingBoolean(TSetting::PayeeMemoDuplicate, o.PayeeMemoDuplicate);
    WriteSettingText(TSetting::InputEncoding, o.InputEncoding);
    WriteSettingText(TSetting::ShowDates, o.ShowDates);
    WriteSettingBoolean(TSetting::OpenAfterSave, o.OpenAfterSave);
    // The four values are written together, or none of them when the window gave no placement.
    if (o.Placement) {
        WriteSettingInteger(TSetting::FormTop, o.Placement->Top);
        WriteSettingInteger(TSetting::FormLeft, o.Placement->Left);
        WriteSettingInteger(TSetting::FormWidth, o.Placement->Width);
        WriteSettingInteger(TSetting::FormHeight, o.Placement->Height);
    }
}
