// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/import/fmcsvmapper.h"

#include <algorithm>
#include <span>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/import/csvparser.h"
#include "core/import/csvreader.h"
#include "core/import/mappableroles.h"
#include "core/output/qifparser.h"
#include "gui/app/cursorguard.h"
#include "gui/app/dialogrunner.h"
#include "gui/import/sourcetablemodel.h"

namespace
{

constexpr int designedWidth = 617;
constexpr int designedHeight = 352;
// Wider than the 249 pixels of the original layout: our default font is larger, and "Do not use"
// must show whole beside "Quantity of Shares".
constexpr int scrollBoxWidth = 285;
constexpr int bottomPanelHeight = 36;
constexpr int topPanelHeight = 41;
constexpr int firstRowY = 10;
// Column names longer than this are cut in a closed role box (the list and the tooltip show
// them whole).
constexpr int maxShownNameLength = 28;

} // namespace

TfmCSVMapper::TfmCSVMapper(const QStringList &CSV, const TCSVConfig &CSVConfig, const QString &profilename,
                           QWidget *parent, const TSourceTableModel *parsedRows)
    : QDialog(parent)
    , FTexts(u"TfmCSVMapper", [this] { ApplyTexts(); })
    , FCSVLines(CSV)
    , FConf(CSVConfig)
{
    setObjectName(QStringLiteral("fmCSVMapper"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The layout fields of the top panel are kept for a later layout editor; nothing reads them.
    FPaTop = new QWidget(this);
    FPaTop->setObjectName(QStringLiteral("paTop"));
    auto *top = new QHBoxLayout(FPaTop);
    auto *startLine = new QSpinBox(FPaTop);
    startLine->setObjectName(QStringLiteral("edStartLine"));
    startLine->setRange(1, 10000000);
    FStartLineLabel = new QLabel(FPaTop);
    top->addWidget(FStartLineLabel);
    top->addWidget(startLine);
    FPaTop->setFixedHeight(topPanelHeight);
    FPaTop->setVisible(false);
    outer->addWidget(FPaTop);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter, 1);

    FScrollBox = new QScrollArea(splitter);
    FScrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    FScrollBox->setWidgetResizable(true);
    FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *panel1 = new QWidget(splitter);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QVBoxLayout(panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    FCSVView = new QTableView(panel1);
    FCSVView->setObjectName(QStringLiteral("CSVView"));
    FCSVView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FCSVView->verticalHeader()->setDefaultSectionSize(FCSVView->fontMetrics().height() + 6);
    // Columns are fitted to their first rows, as in the main window's source table: measuring
    // a thousand rows of a large statement held the dialog up.
    FCSVView->horizontalHeader()->setResizeContentsPrecision(200);
    FPreviewModel = new TSourceTableModel(this);
    FCSVView->setModel(FPreviewModel);
    panelLayout->addWidget(FCSVView, 1);

    auto *panel2 = new QWidget(panel1);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setMinimumHeight(bottomPanelHeight);
    auto *bottom = new QHBoxLayout(panel2);
    bottom->setContentsMargins(6, 4, 6, 4);
    FProfile = new QLineEdit(panel2);
    FProfile->setObjectName(QStringLiteral("edProfile"));
    FProfile->setFixedWidth(153);
    FProfile->installEventFilter(this);
    FSave = new QPushButton(panel2);
    FSave->setObjectName(QStringLiteral("btOk"));
    FSave->setDefault(true);
    FCancel = new QPushButton(panel2);
    FCancel->setObjectName(QStringLiteral("Button1"));
    bottom->addWidget(FProfile);
    bottom->addStretch(1);
    bottom->addWidget(FSave);
    bottom->addWidget(FCancel);
    panelLayout->addWidget(panel2);

    splitter->addWidget(FScrollBox);
    splitter->addWidget(panel1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({scrollBoxWidth, designedWidth - scrollBoxWidth});

    connect(FSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FProfile, &QLineEdit::textChanged, this, [this] { edProfileChange(); });

    int contentHeight = 0;
    {
        TCursorGuard hourglass;
        QStringList names;
        if (!GetHeaderNames(FCSVLines, names, FConf))
            names.clear();
        BuildRoleRows(names);
        FillPreview(parsedRows);
        contentHeight = FScrollBox->widget()->sizeHint().height();
    }
    FTexts.Register();
    FitWidth(splitter);
    FitHeight(contentHeight);

    FProfile->setText(profilename);
    edProfileEnter();
    edProfileExit();
    edProfileChange();
}

QStringList TfmCSVMapper::RoleTexts()
{
    QStringList texts;
    for (const TMappableRole &row : MappableRoles::All())
        texts.append(row.Text.toString());
    return texts;
}

void TfmCSVMapper::BuildRoleRows(const QStringList &names)
{
    auto *rows = new QWidget(FScrollBox);
    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(0, firstRowY, 4, firstRowY);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    const QStringList shownNames = MappableRoles::DisplayNames(FCSVLines, names, FConf);
    const QRect workArea = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect();
    int line = 0;
    const auto addRowAt = [&](QLabel *label, QWidget *box, int at) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        grid->addWidget(label, at, 0);
        grid->addWidget(box, at, 1);
    };
    const auto addRow = [&](QLabel *label, QWidget *box) { addRowAt(label, box, line++); };
    qsizetype longest = 0;
    for (const QString &name : shownNames)
        longest = std::max(longest, name.size());
    // A bank or card statement's roles first; the investment and split roles below the "More
    // roles" switch, folded unless one of them is in use.
    const std::span<const TMappableRole> roleRows = MappableRoles::All();
    const int mainRoles = int(std::count_if(roleRows.begin(), roleRows.end(), [](const TMappableRole &r) { return !r.More; }));
    int mainLine = 0;
    int moreLine = mainRoles + 1;
    bool moreInUse = false;
    FMoreRoles = new QToolButton(rows);
    FMoreRoles->setObjectName(QStringLiteral("btMoreRoles"));
    FMoreRoles->setCheckable(true);
    FMoreRoles->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FMoreRoles->setAutoRaise(true);
    grid->addWidget(FMoreRoles, mainRoles, 0, 1, 2);
    for (const TMappableRole &role : roleRows) {
        auto *box = new QComboBox(rows);
        FillRoleBox(box, names, shownNames);
        // Long column names must not widen the row past the scroll box; the list shows them whole.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(std::clamp(int(longest), 4, maxShownNameLength));
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
        box->setMaxVisibleItems(std::max(8, workArea.height() / 2 / std::max(1, box->sizeHint().height())));
        const QString &column = FConf.*role.Field;
        // A column the statement does not have reads as "Do not use".
        box->setCurrentIndex(column.isEmpty() ? 0 : int(names.indexOf(column)) + 1);
        box->setProperty("tag", int(FRoleBoxes.size()));
        box->setToolTip(box->currentText());
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            box->setToolTip(box->currentText());
            MarkChosenColumns();
        });
        auto *label = new QLabel(rows);
        FRoleBoxes.push_back(box);
        FRoleLabels.push_back(label);
        if (role.More) {
            addRowAt(label, box, moreLine++);
            FMoreRoleWidgets << label << box;
            moreInUse = moreInUse || box->currentIndex() > 0;
        } else {
            addRowAt(label, box, mainLine++);
        }
    }
    line = moreLine;
    connect(FMoreRoles, &QToolButton::toggled, this, [this](bool shown) { ShowMoreRoles(shown); });
    FMoreRoles->setChecked(moreInUse);
    ShowMoreRoles(moreInUse);

    FAccountQIFType = new QComboBox(rows);
    FAccountQIFType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FAccountQIFType->setMinimumContentsLength(4);
    FAccountQIFType->setObjectName(QStringLiteral("AccountQIFType"));
    QStringList types;
    TQIFParser::FillAccountTypes(types);
    FAccountQIFType->addItems(types);
    FAccountQIFType->setCurrentIndex(std::max<qsizetype>(0, types.indexOf(FConf.OutputAccountQIFType)));
    FAccountQIFTypeLabel = new QLabel(rows);
    addRow(FAccountQIFTypeLabel, FAccountQIFType);

    FAccountName = new QLineEdit(FConf.OutputAccountName, rows);
    FAccountName->setObjectName(QStringLiteral("AccountName"));
    FAccountNameLabel = new QLabel(rows);
    addRow(FAccountNameLabel, FAccountName);
    grid->setRowStretch(line, 1);
    FScrollBox->setWidget(rows);
}

