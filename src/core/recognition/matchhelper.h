// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class TMatchNames;

// Matches values (column names, memos, month words) against keyword lists written as one
// comma text of quoted keywords: "DATE","DATUM","TRANS DATE". Matching ignores case, spaces
// and punctuation. Never instantiated.
class TMatchHelper
{
public:
    TMatchHelper() = delete;

    // True when the normalised sValue matches a keyword of MatchesAsString:
    //  - HasToBeExact: equal to a keyword (an empty value equals an empty keyword);
    //  - otherwise: contains a keyword, and with HastoStartWith begins with it (an empty
    //    keyword never matches in these two modes).
    // The value loses ( ) : / $ € £ ¥ Â ™ ® * & \ | . = - # ' ` and its spaces and is
    // upper-cased; a value longer than 5 characters reads "payment s" as "PAYMENT_S". The
    // keywords are upper-cased and lose spaces and dots. A non-empty ExtraValue, upper-cased
    // and otherwise unchanged, is one more keyword.
    // Each distinct list text is split once per thread and kept for reuse.
    [[nodiscard]] static bool Match(const QString &sValue, const QString &MatchesAsString, bool HasToBeExact,
                                    bool HastoStartWith, const QString &ExtraValue = QString());

    // The index of the first name in list that matches MatchesAsString (as Match does), or -1.
    // Names are upper-cased first. Skipped: names held in ExcludeList (ignoring case), names not
    // containing AdditionalMatch (when given; pass it upper-case) and names that contain a keyword
    // of NegativeMatch (when given; at their start only with NegativeMatchStart). A repeated
    // column name such as "AMOUNT #2" is matched as "AMOUNT". Unless dry, the upper-cased name
    // found is appended to ExcludeList, so each column serves one role only.
    [[nodiscard]] static int MatchList(const QStringList &list, const QString &MatchesAsString,
                                       bool HasToBeExact, bool HastoStartWith,
                                       const QString &ExtraValue = QString(), QStringList *ExcludeList = nullptr,
                                       const QString &NegativeMatch = QString(), bool NegativeMatchStart = false,
                                       const QString &AdditionalMatch = QString(), bool dry = false);
    // The same for names prepared once (see TMatchNames): a caller matching one list against
    // many keyword lists normalises each name once instead of once per list.
    [[nodiscard]] static int MatchList(const TMatchNames &list, const QString &MatchesAsString,
                                       bool HasToBeExact, bool HastoStartWith,
                                       const QString &ExtraValue = QString(), QStringList *ExcludeList = nullptr,
                                       const QString &NegativeMatch = QString(), bool NegativeMatchStart = false,
                                       const QString &AdditionalMatch = QString(), bool dry = false);

    // The normalised form of a value as Match compares it (see Match).
    [[nodiscard]] static QString NormalizeValue(const QString &sValue);
    // The keywords of a list text as Match compares them, in list order.
    [[nodiscard]] static QStringList NormalizedKeywords(const QString &MatchesAsString);

    // Drops the split keyword lists kept by the calling thread (tests).
    static void ResetKeywordCache();
};

// Column names as MatchList compares them, prepared once: each name upper-cased, its normalised
// form (for negative keywords) and the normalised form without a repeat suffix ("AMOUNT #2").
// All forms share one buffer, so a header of a million empty names stays small.
class TMatchNames
{
public:
    explicit TMatchNames(const QStringList &names);

    [[nodiscard]] qsizetype size() const { return static_cast<qsizetype>(FEntries.size()); }
    [[nodiscard]] QStringView Upper(qsizetype i) const { return part(FEntries[static_cast<std::size_t>(i)].Upper); }
    [[nodiscard]] QStringView Normalized(qsizetype i) const
    {
        return part(FEntries[static_cast<std::size_t>(i)].Normalized);
    }
    [[nodiscard]] QStringView NormalizedBase(qsizetype i) const
    {
        return part(FEntries[static_cast<std::size_t>(i)].NormalizedBase);
    }

private:
    struct Part
    {
        qsizetype Start = 0;
        qsizetype Length = 0;
    };
    struct Entry
    {
        Part Upper;
        Part Normalized;
        Part NormalizedBase;
    };

    Part add(QStringView text);
    [[nodiscard]] QStringView part(Part p) const { return QStringView(FText).mid(p.Start, p.Length); }

    QString FText;
    std::vector<Entry> FEntries;
};
