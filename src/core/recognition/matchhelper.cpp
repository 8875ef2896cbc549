// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/matchhelper.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <QHash>
#include <QVarLengthArray>

namespace
{

using Buffer = QVarLengthArray<char16_t, 256>;

// Upper-cases every letter one code unit (or surrogate pair) at a time, so the length never
// changes ("ß" stays "ß"). Values and keywords go through the same mapping.
char32_t upperOf(char32_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? c - 0x20 : c;
    return QChar::toUpper(c);
}

template<typename Out>
void appendUpper(std::u16string_view text, Out &out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) {
            const char32_t upper = upperOf(QChar::surrogateToUcs4(c, text[i + 1]));
            out.push_back(QChar::highSurrogate(upper));
            out.push_back(QChar::lowSurrogate(upper));
            ++i;
        } else {
            out.push_back(static_cast<char16_t>(upperOf(c)));
        }
    }
}

QString upperCased(const QString &text)
{
    QString result;
    result.reserve(text.size());
    struct Sink
    {
        QString &s;
        void push_back(char16_t c) { s.append(QChar(c)); }
    } sink{result};
    appendUpper(std::u16string_view(reinterpret_cast<const char16_t *>(text.constData()),
                                    static_cast<std::size_t>(text.size())),
                sink);
    return result;
}

std::u16string_view viewOf(QStringView s)
{
    return {s.utf16(), static_cast<std::size_t>(s.size())};
}

// The ASCII punctuation a value loses, as a bit per character.
constexpr std::array<std::uint64_t, 2> droppedAscii()
{
    std::array<std::uint64_t, 2> bits{};
    for (const char16_t c : std::u16string_view(u"():/$*&\\|.=-#'`"))
        bits[c / 64] |= std::uint64_t{1} << (c % 64);
    return bits;
}

// The punctuation a value loses before it is compared.
bool isDroppedFromValue(char16_t c)
{
    static constexpr std::array<std::uint64_t, 2> ascii = droppedAscii();
    if (c < 0x80)
        return (ascii[c / 64] >> (c % 64)) & 1u;
    switch (c) {
    case u'€':
    case u'£':
    case u'¥':
    case u'Â':
    case u'™':
    case u'®':
        return true;
    default:
        return false;
    }
}

// "Payment s" (left from "Payment(s)" with a space) must stay apart from "PAYMENTS".
void markPaymentS(Buffer &text)
{
    static constexpr std::u16string_view pattern = u"PAYMENT S";
    const qsizetype last = text.size() - static_cast<qsizetype>(pattern.size());
    for (qsizetype i = 0; i <= last; ++i) {
        qsizetype k = 0;
        while (k < static_cast<qsizetype>(pattern.size()) && upperOf(text[i + k]) == pattern[k])
            ++k;
        if (k == static_cast<qsizetype>(pattern.size())) {
            text[i + 7] = u'_';
            i += k - 1;
        }
    }
}

void normalizeValue(std::u16string_view value, Buffer &out)
{
    Buffer kept;
    for (const char16_t c : value) {
        if (!isDroppedFromValue(c))
            kept.push_back(c);
    }
    if (kept.size() > 5)
        markPaymentS(kept);
    qsizetype w = 0;
    for (qsizetype r = 0; r < kept.size(); ++r) {
        if (kept[r] != u' ')
            kept[w++] = kept[r];
    }
    kept.resize(w);
    out.clear();
    appendUpper(std::u16string_view(kept.constData(), static_cast<std::size_t>(kept.size())), out);
}

// Splits comma text: items separated by commas, optionally in double quotes, "" inside quotes
// standing for one quote. An empty item (",," or a trailing comma) is kept. Text following a
// closing quote before the next comma starts an item of its own.
QStringList splitCommaText(std::u16string_view text)
{
    QStringList items;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item.append(QChar(text[i++]));
            }
        } else {
            const std::size_t start = i;
            while (i < n && text[i] != u',')
                ++i;
            item = QString(reinterpret_cast<const QChar *>(text.data() + start), static_cast<qsizetype>(i - start));
        }
        items.append(item);
        if (i < n && text[i] == u',') {
            ++i;
            if (i == n)
                items.append(QString());
        }
    }
    return items;
}

