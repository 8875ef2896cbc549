// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/xmlpullreader.h"

#include <array>
#include <cstring>
#include <iterator>
#include <optional>

#include <QStringDecoder>

namespace
{

using Token = TXmlPullReader::Token;

// XML's four white-space characters.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Name characters: ASCII letters, '_' and any byte of a multi-byte character may start a name;
// digits, '-' and '.' may follow. (Which characters past ASCII XML allows in names is not
// checked: their bytes are well-formed UTF-8 at least.)
constexpr std::array<unsigned char, 256> nameTable()
{
    // Bit 1 marks a byte that may start a name and bit 2 one that may follow. Every start byte is
    // also a follow byte: 'a' gets 3, '5' and '-' get 2. ':' gets 0 because scanName handles it
    // itself.
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
        const bool follow = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        table[static_cast<std::size_t>(c)] = static_cast<unsigned char>((start ? 1 : 0) | (follow ? 2 : 0));
    }
    return table;
}
// Built at compile time, so lookups cost a single index.
constexpr std::array<unsigned char, 256> nameChars = nameTable();

bool isNameStart(char c)
{
    return nameChars[static_cast<unsigned char>(c)] & 1;
}

bool isNameChar(char c)
{
    return nameChars[static_cast<unsigned char>(c)] & 2;
}

const char *skipSpace(const char *p, const char *end)
{
    while (p < end && isSpace(*p))
        ++p;
    return p;
}

// A name, with at most one colon between its prefix and its local part ("x14ac:dyDescent").
bool scanName(const char *&p, const char *end, QByteArrayView &qualified, QByteArrayView &local)
{
    // The first byte must start a name, so a prefix is never empty. A colon must be followed by a
    // name-start byte and may occur once: "a:b:c", "a:" and "a:1" fail. Scanning stops without
    // failing at the first byte that cannot be in a name, leaving p there.
    const char *start = p;
    const char *colon = nullptr;
    if (p == end || !isNameStart(*p))
        return false;
    while (p < end) {
        if (*p == ':') {
            if (colon || p + 1 == end || !isNameStart(p[1]))
                return false;
            colon = p;
        } else if (!isNameChar(*p)) {
            break;
        }
        ++p;
    }
    qualified = QByteArrayView(start, p);
    local = colon ? QByteArrayView(colon + 1, p) : qualified;
    return true;
}

// The XML 1.0 Char set: tab, LF, CR, and the rest of the Unicode range without other controls,
// surrogates, U+FFFE and U+FFFF.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Gives -1 for any byte that is no digit of the base, which makes reference() reject the
// reference.
int digitValue(char c, int base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The reference at p ("&amp;", "&#233;", "&#xE9;"): its length up to and with the ';', and the
// character it stands for; 0 when it is no valid reference.
qsizetype reference(const char *p, const char *end, char32_t &character)
{
    // p points at the '&'.
    const char *q = p + 1;
    if (q < end && *q == '#') {
        ++q;
        // Only a lowercase 'x' selects hex. In "&#XE9;" the 'X' is read as a decimal digit and
        // fails.
        const int base = q < end && *q == 'x' ? 16 : 10;
        if (base == 16)
            ++q;
        const char *digits = q;
        char32_t value = 0;
        // For "&#xE9;", the digits E and 9 give 14*16+9 = 233, and the ';' ends the loop, so the
        // length returned is 6.
        for (; q < end && *q != ';'; ++q) {
            const int digit = digitValue(*q, base);
            if (digit < 0)
                return 0;
            value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
            // Checked after every digit, so the value stops growing before char32_t could wrap.
            if (value > 0x10FFFF)
                return 0;
        }
        // Rejects a reference with no ';' before the end, one without digits ("&#;"), and one
        // naming a character XML disallows, such as "&#0;".
        if (q == end || q == digits || !isXmlChar(value))
            return 0;
        character = value;
        return q + 1 - p;
    }
    static constexpr std::pair<QByteArrayView, char32_t> predefined[] = {
        {"amp;", U'&'}, {"lt;", U'<'}, {"gt;", U'>'}, {"quot;", U'"'}, {"apos;", U'\''},
    };
    for (const auto &[name, value] : predefined) {
        // Each name includes its ';', so "&amp;" matches with length 5, while "&amp" and any other
        // named entity give 0.
        if (end - q >= name.size() && QByteArrayView(q, name.size()) == name) {
            character = value;
            return 1 + name.size();
        }
    }
    return 0;
}

// Expects a code point no larger than U+10FFFF, which reference() ensures. For example, U+00E9
// becomes the two bytes C3 A9.
void appendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(static_cast<char>(c));
    } else if (c < 0x800) {
        const char bytes[] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 2);
    } else if (c < 0x10000) {
        const char bytes[] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 3);
    } else {
        const char bytes[] = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                              static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 4);
    }
}

