// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace
{
// Marks the actions' texts (raw texts, as the language gives them); with descend, the entries
// of each action's menu too, one level down.
void ApplyToActions(const QList<QAction *> &actions, bool descend)
{
    QList<QAction *> named;
    QStringList texts;
    for (QAction *action : actions) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        named.append(action);
        texts.append(action->text());
    }
    const QStringList marked = Mnemonics::Assigned(texts);
    for (qsizetype i = 0; i < named.size(); ++i) {
        named[i]->setText(marked[i]);
        if (QMenu *sub = named[i]->menu(); sub && descend)
            ApplyToActions(sub->actions(), false);
    }
}
} // namespace

namespace Mnemonics
{
QStringList Assigned(const QStringList &texts)
{
    QSet<QChar> taken;
    QStringList result;
    result.reserve(texts.size());
    for (const QString &text : texts) {
        QString escaped = text;
        escaped.replace(u'&', QStringLiteral("&&"));
        qsizetype mark = -1;
        for (qsizetype i = 0; i < escaped.size(); ++i) {
            const QChar c = escaped.at(i);
            if (c == u'&') {
                ++i; // the doubled "&"
                continue;
            }
            if (c.isLetterOrNumber() && !taken.contains(c.toLower())) {
                taken.insert(c.toLower());
                mark = i;
                break;
            }
        }
        if (mark >= 0)
            escaped.insert(mark, u'&');
        result.append(escaped);
    }
    return result;
}

void ApplyToMenuBar(QMenuBar *bar)
{
    ApplyToActions(bar->actions(), true);
}
} // namespace Mnemonics
