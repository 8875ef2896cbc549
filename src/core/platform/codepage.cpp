// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <iconv.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The bytes of every UTF-16 unit in a code page that iconv converts one character at a time
// without state: the single-byte Windows and ISO pages. A few units give more than one byte
// (1255 and 1258 write a precomposed letter as its letter and marks). Surrogates are left to the
// caller. Made once per page from iconv itself, so the text comes out as iconv would write it.
class UnitTable
{
public:
    // The bytes of unit u, in the low bytes first; the top byte holds their count.
    quint32 Entry(char16_t u) const { return FEntries[u]; }
    static const UnitTable *For(int codePage);

private:
    std::array<quint32, 0x10000> FEntries {};
};

} // namespace CodePage

namespace
{

using CodePage::UnitTable;

// Pages whose iconv conversion from Unicode keeps no state and maps ASCII to itself.
bool unitByUnit(int codePage)
{
    return (codePage >= 1250 && codePage <= 1258) || codePage == 874 || codePage == 20866 || codePage == 21866
        || (codePage >= 28591 && codePage <= 28605);
}

// Below this many characters a table costs more to make than iconv takes for the whole text.
constexpr qsizetype tableWorthwhile = qsizetype(1) << 16;

// Pages whose iconv conversion to Unicode reads every byte alone, to one unit or to U+FFFD: the
// single-byte pages without 1255 and 1258, which hold a letter back to compose it with the
// marks that follow.
bool byteByByte(int codePage)
{
    return unitByUnit(codePage) && codePage != 1255 && codePage != 1258;
}

// The unit of every byte in a page that reads byte by byte.
using ByteTable = std::array<char16_t, 256>;

// Made from iconv itself, one byte at a time, so a text read through it is what iconv gives for
// the whole text; nullopt when iconv does not know the page or reads a byte otherwise.
std::optional<ByteTable> byteTable(int codePage)
{
    Converter converter = openConverter(false, codePage);
    if (!converter.valid())
        return std::nullopt;
    ByteTable table {};
    const char16_t replacement = QChar::ReplacementCharacter;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QByteArray unit = convert(converter.handle(), &byte, 1,
                                        QByteArrayView(reinterpret_cast<const char *>(&replacement), 2),
                                        [](const char *, size_t) -> size_t { return 1; });
        if (unit.size() != 2)
            return std::nullopt;
        memcpy(&table[size_t(b)], unit.constData(), 2);
    }
    return table;
}

// The text of the bytes, written straight into the string: one unit a byte.
QString decodeByTable(const ByteTable &table, QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes)
        *dst++ = table[static_cast<unsigned char>(c)];
    return text;
}

} // namespace

namespace CodePage
{

QByteArray EncodeWithConverter(const QString &text, int codePage)
{
    if (text.isEmpty())
        return {};
    Converter converter = openConverter(true, codePage);
    if (!converter.valid())
        return codePage == fallbackCodePage ? text.toLatin1() : EncodeWithConverter(text, fallbackCodePage);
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

} // namespace CodePage

namespace CodePage
{

const UnitTable *UnitTable::For(int codePage)
{
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<UnitTable>> tables;
    const std::lock_guard lock(mutex);
    const auto known = tables.find(codePage);
    if (known != tables.end())
        return known->second.get();
    // Each unit alone, as the run-by-run conversion hands it to iconv (one converter, flushed
    // after each run). Surrogates stay 0. A page iconv lacks keeps no table.
    Converter converter = openConverter(true, codePage);
    std::unique_ptr<UnitTable> &table = tables[codePage];
    if (!converter.valid())
        return nullptr;
    table = std::make_unique<UnitTable>();
    for (quint32 u = 0; u < 0x80; ++u)
        table->FEntries[u] = (1u << 24) | u;
    for (quint32 u = 0x80; u < 0x10000; ++u) {
        if (QChar::isSurrogate(char32_t(u)))
            continue;
        const char16_t unit = char16_t(u);
        char bytes[8];
        char *in = reinterpret_cast<char *>(const_cast<char16_t *>(&unit));
        size_t inLeft = sizeof unit;
        char *out = bytes;
        size_t outLeft = sizeof bytes;
        const bool converted = iconv(converter.handle(), &in, &inLeft, &out, &outLeft) != size_t(-1)
            && iconv(converter.handle(), nullptr, nullptr, &out, &outLeft) != size_t(-1);
        const size_t count = sizeof bytes - outLeft;
        // Not convertible: one "?". No page of the list writes more than three bytes for one unit;
        // were one to, the unit would get a "?" rather than overflow the entry.
        quint32 entry = (1u << 24) | quint32('?');
        if (converted && count <= 3) {
            entry = quint32(count) << 24;
            for (size_t i = 0; i < count; ++i)
                entry |= quint32(quint8(bytes[i])) << (8 * i);
        }
        table->FEntries[u] = entry;
        // After a failure the converter may hold a partial state; reset it for the next unit.
        iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
    }
    return table.get();
}

} // namespace CodePage

namespace
{

// Copies the ASCII units at the start of [p, end) to dst as bytes, as many as fit before
// dstEnd; returns how many were copied.
qsizetype copyAscii(const char16_t *p, const char16_t *end, char *dst, const char *dstEnd)
{
    const qsizetype room = std::min<qsizetype>(end - p, dstEnd - dst);
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen units at a time: all below 0x80, they are packed into sixteen bytes.
    const __m128i nonAscii = _mm_set1_epi16(qint16(0xFF80));
    for (; i + 16 <= room; i += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i + 8));
        const __m128i outside = _mm_and_si128(_mm_or_si128(low, high), nonAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < room && p[i] < 0x80; ++i)
        dst[i] = char(p[i]);
    return i;
}

// Appends the bytes of text to out.
void appendByTable(const UnitTable &table, QStringView text, QByteArray &out)
{
    // One byte per unit is the rule; a unit of several bytes makes room as it comes.
    qsizetype used = out.size();
    out.resize(used + text.size() + 16);
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p < end) {
        // ASCII, most of the text, in blocks; then the one unit that ended the block.
        const qsizetype ascii = copyAscii(p, end, out.data() + used, out.constData() + out.size() - 4);
        p += ascii;
        used += ascii;
        // Room for the next block to make progress and for the bytes of one unit.
        if (out.size() - used < 8) {
            out.resize(out.size() + (end - p) + 16);
            continue;
        }
        if (p == end || *p < 0x80)
            continue;
        char *dst = out.data() + used;
        const char16_t u = *p++;
        if (QChar::isSurrogate(u)) {
            // A character outside the page: one "?" for a pair as for a lone surrogate.
            if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p))
                ++p;
            *dst++ = '?';
        } else {
            const quint32 entry = table.Entry(u);
            const quint32 count = entry >> 24;
            for (quint32 i = 0; i < count; ++i)
                *dst++ = char((entry >> (8 * i)) & 0xFF);
        }
        used = dst - out.constData();
    }
    out.resize(used);
}

