// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/mappingpage.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/payeecategorymapping.h"
#include "core/i18n/translationtexts.h"
#include "gui/app/rulelistmodel.h"
#include "gui/app/valuelisteditor.h"

// The splitter holds the editors in this order: payee, payee-to-category, category. Heights and
// ApplyHeights rely on it, reading pane 0 as the top editor and pane 2 as the bottom one.
TMappingPage::TMappingPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tsMapping"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    FHint = new QLabel(this);
    FHint->setObjectName(QStringLiteral("laMappingHint"));
    FHint->setWordWrap(true);
    layout->addWidget(FHint);
    FSplitter = new QSplitter(Qt::Vertical, this);
    FSplitter->setObjectName(QStringLiteral("spMapping"));
    // No pane can be dragged shut, so each of the three editors keeps some height.
    FSplitter->setChildrenCollapsible(false);
    FPayeeMapping = new TValueListEditor(FSplitter);
    FPayeeMapping->setObjectName(QStringLiteral("PayeeMapping"));
    FPayeeCategoryMapping = new TValueListEditor(FSplitter);
    FPayeeCategoryMapping->setObjectName(QStringLiteral("PayeeCategoryMapping"));
    FCategoryMapping = new TValueListEditor(FSplitter);
    FCategoryMapping->setObjectName(QStringLiteral("CategoryMapping"));
    layout->addWidget(FSplitter, 1);
    // A changed cell or a removed line in any editor's rules sets FRulesChanged. FinishEditing
    // reads and clears the flag, and leaving an editor clears it too.
    for (TValueListEditor *editor : Editors()) {
        connect(editor->RuleModel(), &QAbstractItemModel::dataChanged, this, [this] { FRulesChanged = true; });
        connect(editor->RuleModel(), &QAbstractItemModel::rowsRemoved, this, [this] { FRulesChanged = true; });
    }
    // Watching the application's focus lets the page see focus move between any two widgets,
    // including from inside an editor to outside all three.
    connect(qApp, &QApplication::focusChanged, this, &TMappingPage::FocusChanged);
}

void TMappingPage::Bind(TPayeeCategoryMapping &mapping)
{
    // Each editor gets one of the mapping's three lists, in the splitter's top-to-bottom order.
    FPayeeMapping->SetRules(&mapping.PayeeMapping());
    FPayeeCategoryMapping->SetRules(&mapping.PayeeCategoryMapping());
    FCategoryMapping->SetRules(&mapping.CategoryMapping());
}

void TMappingPage::Refresh()
{
    FPayeeMapping->Reload();
    FPayeeCategoryMapping->Reload();
    FCategoryMapping->Reload();
}

void TMappingPage::RestoreHeights(std::optional<int> payee, std::optional<int> category)
{
    // The heights wait in these fields until ApplyHeights runs. Clearing FHeightsApplied lets them
    // be applied again. A page that is already visible gets no new show event, so showEvent is
    // called with no event to schedule the apply.
    FPayeeHeight = payee;
    FCategoryHeight = category;
    FHeightsApplied = false;
    if (isVisible())
        showEvent(nullptr);
}

std::pair<std::optional<int>, std::optional<int>> TMappingPage::Heights() const
{
    // Heights are known once the page has been laid out; before that the restored ones stand.
    if (!FHeightsApplied)
        return {FPayeeHeight, FCategoryHeight};
    // Once applied, the live splitter sizes answer, so a height the user dragged to is reported. A
    // missing pane reads as 0.
    const QList<int> sizes = FSplitter->sizes();
    return {sizes.value(0), sizes.value(2)};
}

void TMappingPage::showEvent(QShowEvent *event)
{
    // A null event comes from RestoreHeights and skips the base handler.
    if (event)
        QWidget::showEvent(event);
    // Once laid out, the splitter knows the room the editors share.
    if (!FHeightsApplied)
        QTimer::singleShot(0, this, [this] { ApplyHeights(); });
}

void TMappingPage::ApplyHeights()
{
    // Several shows before the timer fires queue several calls; only the first one acts.
    if (FHeightsApplied)
        return;
    FHeightsApplied = true;
    const QList<int> sizes = FSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1) + sizes.value(2);
    // Before layout, total can be 0. It also returns when nothing was remembered. In both cases
    // the designed sizes stay, and the flag stays set, so no retry is made.
    if (total <= 0 || (!FPayeeHeight && !FCategoryHeight))
        return;
    // The middle editor takes what is left. For example, sizes {100, 200, 100} give a total of
    // 400. A remembered payee height of 150 with no category height keeps category at 100, so the
    // splitter becomes {150, 150, 100}.
    const int payee = std::clamp(FPayeeHeight.value_or(sizes.value(0)), 0, total);
    const int category = std::clamp(FCategoryHeight.value_or(sizes.value(2)), 0, total - payee);
    FSplitter->setSizes({payee, total - payee - category, category});
}

std::array<TValueListEditor *, 3> TMappingPage::Editors() const
{
    return {FPayeeMapping, FPayeeCategoryMapping, FCategoryMapping};
}

bool TMappingPage::FinishEditing()
{
    for (TValueListEditor *editor : Editors())
        editor->CommitOpenEditor();
    // Reads and clears the flag in one step, so the next call only reports later changes.
    return std::exchange(FRulesChanged, false);
}

void TMappingPage::FocusChanged(QWidget *old, QWidget *now)
{
    for (QWidget *editor : Editors()) {
        const bool wasInside = old && (old == editor || editor->isAncestorOf(old));
        // Focus moving within one editor, or from outside into it, sends nothing.
        const bool isInside = now && (now == editor || editor->isAncestorOf(now));
        // After the focus events: a cell being edited has committed its text by then.
        if (wasInside && !isInside)
            QTimer::singleShot(0, this, [this] {
                // The flag is cleared before the signal because the grid takes the rules on
                // EditorLeft, which covers every change so far.
                FRulesChanged = false;
                Q_EMIT EditorLeft();
            });
    }
}

void TMappingPage::ApplyTexts(const TTranslationTexts &texts)
{
    using K = TMainKey;
    // Each caption maps a rule list's English title to its text in the current language.
    // TRuleListModel::headerData looks its titles up in this map.
    FHint->setText(texts.Text(K::MappingHint));
    // The rule lists name their columns in English; the keys hold the same English texts.
    QHash<QString, QString> captions;
    for (const K key : {K::RuleInputPayee, K::RuleOutputPayee, K::RuleInputCategory, K::RuleOutputCategory}) {
        // A key missing from the table adds no caption, so that title shows in English.
        if (const TTranslationKey *entry = FindTranslationKey(*texts.Table(), static_cast<quint16>(key)))
            captions.insert(entry->Text.toString(), texts.Text(key));
    }
    for (TValueListEditor *editor : Editors())
        editor->RuleModel()->SetTitleCaptions(captions);
}
