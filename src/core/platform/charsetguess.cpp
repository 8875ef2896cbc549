// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/charsetguess.h"

#include <algorithm>
#include <memory>

#include <uchardet/uchardet.h>

namespace
{

struct Sample
{
    QByteArray bytes;
    qsizetype highBytes = 0;
    bool hasNul = false;
};

qsizetype countHighBytes(QByteArrayView line)
{
    return std::count_if(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The lines of bytes that hold a byte above 0x7F, up to SampleBytes of them: the detector learns
// nothing from ASCII lines, and a statement of 100,000 rows need not be read through.
Sample sampleOf(const QByteArray &bytes)
{
    Sample sample;
    sample.hasNul = bytes.contains('\0');
    if (sample.hasNul)
        return sample;
    const QByteArrayView all(bytes);
    qsizetype pos = 0;
    while (pos < all.size() && sample.bytes.size() < CharsetGuess::SampleBytes) {
        const qsizetype feed = all.indexOf('\n', pos);
        const qsizetype end = feed < 0 ? all.size() : feed + 1;
        // A file whose lines end in CR alone is one line here: no more than the room left is taken.
        const qsizetype room = CharsetGuess::SampleBytes - sample.bytes.size();
        const QByteArrayView line = all.sliced(pos, std::min(end - pos, room));
        if (const qsizetype high = countHighBytes(line); high > 0) {
            sample.bytes.append(line);
            sample.highBytes += high;
        }
        pos = end;
    }
    return sample;
}

struct DetectorDeleter
{
    void operator()(uchardet *detector) const { uchardet_delete(detector); }
};

QByteArray detectorAnswer(const QByteArray &bytes)
{
    const std::unique_ptr<uchardet, DetectorDeleter> detector(uchardet_new());
    if (!detector || uchardet_handle_data(detector.get(), bytes.constData(), size_t(bytes.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    const char *name = uchardet_get_charset(detector.get());
    return name ? QByteArray(name).toUpper() : QByteArray();
}

// The detector's names for the encodings it is trusted with. Others it names (the ISO 8859 and
// Windows pages of Western text, EUC, Big5...) are left to the ANSI reading, as before.
int codePageNamed(const QByteArray &name)
{
    struct Named
    {
        const char *name;
        int codePage;
    };
    static constexpr Named trusted[] = {
        {"SHIFT_JIS", 932},
        {"GB18030", 54936},
        {"WINDOWS-1251", 1251},
        {"KOI8-R", 20866},
    };
    for (const Named &n : trusted) {
        if (name == n.name)
            return n.codePage;
    }
    return 0;
}

} // namespace

namespace CharsetGuess
{

int UnmarkedCodePage(const QByteArray &bytes)
{
    const Sample sample = sampleOf(bytes);
    if (sample.hasNul || sample.highBytes < MinimumHighBytes)
        return 0;
    return codePageNamed(detectorAnswer(sample.bytes));
}

} // namespace CharsetGuess
