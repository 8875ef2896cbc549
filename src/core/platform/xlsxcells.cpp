// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/xlsxcells.h"

#include <algorithm>
#include <charconv>

#include <QDate>

#include "core/platform/xmlpullreader.h"

namespace
{

using Token = TXmlPullReader::Token;
using WorkbookText::NumberKind;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

// What QString::toInt makes of the text. Plain digits, what the parts hold, are read from the
// bytes; anything else (signs, white space, digits past ASCII) goes through QString.
int toInt(QByteArrayView text, bool &ok)
{
    if (text.isEmpty() || text.size() > 9 || !allDigits(text))
        return QString::fromUtf8(text).toInt(&ok);
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    ok = true;
    return value;
}

// What QString::toDouble makes of the text. A plain decimal ("-1234.56") is read by
// std::from_chars, which rounds correctly as QString does; exponents and anything else go
// through QString.
double toDouble(QByteArrayView text, bool &ok)
{
    const QByteArrayView unsignedPart = text.startsWith('-') ? text.sliced(1) : text;
    const qsizetype point = unsignedPart.indexOf('.');
    const bool plain = text.size() <= 32 && point != 0 && point + 1 != unsignedPart.size()
        && allDigits(point < 0 ? unsignedPart : unsignedPart.first(point))
        && (point < 0 || allDigits(unsignedPart.sliced(point + 1))) && !unsignedPart.isEmpty();
    if (plain) {
        double value = 0;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
        if (error == std::errc() && end == text.end()) {
            ok = true;
            return value;
        }
    }
    return QString::fromUtf8(text).toDouble(&ok);
}

// "AB12" → column 27 (0-based 27), row 11 (0-based); -1 when the reference is missing or odd.
void parseReference(QStringView reference, int &column, int &row)
{
    column = 0;
    qsizetype i = 0;
    while (i < reference.size() && reference.at(i).isLetter()) {
        column = column * 26 + (reference.at(i).toUpper().unicode() - u'A' + 1);
        if (column > 16384)
            break;
        ++i;
    }
    bool ok = false;
    row = reference.mid(i).toInt(&ok) - 1;
    --column;
    if (i == 0 || !ok || row < 0 || column < 0 || column >= 16384) {
        column = -1;
        row = -1;
    }
}

// The same for the bytes of an "r" attribute: the usual form, one to three capitals and the row
// number, is read from the bytes, anything else as text.
void parseReference(QByteArrayView reference, int &column, int &row)
{
    qsizetype letters = 0;
    while (letters < reference.size() && letters < 4 && reference.at(letters) >= 'A' && reference.at(letters) <= 'Z')
        ++letters;
    const QByteArrayView number = reference.sliced(letters);
    if (letters == 0 || letters > 3 || number.isEmpty() || number.size() > 9 || !allDigits(number))
        return parseReference(QString::fromUtf8(reference), column, row);
    column = 0;
    for (const char c : reference.first(letters))
        column = column * 26 + (c - 'A' + 1);
    row = 0;
    for (const char c : number)
        row = row * 10 + (c - '0');
    --column;
    --row;
    if (row < 0 || column >= 16384) {
        column = -1;
        row = -1;
    }
}

// Buffers reused from cell to cell, so that a cell costs no allocation but its value's.
struct Scratch
{
    QByteArray type;
    QByteArray number;
    QByteArray value;
    QByteArray inlineText;
};

// The cell a <c> element names, or for a cell without its "r" reference the one after the
// last cell read in its row (the first of the row when none was).
class CellPosition
{
public:
    // Reads <row r="…">: the row that cells without a reference belong to.
    void startRow(const TXmlPullReader &reader, QByteArray &scratch)
    {
        QByteArrayView r;
        bool ok = false;
        const int number = reader.Attribute("r", r, scratch) ? toInt(r, ok) : 0;
        m_row = ok && number > 0 ? number - 1 : m_row;
    }

    void cell(const TXmlPullReader &reader, QByteArray &scratch, int &row, int &column) const
    {
        row = -1;
        QByteArrayView r;
        if (reader.Attribute("r", r, scratch))
            parseReference(r, column, row);
        if (row < 0) {
            row = m_row;
            column = row == m_lastRow ? m_columnsInRow : 0;
        }
    }

