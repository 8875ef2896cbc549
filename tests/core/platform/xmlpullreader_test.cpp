// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/xmlpullreader.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include "support/qtprinters.h"

namespace
{

using Token = TXmlPullReader::Token;

// The tokens as markup again: "<a v=x>" for a start tag (with its attribute "v" when it has
// one), "</a>", text in brackets with the pieces between tokens joined, and "!error" where the
// reader stopped on a fault.
QByteArray render(QByteArrayView xml)
{
    // Text tokens append into text until another token comes, so pieces split by references,
    // CDATA, comments or instructions print as one bracket.
    TXmlPullReader reader(xml);
    QByteArray out;
    QByteArray text;
    QByteArray scratch;
    for (;;) {
        const Token token = reader.Next();
        if (token == Token::Text) {
            reader.AppendText(text);
            continue;
        }
        // Pending text is printed before the token that follows, even an error, which is how
        // "[x]!error" shows text handed out before a control character.
        if (!text.isEmpty())
            out += '[' + text + ']';
        text.clear();
        QByteArrayView value;
        switch (token) {
        case Token::StartElement:
            out += '<' + reader.Name().toByteArray();
            // Only an attribute whose name is exactly v is printed; prefixed ones such as y:v are
            // not matched.
            if (reader.Attribute("v", value, scratch))
                out += " v=" + value.toByteArray();
            out += '>';
            break;
        case Token::EndElement:
            out += "</" + reader.Name().toByteArray() + '>';
            break;
        case Token::EndOfDocument:
            return out;
        // Rendering stops at the first Error, so nothing after a fault appears.
        case Token::Error:
            return out + "!error";
        // Text was handled above the switch; this case only completes it.
        case Token::Text:
            break;
        }
    }
}

struct Case
{
    const char *name;
    QByteArray xml;
    QByteArray tokens;
};

TEST(XmlPullReader, ReadsWellFormedDocuments)
{
    // A little-endian UTF-16 document with a byte-order mark; its expected text is UTF-8, as for
    // the Latin-1 case, so text comes out as UTF-8 whatever the input encoding.
    const QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)
                                 .encode(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>Caf\u00e9</a>"_qs);
    // Traces: in "1\r\n2\r3" both CR LF and a lone CR become LF while &#13;&#10; keeps its CR; in
    // an attribute CR LF becomes one space, a literal tab a space, and &#9; stays a tab.
    const Case cases[] = {
        {"predefined entities", "<a>&lt;&gt;&amp;&quot;&apos;</a>", "<a>[<>&\"']</a>"},
        {"character references: decimal, hex, two to four bytes", "<a>&#65;&#xe9;&#x20AC;&#128512;</a>",
         "<a>[A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80]</a>"},
        {"line ends become LF, a referenced CR stays", "<a>1\r\n2\r3&#13;&#10;4</a>", "<a>[1\n2\n3\r\n4]</a>"},
        {"CDATA taken as it is, but for its line ends", "<a>x<![CDATA[<&amp;>\r\n]]>y</a>", "<a>[x<&amp;>\ny]</a>"},
        {"comments and processing instructions skipped", "<!--c--><?pi x?><a>1<!-- - -->2<?pi?>3</a><!--d-->",
         "<a>[123]</a>"},
        {"empty element", "<a><b/><c /></a>", "<a><b></b><c></c></a>"},
        {"prefixed names give local names", "<x:a xmlns:x=\"u\"><x:b/><c xmlns:y=\"v\"><y:d/></c></x:a>",
         "<a><b></b><c><d></d></c></a>"},
        {"attribute value: references, line ends and tabs as spaces", "<a v='1&amp;2\r\n3\t4&#9;5'/>",
         "<a v=1&2 3 4\t5></a>"},
        {"attributes found by name among others", "<a x=\"1\" v=\"two\" y:v=\"3\" xmlns:y=\"u\"/>", "<a v=two></a>"},
        {"white space around the root, declaration, byte-order mark",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a> </a>\n", "<a>[ ]</a>"},
        {"UTF-16 with byte-order mark", utf16, "<a>[Caf\xC3\xA9]</a>"},
        {"declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", "<a>[\xC3\xA9]</a>"},
        {"end tag with space before >", "<a></a >", "<a></a>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render(c.xml), c.tokens);
    }
}

// Each fault stops the reader where it stands: the tokens before it come out, nothing after.
TEST(XmlPullReader, StopsAtTheFirstFault)
{
    // A fault inside a start tag gives no token for that tag, as with a repeated attribute; the x
    // prefix declared on b ends with b, so x:c fails right after <b></b>.
    const Case cases[] = {
        {"empty document", "", "!error"},
        {"no root element", "<!-- only -->", "!error"},
        {"end tag that does not match", "<a><b></a></b>", "<a><b>!error"},
        {"element left open", "<a><b></b>", "<a><b></b>!error"},
        {"document ends inside a tag", "<a><b v=\"1\"", "<a>!error"},
        {"text before the root", "x<a/>", "!error"},
        {"text after the root", "<a/>x", "<a></a>!error"},
        {"second root", "<a/><b/>", "<a></a>!error"},
        {"undeclared entity", "<a>&nbsp;</a>", "<a>!error"},
        {"reference without semicolon", "<a>&#65</a>", "<a>!error"},
        {"reference to NUL", "<a>&#0;</a>", "<a>!error"},
        {"reference to a surrogate", "<a>&#xD800;</a>", "<a>!error"},
        {"reference past U+10FFFF", "<a>&#x110000;</a>", "<a>!error"},
        {"reference with a huge number", "<a>&#99999999999999999999;</a>", "<a>!error"},
        {"]]> in text", "<a>x]]>y</a>", "<a>!error"},
        {"control character", "<a>x\x01y</a>", "<a>[x]!error"},
        {"NUL byte", QByteArray("<a>x\0y</a>", 9), "<a>[x]!error"},
        {"invalid UTF-8: lone continuation byte", "<a>\x80</a>", "<a>!error"},
        {"invalid UTF-8: overlong form", "<a>\xC0\xAF</a>", "<a>!error"},
        {"invalid UTF-8: sequence cut short", "<a>\xE2\x82</a>", "<a>!error"},
        {"U+FFFE", "<a>\xEF\xBF\xBE</a>", "<a>!error"},
        {"fault after the root still counts", "<a/><!-- \x01 -->", "<a></a>!error"},
        {"attribute twice", "<a v=\"1\" v=\"2\"/>", "!error"},
        {"attributes not set apart", "<a x=\"1\"v=\"2\"/>", "!error"},
        {"unquoted attribute value", "<a v=1/>", "!error"},
        {"< in an attribute value", "<a v=\"<\"/>", "!error"},
        {"bad reference in an attribute value", "<a v=\"&x;\"/>", "!error"},
        {"undeclared element prefix", "<x:a/>", "!error"},
        {"undeclared attribute prefix", "<a x:v=\"1\"/>", "!error"},
        {"prefix used outside its declaration", "<a><b xmlns:x=\"u\"/><x:c/></a>", "<a><b></b>!error"},
        {"prefix declared empty", "<a xmlns:x=\"\"/>", "!error"},
        {"name starting with a digit", "<1a/>", "!error"},
        {"two colons in a name", "<a:b:c xmlns:a=\"u\"/>", "!error"},
        {"document type declaration", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "!error"},
        {"XML declaration not at the start", " <?xml version=\"1.0\"?><a/>", "!error"},
        {"-- inside a comment", "<a><!-- a -- b --></a>", "<a>!error"},
        {"unterminated CDATA", "<a><![CDATA[x</a>", "<a>!error"},
        {"CDATA outside the root", "<![CDATA[x]]><a/>", "!error"},
        {"encoding that cannot be read", "<?xml version=\"1.0\" encoding=\"no-such\"?><a/>", "!error"},
        {"malformed declaration", "<?xml version=1.0?><a/>", "!error"},
        {"declaration without version", "<?xml encoding=\"UTF-8\"?><a/>", "!error"},
        {"declaration of another XML version", "<?xml version=\"1.1\"?><a/>", "!error"},
        {"declaration out of order", "<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-8\"?><a/>", "!error"},
        {"declaring the xmlns prefix", "<a xmlns:xmlns=\"u\"/>", "!error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render(c.xml), c.tokens);
    }
}

// Nesting is bounded: a document of nothing but open tags stops at MaxDepth instead of growing
// the stack of open elements with the input.
TEST(XmlPullReader, NestingDeeperThanTheLimitIsAFault)
{
    // depth open tags followed by as many closing ones.
    const auto nested = [](int depth) -> QByteArray {
        return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    };
    // Exactly MaxDepth levels are read whole; one more open tag is the fault, after the MaxDepth
    // start tags already given out.
    EXPECT_EQ(render(nested(TXmlPullReader::MaxDepth)), QByteArray("<a>").repeated(TXmlPullReader::MaxDepth)
                                                            + QByteArray("</a>").repeated(TXmlPullReader::MaxDepth));
    EXPECT_EQ(render(nested(TXmlPullReader::MaxDepth + 1)),
              QByteArray("<a>").repeated(TXmlPullReader::MaxDepth) + "!error");
}

TEST(XmlPullReader, ReadsAndSkipsWholeElements)
{
    TXmlPullReader reader("<r><v>1<x>2</x>&amp;3</v><v>4<x/></v><w>5</w></r>");
    QByteArray text;
    ASSERT_EQ(reader.Next(), Token::StartElement); // r
    ASSERT_EQ(reader.Next(), Token::StartElement); // v
    // With true, text inside child elements is collected too: "1", "2" from x and the decoded "&3"
    // give "12&3", and the next Next() moves on to the second v.
    EXPECT_TRUE(reader.ReadElementText(text, true));
    EXPECT_EQ(text, "12&3");
    ASSERT_EQ(reader.Next(), Token::StartElement); // v
    text.clear();
    // With false a child element makes the call fail, and the reader stays failed: the next Next()
    // is Error.
    EXPECT_FALSE(reader.ReadElementText(text, false)); // a child element where only text may be
    EXPECT_EQ(reader.Next(), Token::Error);

    TXmlPullReader skipping("<r><a><b>x</b><a/></a><c/></r>");
    ASSERT_EQ(skipping.Next(), Token::StartElement);
    ASSERT_EQ(skipping.Next(), Token::StartElement);
    // SkipElement passes all of a's content, including a nested empty a of the same name, and
    // stops after a's own end tag, so the next start tag is c.
    EXPECT_TRUE(skipping.SkipElement());
    ASSERT_EQ(skipping.Next(), Token::StartElement);
    EXPECT_EQ(skipping.Name(), "c");
}

} // namespace