// Every role box lists "Do not use", then the columns by the names a user reads; each entry
// carries the column's own name, which the configuration takes.
void TfmCSVMapper::FillRoleBox(QComboBox *box, const QStringList &names, const QStringList &shownNames) const
{
    box->addItem(FTexts.Text(TCSVMapperKey::DoNotUse), QString());
    for (qsizetype i = 0; i < names.size(); ++i) {
        box->addItem(shownNames.value(i, names[i]), names[i]);
        box->setItemData(box->count() - 1, shownNames.value(i, names[i]), Qt::ToolTipRole);
    }
}

// The preview's header names the role of every chosen column, and the column is tinted.
void TfmCSVMapper::MarkChosenColumns()
{
    QHash<QString, QString> roles;
    for (std::size_t i = 0; i < FRoleBoxes.size(); ++i) {
        const QString column = FRoleBoxes[i]->currentData().toString();
        if (column.isEmpty())
            continue;
        QString &shown = roles[column];
        const QString caption = RoleCaption(MappableRoles::All()[i].Text.toString());
        shown = shown.isEmpty() ? caption : shown + QStringLiteral(" + ") + caption;
    }
    if (FPreviewModel->SetRoles(roles))
        FCSVView->resizeColumnsToContents();
}

void TfmCSVMapper::ShowMoreRoles(bool shown)
{
    for (QWidget *widget : std::as_const(FMoreRoleWidgets))
        widget->setVisible(shown);
    FMoreRoles->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
}

