// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/textfileloader.h"

#include <algorithm>
#include <optional>

#include <QFile>
#include <QStringDecoder>

#include "core/import/lastingtext.h"
#include "core/platform/charsetguess.h"
#include "core/platform/codepage.h"
#include "core/platform/localeinfo.h"

namespace
{

enum class Encoding
{
    Ansi,
    Utf8,
    Utf16LE,
    Utf16BE,
    CodePage1255,
    CodePage932,
    CodePage1250,
};

enum class LineBreaks
{
    Any,    // CR, LF or CR LF
    LfOnly,
};

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray Utf16LEBom = QByteArrayLiteral("\xFF\xFE");
const QByteArray Utf16BEBom = QByteArrayLiteral("\xFE\xFF");

QString decodeUtf16(QByteArrayView bytes, QStringDecoder::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

// Decodes in a fixed encoding, skipping that encoding's own byte-order mark only.
QString decodeFixed(const QByteArray &bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QString::fromUtf8(bytes.startsWith(Utf8Bom) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes));
    case Encoding::Utf16LE:
        return decodeUtf16(bytes.startsWith(Utf16LEBom) ? QByteArrayView(bytes).sliced(2) : QByteArrayView(bytes),
                           QStringDecoder::Utf16LE);
    case Encoding::Utf16BE:
        return decodeUtf16(bytes.startsWith(Utf16BEBom) ? QByteArrayView(bytes).sliced(2) : QByteArrayView(bytes),
                           QStringDecoder::Utf16BE);
    case Encoding::CodePage1255:
        return CodePage::Decode(bytes, 1255);
    case Encoding::CodePage932:
        return CodePage::Decode(bytes, 932);
    case Encoding::CodePage1250:
        return CodePage::Decode(bytes, 1250);
    case Encoding::Ansi:
        break;
    }
    return CodePage::Decode(bytes, LocaleInfo().AnsiCodePage);
}

QString decodeWithBomDetection(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return decodeFixed(bytes, Encoding::Utf8);
    if (bytes.startsWith(Utf16LEBom))
        return decodeFixed(bytes, Encoding::Utf16LE);
    if (bytes.startsWith(Utf16BEBom))
        return decodeFixed(bytes, Encoding::Utf16BE);
    return decodeFixed(bytes, Encoding::Ansi);
}

// Lines end at a line feed, and with LineBreaks::Any also at a carriage return (a pair of both
// ending one line). The breaks are found with the library's vector searches.
QStringList splitLines(const QString &text, LineBreaks breaks, const std::function<void()> &onProgress)
{
    QStringList lines;
    const QStringView all(text);
    // A run that keeps what it loads reads its lines in place: one text instead of a string each.
    const bool inPlace = LastingText::Enabled();
    if (inPlace)
        LastingText::Keep(text);
    const qsizetype size = all.size();
    // A statement has about as many lines as line feeds: the list is made once at its size.
    const char16_t *const units = reinterpret_cast<const char16_t *>(all.data());
    lines.reserve(qsizetype(std::count(units, units + size, u'\n')) + 1);
    const auto append = [&](qsizetype from, qsizetype to) {
        const QStringView line = all.sliced(from, to - from);
        lines.append(inPlace && !line.isEmpty() ? LastingText::View(line) : line.toString());
        if (onProgress && lines.size() % 4096 == 0)
            onProgress();
    };
    qsizetype pos = 0;
    while (pos < size) {
        const qsizetype feed = all.indexOf(u'\n', pos);
        const qsizetype end = feed < 0 ? size : feed;
        bool pair = false;
        if (breaks == LineBreaks::Any) {
            for (qsizetype cr = all.sliced(pos, end - pos).indexOf(u'\r'); cr >= 0;
                 cr = all.sliced(pos, end - pos).indexOf(u'\r')) {
                append(pos, pos + cr);
                pos += cr + 1;
                if (pos == end && feed >= 0) {
                    pair = true;
                    break;
                }
            }
        }
        if (feed < 0) {
            if (pos < size)
                append(pos, size);
            break;
        }
        if (!pair)
            append(pos, feed);
        pos = feed + 1;
    }
    return lines;
}