QStringList normalizedKeywords(const QString &listText)
{
    Buffer cleaned;
    for (const QChar c : listText) {
        if (c != u' ' && c != u'.')
            cleaned.push_back(c.unicode());
    }
    Buffer upper;
    appendUpper(std::u16string_view(cleaned.constData(), static_cast<std::size_t>(cleaned.size())), upper);
    return splitCommaText(std::u16string_view(upper.constData(), static_cast<std::size_t>(upper.size())));
}

// The keywords of one list as a character trie: one walk answers "equals", "begins with" and
// (walked from every position of the value) "contains" for all keywords at once.
class TKeywordTrie
{
public:
    explicit TKeywordTrie(const QStringList &keywords)
    {
        std::vector<std::map<char16_t, std::uint32_t>> children(1);
        std::vector<bool> terminal(1, false);
        for (const QString &keyword : keywords) {
            std::uint32_t node = 0;
            for (const QChar c : keyword) {
                auto [it, added] = children[node].try_emplace(c.unicode(), static_cast<std::uint32_t>(children.size()));
                if (added) {
                    children.emplace_back();
                    terminal.push_back(false);
                }
                node = it->second;
            }
            terminal[node] = true;
        }
        FNodes.reserve(children.size());
        for (std::size_t node = 0; node < children.size(); ++node) {
            FNodes.push_back({static_cast<std::uint32_t>(FEdges.size()),
                              static_cast<std::uint32_t>(children[node].size()), terminal[node]});
            for (const auto &[c, child] : children[node])
                FEdges.push_back({c, child});
        }
        FRootAscii.fill(NoNode);
        for (const auto &[c, child] : children[0]) {
            if (c < FRootAscii.size())
                FRootAscii[c] = child;
        }
    }

    bool Equals(std::u16string_view v) const
    {
        std::uint32_t node = 0;
        for (const char16_t c : v) {
            node = child(node, c);
            if (node == NoNode)
                return false;
        }
        return FNodes[node].Terminal;
    }

    // A non-empty keyword occurs in v at position start.
    bool OccursAt(std::u16string_view v, std::size_t start) const
    {
        std::uint32_t node = 0;
        for (std::size_t i = start; i < v.size(); ++i) {
            node = child(node, v[i]);
            if (node == NoNode)
                return false;
            if (FNodes[node].Terminal)
                return true;
        }
        return false;
    }

    bool Contains(std::u16string_view v) const
    {
        for (std::size_t start = 0; start < v.size(); ++start) {
            if (OccursAt(v, start))
                return true;
        }
        return false;
    }

private:
    static constexpr std::uint32_t NoNode = UINT32_MAX;

    struct Node
    {
        std::uint32_t FirstEdge;
        std::uint32_t EdgeCount;
        bool Terminal;
    };
    struct Edge
    {
        char16_t Char;
        std::uint32_t Child;
    };

    std::uint32_t child(std::uint32_t node, char16_t c) const
    {
        if (node == 0 && c < FRootAscii.size())
            return FRootAscii[c];
        const Node &n = FNodes[node];
        const Edge *first = FEdges.data() + n.FirstEdge;
        const Edge *last = first + n.EdgeCount;
        if (n.EdgeCount <= 8) {
            for (const Edge *e = first; e != last; ++e) {
                if (e->Char == c)
                    return e->Child;
            }
            return NoNode;
        }
        const Edge *e = std::lower_bound(first, last, c, [](const Edge &edge, char16_t ch) { return edge.Char < ch; });
        return (e != last && e->Char == c) ? e->Child : NoNode;
    }

    std::vector<Node> FNodes;
    std::vector<Edge> FEdges;
    std::array<std::uint32_t, 128> FRootAscii{};
};

// The split lists of one thread. Keyword lists are constant texts, so a list is looked up first
// by the address of its characters (a copy of the text is held, which keeps that address from
// being reused for other text), then by its content.
class TKeywordCache
{
public:
    // Valid until the next call; a copy of the pointer keeps the trie alive past a Clear.
    const std::shared_ptr<const TKeywordTrie> &TrieFor(const QString &listText)
    {
        Slot &slot = FSlots[(reinterpret_cast<std::uintptr_t>(listText.constData()) >> 4) % FSlots.size()];
        if (slot.Trie && slot.Text.constData() == listText.constData() && slot.Text.size() == listText.size())
            return slot.Trie;
        auto it = FByText.constFind(listText);
        if (it == FByText.constEnd()) {
            if (FByText.size() >= MaxLists)
                Clear();
            it = FByText.insert(listText, std::make_shared<const TKeywordTrie>(normalizedKeywords(listText)));
        }
        slot.Text = listText;
        slot.Trie = it.value();
        return slot.Trie;
    }