void TfmCSVMapper::FillPreview(const TSourceTableModel *parsedRows)
{
    // Rows parsed from these very lines (the same list, not a copy) with the same separator are
    // what a parse here would report again.
    if (parsedRows && parsedRows->Lines().constData() == FCSVLines.constData()
        && parsedRows->Lines().size() == FCSVLines.size() && parsedRows->Separator() == FConf.CFieldSeparator) {
        FPreviewModel->ShowRowsOf(*parsedRows);
    } else {
        QStringList lines = FCSVLines;
        const auto onHeader = [this, &lines](const QStringList &Header) {
            FPreviewModel->SetHeader(Header, lines, FConf.CFieldSeparator);
        };
        const auto onRow = [this](unsigned RowNumber, const QStringList &, const QStringList &, const TCSVConfig &,
                                  const QString &) {
            FPreviewModel->AddRow(RowNumber);
            return false;
        };
        ParseCSVLines(lines, FConf, nullptr, QString(), onRow, onHeader, nullptr);
        FPreviewModel->Publish();
    }
    FCSVView->resizeColumnsToContents();
}

// The role rows get the room their labels and column names ask for (the translated labels
// set already), up to half the screen; the preview beside them the room its columns ask for,
// at least its designed width, the whole dialog at most nine tenths of the screen.
void TfmCSVMapper::FitWidth(QSplitter *splitter)
{
    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 2 * designedWidth;
    const int wanted = FScrollBox->widget()->sizeHint().width() + FScrollBox->verticalScrollBar()->sizeHint().width()
                       + 2 * FScrollBox->frameWidth();
    const int rolesWidth = std::clamp(wanted, scrollBoxWidth, std::max(scrollBoxWidth, screenWidth / 2));
    // The preview as wide as its columns where the screen has room, so the chosen ones show.
    const int previewColumns = FCSVView->horizontalHeader()->length() + FCSVView->verticalHeader()->sizeHint().width()
                               + FCSVView->verticalScrollBar()->sizeHint().width() + 2 * FCSVView->frameWidth();
    const int previewWidth = std::clamp(previewColumns, designedWidth - scrollBoxWidth,
                                        std::max(designedWidth - scrollBoxWidth, screenWidth * 9 / 10 - rolesWidth));
    resize(std::min(rolesWidth + previewWidth, screenWidth), designedHeight);
    splitter->setSizes({rolesWidth, previewWidth});
}