bool showsCopyrightAfterStart(const QString &text)
{
    return text.indexOf(u'\u00A9', 1) > 0;
}

// True when the bytes are well-formed UTF-8 holding at least one multi-byte character and no NUL.
// Text in an 8-bit code page almost never forms such sequences throughout, so a file like this is
// UTF-8 even when no letter turns into «Ã©» in the first reading («ñ», «ü», «ö», Cyrillic...).
bool isUtf8WithMultibyteText(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *const end = p + bytes.size();
    bool multibyte = false;
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            if (lead == 0)
                return false;
            ++p;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // no overlong forms
            else if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += length;
        multibyte = true;
    }
    return multibyte;
}

bool hasByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith(Utf8Bom) || bytes.startsWith(Utf16LEBom) || bytes.startsWith(Utf16BEBom);
}

// UTF-16 LE text of a statement is mostly ASCII, so about half its bytes are zero, at odd
// offsets. Text in any 8-bit encoding has no zero bytes at all.
bool looksLikeUtf16LE(const QByteArray &bytes)
{
    qsizetype zeros = 0;
    for (qsizetype i = 1; i < bytes.size(); i += 2) {
        if (bytes.at(i) == '\0')
            ++zeros;
    }
    return bytes.size() >= 2 && zeros * 4 >= bytes.size() / 2;
}

// UTF-16 text without a mark, told by its zero bytes: the text of a statement is mostly digits,
// separators and Latin letters, whose high byte is zero, so a quarter or more of the code units
// have a zero byte on one side (odd offsets for little-endian, even for big-endian) and almost
// none on the other. Text in an 8-bit or multi-byte encoding has no zero bytes at all. The
// first 64 KB are looked at.
std::optional<Encoding> unmarkedUtf16(const QByteArray &bytes)
{
    const qsizetype sample = std::min<qsizetype>(bytes.size(), 64 * 1024) & ~qsizetype(1);
    const qsizetype units = sample / 2;
    if (units < 2)
        return std::nullopt;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < sample; i += 2) {
        evenZeros += bytes.at(i) == '\0' ? 1 : 0;
        oddZeros += bytes.at(i + 1) == '\0' ? 1 : 0;
    }
    if (oddZeros * 4 >= units && evenZeros * 16 <= oddZeros)
        return Encoding::Utf16LE;
    if (evenZeros * 4 >= units && oddZeros * 16 <= evenZeros)
        return Encoding::Utf16BE;
    return std::nullopt;
}

// Shift-JIS, GBK or Cyrillic text without a mark, read in the page the detector names; a null
// string when it names none of them or the bytes do not decode cleanly in that page. It comes
// before the «©» rule: in Shift-JIS and GBK the byte 0xA9 is a common second byte of a letter.
QString decodeDetected(const QByteArray &bytes)
{
    const int codePage = CharsetGuess::UnmarkedCodePage(bytes);
    if (codePage == 0)
        return {};
    const QString text = CodePage::Decode(bytes, codePage);
    return text.contains(QChar::ReplacementCharacter) ? QString() : text;
}

