// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Mapping profiles (TCSVProfiles::DecodeLines, LoadCSVConfig, SaveCSVConfig): the input is a
// profile file. Whatever it holds, the configuration read from it is written and read back
// unchanged.
#include <algorithm>

#include "core/import/csvconfig.h"
#include "core/import/csvprofiles.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    const QStringList lines = TCSVProfiles::DecodeLines(QuorvexFuzz::Bytes(data, size));
    TCSVConfig config;
    LoadCSVConfig(lines, config);
    FUZZ_CHECK(config.StartLine >= 1);

    QStringList saved;
    SaveCSVConfig(config, saved);
    TCSVConfig again;
    LoadCSVConfig(saved, again);
    FUZZ_CHECK(again == config);
    // Plain ASCII survives the file's code page whatever it is.
    const QStringList decoded = TCSVProfiles::DecodeLines(TCSVProfiles::EncodeLines(saved));
    const bool ascii = std::all_of(saved.cbegin(), saved.cend(), [](const QString &line) {
        return std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c >= u' ' && c <= u'~'; });
    });
    if (ascii)
        FUZZ_CHECK(decoded == saved);
    return 0;
}