void TfmCSVMapper::FitHeight(int contentHeight)
{
    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    // The frame and title bar come on top of the dialog's own height; before the dialog is shown
    // the window system has not said how tall they are, so the style's title bar and two frames
    // stand in for them.
    const int frame = isVisible() ? frameGeometry().height() - height()
                                  : style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    const int limit = screen ? screen->availableGeometry().height() - std::max(frame, 32) : contentHeight;
    resize(width(), std::min(topPanelHeight + contentHeight, limit));
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

void TfmCSVMapper::ApplyTexts()
{
    using K = TCSVMapperKey;
    setWindowTitle(FTexts.Text(K::Caption));
    FStartLineLabel->setText(FTexts.Text(K::StartLineLabel));
    FMoreRoles->setText(FTexts.Text(K::MoreRoles));
    for (std::size_t i = 0; i < FRoleLabels.size(); ++i)
        FRoleLabels[i]->setText(RoleCaption(MappableRoles::All()[i].Text.toString()));
    FAccountQIFTypeLabel->setText(FTexts.Text(K::OutputAccountTypeLabel));
    FAccountNameLabel->setText(FTexts.Text(K::OutputAccountNameLabel));
    FProfile->setPlaceholderText(FTexts.Text(K::ProfilePlaceholder));
    FSave->setText(FTexts.Text(K::SaveButton));
    FCancel->setText(FTexts.Text(K::CancelButton));
    for (QComboBox *box : FRoleBoxes)
        box->setItemText(0, FTexts.Text(K::DoNotUse));
    MarkChosenColumns();
}

// A role's label in the window's language. The role keys hold the roles' English texts; the
// numbered split roles share one text each, with %d for the number ("Split Category 3").
QString TfmCSVMapper::RoleCaption(const QString &role) const
{
    return RoleCaption(FTexts, role);
}

QString TfmCSVMapper::RoleCaption(const TWindowTexts &texts, const QString &role)
{
    static const QRegularExpression numbered(QStringLiteral("^(Split|Split Category) (\\d+)$"));
    if (const QRegularExpressionMatch match = numbered.match(role); match.hasMatch()) {
        const auto key = match.captured(1) == u"Split" ? TCSVMapperKey::RoleSplit : TCSVMapperKey::RoleSplitCategory;
        return texts.Text(key).replace(QStringLiteral("%d"), match.captured(2));
    }
    for (const TTranslationKey &key : FindTranslationKeyTable(texts.GetTranslateSectionName())->Keys) {
        if (key.Sets == u"role label" && key.Text == role)
            return texts.Text(key.Key);
    }
    return role;
}

TCSVConfig TfmCSVMapper::ChosenConfig() const
{
    TCSVConfig config = FConf;
    for (std::size_t i = 0; i < FRoleBoxes.size(); ++i) {
        const QComboBox *box = FRoleBoxes[i];
        if (box->currentIndex() < 0)
            continue;
        config.*MappableRoles::All()[i].Field = box->currentData().toString();
    }
    config.OutputAccountQIFType = FAccountQIFType->currentText();
    config.OutputAccountName = FAccountName->text();
    return config;
}

QString TfmCSVMapper::ProfileName() const
{
    return FProfile->text().trimmed();
}

bool TfmCSVMapper::DoCSVMapping(const QStringList &CSV, TCSVConfig &CSVConfig, QString &profilename,
                                QWidget *parent, const TSourceTableModel *parsedRows)
{
    TfmCSVMapper dialog(CSV, CSVConfig, profilename, parent, parsedRows);
    if (TDialogRunner::Exec(dialog) != QDialog::Accepted)
        return false;
    // The caller's configuration is the one the dialog started from: only the shown roles and
    // the output fields change.
    const TCSVConfig chosen = dialog.ChosenConfig();
    for (const TMappableRole &role : MappableRoles::All())
        CSVConfig.*role.Field = chosen.*role.Field;
    CSVConfig.OutputAccountQIFType = chosen.OutputAccountQIFType;
    CSVConfig.OutputAccountName = chosen.OutputAccountName;
    profilename = dialog.ProfileName();
    return true;
}

void TfmCSVMapper::edProfileChange()
{
    const QString name = FProfile->text().trimmed();
    FSave->setEnabled(!name.isEmpty() && name != FTexts.Text(TCSVMapperKey::ProfilePlaceholder));
}

// The placeholder itself is drawn by the edit while it is empty; entering shows the text upright,
// leaving an empty edit shows the placeholder in italics.
void TfmCSVMapper::edProfileEnter()
{
    if (FProfile->text() == FTexts.Text(TCSVMapperKey::ProfilePlaceholder))
        FProfile->clear();
    QFont font = FProfile->font();
    font.setItalic(false);
    FProfile->setFont(font);
}

void TfmCSVMapper::edProfileExit()
{
    if (!FProfile->text().isEmpty())
        return;
    QFont font = FProfile->font();
    font.setItalic(true);
    FProfile->setFont(font);
}

bool TfmCSVMapper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FProfile) {
        if (event->type() == QEvent::FocusIn)
            edProfileEnter();
        else if (event->type() == QEvent::FocusOut)
            edProfileExit();
    }
    return QDialog::eventFilter(watched, event);
}
