// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Language files (TLanguageFile): the input is a language file.
#include "core/i18n/languagefile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    const QStringList lines = TLanguageFile::DecodeLines(QuorvexFuzz::Bytes(data, size));
    for (const QString &line : lines)
        FUZZ_CHECK(!QuorvexFuzz::HasLineBreak(line));
    const TLanguageFile file = TLanguageFile::Parse(lines);
    qsizetype entries = 0;
    for (const TLanguageSection &section : file.Sections()) {
        // A section exists only once an entry line arrives.
        FUZZ_CHECK(!section.Lines.isEmpty());
        FUZZ_CHECK(file.Section(section.Name) != nullptr);
        FUZZ_CHECK(file.SectionOrDefault(section.Name) != nullptr);
        for (const QString &line : section.Lines) {
            FUZZ_CHECK(!line.isEmpty() && !TLanguageFile::IsSectionLine(line));
            const TLanguageEntry entry = TLanguageFile::ParseEntry(line);
            FUZZ_CHECK(entry.Value == entry.Value.trimmed());
        }
        entries += section.Lines.size();
    }
    FUZZ_CHECK(entries <= lines.size());
    return 0;
}