// Bytes that end a plain run of text or of an attribute value.
constexpr std::array<bool, 256> stopTable(bool attribute)
{
    std::array<bool, 256> table{};
    // '<' stops both tables so the validators can reject it. Text also stops at ']' so text() can
    // spot "]]>", and attribute values stop at LF and tab so decode turns them into spaces.
    table['<'] = table['&'] = table['\r'] = true;
    table[']'] = !attribute;
    table['\n'] = table['\t'] = attribute;
    return table;
}
constexpr std::array<bool, 256> textStop = stopTable(false);
constexpr std::array<bool, 256> attributeStop = stopTable(true);

bool stops(const std::array<bool, 256> &table, char c)
{
    return table[static_cast<unsigned char>(c)];
}

// Appends text with its references resolved and line ends (CR LF, CR) made LF; in an attribute
// value every line end, tab and LF is one space besides.
void decode(QByteArrayView raw, bool attribute, QByteArray &out)
{
    // Relies on raw having passed text() or readAttributes, so every '&' starts a valid reference.
    const std::array<bool, 256> &table = attribute ? attributeStop : textStop;
    const char *p = raw.begin();
    const char *end = raw.end();
    while (p < end) {
        const char *run = p;
        while (p < end && !stops(table, *p))
            ++p;
        out.append(run, p - run);
        if (p == end)
            break;
        if (*p == '&') {
            char32_t c = 0;
            p += reference(p, end, c); // checked when the token was read
            appendUtf8(out, c);
            continue;
        }
        // A CR LF pair is consumed as one line end. For example, attribute "a\r\nb" becomes "a b"
        // and text "a\rb" becomes "a\nb".
        if (*p == '\r' && p + 1 < end && p[1] == '\n')
            ++p;
        // In text, a ']' that stopped the run is copied as it is.
        out.append(attribute ? ' ' : (*p == '\r' ? '\n' : *p));
        ++p;
    }
}

