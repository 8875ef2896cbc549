// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>

// A pull reader for the XML of spreadsheet parts, working on the document's bytes without
// building strings: element and attribute names are local names (the prefix dropped, since the
// parts are read by local name), text and attribute values come out as UTF-8 with references
// resolved and line ends normalised as XML 1.0 says.
//
// It checks well-formedness as it reads and stops with Error at the first fault: valid UTF-8 of
// characters XML allows, names, attribute syntax, no attribute twice, declared namespace
// prefixes, tags that nest and match, one root element, references to the five predefined
// entities or to allowed characters, no "]]>" in text, comments without "--", the XML declaration
// only at the start. A document type declaration is refused (so no other entities are ever
// expanded), and so is nesting deeper than MaxDepth. Memory beyond the document stays in
// proportion to the nesting depth and the attributes of one tag; nothing is read outside the
// given bytes.
//
// Encodings: UTF-8 with or without its byte-order mark; a document with a UTF-16 byte-order
// mark, or whose declaration names another encoding, is converted to UTF-8 first (an encoding
// that cannot be converted is an Error).
class TXmlPullReader
{
public:
    enum class Token
    {
        StartElement,
        EndElement, // also right after the StartElement of an empty element (<x/>)
        Text,       // character data or a CDATA section; comments and processing instructions are skipped
        EndOfDocument,
        Error,
    };
    static constexpr int MaxDepth = 1000;

    // The bytes must outlive the reader.
    explicit TXmlPullReader(QByteArrayView document);

    // The next token. Once EndOfDocument or Error has come, every call answers it again.
    Token Next();

    // StartElement and EndElement: the local name.
    QByteArrayView Name() const { return m_localName; }

    // StartElement: the value of the attribute with this local name (the first such), or false
    // when the element has none. The value is a view into the document, or into `scratch` when
    // it held references or white space to normalise; it stays valid until the next call.
    bool Attribute(QByteArrayView localName, QByteArrayView &value, QByteArray &scratch) const;

    // Text: appends the characters to `utf8`.
    void AppendText(QByteArray &utf8) const;

    // StartElement: reads to the element's end, appending its text to `utf8`: with
    // `withChildElements` the text of every element inside it too, otherwise a child element is
    // an Error. Answers false when the document ended in an Error before the element's end.
    bool ReadElementText(QByteArray &utf8, bool withChildElements);

    // StartElement: reads past the element's end. Answers false on an Error before it.
    bool SkipElement();

private:
    struct Attr
    {
        QByteArrayView qualifiedName;
        QByteArrayView localName;
        QByteArrayView raw;
        bool plain; // no reference and no white space other than spaces: the raw bytes are the value
    };
    enum class TextKind
    {
        Characters,
        CData,
    };

    void prepare(QByteArrayView document);
    Token fail();
    Token finish();
    Token text();
    Token markup();
    Token startTag();
    Token endTag();
    Token cdata();
    bool skipComment();
    bool skipProcessingInstruction();
    bool readAttributes(const char *&p);
    bool declareNamespaces();
    bool prefixDeclared(QByteArrayView qualifiedName, QByteArrayView localName) const;
    Token closeElement();

    QByteArray m_converted; // the document as UTF-8, when it came in another encoding
    const char *m_begin = nullptr;
    const char *m_pos = nullptr;
    const char *m_end = nullptr;    // end of the valid bytes
    bool m_cutShort = false;        // bytes after m_end are not valid UTF-8 or not XML characters
    Token m_state = Token::Text;    // EndOfDocument or Error once the reader has stopped
    bool m_rootSeen = false;
    bool m_pendingEnd = false;      // the last StartElement was an empty element
    std::vector<QByteArrayView> m_open; // qualified names of the open elements
    std::vector<std::pair<QByteArrayView, std::size_t>> m_prefixes; // declared prefix, depth declared at
    std::vector<Attr> m_attributes;
    QByteArrayView m_qualifiedName;
    QByteArrayView m_localName;
    QByteArrayView m_text;
    TextKind m_textKind = TextKind::Characters;
    bool m_textPlain = true;
};
