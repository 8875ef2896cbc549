// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>

// The code page of a statement file that carries no byte-order mark, told by the uchardet
// detector for the few encodings whose bytes the ANSI reading would garble beyond use.
namespace CharsetGuess
{
// The code page of bytes when the detector names one of: Shift-JIS (932), GBK/GB18030 (54936),
// Windows-1251 (1251) or KOI8-R (20866); 0 for any other answer, and without asking when the
// bytes hold a NUL (UTF-16 without a mark) or fewer than MinimumHighBytes bytes above 0x7F (an
// ASCII file, or one too short for the detector's answer to mean anything). Only lines holding
// such bytes are shown to the detector, at most SampleBytes of them, so a large file costs no
// more than a small one. The caller still checks that the bytes decode cleanly in the page.
int UnmarkedCodePage(const QByteArray &bytes);

constexpr int MinimumHighBytes = 6;
constexpr qsizetype SampleBytes = qsizetype(1) << 16;
} // namespace CharsetGuess