// "<?xml version="1.0" encoding="UTF-8" standalone="yes"?>": moves p past it and gives the
// encoding named (empty when none). False when it is malformed: the version comes first and is
// 1.0, the encoding and the standalone flag (yes or no) may follow in this order.
bool readDeclaration(const char *&p, const char *end, QByteArrayView &encoding)
{
    static constexpr QByteArrayView names[] = {"version", "encoding", "standalone"};
    constexpr std::size_t nameCount = std::size(names);
    // Skips "<?xml", which startsWithDeclaration has matched.
    p += 5;
    // next is the index in names of the first pseudo-attribute still allowed, so each may appear
    // once and only in the listed order.
    for (std::size_t next = 0;;) {
        const char *before = p;
        p = skipSpace(p, end);
        if (end - p >= 2 && p[0] == '?' && p[1] == '>') {
            p += 2;
            return next > 0;
        }
        QByteArrayView name;
        QByteArrayView local;
        // Each pseudo-attribute must be preceded by white space.
        if (p == before || !scanName(p, end, name, local))
            return false;
        p = skipSpace(p, end);
        if (p == end || *p != '=')
            return false;
        p = skipSpace(p + 1, end);
        if (p == end || (*p != '"' && *p != '\''))
            return false;
        // The value ends at the next occurrence of the quote that opened it.
        const auto *close = static_cast<const char *>(std::memchr(p + 1, *p, static_cast<size_t>(end - p - 1)));
        if (!close)
            return false;
        const QByteArrayView value(p + 1, close);
        // next advances only once version has been seen, so a first name other than version fails
        // the test below. After version, encoding may be left out: with version="1.0"
        // standalone="yes", next goes 0, 1, then steps to 2 for standalone, then 3.
        while (next < nameCount && name != names[next] && next > 0)
            ++next;
        if (next == nameCount || name != names[next])
            return false;
        if ((next == 0 && value != "1.0") || (next == 2 && value != "yes" && value != "no"))
            return false;
        if (next == 1)
            encoding = value;
        ++next;
        p = close + 1;
    }
}

bool startsWithDeclaration(QByteArrayView bytes)
{
    // A space must follow "<?xml", so "<?xml-stylesheet" is left to the processing-instruction
    // code.
    return bytes.size() > 5 && bytes.startsWith("<?xml") && isSpace(bytes.at(5));
}

// The document converted to UTF-8 when it is in another encoding, a null array when it is
// UTF-8 already; false when its encoding cannot be converted.
bool convertToUtf8(QByteArrayView document, QByteArray &converted)
{
    std::optional<QStringConverter::Encoding> known;
    QByteArray named;
    // A UTF-16 byte order mark, or a first '<' paired with a zero byte, selects UTF-16 without
    // reading any declaration. A UTF-8 byte order mark matches none of these tests and falls to
    // the final branch as UTF-8.
    if (document.startsWith("\xFF\xFE") || document.startsWith(QByteArrayView("<\0", 2))) {
        known = QStringConverter::Utf16LE;
    } else if (document.startsWith("\xFE\xFF") || document.startsWith(QByteArrayView("\0<", 2))) {
        known = QStringConverter::Utf16BE;
    } else if (startsWithDeclaration(document)) {
        const char *p = document.begin();
        QByteArrayView encoding;
        if (!readDeclaration(p, document.end(), encoding) || encoding.isEmpty())
            return true; // a malformed declaration is found again when the document is read
        named = encoding.toByteArray();
        // A name the enum does not list leaves known empty, and the decoder is then looked up by
        // the name itself.
        known = QStringConverter::encodingForName(named.constData());
        if (known == QStringConverter::Utf8)
            return true;
    } else {
        return true;
    }
    QStringDecoder decoder = known ? QStringDecoder(*known) : QStringDecoder(named.constData());
    if (!decoder.isValid())
        return false;
    const QString text = decoder.decode(document);
    if (decoder.hasError())
        return false;
    // The converted text keeps its declaration naming the old encoding. prepare checks only the
    // declaration's form and ignores that name.
    converted = text.toUtf8();
    return true;
}