    void placed(int row, int column)
    {
        if (row != m_lastRow) {
            m_lastRow = row;
            m_columnsInRow = 0;
        }
        m_columnsInRow = std::max(m_columnsInRow, column + 1);
        m_row = row;
    }

private:
    int m_row = 0;
    int m_lastRow = -1;
    int m_columnsInRow = 0;
};

// Reads the text of an <si> or <is> element (the reader stands on its start): plain <t> or the
// <t> of each rich-text run, without the phonetic guides (<rPh>) of East-Asian text.
QString readRichText(TXmlPullReader &reader, QByteArray &buffer)
{
    buffer.truncate(0);
    int depth = 1;
    int phonetic = 0;
    while (depth > 0) {
        switch (reader.Next()) {
        case Token::StartElement:
            if (reader.Name() == "t" && phonetic == 0) {
                reader.ReadElementText(buffer, true);
            } else {
                ++depth;
                if (reader.Name() == "rPh")
                    ++phonetic;
            }
            break;
        case Token::EndElement:
            --depth;
            if (reader.Name() == "rPh")
                --phonetic;
            break;
        case Token::Text:
            break;
        case Token::EndOfDocument:
        case Token::Error:
            return QString::fromUtf8(buffer);
        }
    }
    return QString::fromUtf8(buffer);
}

// Whether FormatNumber gives this number text back as it is: an optional '-', a whole part
// without leading zeros, a fraction without trailing zeros, at most 15 digits in all and, below
// 1, at most three zeros after the point ("0.0001"; smaller numbers FormatNumber rewrites from
// an exponent form). A decimal of at most 15 significant digits comes back from the nearest double
// unchanged, and these print without exponent. "-0" prints as "0" and is left out.
bool formattedAsWritten(QByteArrayView raw)
{
    const QByteArrayView digits = raw.startsWith('-') ? raw.sliced(1) : raw;
    const qsizetype point = digits.indexOf('.');
    const QByteArrayView whole = point < 0 ? digits : digits.first(point);
    const QByteArrayView fraction = point < 0 ? QByteArrayView() : digits.sliced(point + 1);
    if (whole.isEmpty() || !allDigits(whole) || !allDigits(fraction) || whole.size() + fraction.size() > 15)
        return false;
    if (point >= 0 && (fraction.isEmpty() || fraction.back() == '0'))
        return false;
    if (whole.front() != '0')
        return true;
    if (whole.size() > 1)
        return false;
    if (fraction.isEmpty())
        return raw.size() == 1;
    qsizetype zeros = 0;
    while (fraction.at(zeros) == '0')
        ++zeros;
    return zeros <= 3;
}

QString numberText(QByteArrayView raw, int style, const XlsxCells::TSheetContext &context)
{
    const NumberKind kind = style >= 0 && static_cast<size_t>(style) < context.styles.size()
        ? context.styles[static_cast<size_t>(style)]
        : NumberKind::Plain;
    // Most amounts are stored just as they are written out: no need to convert them twice.
    if (kind == NumberKind::Plain && formattedAsWritten(raw)) {
        QString text = QString::fromLatin1(raw);
        if (context.options.decimalSeparator != u".")
            text.replace(u'.', context.options.decimalSeparator);
        return text;
    }
    bool ok = false;
    const double value = toDouble(raw, ok);
    if (!ok)
        return QString::fromUtf8(raw);
    return WorkbookText::FormatNumberCell(value, kind, context.date1904, context.options.decimalSeparator);
}

QString cellValue(QByteArrayView type, QByteArrayView raw, const QString &inlineText, int style,
                  const XlsxCells::TSheetContext &context)
{
    if (type == "s") {
        bool ok = false;
        const int index = toInt(raw, ok);
        return ok && index >= 0 && index < context.sharedStrings.size() ? context.sharedStrings.at(index) : QString();
    }
    if (type == "inlineStr")
        return inlineText;
    if (type == "str" || type == "e")
        return QString::fromUtf8(raw);
    if (type == "b")
        return raw == "1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == "d") {
        const QString text = QString::fromUtf8(raw);
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : text;
    }
    return numberText(raw, style, context);
}

// The value of the <c> element the reader stands on, read to its end: its <v> (the cached
// value of a formula <f>, which is skipped) or its inline string <is>.
QString readCell(TXmlPullReader &reader, const XlsxCells::TSheetContext &context, Scratch &scratch)
{
    QByteArrayView type;
    if (!reader.Attribute("t", type, scratch.type))
        type = {};
    QByteArrayView number;
    bool ok = false;
    const int style = reader.Attribute("s", number, scratch.number) ? toInt(number, ok) : -1;
    scratch.value.truncate(0);
    QString inlineText;
    for (Token token = reader.Next(); token != Token::EndElement; token = reader.Next()) {
        if (token == Token::Error || token == Token::EndOfDocument)
            break;
        if (token != Token::StartElement)
            continue;
        if (reader.Name() == "v") {
            scratch.value.truncate(0);
            reader.ReadElementText(scratch.value, false);
        } else if (reader.Name() == "is") {
            inlineText = readRichText(reader, scratch.inlineText);
        } else {
            reader.SkipElement();
        }
    }
    return cellValue(type, scratch.value, inlineText, style, context);
}

} // namespace

namespace XlsxCells
{

QStringList ReadSharedStrings(QByteArrayView xml)
{
    QStringList strings;
    TXmlPullReader reader(xml);
    QByteArray buffer;
    for (;;) {
        const Token token = reader.Next();
        if (token == Token::EndOfDocument || token == Token::Error)
            return strings;
        if (token == Token::StartElement && reader.Name() == "si")
            strings << readRichText(reader, buffer);
    }
}

// The sheet's <dimension> and the rows' spans are not read: the grid grows from the cells found.
TWorkbookResult::Code ReadSheet(QByteArrayView xml, const TSheetContext &context, TSheetGrid &grid)
{
    TXmlPullReader reader(xml);
    CellPosition position;
    Scratch scratch;
    QByteArray reference;
    for (;;) {
        const Token token = reader.Next();
        if (token == Token::EndOfDocument)
            return TWorkbookResult::Code::Ok;
        if (token == Token::Error)
            return TWorkbookResult::Code::Corrupt;
        if (token != Token::StartElement)
            continue;
        if (reader.Name() == "row") {
            position.startRow(reader, reference);
            continue;
        }
        if (reader.Name() != "c")
            continue;
        int column = -1;
        int row = -1;
        position.cell(reader, reference, row, column);
        if (row > 1048575 || column < 0)
            return TWorkbookResult::Code::Corrupt;
        const QString value = readCell(reader, context, scratch);
        if (value.isEmpty())
            continue;
        if (!grid.Put(row, column, value))
            return TWorkbookResult::Code::TooLarge;
        position.placed(row, column);
    }
}

} // namespace XlsxCells
