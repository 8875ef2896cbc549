// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/import/fmcsvmapper.h"

#include <algorithm>
#include <array>
#include <string_view>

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
#include "core/output/qifparser.h"
#include "gui/app/cursorguard.h"
#include "gui/app/dialogrunner.h"
#include "gui/import/sourcetablemodel.h"

namespace
{

struct TRoleRow
{
    std::u16string_view Text;
    QString TCSVConfig::*Field;
};

// The role rows in the order the dialog shows them.
constexpr std::array<TRoleRow, 38> roleRows = {{
    {u"Date", &TCSVConfig::DateField},
    {u"Memo", &TCSVConfig::MemoField},
    {u"Amount", &TCSVConfig::AmountField},
    {u"Debit", &TCSVConfig::AmountOutField},
    {u"Credit", &TCSVConfig::AmountInField},
    {u"Category", &TCSVConfig::CategoryField},
    {u"Name (Payee/r)", &TCSVConfig::NameField},
    {u"Doc/Check #", &TCSVConfig::CheckField},
    {u"Tags", &TCSVConfig::TagField},
    {u"Account Name", &TCSVConfig::AccountField},
    {u"Account Type", &TCSVConfig::AccountTypeField},
    {u"Address", &TCSVConfig::AddressField},
    {u"Cleared", &TCSVConfig::ClearedField},
    {u"Reimburse", &TCSVConfig::ReimbursedField},
    {u"Investment Action", &TCSVConfig::InvestmentActionField},
    {u"Security Name", &TCSVConfig::SecurityNameField},
    {u"Ticker", &TCSVConfig::TickerField},
    {u"Price", &TCSVConfig::PriceField},
    {u"Quantity of Shares", &TCSVConfig::QuantityField},
    {u"Commission", &TCSVConfig::CommissionField},
    {u"Transferred", &TCSVConfig::AmountTransferredField},
    {u"DEBIT/CREDIT", &TCSVConfig::ColumnTypeField},
    {u"Split 1", &TCSVConfig::Split1Field},
    {u"Split Category 1", &TCSVConfig::Split1CategoryField},
    {u"Split 2", &TCSVConfig::Split2Field},
    {u"Split Category 2", &TCSVConfig::Split2CategoryField},
    {u"Split 3", &TCSVConfig::Split3Field},
    {u"Split Category 3", &TCSVConfig::Split3CategoryField},
    {u"Split 4", &TCSVConfig::Split4Field},
    {u"Split Category 4", &TCSVConfig::Split4CategoryField},
    {u"Split 5", &TCSVConfig::Split5Field},
    {u"Split Category 5", &TCSVConfig::Split5CategoryField},
    {u"Split 6", &TCSVConfig::Split6Field},
    {u"Split Category 6", &TCSVConfig::Split6CategoryField},
    {u"Split 7", &TCSVConfig::Split7Field},
    {u"Split Category 7", &TCSVConfig::Split7CategoryField},
    {u"Split 8", &TCSVConfig::Split8Field},
    {u"Split Category 8", &TCSVConfig::Split8CategoryField},
}};

// The roles of investment and split statements, folded under "More roles".
bool IsMoreRole(const TRoleRow &role)
{
    static const std::array<QString TCSVConfig::*, 6> investment = {
        &TCSVConfig::InvestmentActionField, &TCSVConfig::SecurityNameField, &TCSVConfig::TickerField,
        &TCSVConfig::PriceField,            &TCSVConfig::QuantityField,     &TCSVConfig::CommissionField};
    return role.Text.starts_with(u"Split") || std::find(investment.begin(), investment.end(), role.Field) != investment.end();
}

QString toQString(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

constexpr int designedWidth = 617;
constexpr int designedHeight = 352;
// Wider than the 249 pixels of the original layout: our default font is larger, and "Do not use"
// must show whole beside "Quantity of Shares".
constexpr int scrollBoxWidth = 285;
constexpr int bottomPanelHeight = 36;
constexpr int topPanelHeight = 41;
constexpr int firstRowY = 10;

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
    resize(designedWidth, designedHeight);
    FitHeight(contentHeight);

    FProfile->setText(profilename);
    edProfileEnter();
    edProfileExit();
    edProfileChange();
}

QStringList TfmCSVMapper::RoleTexts()
{
    QStringList texts;
    for (const TRoleRow &row : roleRows)
        texts.append(toQString(row.Text));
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

    QStringList entries{FTexts.Text(TCSVMapperKey::DoNotUse)};
    entries.append(names);
    const QRect workArea = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect();
    int line = 0;
    const auto addRowAt = [&](QLabel *label, QWidget *box, int at) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        grid->addWidget(label, at, 0);
        grid->addWidget(box, at, 1);
    };
    const auto addRow = [&](QLabel *label, QWidget *box) { addRowAt(label, box, line++); };
    // A bank or card statement's roles first; the investment and split roles below the "More
    // roles" switch, folded unless one of them is in use.
    const int mainRoles = int(std::count_if(roleRows.begin(), roleRows.end(), [](const TRoleRow &r) { return !IsMoreRole(r); }));
    int mainLine = 0;
    int moreLine = mainRoles + 1;
    bool moreInUse = false;
    FMoreRoles = new QToolButton(rows);
    FMoreRoles->setObjectName(QStringLiteral("btMoreRoles"));
    FMoreRoles->setCheckable(true);
    FMoreRoles->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FMoreRoles->setAutoRaise(true);
    grid->addWidget(FMoreRoles, mainRoles, 0, 1, 2);
    for (const TRoleRow &role : roleRows) {
        auto *box = new QComboBox(rows);
        box->addItems(entries);
        // Long column names must not widen the row past the scroll box; the list shows them whole.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(4);
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
        box->setMaxVisibleItems(std::max(8, workArea.height() / 2 / std::max(1, box->sizeHint().height())));
        const QString &column = FConf.*role.Field;
        // A column the statement does not have reads as "Do not use".
        box->setCurrentIndex(column.isEmpty() ? 0 : int(names.indexOf(column)) + 1);
        box->setProperty("tag", int(FRoleBoxes.size()));
        auto *label = new QLabel(rows);
        FRoleBoxes.push_back(box);
        FRoleLabels.push_back(label);
        if (IsMoreRole(role)) {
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
    for (std::size_t i = 0; i < roleRows.size(); ++i)
        FRoleLabels[i]->setText(RoleCaption(toQString(roleRows[i].Text)));
    FAccountQIFTypeLabel->setText(FTexts.Text(K::OutputAccountTypeLabel));
    FAccountNameLabel->setText(FTexts.Text(K::OutputAccountNameLabel));
    FProfile->setPlaceholderText(FTexts.Text(K::ProfilePlaceholder));
    FSave->setText(FTexts.Text(K::SaveButton));
    FCancel->setText(FTexts.Text(K::CancelButton));
    for (QComboBox *box : FRoleBoxes)
        box->setItemText(0, FTexts.Text(K::DoNotUse));
}

// A role's label in the window's language. The role keys hold the roles' English texts; the
// numbered split roles share one text each, with %d for the number ("Split Category 3").
QString TfmCSVMapper::RoleCaption(const QString &role) const
{
    static const QRegularExpression numbered(QStringLiteral("^(Split|Split Category) (\\d+)$"));
    if (const QRegularExpressionMatch match = numbered.match(role); match.hasMatch()) {
        const auto key = match.captured(1) == u"Split" ? TCSVMapperKey::RoleSplit : TCSVMapperKey::RoleSplitCategory;
        return FTexts.Text(key).replace(QStringLiteral("%d"), match.captured(2));
    }
    for (const TTranslationKey &key : FindTranslationKeyTable(FTexts.GetTranslateSectionName())->Keys) {
        if (key.Sets == u"role label" && key.Text == role)
            return FTexts.Text(key.Key);
    }
    return role;
}

TCSVConfig TfmCSVMapper::ChosenConfig() const
{
    TCSVConfig config = FConf;
    for (std::size_t i = 0; i < roleRows.size(); ++i) {
        const QComboBox *box = FRoleBoxes[i];
        if (box->currentIndex() < 0)
            continue;
        config.*roleRows[i].Field = box->currentIndex() == 0 ? QString() : box->currentText();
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
    for (const TRoleRow &role : roleRows)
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