// How many bytes from the start are well-formed UTF-8 of characters XML allows: no control
// characters but tab, LF and CR, no surrogates, no U+FFFE or U+FFFF. Runs of plain ASCII are
// checked eight bytes at a time.
qsizetype validPrefixLength(const char *begin, const char *end)
{
    constexpr quint64 highBits = 0x8080808080808080ULL;
    constexpr quint64 spaces = 0x2020202020202020ULL;
    const auto *p = reinterpret_cast<const unsigned char *>(begin);
    const auto *e = reinterpret_cast<const unsigned char *>(end);
    while (p < e) {
        // Eight ASCII bytes at or above the space pass at once. Tab, LF, CR or a false alarm drop
        // to the byte-by-byte check, and the fast loop resumes after one byte.
        for (quint64 word = 0; e - p >= 8; p += 8) {
            std::memcpy(&word, p, 8);
            // A set high bit means a byte past ASCII. Subtracting 0x20 from each byte borrows into
            // the high bit of any byte below the space.
            if ((word & highBits) || ((word - spaces) & ~word & highBits))
                break; // a byte past ASCII or below the space, checked one by one
        }
        if (p == e)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                break;
            ++p;
            continue;
        }
        // The lead byte gives the sequence length. A continuation byte (0x80–0xBF) as lead gives 0
        // and ends the valid prefix, as does a lead above F4, whose characters would lie past
        // U+10FFFF.
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (length == 0 || c > 0xF4 || e - p < length)
            break;
        // Keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
        // For example, C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t value = c & (0x7F >> length);
        int i = 1;
        for (; i < length && (p[i] & 0xC0) == 0x80; ++i)
            value = (value << 6) | (p[i] & 0x3F);
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // A missing continuation byte, an overlong form such as C0 80 (value 0 below 0x80), or a
        // surrogate such as ED A0 80 (U+D800) ends the prefix at its lead byte.
        if (i < length || value < smallest[length] || !isXmlChar(value))
            break;
        p += length;
    }
    return reinterpret_cast<const char *>(p) - begin;
}

} // namespace

TXmlPullReader::TXmlPullReader(QByteArrayView document)
{
    prepare(document);
}

// When no conversion happens, the reader's pointers point into the caller's document, which must
// stay alive while the reader is used.
void TXmlPullReader::prepare(QByteArrayView document)
{
    if (!convertToUtf8(document, m_converted)) {
        m_state = Token::Error;
        return;
    }
    QByteArrayView bytes = m_converted.isNull() ? document : QByteArrayView(m_converted);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    m_begin = bytes.begin();
    m_pos = m_begin;
    // Parsing stops at the first invalid byte, but tokens before it are still delivered.
    // m_cutShort makes finish() fail only on reaching that point, so a caller can keep what was
    // read up to the fault.
    m_end = m_begin + validPrefixLength(bytes.begin(), bytes.end());
    m_cutShort = m_end != bytes.end();
    // The declaration is consumed here, so Next never meets it. A later "<?xml" is rejected by
    // skipProcessingInstruction.
    if (startsWithDeclaration(QByteArrayView(m_pos, m_end))) {
        QByteArrayView encoding;
        if (!readDeclaration(m_pos, m_end, encoding))
            m_state = Token::Error;
    }
}

// Error is sticky: every later Next returns it.
Token TXmlPullReader::fail()
{
    m_state = Token::Error;
    return m_state;
}

Token TXmlPullReader::finish()
{
    // Reaching the end is an error when an element is still open, when no root element was seen,
    // or when the input stopped at an invalid byte.
    if (!m_open.empty() || !m_rootSeen || m_cutShort)
        return fail();
    m_state = Token::EndOfDocument;
    return m_state;
}

Token TXmlPullReader::Next()
{
    if (m_state == Token::EndOfDocument || m_state == Token::Error)
        return m_state;
    // An empty element "<a/>" gives StartElement, then EndElement on the next call, with the names
    // left from its start tag.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        return closeElement();
    }
    for (;;) {
        if (m_pos == m_end)
            return finish();
        if (*m_pos != '<') {
            if (!m_open.empty())
                return text();
            // Outside the root element only white space may stand between the markup.
            m_pos = skipSpace(m_pos, m_end);
            if (m_pos != m_end && *m_pos != '<')
                return fail();
            continue;
        }
        // A '<' as the last byte yields '\0' and goes to startTag, which fails in scanName.
        const char kind = m_end - m_pos > 1 ? m_pos[1] : '\0';
        if (kind == '/')
            return endTag();
        if (kind != '?' && kind != '!')
            return startTag();
        const QByteArrayView rest(m_pos, m_end);
        if (kind == '?') {
            if (!skipProcessingInstruction())
                return fail();
        } else if (rest.startsWith("<!--")) {
            if (!skipComment())
                return fail();
        } else if (rest.startsWith("<![CDATA[") && !m_open.empty()) {
            return cdata();
        } else {
            return fail(); // a document type declaration, or markup that is none
        }
    }
}