    void Clear()
    {
        FByText.clear();
        for (Slot &slot : FSlots)
            slot = Slot();
    }

private:
    // Far more than the program's own lists; only lists built at run time could reach it.
    static constexpr qsizetype MaxLists = 4096;

    struct Slot
    {
        QString Text;
        std::shared_ptr<const TKeywordTrie> Trie;
    };
    std::array<Slot, 256> FSlots;
    QHash<QString, std::shared_ptr<const TKeywordTrie>> FByText;
};

TKeywordCache &keywordCache()
{
    thread_local TKeywordCache cache;
    return cache;
}

bool matchesExtraValue(std::u16string_view v, const QString &extraValue, bool hasToBeExact, bool hastoStartWith)
{
    Buffer extra;
    appendUpper(viewOf(extraValue), extra);
    const std::u16string_view k(extra.constData(), static_cast<std::size_t>(extra.size()));
    if (hasToBeExact)
        return v == k;
    return hastoStartWith ? v.starts_with(k) : v.find(k) != std::u16string_view::npos;
}

// "AMOUNT #2" is a repeated "AMOUNT" column: the part before "#" when a whole number follows.
QString withoutRepeatSuffix(const QString &name)
{
    const qsizetype hash = name.indexOf(u'#');
    if (hash < 0)
        return name;
    bool isNumber = false;
    (void)QStringView(name).mid(hash + 1).toInt(&isNumber);
    return isNumber ? name.left(hash).trimmed() : name;
}

// A normalised value against a keyword list, as Match compares them.
bool matchNormalized(std::u16string_view v, const TKeywordTrie &keywords, bool hasToBeExact, bool hastoStartWith,
                     const QString &extraValue)
{
    bool found = false;
    if (hasToBeExact)
        found = keywords.Equals(v);
    else if (hastoStartWith)
        found = keywords.OccursAt(v, 0);
    else
        found = keywords.Contains(v);
    if (found)
        return true;
    return !extraValue.isEmpty() && matchesExtraValue(v, extraValue, hasToBeExact, hastoStartWith);
}

// One name of a MatchList walk: upper-cased, normalised (needed only with negative keywords)
// and normalised without its repeat suffix.
struct TPreparedName
{
    QStringView Upper;
    std::u16string_view Normalized;
    std::u16string_view NormalizedBase;
};

// The arguments of MatchList besides the names.
struct TListQuery
{
    const QString &Keywords;
    bool HasToBeExact;
    bool HastoStartWith;
    const QString &ExtraValue;
    QStringList *ExcludeList;
    const QString &NegativeMatch;
    bool NegativeMatchStart;
    const QString &AdditionalMatch;
    bool Dry;
};

template<typename Prepare>
int matchListWith(qsizetype count, const Prepare &prepare, const TListQuery &q)
{
    const std::shared_ptr<const TKeywordTrie> keywords = keywordCache().TrieFor(q.Keywords);
    std::shared_ptr<const TKeywordTrie> negative;
    if (!q.NegativeMatch.isEmpty())
        negative = keywordCache().TrieFor(q.NegativeMatch);
    for (qsizetype i = 0; i < count; ++i) {
        const TPreparedName name = prepare(i);
        if (q.ExcludeList && q.ExcludeList->contains(name.Upper, Qt::CaseInsensitive))
            continue;
        if (!q.AdditionalMatch.isEmpty() && !name.Upper.contains(q.AdditionalMatch))
            continue;
        if (!q.NegativeMatch.isEmpty()
            && matchNormalized(name.Normalized, *negative, false, q.NegativeMatchStart, QString()))
            continue;
        if (!matchNormalized(name.NormalizedBase, *keywords, q.HasToBeExact, q.HastoStartWith, q.ExtraValue))
            continue;
        // The first match decides; the names after it cannot change the result.
        if (q.ExcludeList && !name.Upper.isEmpty() && !q.Dry)
            q.ExcludeList->append(name.Upper.toString());
        return static_cast<int>(i);
    }
    return -1;
}

