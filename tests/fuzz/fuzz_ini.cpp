// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The INI reader (TIniFile): the input is a settings file. Everything it lists must be found
// again, and a value written through it must read back exactly, also after the file is read anew.
#include <QFile>

#include "core/platform/inifile.h"
#include "fuzzsupport.h"

namespace
{
void CheckListed(const TIniFile &ini)
{
    for (const QString &section : ini.ReadSections()) {
        FUZZ_CHECK(ini.SectionExists(section));
        for (const QString &key : ini.ReadSection(section))
            FUZZ_CHECK(ini.ValueExists(section, key));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    const QString path = QuorvexFuzz::WriteTempFile(u"settings.ini"_qs, QuorvexFuzz::Bytes(data, size));
    // The value written below: every character of the first line of the input that is no line
    // break, blanks at both ends included.
    QString value = QuorvexFuzz::Text(QuorvexFuzz::Bytes(data, size)).section(u'\n', 0, 0);
    value.remove(u'\r');

    TIniFile ini(path);
    CheckListed(ini);
    const QStringList sections = ini.ReadSections();
    if (!ini.WriteString(u"Fuzz Section"_qs, u"Fuzz Key"_qs, value))
        QuorvexFuzz::Fail("writing a value into the temporary folder", __FILE__, __LINE__);
    FUZZ_CHECK(ini.ReadString(u"fuzz section"_qs, u"FUZZ KEY"_qs, QString()) == value);

    const TIniFile reread(path);
    CheckListed(reread);
    FUZZ_CHECK(reread.ReadString(u"Fuzz Section"_qs, u"Fuzz Key"_qs, QString()) == value);
    for (const QString &section : sections)
        FUZZ_CHECK(reread.SectionExists(section));
    QFile::remove(path);
    return 0;
}