Token TXmlPullReader::text()
{
    // Only checks and measures the run up to the next '<' or the end. Resolving is left to
    // AppendText, and plain records whether the bytes can be copied as they stand.
    const char *p = m_pos;
    bool plain = true;
    for (;;) {
        while (p < m_end && !stops(textStop, *p))
            ++p;
        if (p == m_end || *p == '<')
            break;
        if (*p == ']') {
            // A literal "]]>" is not allowed in character data, while a lone ']' is.
            if (QByteArrayView(p, m_end).startsWith("]]>"))
                return fail();
            ++p;
            continue;
        }
        plain = false; // a reference or a CR to resolve
        char32_t c = 0;
        const qsizetype length = *p == '&' ? reference(p, m_end, c) : 1;
        if (length == 0)
            return fail();
        p += length;
    }
    m_text = QByteArrayView(m_pos, p);
    m_textKind = TextKind::Characters;
    m_textPlain = plain;
    m_pos = p;
    return Token::Text;
}

Token TXmlPullReader::cdata()
{
    // Skips the 9 bytes of "<![CDATA[". An empty section gives empty text.
    const char *start = m_pos + 9;
    const qsizetype close = QByteArrayView(start, m_end).indexOf("]]>");
    if (close < 0)
        return fail();
    m_text = QByteArrayView(start, close);
    m_textKind = TextKind::CData;
    // Inside CDATA only a CR needs work, since references are not resolved there.
    m_textPlain = !m_text.contains('\r');
    m_pos = start + close + 3;
    return Token::Text;
}

bool TXmlPullReader::skipComment()
{
    const char *start = m_pos + 4;
    const qsizetype dashes = QByteArrayView(start, m_end).indexOf("--");
    // The first "--" must begin "-->": "<!-- a - b -->" passes, but "<!-- a -- b -->" fails.
    if (dashes < 0 || start + dashes + 2 == m_end || start[dashes + 2] != '>')
        return false; // unterminated, or "--" inside the comment
    m_pos = start + dashes + 3;
    return true;
}

bool TXmlPullReader::skipProcessingInstruction()
{
    const char *p = m_pos + 2;
    QByteArrayView target;
    QByteArrayView local;
    // A processing instruction needs a target name, and the target "xml" in any letter case is
    // refused.
    if (!scanName(p, m_end, target, local) || target.compare("xml", Qt::CaseInsensitive) == 0)
        return false; // an XML declaration anywhere but at the very start
    const qsizetype close = QByteArrayView(p, m_end).indexOf("?>");
    // Anything between the target and "?>" must begin with white space, so "<?foo=1?>" fails while
    // "<?foo?>" passes.
    if (close < 0 || (close > 0 && !isSpace(*p)))
        return false;
    m_pos = p + close + 2;
    return true;
}

Token TXmlPullReader::startTag()
{
    if (m_rootSeen && m_open.empty())
        return fail(); // a second root element
    const char *p = m_pos + 1;
    if (!scanName(p, m_end, m_qualifiedName, m_localName) || !readAttributes(p))
        return fail();
    // MaxDepth bounds the stack of open elements.
    if (m_open.size() >= MaxDepth)
        return fail();
    // The element is pushed before its namespaces are read, so its own declarations get its depth,
    // and its own prefix may be declared on itself, as in <x:a xmlns:x="…">.
    m_open.push_back(m_qualifiedName);
    if (!declareNamespaces() || !prefixDeclared(m_qualifiedName, m_localName))
        return fail();
    m_rootSeen = true;
    m_pos = p;
    return Token::StartElement;
}

