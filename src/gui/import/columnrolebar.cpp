// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/import/columnrolebar.h"

#include <algorithm>

#include <QActionGroup>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include "core/import/csvconfig.h"
#include "core/import/mappableroles.h"
#include "gui/import/fmcsvmapper.h"

namespace
{
// A table wider than this many columns is a sheet of figures rather than a statement; its
// roles are chosen in the mapping dialog, where a list of the columns is easier to read than a
// strip of hundreds of buttons.
constexpr int maxButtons = 256;
// Room the drop-down arrow takes beside a button's text.
constexpr int arrowRoom = 22;
} // namespace

TColumnRoleBar::TColumnRoleBar(QTableView *view, QWidget *parent)
    : QWidget(parent)
    , FTexts(u"TfmCSVMapper", [this] { ApplyTexts(); })
    , FView(view)
    , FClip(new QWidget(this))
{
    setObjectName(QStringLiteral("ColumnRoleBar"));
    QToolButton probe;
    setFixedHeight(probe.sizeHint().height() + 2);
    QHeaderView *header = FView->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { Place(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { Place(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { Place(); });
    connect(FView->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Place(); });
    FView->installEventFilter(this);
    FTexts.Register();
}

void TColumnRoleBar::SetColumns(const QStringList &names, const QHash<QString, QString> &captions, const TCSVConfig &config)
{
    const qsizetype count = names.size() > maxButtons ? 0 : names.size();
    while (FButtons.size() > std::size_t(count)) {
        delete FButtons.back();
        FButtons.pop_back();
    }
    while (FButtons.size() < std::size_t(count)) {
        const int column = int(FButtons.size());
        auto *button = new QToolButton(FClip);
        button->setObjectName(QStringLiteral("btColumnRole%1").arg(column));
        button->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(button);
        connect(menu, &QMenu::aboutToShow, this, [this, column] { FillMenu(column); });
        button->setMenu(menu);
        FButtons.push_back(button);
    }
    FNames = names.mid(0, count);
    FCaptions = captions;
    FRoles.assign(std::size_t(count), -1);
    for (qsizetype c = 0; c < count; ++c) {
        FRoles[std::size_t(c)] = MappableRoles::RoleOf(config, FNames[c]);
        ShowButtonText(int(c));
    }
    Place();
}

QToolButton *TColumnRoleBar::Button(int column) const
{
    return column >= 0 && std::size_t(column) < FButtons.size() ? FButtons[std::size_t(column)] : nullptr;
}

QMenu *TColumnRoleBar::RoleMenu(int column)
{
    QToolButton *button = Button(column);
    if (!button)
        return nullptr;
    FillMenu(column);
    return button->menu();
}

QString TColumnRoleBar::RoleCaption(const QString &role) const
{
    return TfmCSVMapper::RoleCaption(FTexts, role);
}

void TColumnRoleBar::ApplyTexts()
{
    for (std::size_t c = 0; c < FButtons.size(); ++c)
        ShowButtonText(int(c));
    Q_EMIT TextsChanged();
}

// "Do not use", the roles of a bank or card statement, then the others in a submenu; the
// column's role is checked.
void TColumnRoleBar::FillMenu(int column)
{
    QMenu *menu = FButtons[std::size_t(column)]->menu();
    menu->clear();
    // The group and the submenu of the last opening go with their actions.
    qDeleteAll(menu->findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly));
    qDeleteAll(menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
    auto *group = new QActionGroup(menu);
    const QString name = FNames[column];
    const auto add = [&](QMenu *to, const QString &text, int role) {
        QAction *action = to->addAction(text);
        action->setCheckable(true);
        action->setChecked(FRoles[std::size_t(column)] == role);
        action->setData(role);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, name, role] { Q_EMIT RoleChosen(name, role); });
    };
    add(menu, FTexts.Text(TCSVMapperKey::DoNotUse), -1);
    menu->addSeparator();
    QMenu *more = nullptr;
    const auto roles = MappableRoles::All();
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const QString caption = TfmCSVMapper::RoleCaption(FTexts, roles[i].Text.toString());
        if (!roles[i].More) {
            add(menu, caption, int(i));
            continue;
        }
        if (!more) {
            menu->addSeparator();
            more = menu->addMenu(FTexts.Text(TCSVMapperKey::MoreRoles));
            more->setObjectName(QStringLiteral("mnMoreRoles"));
        }
        add(more, caption, int(i));
    }
}

void TColumnRoleBar::ShowButtonText(int column)
{
    QToolButton *button = FButtons[std::size_t(column)];
    const auto found = FCaptions.constFind(FNames[column]);
    const bool hasRole = found != FCaptions.constEnd();
    const QString text = hasRole ? *found : FTexts.Text(TCSVMapperKey::DoNotUse);
    QFont font = button->font();
    font.setBold(hasRole);
    button->setFont(font);
    button->setToolTip(FNames[column] + QStringLiteral(" \u2192 ") + text);
    button->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(0, button->width() - arrowRoom)));
}

// The strip is laid out with the table's frame; the buttons sit over the columns as the
// header shows them, inside a clip as wide as the table's viewport. A column partly scrolled
// out gets a button over its visible part; one with too little of it in sight, none.
void TColumnRoleBar::Place()
{
    const QWidget *viewport = FView->viewport();
    const int left = viewport->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    const int clipWidth = std::max(0, std::min(viewport->width(), width() - left));
    FClip->setGeometry(left, 0, clipWidth, height());
    const QHeaderView *header = FView->horizontalHeader();
    for (std::size_t c = 0; c < FButtons.size(); ++c) {
        QToolButton *button = FButtons[c];
        const int column = int(c);
        const int start = std::max(0, header->sectionViewportPosition(column));
        const int end = std::min(clipWidth, header->sectionViewportPosition(column) + header->sectionSize(column));
        if (header->isSectionHidden(column) || end - start < 2 * arrowRoom) {
            button->hide();
            continue;
        }
        const QRect place(start, 1, end - start, height() - 2);
        if (button->geometry() != place) {
            button->setGeometry(place);
            ShowButtonText(column);
        }
        button->show();
    }
}

bool TColumnRoleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FView && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        Place();
    return QWidget::eventFilter(watched, event);
}

void TColumnRoleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Place();
}
