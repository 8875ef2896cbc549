// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The mapping-rule parser (TMappingRuleList::SetRuleLines, TMappingRules): the input's lines up
// to the first empty line are stored rule lines, the lines after it are payees to map.
#include "core/app/mappingrulelist.h"
#include "core/recognition/mappingrules.h"
#include "core/recognition/textutil.h"
#include "fuzzsupport.h"

namespace
{
void CheckRuleList(const QStringList &ruleLines)
{
    TMappingRuleList list(u"Input Payee"_qs, u"Output Payee"_qs);
    list.SetRuleLines(ruleLines);
    const QStringList stored = list.RuleLines();
    FUZZ_CHECK(stored.size() <= ruleLines.size());
    for (const TMappingRuleList::TRow &row : list.Rows()) {
        FUZZ_CHECK(!row.Key.contains(u'='));
        if (!TextUtil::TrimControl(QStringView(row.Key)).isEmpty())
            FUZZ_CHECK(list.HasKey(row.Key));
    }
    // Stored rules read back as the same rules.
    TMappingRuleList again;
    again.SetRuleLines(stored);
    FUZZ_CHECK(again.RuleLines() == stored);
    list.Cleanup();
    for (const TMappingRuleList::TRow &row : list.Rows())
        FUZZ_CHECK(TMappingRuleList::IsComplete(row) || list.Count() == 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    const QString text = QuorvexFuzz::Text(QuorvexFuzz::Bytes(data, size));
    const qsizetype split = text.indexOf(u"\n\n"_qs);
    const QStringList ruleLines = text.left(split < 0 ? text.size() : split).split(u'\n');
    const QStringList payees = split < 0 ? QStringList() : text.mid(split + 2).split(u'\n');

    CheckRuleList(ruleLines);
    const TMappingRules rules(ruleLines);
    const TMappingRules none;
    for (const QString &payee : payees) {
        (void)rules.Lookup(payee, payee, false);
        (void)rules.Lookup(payee, u"default"_qs, true);
        FUZZ_CHECK(none.Lookup(payee, u"default"_qs, false) == u"default"_qs);
    }
    return 0;
}