// A unit the page cannot hold: its entry is one "?" (a unit below 0x80 is always held).
constexpr quint32 unheldEntry = (1u << 24) | quint32('?');

// Writes the bytes of text at dst, which has room for three bytes a unit; returns their end.
// lost is set when a character was written as "?" because the page cannot hold it; the check
// costs nothing on ASCII, which is copied in blocks.
char *encodeInto(const UnitTable &table, QStringView text, char *dst, bool &lost)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p < end) {
        // No unit takes more than three bytes, so the room left always holds the rest.
        const qsizetype ascii = copyAscii(p, end, dst, dst + (end - p));
        p += ascii;
        dst += ascii;
        if (p == end)
            break;
        const char16_t u = *p++;
        if (QChar::isSurrogate(u)) {
            if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p))
                ++p;
            *dst++ = '?';
            lost = true;
        } else {
            const quint32 entry = table.Entry(u);
            lost = lost || entry == unheldEntry;
            const quint32 count = entry >> 24;
            for (quint32 i = 0; i < count; ++i)
                *dst++ = char((entry >> (8 * i)) & 0xFF);
        }
    }
    return dst;
}

// Whether every character of text has its own bytes in the page of table.
bool heldByTable(const UnitTable &table, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (QChar::isSurrogate(u) || table.Entry(u) == unheldEntry))
            return false;
    }
    return true;
}

QByteArray encodeByTable(const UnitTable &table, const QString &text)
{
    QByteArray out;
    appendByTable(table, text, out);
    return out;
}

} // namespace

namespace CodePage
{

const UnitTable *TableFor(int codePage)
{
    return unitByUnit(codePage) ? UnitTable::For(codePage) : nullptr;
}

void AppendEncoded(QByteArray &out, QStringView text, const UnitTable &table)
{
    appendByTable(table, text, out);
}

char *EncodeInto(char *dst, QStringView text, const UnitTable &table)
{
    bool lost = false;
    return encodeInto(table, text, dst, lost);
}

char *EncodeInto(char *dst, QStringView text, const UnitTable &table, bool &lost)
{
    return encodeInto(table, text, dst, lost);
}

bool Holds(QStringView text, int codePage)
{
    if (codePage == 65001) {
        // Only a surrogate without its partner, which is no character, has no UTF-8 form.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                return false;
        }
        return true;
    }
    if (const UnitTable *table = TableFor(codePage))
        return heldByTable(*table, text);
    // Other pages: every character the page cannot hold becomes one more "?" than the text has.
    return Encode(text.toString(), codePage).count('?') == text.count(u'?');
}

QByteArray Encode(const QString &text, int codePage)
{
    if (text.isEmpty())
        return {};
    if (unitByUnit(codePage) && text.size() >= tableWorthwhile) {
        if (const UnitTable *table = UnitTable::For(codePage))
            return encodeByTable(*table, text);
    }
    return EncodeWithConverter(text, codePage);
}

QString Decode(const QByteArray &bytes, int codePage)
{
    if (bytes.isEmpty())
        return {};
    // Statements are mostly all ASCII: such bytes read the same in every code page that keeps
    // ASCII, without the detour through iconv.
    if (keepsAscii(codePage) && isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (byteByByte(codePage) && bytes.size() >= tableWorthwhile) {
        if (const std::optional<ByteTable> table = byteTable(codePage))
            return decodeByTable(*table, bytes);
    }
    return DecodeWithConverter(bytes, codePage);
}

QString DecodeWithConverter(const QByteArray &bytes, int codePage)
{
    if (bytes.isEmpty())
        return {};
    Converter converter = openConverter(false, codePage);
    if (!converter.valid())
        return codePage == fallbackCodePage ? QString::fromLatin1(bytes) : DecodeWithConverter(bytes, fallbackCodePage);
    const char16_t replacement = QChar::ReplacementCharacter;
    const QByteArray utf16 = convert(converter.handle(), bytes.constData(), size_t(bytes.size()),
                                     QByteArrayView(reinterpret_cast<const char *>(&replacement), 2),
                                     [](const char *, size_t) -> size_t { return 1; });
    return QString(reinterpret_cast<const QChar *>(utf16.constData()), utf16.size() / 2);
}

} // namespace CodePage