// The normalised form of the value matched last, per thread: a column name is often tried
// against several lists in a row. The value is recognised by the address of its characters; a
// copy is held, which keeps that address from being reused for other text.
class TLastNormalized
{
public:
    std::u16string_view Of(const QString &value)
    {
        if (!FValid || FValue.constData() != value.constData() || FValue.size() != value.size()) {
            normalizeValue(viewOf(value), FNormalized);
            FValue = value;
            FValid = true;
        }
        return {FNormalized.constData(), static_cast<std::size_t>(FNormalized.size())};
    }

private:
    QString FValue;
    Buffer FNormalized;
    bool FValid = false;
};

TLastNormalized &lastNormalized()
{
    thread_local TLastNormalized last;
    return last;
}

} // namespace

bool TMatchHelper::Match(const QString &sValue, const QString &MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString &ExtraValue)
{
    return matchNormalized(lastNormalized().Of(sValue), *keywordCache().TrieFor(MatchesAsString), HasToBeExact,
                           HastoStartWith, ExtraValue);
}

int TMatchHelper::MatchList(const QStringList &list, const QString &MatchesAsString, bool HasToBeExact,
                            bool HastoStartWith, const QString &ExtraValue, QStringList *ExcludeList,
                            const QString &NegativeMatch, bool NegativeMatchStart, const QString &AdditionalMatch,
                            bool dry)
{
    // Each name is prepared when reached: the first match ends the walk, so the names after it
    // are never normalised.
    QString name;
    Buffer normalized;
    Buffer normalizedBase;
    const auto prepare = [&](qsizetype i) -> TPreparedName {
        name = upperCased(list.at(i));
        TPreparedName prepared{name, {}, {}};
        if (!NegativeMatch.isEmpty()) {
            normalizeValue(viewOf(name), normalized);
            prepared.Normalized = std::u16string_view(normalized.constData(), static_cast<std::size_t>(normalized.size()));
        }
        normalizeValue(viewOf(withoutRepeatSuffix(name)), normalizedBase);
        prepared.NormalizedBase =
            std::u16string_view(normalizedBase.constData(), static_cast<std::size_t>(normalizedBase.size()));
        return prepared;
    };
    return matchListWith(list.size(), prepare,
                         {MatchesAsString, HasToBeExact, HastoStartWith, ExtraValue, ExcludeList, NegativeMatch,
                          NegativeMatchStart, AdditionalMatch, dry});
}

int TMatchHelper::MatchList(const TMatchNames &list, const QString &MatchesAsString, bool HasToBeExact,
                            bool HastoStartWith, const QString &ExtraValue, QStringList *ExcludeList,
                            const QString &NegativeMatch, bool NegativeMatchStart, const QString &AdditionalMatch,
                            bool dry)
{
    const auto prepared = [&list](qsizetype i) -> TPreparedName {
        return {list.Upper(i), viewOf(list.Normalized(i)), viewOf(list.NormalizedBase(i))};
    };
    return matchListWith(list.size(), prepared,
                         {MatchesAsString, HasToBeExact, HastoStartWith, ExtraValue, ExcludeList, NegativeMatch,
                          NegativeMatchStart, AdditionalMatch, dry});
}

TMatchNames::TMatchNames(const QStringList &names)
{
    FEntries.reserve(static_cast<std::size_t>(names.size()));
    Buffer normalized;
    for (const QString &name : names) {
        Entry entry;
        const QString upper = upperCased(name);
        entry.Upper = add(upper);
        normalizeValue(viewOf(upper), normalized);
        entry.Normalized = add(QStringView(normalized.constData(), normalized.size()));
        const QString base = withoutRepeatSuffix(upper);
        if (base.size() == upper.size()) {
            entry.NormalizedBase = entry.Normalized;
        } else {
            normalizeValue(viewOf(base), normalized);
            entry.NormalizedBase = add(QStringView(normalized.constData(), normalized.size()));
        }
        FEntries.push_back(entry);
    }
}

TMatchNames::Part TMatchNames::add(QStringView text)
{
    const Part p{FText.size(), text.size()};
    FText.append(text);
    return p;
}

QString TMatchHelper::NormalizeValue(const QString &sValue)
{
    Buffer normalized;
    normalizeValue(viewOf(sValue), normalized);
    return QString(reinterpret_cast<const QChar *>(normalized.constData()), normalized.size());
}

QStringList TMatchHelper::NormalizedKeywords(const QString &MatchesAsString)
{
    return normalizedKeywords(MatchesAsString);
}

void TMatchHelper::ResetKeywordCache()
{
    keywordCache().Clear();
}
