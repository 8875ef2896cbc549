// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/csvprofiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/app/storage.h"
#include "core/import/csvconfig.h"
#include "core/platform/atomicfile.h"
#include "core/platform/codepage.h"
#include "core/platform/localeinfo.h"

namespace
{

// Keeps mapping profiles as text files in a folder beside the maker settings file, one file per
// name. Save turns a config into lines with SaveCSVConfig, encodes them with EncodeLines and
// writes them through an atomic file. Load reads the bytes, splits them with DecodeLines and hands
// the lines to LoadCSVConfig. Both check the name with IsValidName before it becomes a path.
const QString folderName = QStringLiteral("CSV Mappings");

TCSVProfileResult failure(TCSVProfileResult::Code code, const QString &details)
{
    return TCSVProfileResult{code, details};
}

// A UTF-8 mark (three bytes) is dropped and the rest read as UTF-8. A UTF-16 mark picks the byte
// order (FF FE little-endian, FE FF big-endian) and is skipped. Bytes without a mark are read in
// the locale's ANSI code page, the form EncodeLines writes by default.
QString decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    return CodePage::Decode(bytes, LocaleInfo().AnsiCodePage);
}

} // namespace

QString TCSVProfiles::Folder()
{
    const QString makerFile = MakerStorage().FileName();
    // Without a bound maker storage the name is empty, and the empty folder makes Names return
    // nothing and Save fail.
    if (makerFile.isEmpty())
        return QString();
    const QString folder = FolderFor(makerFile);
    QDir().mkpath(folder);
    return folder;
}

QString TCSVProfiles::FolderFor(const QString &makerSettingsFile)
{
    return QFileInfo(makerSettingsFile).dir().filePath(folderName);
}

bool TCSVProfiles::IsValidName(const QString &name)
{
    // The checks keep the path inside the folder: "a/b" and "..\x" are rejected, and so is "a..b",
    // since ".." counts anywhere.
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u"..")
           && !name.contains(QChar(u'\0'));
}

QString TCSVProfiles::FileName(const QString &folder, const QString &name)
{
    return IsValidName(name) ? QDir(folder).filePath(name + Extension) : QString();
}

QStringList TCSVProfiles::Names(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    QStringList names;
    // Chopping the extension's length turns "Visa.csvmap" back into "Visa".
    const QStringList files = QDir(folder).entryList({u"*"_qs + Extension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &file : files)
        names.append(file.chopped(Extension.size()));
    return names;
}

QString TCSVProfiles::SuggestName(const QString &folder, const QString &currentProfile)
{
    if (!currentProfile.isEmpty())
        return currentProfile;
    // Counts up from 1 until no file exists. With Mapping1 and Mapping2 present the result is
    // Mapping3, and a deleted Mapping1 is suggested again.
    for (int n = 1;; ++n) {
        const QString name = u"Mapping"_qs + QString::number(n);
        if (!QFileInfo::exists(FileName(folder, name)))
            return name;
    }
}

TCSVProfileResult TCSVProfiles::Load(const QString &folder, const QString &name, TCSVConfig &config)
{
    if (!IsValidName(name))
        return failure(TCSVProfileResult::Code::InvalidName, name);
    QFile file(FileName(folder, name));
    if (!file.open(QIODevice::ReadOnly))
        return failure(TCSVProfileResult::Code::CannotRead, file.fileName() + u": "_qs + file.errorString());
    LoadCSVConfig(DecodeLines(file.readAll()), config);
    return {};
}

TCSVProfileResult TCSVProfiles::Save(const QString &folder, const QString &name, const TCSVConfig &config)
{
    if (!IsValidName(name))
        return failure(TCSVProfileResult::Code::InvalidName, name);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return failure(TCSVProfileResult::Code::CannotWrite, folder);
    QStringList lines;
    SaveCSVConfig(config, lines);
    const QByteArray bytes = EncodeLines(lines);
    TAtomicFile file(FileName(folder, name));
    // A short write counts as failure too, so commit is never reached with part of the bytes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return failure(TCSVProfileResult::Code::CannotWrite, file.fileName() + u": "_qs + file.errorString());
    return {};
}

QByteArray TCSVProfiles::EncodeLines(const QStringList &lines)
{
    QString text;
    // Every line, the last included, ends in CR LF. DecodeLines reads a final break as the end of
    // a line, not the start of an empty one.
    for (const QString &line : lines)
        text += line + u"\r\n";
    // A column name the ANSI page cannot hold («Сумма» under 1252) would be written as "?????"
    // and the profile would no longer match its statement; such a profile is written as UTF-8
    // with a mark, which reading detects. Every other profile keeps the bytes older readers know.
    const int codePage = LocaleInfo().AnsiCodePage;
    if (CodePage::Holds(text, codePage))
        return CodePage::Encode(text, codePage);
    return "\xEF\xBB\xBF" + text.toUtf8();
}

// Lines end in CR LF, LF or CR; a final line break does not start another line.
QStringList TCSVProfiles::DecodeLines(const QByteArray &bytes)
{
    const QString text = decodeText(bytes);
    QStringList lines;
    qsizetype start = 0;
    // For "a\r\nb\r", "a" is appended at the CR and the LF is skipped, then "b" is appended at the
    // last CR. Start then equals the size, so no empty line follows. "\n\n" gives two empty lines.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}
