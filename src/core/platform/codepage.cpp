// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/codepage.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

#include <QSysInfo>

namespace
{

constexpr int fallbackCodePage = 1252;

// The iconv name of a Windows code page number.
QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 65001:
        return QByteArrayLiteral("UTF-8");
    case 1200:
        return QByteArrayLiteral("UTF-16LE");
    case 1201:
        return QByteArrayLiteral("UTF-16BE");
    case 12000:
        return QByteArrayLiteral("UTF-32LE");
    case 12001:
        return QByteArrayLiteral("UTF-32BE");
    case 20127:
        return QByteArrayLiteral("ASCII");
    case 20866:
        return QByteArrayLiteral("KOI8-R");
    case 21866:
        return QByteArrayLiteral("KOI8-U");
    case 50220:
        return QByteArrayLiteral("ISO-2022-JP");
    case 51932:
        return QByteArrayLiteral("EUC-JP");
    case 54936:
        return QByteArrayLiteral("GB18030");
    default:
        break;
    }
    if (codePage >= 28591 && codePage <= 28605)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    return "CP" + QByteArray::number(codePage);
}

// Code pages whose bytes 0x00-0x7F are ASCII and that keep no state between characters, so ASCII
// text needs no table.
bool keepsAscii(int codePage)
{
    return (codePage >= 1250 && codePage <= 1258) || codePage == 874 || codePage == 932 || codePage == 936
        || codePage == 949 || codePage == 950 || codePage == 65001 || (codePage >= 28591 && codePage <= 28605);
}

bool isAscii(QByteArrayView bytes)
{
    // No early exit: the loop over every byte is vectorised.
    unsigned char seen = 0;
    for (const char c : bytes)
        seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

// The UTF-16 form QString holds, in this machine's byte order.
const char *utf16Name()
{
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// An iconv descriptor that is closed on every path.
class Converter
{
public:
    Converter(const char *to, const char *from) : FHandle(iconv_open(to, from)) { }
    ~Converter()
    {
        if (valid())
            iconv_close(FHandle);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return FHandle; }

private:
    iconv_t FHandle;
};

Converter openConverter(bool encode, int codePage)
{
    const QByteArray name = iconvName(codePage);
    return Converter(encode ? name.constData() : utf16Name(), encode ? utf16Name() : name.constData());
}

// Runs the whole input through iconv, then flushes it: stateful converters (1255 composes
// Hebrew points, ISO-2022-JP shifts) hold back output until the end. When iconv stops at a
// sequence it cannot convert, `replacement` is appended and `skip(at, left)` input bytes are
// passed over.
template <typename Skip>
QByteArray convert(iconv_t cd, const char *input, size_t inputSize, QByteArrayView replacement, Skip skip)
{
    QByteArray out(qsizetype(inputSize) + 16, Qt::Uninitialized);
    size_t used = 0;
    auto ensureRoom = [&](size_t room) {
        if (size_t(out.size()) - used < room)
            out.resize(qsizetype(used + room) * 2);
    };
    char *in = const_cast<char *>(input);
    size_t inLeft = inputSize;
    auto flushHeldBack = [&] {
        while (true) {
            char *dst = out.data() + used;
            size_t dstLeft = size_t(out.size()) - used;
            const bool full = iconv(cd, nullptr, nullptr, &dst, &dstLeft) == size_t(-1) && errno == E2BIG;
            used = size_t(out.size()) - dstLeft;
            if (!full)
                return;
            ensureRoom(size_t(out.size()) + 16);
        }
    };
    bool flushed = false;
    while (!flushed) {
        char *dst = out.data() + used;
        size_t dstLeft = size_t(out.size()) - used;
        const bool flushing = inLeft == 0;
        const size_t rc = flushing ? iconv(cd, nullptr, nullptr, &dst, &dstLeft) : iconv(cd, &in, &inLeft, &dst, &dstLeft);
        used = size_t(out.size()) - dstLeft;
        if (rc != size_t(-1)) {
            flushed = flushing;
        } else if (errno == E2BIG) {
            ensureRoom(size_t(out.size()) + 16);
        } else {
            // EILSEQ (not convertible here) or EINVAL (a sequence cut off by the end of the input).
            // A letter the converter holds back comes out first, so the replacement keeps its place.
            flushHeldBack();
            ensureRoom(size_t(replacement.size()) + 16);
            memcpy(out.data() + used, replacement.data(), size_t(replacement.size()));
            used += size_t(replacement.size());
            const size_t n = qMin(inLeft, skip(in, inLeft));
            in += n;
            inLeft -= n;
        }
    }
    out.resize(qsizetype(used));
    return out;
}

} // namespace

namespace CodePage
{

QByteArray Encode(const QString &text, int codePage)
{
    if (text.isEmpty())
        return {};
    Converter converter = openConverter(true, codePage);
    if (!converter.valid())
        return codePage == fallbackCodePage ? text.toLatin1() : Encode(text, fallbackCodePage);
    // One "?" per character: a surrogate pair is one character and is skipped whole.
    auto skip = [](const char *at, size_t left) -> size_t {
        char16_t units[2] = {};
        memcpy(units, at, qMin(left, sizeof units));
        return left >= 4 && QChar::isHighSurrogate(units[0]) && QChar::isLowSurrogate(units[1]) ? 4 : 2;
    };
    const auto convertUnits = [&](const char16_t *from, qsizetype count) {
        return convert(converter.handle(), reinterpret_cast<const char *>(from), size_t(count) * 2,
                       QByteArrayView("?"), skip);
    };
    if (!keepsAscii(codePage))
        return convertUnits(reinterpret_cast<const char16_t *>(text.constData()), text.size());

    // iconv takes a detour per character; ASCII, most of any statement, is copied directly and only
    // the runs of other characters go through it.
    QByteArray out;
    out.reserve(text.size() + 16);
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = p + text.size();
    while (p < end) {
        const char16_t *const ascii = p;
        while (p < end && *p < 0x80)
            ++p;
        if (p > ascii) {
            const qsizetype at = out.size();
            out.resize(at + (p - ascii));
            char *dst = out.data() + at;
            for (const char16_t *q = ascii; q < p; ++q)
                *dst++ = char(*q);
        }
        const char16_t *const other = p;
        while (p < end && *p >= 0x80)
            ++p;
        if (p > other)
            out += convertUnits(other, p - other);
    }
    return out;
}

QString Decode(const QByteArray &bytes, int codePage)
{
    if (bytes.isEmpty())
        return {};
    // Statements are mostly all ASCII: such bytes read the same in every code page that keeps
    // ASCII, without the detour through iconv.
    if (keepsAscii(codePage) && isAscii(bytes))
        return QString::fromLatin1(bytes);
    Converter converter = openConverter(false, codePage);
    if (!converter.valid())
        return codePage == fallbackCodePage ? QString::fromLatin1(bytes) : Decode(bytes, fallbackCodePage);
    const char16_t replacement = QChar::ReplacementCharacter;
    const QByteArray utf16 = convert(converter.handle(), bytes.constData(), size_t(bytes.size()),
                                     QByteArrayView(reinterpret_cast<const char *>(&replacement), 2),
                                     [](const char *, size_t) -> size_t { return 1; });
    return QString(reinterpret_cast<const QChar *>(utf16.constData()), utf16.size() / 2);
}

} // namespace CodePage
