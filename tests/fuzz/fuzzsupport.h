// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>

// What every fuzz target shares. A target is one function, LLVMFuzzerTestOneInput, that feeds
// one input to one parser and checks what the parser's header promises about the result. The
// same source links either libFuzzer's driver (the sanitizer build, QUORVEX_FUZZ) or
// fuzzreplay.cpp, which runs the target over its corpus folder under ctest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace QuorvexFuzz
{
// Once per process: a QCoreApplication, test-mode standard paths, an en-US locale record and a
// private temporary folder. Every target calls it first.
void InitOnce();

// A broken contract: prints the condition and where it was checked, then aborts, so that
// libFuzzer keeps the input and a replay under ctest fails.
[[noreturn]] void Fail(const char *condition, const char *file, int line);

QByteArray Bytes(const std::uint8_t *data, std::size_t size);

// The input as text: UTF-8 (invalid sequences become U+FFFD).
QString Text(const QByteArray &bytes);

// Takes the first byte of the input as a selector (0 for an empty input) and removes it.
unsigned char TakeSelector(QByteArray &bytes);

// Writes the bytes to a file called name in the process's temporary folder (replacing it) and
// returns its path.
QString WriteTempFile(const QString &name, const QByteArray &bytes);
// The path of a file called name in the process's temporary folder.
QString TempPath(const QString &name);

// Whether text holds a line break (CR or LF).
bool HasLineBreak(QStringView text);
// Whether text starts or ends with a character up to U+0020 (what the readers trim away).
bool HasUntrimmedEnd(QStringView text);

// Sets the locale record to en-US (selector even) or de-DE (odd): the two decimal separators.
void UseLocaleFor(unsigned char selector);
} // namespace QuorvexFuzz

#define FUZZ_CHECK(condition) ((condition) ? void(0) : QuorvexFuzz::Fail(#condition, __FILE__, __LINE__))
