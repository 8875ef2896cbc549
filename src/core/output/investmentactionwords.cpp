// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/investmentactionwords.h"

#include <string_view>
#include <vector>

#include <QStringList>

#include "core/output/qifactions.h"

namespace
{

// One QIF action and the words that name it, separated by "|". A word is found anywhere in the
// text; a word with "+" needs all its parts («REINV+DIV» finds «Dividend reinvested»); a word with
// spaces round it must stand alone (« DIV » is not in «DIVERS»). Words are written without
// accents, in capitals.
struct TActionWords
{
    std::u16string_view Action;
    std::u16string_view Words;
};

// The first entry with a word in the text wins, so an entry stands before any whose words its
// own texts contain: reinvestments before the income they reinvest, margin interest before
// interest, a sale (Verkauf, Verkoop) before a purchase (Kauf, Koop), tax withheld on a dividend
// before the dividend.
constexpr TActionWords actionWords[] = {
    {u"ReinvDiv", u"REINV+DIV|DRIP|WIEDERANLAGE+DIV|WIEDERANLAGE+AUSSCHUTTUNG|HERBELEGG+DIVIDEND|DIVIDEND+HERBELEG"},
    {u"ReinvInt", u"REINV+INT|WIEDERANLAGE+ZINS"},
    {u"ReinvLg", u"REINV+LONG"},
    {u"ReinvSh", u"REINV+SHORT"},
    // A reinvestment that names nothing else is, in the statements seen, one of dividends.
    {u"ReinvDiv", u"REINV|WIEDERANLAGE"},
    {u"CGLong", u"LONG TERM CAP|LONG TERM GAIN|LONGTERM CAP| LT CAP|CAP GAIN LONG|CG LONG"},
    {u"CGShort", u"SHORT TERM CAP|SHORT TERM GAIN|SHORTTERM CAP| ST CAP|CAP GAIN SHORT|CG SHORT"},
    {u"MargInt", u"MARGIN INT|MARGIN ZINS|SOLLZINS"},
    {u"RtrnCap", u"RETURN OF CAPITAL|CAPITAL RETURN|KAPITALRUCKZAHLUNG|REMBOURSEMENT DE CAPITAL"},
    {u"StkSplit", u"SPLIT"},
    {u"ShtSell", u"SELL SHORT|SHORT SALE|SHORT SELL"},
    {u"CvrShrt", u"BUY TO COVER|COVER SHORT"},
    {u"MiscExp", u"WITHHOLDING|TAX WITHHELD|QUELLENSTEUER|RETENUE A LA SOURCE"},
    {u"ShrsIn", u" SHARES IN | SHRS IN | SECURITIES IN | SECURITY IN |EINBUCHUNG| DELIVERED IN |RECEIVED SHARES"},
    {u"ShrsOut", u" SHARES OUT | SHRS OUT | SECURITIES OUT | SECURITY OUT |AUSBUCHUNG| DELIVERED OUT "},
    {u"Sell",
     u"SELL|SOLD|SALE|VERKAUF|VERKOOP|VENTE|VENTA|VENDITA|VENDA|SPRZEDAZ|SALJ|FORSALJNING|SALG|PRODEJ|"
     u"ПРОДАЖ|ПРОДАН|卖出|賣出|売却|売付"},
    {u"Buy",
     u"BUY|BOUGHT|PURCHASE|KAUF|KOOP|ACHAT|COMPRA|ACQUISTO|KUPNO|ZAKUP| KOP |NAKUP|"
     u"ПОКУПК|КУПЛ|买入|買入|買付"},
    {u"Div",
     u"DIVIDEND| DIV |AUSSCHUTTUNG|DYWIDEND|UTDELNING|UTBYTTE|UDBYTTE|OSINKO|ДИВИДЕНД|股息|红利|紅利|分红|配当|分配金"},
    {u"IntInc",
     u"INTEREST| INT |INT INC|INTINC|ZINS|INTERET|INTERES|INTERESSI|RENTE|ODSETKI|RANTA|JUROS|COUPON|KUPON|"
     u"ПРОЦЕНТ|КУПОН|利息|利子"},
    {u"MiscExp",
     u"FEE|COMMISSION|COMISION|COMMISSIONI|CHARGE|TAX|GEBUHR|ENTGELT|STEUER|FRAIS|IMPOT|KOSTEN|PROWIZJA|"
     u"OPLATA|AVGIFT|КОМИССИ|НАЛОГ|手续费|手数料|税"},
    {u"MiscInc", u"MISC INC|OTHER INCOME|INCOME|ERTRAG|REVENU|INGRESO|PROVENTI|BONUS|REBATE"},
    {u"XIn",
     u"DEPOSIT|CONTRIBUTION|TRANSFER IN|EINZAHLUNG|EINLAGE|VERSEMENT|DEPOSITO|STORTING|WPLATA|INSATTNING|"
     u"ВЗНОС|ПОПОЛНЕН|入金"},
    {u"XOut",
     u"WITHDRAW|TRANSFER OUT|AUSZAHLUNG|ENTNAHME|RETRAIT|RETIRO|PRELIEVO|OPNAME|WYPLATA|UTTAG|"
     u"ВЫВОД|СНЯТИЕ|出金"},
};

// The text as the table's words are written: capitals without accents, every character that is
// neither a letter nor a digit a space, one space between words and one at each end (so that a
// word with spaces round it is found at the start and the end too).
QString comparable(QStringView text)
{
    const QString decomposed = text.toString().toUpper().normalized(QString::NormalizationForm_D);
    QString out(u' ');
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const QChar unit = c.isLetterOrNumber() ? c : QChar(u' ');
        if (unit != u' ' || !out.endsWith(u' '))
            out += unit;
    }
    if (!out.endsWith(u' '))
        out += u' ';
    return out;
}

// One word of the table: its parts, all of which must be in the text.
using TWord = QStringList;

struct TEntry
{
    QString Action;
    std::vector<TWord> Words;
};

// The table with every word split into its parts, made once.
const std::vector<TEntry> &entries()
{
    static const std::vector<TEntry> table = [] {
        std::vector<TEntry> list;
        for (const TActionWords &entry : actionWords) {
            TEntry parsed {QString::fromUtf16(entry.Action.data(), qsizetype(entry.Action.size())), {}};
            const QString words = QString::fromUtf16(entry.Words.data(), qsizetype(entry.Words.size()));
            for (const QString &word : words.split(u'|'))
                parsed.Words.push_back(word.split(u'+'));
            list.push_back(std::move(parsed));
        }
        return list;
    }();
    return table;
}

bool holdsWord(const QString &text, const TWord &word)
{
    for (const QString &part : word)
        if (!text.contains(part))
            return false;
    return true;
}

} // namespace

namespace InvestmentActionWords
{
QString QifAction(QStringView text)
{
    QString action = QifActions::Canonical(text);
    if (!action.isEmpty())
        return action;
    const QString words = comparable(text);
    if (words.trimmed().isEmpty())
        return {};
    for (const TEntry &entry : entries()) {
        for (const TWord &word : entry.Words)
            if (holdsWord(words, word))
                return entry.Action;
    }
    return {};
}
} // namespace InvestmentActionWords