// Reads the attributes and the end of a start tag, leaving p after it; sets m_pendingEnd for
// an empty element.
bool TXmlPullReader::readAttributes(const char *&p)
{
    // Values are only validated here and kept raw, with plain marking those needing no decoding.
    // Decoding waits for Attribute.
    m_attributes.clear();
    for (;;) {
        const char *before = p;
        p = skipSpace(p, m_end);
        if (p == m_end)
            return false;
        if (*p == '>' || *p == '/') {
            m_pendingEnd = *p == '/';
            // A '/' must be followed directly by '>'.
            if (m_pendingEnd && (++p == m_end || *p != '>'))
                return false;
            ++p;
            return true;
        }
        Attr attribute{};
        if (p == before || !scanName(p, m_end, attribute.qualifiedName, attribute.localName))
            return false; // attributes are set apart by white space
        p = skipSpace(p, m_end);
        if (p == m_end || *p != '=')
            return false;
        p = skipSpace(p + 1, m_end);
        if (p == m_end || (*p != '"' && *p != '\''))
            return false;
        const char *value = p + 1;
        const auto *close = static_cast<const char *>(std::memchr(value, *p, static_cast<size_t>(m_end - value)));
        if (!close)
            return false;
        // A CR, LF, tab or reference makes the value non-plain. A '<' or an invalid reference
        // fails the whole tag.
        attribute.plain = true;
        for (const char *v = value; v < close;) {
            if (!stops(attributeStop, *v)) {
                ++v;
                continue;
            }
            attribute.plain = false;
            char32_t c = 0;
            const qsizetype length = *v == '&' ? reference(v, close, c) : 1;
            if (*v == '<' || length == 0)
                return false;
            v += length;
        }
        // Attributes are compared by qualified name, so a repeated one fails the tag.
        for (const Attr &earlier : m_attributes) {
            if (earlier.qualifiedName == attribute.qualifiedName)
                return false;
        }
        attribute.raw = QByteArrayView(value, close);
        m_attributes.push_back(attribute);
        p = close + 1;
    }
}

// Records the prefixes the element declares (xmlns:x="…"), then checks that every prefix its
// attributes use is declared.
bool TXmlPullReader::declareNamespaces()
{
    bool prefixed = false;
    for (const Attr &attribute : m_attributes) {
        // Unprefixed attributes, the default declaration "xmlns" included, need no check.
        if (attribute.localName.size() == attribute.qualifiedName.size())
            continue;
        prefixed = true;
        if (attribute.qualifiedName.startsWith("xmlns:")) {
            // A prefix cannot be undeclared, "xmlns" not declared, "xml" not bound elsewhere.
            if (attribute.raw.isEmpty() || attribute.localName == "xmlns"
                || (attribute.localName == "xml" && attribute.raw != "http://www.w3.org/XML/1998/namespace"))
                return false;
            // Each prefix is recorded with the depth of the element declaring it. closeElement
            // drops it once the stack falls below that depth. For example, a prefix declared on
            // the root is recorded at depth 1 and removed when the root closes and the stack is
            // empty.
            m_prefixes.emplace_back(attribute.localName, m_open.size());
        }
    }
    if (!prefixed)
        return true;
    // Declarations are all recorded before any attribute is checked, so an attribute may use a
    // prefix declared after it in the same tag.
    for (const Attr &attribute : m_attributes) {
        if (!attribute.qualifiedName.startsWith("xmlns:") && !prefixDeclared(attribute.qualifiedName, attribute.localName))
            return false;
    }
    return true;
}

