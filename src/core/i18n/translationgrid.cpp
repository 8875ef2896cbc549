// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/translationgrid.h"

#include <QHash>

#include "core/i18n/languagefile.h"
#include "core/i18n/varnolttranslator.h"
#include "core/platform/atomicfile.h"

namespace
{

// Walks the lines of a language file, telling each entry's section, key and text.
template<typename Visit>
void forEachLine(const QStringList &lines, Visit visit)
{
    // Unlike TLanguageFile::Parse, empty lines are not skipped here; they reach visit as
    // non-entries, so saving keeps blank lines where they were.
    QString section = TLanguageFile::DefaultSectionName.toString();
    for (const QString &line : lines) {
        if (TLanguageFile::IsSectionLine(line)) {
            section = TLanguageFile::SectionName(line);
            visit(section, line, false, QString(), QString());
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            // A line without "=" is shown as it stands, although Parse would treat it as an entry
            // with an empty value.
            visit(section, line, false, QString(), QString());
            continue;
        }
        // Keys stay text here, so "12" and "012" are different keys, although ParseEntry reads
        // both as 12.
        visit(section, line, true, line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
}

QString sectionKey(const QString &section, const QString &key)
{
    // Sections match ignoring case, as in TLanguageFile::Section. A decoded line holds no newline,
    // so the separator cannot occur inside either part. Example: section "TfmMain" with key "12"
    // gives "tfmmain\n12".
    return section.toLower() + u'\n' + key;
}

} // namespace

void TTranslationGrid::Load(const TVarnoltTranslator &translator, const QString &target, const QString &reference)
{
    // An empty code would mean the translator's current language; here it means nothing chosen.
    QStringList referenceLines;
    if (!reference.isEmpty() && translator.IsTranslationAvailable(reference))
        translator.GetLanguageFile(reference, referenceLines);
    QStringList targetLines;
    if (!target.isEmpty() && translator.IsTranslationAvailable(target))
        translator.GetLanguageFile(target, targetLines);
    // The reference lines also serve as the fallback. With no target file, each row's source then
    // equals its value.
    LoadLines(targetLines, referenceLines, referenceLines);
}

void TTranslationGrid::LoadLines(const QStringList &fileLines, const QStringList &fallbackLines,
                                 const QStringList &referenceLines)
{
    const QStringList &lines = !fileLines.isEmpty() ? fileLines : fallbackLines;
    // When both lists are empty, the previous rows stay as they were.
    if (lines.isEmpty())
        return;
    QHash<QString, QString> referenceTexts;
    forEachLine(referenceLines, [&](const QString &section, const QString &, bool entry, const QString &key,
                                    const QString &value) {
        // For a section and key that repeat, the first reference text is kept and later ones are
        // ignored.
        if (entry && !referenceTexts.contains(sectionKey(section, key)))
            referenceTexts.insert(sectionKey(section, key), value);
    });
    FRows.clear();
    forEachLine(lines, [&](const QString &section, const QString &line, bool entry, const QString &key,
                           const QString &value) {
        if (!entry) {
            FRows.append({line, QString(), QString(), false});
            return;
        }
        // Example: "12 = Datei" under [TfmMain], with reference "12 = File", gives source "File",
        // key "12" and value "Datei". A key missing from the reference shows its own text.
        FRows.append({referenceTexts.value(sectionKey(section, key), value), key, value, true});
    });
}

bool TTranslationGrid::SetValue(qsizetype row, const QString &value)
{
    if (row < 0 || row >= FRows.size() || !FRows.at(row).Editable)
        return false;
    QString text = value;
    // "\r\n" is replaced first so that it becomes one space, not two: "a\r\nb" gives "a b".
    text.replace(u"\r\n"_qs, u" "_qs).replace(u'\r', u' ').replace(u'\n', u' ');
    FRows[row].Value = text;
    return true;
}

QStringList TTranslationGrid::Lines() const
{
    QStringList lines;
    lines.reserve(FRows.size());
    for (const TTranslationRow &row : FRows)
        lines.append(row.Editable ? row.Key + u" = "_qs + row.Value : row.Source);
    return lines;
}

TLanguageFileSaveResult TTranslationGrid::Save(const QString &fileName) const
{
    // An empty grid never opens the file, so an existing file is not replaced by nothing.
    if (FRows.isEmpty())
        return {TLanguageFileSaveResult::TCode::Empty, QString()};
    TAtomicFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return {TLanguageFileSaveResult::TCode::WriteFailed, file.errorString()};
    QByteArray bytes;
    for (const QString &line : Lines())
        bytes += line.toUtf8() + '\n';
    // commit is reached only after the whole buffer was written; a short write answers WriteFailed
    // first.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return {TLanguageFileSaveResult::TCode::WriteFailed, file.errorString()};
    return {TLanguageFileSaveResult::TCode::Ok, QString()};
}