// True when no byte is above 0x7F. No early exit: the loop over every byte is vectorised.
bool isAscii(QByteArrayView bytes)
{
    unsigned char seen = 0;
    for (const char c : bytes)
        seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

// The detector is never asked about text without high bytes.
static_assert(CharsetGuess::MinimumHighBytes > 0);

QString firstReading(const QByteArray &bytes)
{
    // Plain ASCII, most statements, holds no multi-byte UTF-8 letter and too few high bytes for
    // the detector: one quick look spares the two walks over the whole file.
    if (!hasByteOrderMark(bytes)) {
        if (const std::optional<Encoding> utf16 = unmarkedUtf16(bytes))
            return decodeFixed(bytes, *utf16);
        if (!isAscii(bytes)) {
            if (isUtf8WithMultibyteText(bytes))
                return decodeFixed(bytes, Encoding::Utf8);
            if (QString detected = decodeDetected(bytes); !detected.isNull())
                return detected;
        }
    }
    QString text = decodeWithBomDetection(bytes);
    // «Ã©» is UTF-8 read as ANSI; bytes that are no UTF-8 (a real «©» in a code page) stay in the
    // reading they had, instead of turning into replacement characters.
    if (showsCopyrightAfterStart(text) && QByteArrayView(bytes).isValidUtf8())
        text = decodeFixed(bytes, Encoding::Utf8);
    return text;
}

QStringList decodeAuto(const QByteArray &bytes, const std::function<void()> &onProgress)
{
    const QString text = firstReading(bytes);
    if (onProgress)
        onProgress();
    QStringList lines = splitLines(text, LineBreaks::Any, onProgress);
    if (lines.size() != 1 || text.size() <= 400)
        return lines;
    // One long line: the file's line breaks were not recognised in the first reading.
    const QString again = decodeWithBomDetection(bytes);
    if (!showsCopyrightAfterStart(again) && looksLikeUtf16LE(bytes))
        return splitLines(decodeFixed(bytes, Encoding::Utf16LE), LineBreaks::LfOnly, onProgress);
    return splitLines(decodeFixed(bytes, Encoding::Utf8), LineBreaks::LfOnly, onProgress);
}

void tabBeforeSpaceRun(QString &line, QStringView pattern)
{
    qsizetype i = 0;
    while ((i = line.indexOf(pattern, i)) >= 0) {
        if (i > 0 && line.at(i - 1) != u' ' && line.at(i - 1) != u'\t') {
            line[i] = u'\t';
            i += 2;
        } else {
            i += 1;
        }
    }
}

} // namespace

namespace TextFileLoader
{

QStringList DecodeStatementBytes(const QByteArray &bytes, const QString &encodingChoice,
                                 const std::function<void()> &onProgress)
{
    const QString choice = encodingChoice.toUpper();
    if (choice.contains(u"[AUTO]"))
        return decodeAuto(bytes, onProgress);
    struct Fixed
    {
        const char16_t *word;
        Encoding encoding;
    };
    static constexpr Fixed fixed[] = {
        {u"UTF8", Encoding::Utf8},
        {u"WEST", Encoding::Ansi},
        {u"UNICODE", Encoding::Utf16LE},
        {u"HEBREW", Encoding::CodePage1255},
        {u"JAPAN", Encoding::CodePage932},
        {u"POL", Encoding::CodePage1250},
    };
    for (const Fixed &f : fixed) {
        if (choice.contains(QStringView(f.word)))
            return splitLines(decodeFixed(bytes, f.encoding), LineBreaks::Any, onProgress);
    }
    return decodeAuto(bytes, onProgress);
}

TTextLoadResult ReadStatementText(const QString &fileName, const QString &encodingChoice,
                                  const std::function<void()> &onProgress)
{
    TTextLoadResult result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return result;
    result.ok = true;
    if (onProgress)
        onProgress();
    result.lines = DecodeStatementBytes(bytes, encodingChoice, onProgress);
    return result;
}

void AlignedColumnsToTabs(QStringList &lines)
{
    for (QString &line : lines) {
        if (line.contains(u'\t'))
            continue;
        tabBeforeSpaceRun(line, u"  ");
        tabBeforeSpaceRun(line, u" $");
    }
}

QStringList DropEmptyWorkbookRows(const QStringList &lines)
{
    QStringList kept;
    kept.reserve(lines.size());
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const bool commasOnly = std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c == u','; });
        if (commasOnly && line.size() <= 92)
            continue;
        kept << line;
    }
    return kept;
}

} // namespace TextFileLoader