bool TXmlPullReader::prefixDeclared(QByteArrayView qualifiedName, QByteArrayView localName) const
{
    if (localName.size() == qualifiedName.size())
        return true;
    // For "x14ac:dyDescent", the qualified name has 15 bytes and the local name 9, so the prefix
    // is the first 5: "x14ac".
    const QByteArrayView prefix = qualifiedName.first(qualifiedName.size() - localName.size() - 1);
    // The xml prefix is bound without any declaration.
    if (prefix == "xml")
        return true;
    // Searches the newest declarations first. Any declaration still in scope is enough.
    for (auto it = m_prefixes.crbegin(); it != m_prefixes.crend(); ++it) {
        if (it->first == prefix)
            return true;
    }
    return false;
}

Token TXmlPullReader::endTag()
{
    const char *p = m_pos + 2;
    QByteArrayView qualified;
    QByteArrayView local;
    if (!scanName(p, m_end, qualified, local))
        return fail();
    p = skipSpace(p, m_end);
    // White space may precede the '>', and the name must equal the innermost open element's
    // qualified name.
    if (p == m_end || *p != '>' || m_open.empty() || m_open.back() != qualified)
        return fail();
    m_qualifiedName = qualified;
    m_localName = local;
    m_pos = p + 1;
    return closeElement();
}

Token TXmlPullReader::closeElement()
{
    // Shared by endTag and an empty element's pending end, so both pop the stack and drop expired
    // prefixes the same way.
    m_open.pop_back();
    while (!m_prefixes.empty() && m_prefixes.back().second > m_open.size())
        m_prefixes.pop_back();
    return Token::EndElement;
}

// A plain value is returned as a view into the document. Any other value is decoded into scratch,
// and value then stays valid only until scratch changes. An absent attribute returns false and
// leaves value untouched.
bool TXmlPullReader::Attribute(QByteArrayView qualifiedName, QByteArrayView &value, QByteArray &scratch) const
{
    for (const Attr &attribute : m_attributes) {
        if (attribute.qualifiedName != qualifiedName)
            continue;
        if (attribute.plain) {
            value = attribute.raw;
        } else {
            scratch.truncate(0);
            decode(attribute.raw, true, scratch);
            value = scratch;
        }
        return true;
    }
    return false;
}

// Appends the current Text token, so it is meaningful only right after Next returned Text.
void TXmlPullReader::AppendText(QByteArray &utf8) const
{
    if (m_textPlain) {
        utf8.append(m_text);
    } else if (m_textKind == TextKind::CData) {
        // Only line ends to normalise: no reference is resolved inside a CDATA section.
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            // A lone CR becomes LF, and the CR of a CR LF pair is dropped so that only its LF is
            // kept.
            if (m_text.at(i) != '\r')
                utf8.append(m_text.at(i));
            else if (i + 1 == m_text.size() || m_text.at(i + 1) != '\n')
                utf8.append('\n');
        }
    } else {
        decode(m_text, false, utf8);
    }
}

// Called right after a StartElement. depth 1 counts that element, and the call returns at its
// matching end. For an empty element, the pending end comes first and it returns true with nothing
// appended. A child element when none is allowed puts the reader into Error, so later Next calls
// return Error as well.
bool TXmlPullReader::ReadElementText(QByteArray &utf8, bool withChildElements)
{
    for (int depth = 1;;) {
        switch (Next()) {
        case Token::Text:
            AppendText(utf8);
            break;
        case Token::StartElement:
            if (!withChildElements) {
                fail();
                return false;
            }
            ++depth;
            break;
        case Token::EndElement:
            if (--depth == 0)
                return true;
            break;
        case Token::EndOfDocument:
        case Token::Error:
            return false;
        }
    }
}

// Same depth counting as ReadElementText, with text discarded. After it returns true, the reader
// stands just past the element's end.
bool TXmlPullReader::SkipElement()
{
    for (int depth = 1;;) {
        switch (Next()) {
        case Token::StartElement:
            ++depth;
            break;
        case Token::EndElement:
            if (--depth == 0)
                return true;
            break;
        case Token::Text:
            break;
        case Token::EndOfDocument:
        case Token::Error:
            return false;
        }
    }
}
