// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/fmmain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/app/conversionsession.h"
#include "core/app/productidentity.h"
#include "core/app/hinthelper.h"
#include "core/app/sessionoptions.h"
#include "core/buildoptions.h"
#include "core/i18n/keytables.h"
#include "core/output/qiftargets.h"
#include "gui/app/accountmappingpanel.h"
#include "gui/app/backgroundload.h"
#include "gui/app/checkcaption.h"
#include "gui/app/helpframe.h"
#include "gui/app/gridcolumns.h"
#include "gui/app/mappingpage.h"
#include "gui/app/mnemonics.h"
#include "gui/app/reviewgridmodel.h"
#include "gui/app/sidecolumn.h"
#include "gui/i18n/languagemenu.h"
#include "gui/import/columnrolebar.h"
#include "gui/import/rawtextview.h"
#include "gui/import/sourcetablemodel.h"
#if QUORVEX_SELF_UPDATE
#include "gui/update/checkforupdates.h"
#endif

namespace
{

// Fixed widths in pixels for the two side columns, handed to TSideColumn; the help panel takes the
// input width as its own minimum so that it lines up under that column.
constexpr int inputColumnWidth = 176;
constexpr int outputColumnWidth = 196;
constexpr int helpPanelHeight = 118;

// A label over the control it names, in a column that is too narrow for both on one line.
void addLabelled(QVBoxLayout *column, QLabel *label, QWidget *control)
{
    // The buddy lets a mnemonic in the label's translated text move focus to the control. Adding
    // the label before the control puts it above the control in the vertical column.
    label->setBuddy(control);
    column->addWidget(label);
    column->addWidget(control);
}

// A button that shares its row with another gets less than its size hint, but never less than
// its caption: a longer caption widens the column instead.
void keepCaptionWhole(QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // The frame is the part of the button's current rect that the style does not give to the
    // contents. For example, a 90 px button whose contents rect is 74 px gives 16. With a 60 px
    // caption the minimum then becomes 60 + 16 + 8 = 84 px.
    const int frame = option.rect.width() -
                      button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + frame + 8);
}

void configureListView(QTableView *view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->setAlternatingRowColors(false);
    view->verticalHeader()->setVisible(false);
    // Every row gets one line of the font plus 6 px. Word wrap is off, so a row never needs more
    // than one line.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setHighlightSections(false);
    // Resizing to contents measures at most 200 rows rather than all of them, which keeps
    // resizeColumnsToContents bounded on long statements.
    view->horizontalHeader()->setResizeContentsPrecision(200);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace

void TfmMain::CreateMenus()
{
    // Menus and actions are created with empty captions. ApplyTexts fills every one of them and
    // dereferences these pointers, so it can only run after CreateMenus.
    mnFile = menuBar()->addMenu(QString());
    mnFile->setObjectName(QStringLiteral("mnFile"));
    mnLoad = mnFile->addAction(QString(), this, [this] { btReadFileClick(); });
    mnLoad->setShortcut(QKeySequence::Open);
    mnOpenRecent = mnFile->addMenu(QString());
    mnOpenRecent->setObjectName(QStringLiteral("mnOpenRecent"));
    // The recent-files submenu is rebuilt each time it is about to open rather than kept up to
    // date as files are loaded; the forget-history submenu below works the same way.
    connect(mnOpenRecent, &QMenu::aboutToShow, this, [this] { RebuildRecentMenu(); });
    mnSave = mnFile->addAction(QString(), this, [this] { btSaveClick(); });
    mnSave->setShortcut(QKeySequence::Save);
    mnOpenMappingFolder = mnFile->addAction(QString(), this, [this] { OpenMappingFolder(); });
    mnForgetHistory = mnFile->addMenu(QString());
    mnForgetHistory->setObjectName(QStringLiteral("mnForgetHistory"));
    connect(mnForgetHistory, &QMenu::aboutToShow, this, [this] { RebuildForgetHistoryMenu(); });
    mnFile->addSeparator();
    // Exit goes through QWidget::close, so it takes the same path as closing the window from its
    // title bar.
    mnExit = mnFile->addAction(QString(), this, &QWidget::close);
    mnExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mnEdit = menuBar()->addMenu(QString());
    mnEdit->setObjectName(QStringLiteral("mnEdit"));
    CreateEditMenu();
    mnLanguage = menuBar()->addMenu(QString());
    mnLanguage->setObjectName(QStringLiteral("mnLanguage"));
    FLanguageMenu = new TLanguageMenu(mnLanguage);
    mnHelp = menuBar()->addMenu(QString());
    mnHelp->setObjectName(QStringLiteral("mnHelp"));
    mnOnlineHelp = mnHelp->addAction(QString(), this, [this] { OpenOnlineHelp(); });
    mnOnlineHelp->setShortcut(QKeySequence::HelpContents);
#if QUORVEX_SELF_UPDATE
    // This action exists only in builds with self-update; ApplyTexts tests the pointer before
    // giving it a caption.
    mnCheckForUpdates = mnHelp->addAction(QString(), this, [this] { CheckForUpdatesNow(false, this); });
    mnCheckForUpdates->setObjectName(QStringLiteral("mnCheckForUpdates"));
#endif
    mnAbout = mnHelp->addAction(QString(), this, [this] { ShowAbout(); });
}

QWidget *TfmMain::CreateInputColumn()
{
    // Every control in the column is parented to content, which TSideColumn wraps at the end. The
    // object names set here are the names under which HelpPanelTexts looks up each control's hint.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(4);

    edFileName = new QLineEdit(content);
    edFileName->setObjectName(QStringLiteral("edFileName"));
    column->addWidget(edFileName);
    auto *loadButtons = new QHBoxLayout;
    btReadFile = new QPushButton(content);
    btReadFile->setObjectName(QStringLiteral("btReadFile"));
    btPasteFromClipboard = new QPushButton(content);
    btPasteFromClipboard->setObjectName(QStringLiteral("btPasteFromClipboard"));
    // Both load buttons share one row, fixed in height and preferred in width; keepCaptionWhole,
    // called from ApplyTexts, stops the row from squeezing either caption.
    for (QPushButton *button : {btReadFile, btPasteFromClipboard}) {
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        loadButtons->addWidget(button);
    }
    column->addLayout(loadButtons);

    cbProfiles = new QComboBox(content);
    cbProfiles->setObjectName(QStringLiteral("cbProfiles"));
    column->addWidget(cbProfiles);
    btReviewMapping = new QPushButton(content);
    btReviewMapping->setObjectName(QStringLiteral("btReviewMapping"));
    btReviewMapping->setEnabled(false);
    column->addWidget(btReviewMapping);

    laInputDateFormat = new QLabel(content);
    cbInputDateFormat = new QComboBox(content);
    cbInputDateFormat->setObjectName(QStringLiteral("cbInputDateFormat"));
    cbInputDateFormat->addItems(TSessionOptions::InputDateFormats());
    addLabelled(column, laInputDateFormat, cbInputDateFormat);
    laDateOrder = new QLabel(content);
    laDateOrder->setObjectName(QStringLiteral("laDateOrder"));
    laDateOrder->setWordWrap(true);
    laDateOrder->setVisible(false);
    column->addWidget(laDateOrder);
    btSwapDayMonth = new QPushButton(content);
    btSwapDayMonth->setObjectName(QStringLiteral("btSwapDayMonth"));
    btSwapDayMonth->setVisible(false);
    column->addWidget(btSwapDayMonth);
    laYear = new QLabel(content);
    edYear = new QSpinBox(content);
    edYear->setObjectName(QStringLiteral("edYear"));
    addLabelled(column, laYear, edYear);
    laInputEncoding = new QLabel(content);
    InputEncoding = new QComboBox(content);
    InputEncoding->setObjectName(QStringLiteral("InputEncoding"));
    // Encodings go in through AddValues so that each item keeps its setting value as data while
    // ShowEncodingCaptions replaces the visible text; the date formats above are plain items with
    // no data.
    AddValues(InputEncoding, TSessionOptions::InputEncodings());
    addLabelled(column, laInputEncoding, InputEncoding);

    rgCreditCardSwitch = new QGroupBox(content);
    rgCreditCardSwitch->setObjectName(QStringLiteral("rgCreditCardSwitch"));
    auto *charges = new QVBoxLayout(rgCreditCardSwitch);
    charges->setSpacing(0);
    charges->setContentsMargins(6, 2, 6, 2);
    rbChargesNegative = new QRadioButton(rgCreditCardSwitch);
    rbChargesNegative->setObjectName(QStringLiteral("rgCreditCardSwitchNegative"));
    rbChargesPositive = new QRadioButton(rgCreditCardSwitch);
    rbChargesPositive->setObjectName(QStringLiteral("rgCreditCardSwitchPositive"));
    charges->addWidget(rbChargesNegative);
    charges->addWidget(rbChargesPositive);
    column->addWidget(rgCreditCardSwitch);

    ckNoBodyDetection = new QCheckBox(content);
    ckNoBodyDetection->setObjectName(QStringLiteral("ckNoBodyDetection"));
    column->addWidget(ckNoBodyDetection);

    rgFieldSeparator = new QGroupBox(content);
    rgFieldSeparator->setObjectName(QStringLiteral("rgFieldSeparator"));
    auto *separators = new QGridLayout(rgFieldSeparator);
    separators->setContentsMargins(6, 2, 6, 2);
    separators->setVerticalSpacing(0);
    FFieldSeparatorButtons = new QButtonGroup(this);
    // There are four radios, with ids 0 to 3. ApplyTexts captions them in this order as automatic,
    // comma, semicolon and tab, so this count and that list must stay the same length.
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(rgFieldSeparator);
        radio->setObjectName(QStringLiteral("rgFieldSeparator%1").arg(i));
        FFieldSeparatorButtons->addButton(radio, i);
        FFieldSeparatorRadios.append(radio);
        separators->addWidget(radio, i, 0);
    }
    // The automatic choice starts checked, so the group never starts with no separator chosen.
    FFieldSeparatorRadios.first()->setChecked(true);
    // Where the table starts, when recognition took a title line for it: 0 finds it.
    laTableStartLine = new QLabel(rgFieldSeparator);
    laTableStartLine->setObjectName(QStringLiteral("laTableStartLine"));
    edTableStartLine = new QSpinBox(rgFieldSeparator);
    edTableStartLine->setObjectName(QStringLiteral("edTableStartLine"));
    // ApplyTexts gives the minimum the automatic caption as special value text, so the box shows
    // that word instead of the digit 0.
    edTableStartLine->setRange(0, 1000000);
    laTableStartLine->setBuddy(edTableStartLine);
    laTableStartLine->setWordWrap(true);
    // Rows 4 and 5 sit below the four radios, which take rows 0 to 3 of the same grid.
    separators->addWidget(laTableStartLine, 4, 0);
    separators->addWidget(edTableStartLine, 5, 0);
    column->addWidget(rgFieldSeparator);

    SwitchPayeeMemo = new QCheckBox(content);
    SwitchPayeeMemo->setObjectName(QStringLiteral("SwitchPayeeMemo"));
    laSwitchPayeeMemo = new TCheckCaption(SwitchPayeeMemo, content);
    // Row reparents both the box and its caption into a new row widget, so the row is what goes
    // into the column.
    column->addWidget(TCheckCaption::Row(SwitchPayeeMemo, laSwitchPayeeMemo, content));
    // The stretch takes the spare height at the bottom, keeping the controls packed at the top of
    // the column.
    column->addStretch(1);

    // The column's widgets were built inside content, but it is the wrapping side column that is
    // returned and placed in the window.
    FInputScroll = new TSideColumn(content, inputColumnWidth, QStringLiteral("sbInput"), this);
    return FInputScroll;
}

QWidget *TfmMain::CreateHelpPanel()
{
    auto *panel = new THelpFrame(helpPanelHeight);
    FHelpFrame = panel;
    panel->setObjectName(QStringLiteral("paHelp"));
    panel->setFrameShape(QFrame::StyledPanel);
    // As wide as the input column above it, which may widen for longer captions.
    panel->setMinimumWidth(inputColumnWidth);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    laHelpHint = new QLabel(panel);
    laHelpHint->setObjectName(QStringLiteral("laHelpHint"));
    laHelpHint->setWordWrap(true);
    laHelpHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps a hint that happens to contain markup-like characters from being rendered
    // as rich text.
    laHelpHint->setTextFormat(Qt::PlainText);
    layout->addWidget(laHelpHint, 1);
    panel->SetLabel(laHelpHint);
    auto *bottom = new QHBoxLayout;
    FProgress = new QProgressBar(panel);
    FProgress->setObjectName(QStringLiteral("pbLoad"));
    FProgress->setTextVisible(false);
    FProgress->setMaximumHeight(12);
    FProgress->setVisible(false);
    // btHint starts hidden. ApplyTexts captions it either OpenFolder or Help, depending on the
    // session's help panel.
    btHint = new QPushButton(panel);
    btHint->setObjectName(QStringLiteral("btHint"));
    btHint->setVisible(false);
    bottom->addWidget(FProgress, 1);
    // While the progress bar is hidden, this zero-factor stretch takes the free width and keeps
    // btHint at the right edge; while the bar shows, its factor of 1 takes that width instead.
    bottom->addStretch(0);
    bottom->addWidget(btHint);
    layout->addLayout(bottom);
    return panel;
}

QWidget *TfmMain::CreateTransactionsPage()
{
    tsTransactions = new QWidget;
    tsTransactions->setObjectName(QStringLiteral("tsTransactions"));
    auto *layout = new QVBoxLayout(tsTransactions);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);

    layout->addWidget(CreateBalanceBar(tsTransactions));
    lvImport = new QTableView(tsTransactions);
    lvImport->setObjectName(QStringLiteral("lvImport"));
    configureListView(lvImport);
    // The view takes FGridModel as it stands here, and TGridColumns below is given the same
    // pointer, so the model has to be created before the pages are.
    lvImport->setModel(FGridModel);
    // Tab and Shift+Tab move to the next control, not from cell to cell.
    lvImport->setTabKeyNavigation(false);
    new TGridColumns(lvImport, FGridModel);
    lvImport->horizontalHeader()->setSortIndicatorShown(true);
    // Unlike CSVView, this view never enables sorting, so the indicator only starts out on the
    // first column and the view does not reorder rows by itself.
    lvImport->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    layout->addWidget(lvImport, 1);

    paSelection = new QWidget(tsTransactions);
    paSelection->setObjectName(QStringLiteral("paSelection"));
    auto *selection = new QHBoxLayout(paSelection);
    selection->setContentsMargins(0, 0, 0, 0);
    laSelected = new QLabel(paSelection);
    btCheck = new QPushButton(paSelection);
    btCheck->setObjectName(QStringLiteral("btCheck"));
    btUncheck = new QPushButton(paSelection);
    btUncheck->setObjectName(QStringLiteral("btUncheck"));
    btAmountSign = new QPushButton(paSelection);
    btAmountSign->setObjectName(QStringLiteral("btAmountSign"));
    selection->addWidget(laSelected);
    selection->addWidget(btCheck);
    selection->addWidget(btUncheck);
    selection->addWidget(btAmountSign);
    selection->addStretch(1);
    // The selection bar starts hidden.
    paSelection->setVisible(false);
    layout->addWidget(paSelection);

    auto *bottom = new QHBoxLayout;
    laShowDates = new QLabel(tsTransactions);
    cbShowDates = new QComboBox(tsTransactions);
    cbShowDates->setObjectName(QStringLiteral("cbShowDates"));
    cbShowDates->addItems(TSessionOptions::ShowDatesEntries());
    laShowDates->setBuddy(cbShowDates);
    btSave = new QPushButton(tsTransactions);
    btSave->setObjectName(QStringLiteral("btSave"));
    // The font is copied, made bold and set back, so only the convert button is bold.
    QFont bold = btSave->font();
    bold.setBold(true);
    btSave->setFont(bold);
    bottom->addWidget(laShowDates);
    bottom->addWidget(cbShowDates);
    bottom->addStretch(1);
    bottom->addWidget(btSave);
    layout->addLayout(bottom);
    return tsTransactions;
}

QWidget *TfmMain::CreateSourcePage()
{
    tsSource = new QWidget;
    tsSource->setObjectName(QStringLiteral("tsSource"));
    auto *layout = new QVBoxLayout(tsSource);
    layout->setContentsMargins(2, 2, 2, 2);
    pcSource = new QTabWidget(tsSource);
    pcSource->setObjectName(QStringLiteral("pcSource"));
    pcSource->setTabPosition(QTabWidget::South);
    CSVView = new QTableView(pcSource);
    CSVView->setObjectName(QStringLiteral("CSVView"));
    configureListView(CSVView);
    CSVView->setModel(FSourceModel);
    CSVView->setSortingEnabled(true);
    // Section -1 shows no column as sorted at the start.
    CSVView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    meFileSource = new TRawTextView(pcSource);
    meFileSource->setObjectName(QStringLiteral("meFileSource"));
    pcSource->addTab(CSVView, QString());
    pcSource->addTab(meFileSource, QString());
    // The role bar works on CSVView and sits above the tabs; it starts hidden.
    FRoleBar = new TColumnRoleBar(CSVView, tsSource);
    FRoleBar->setVisible(false);
    layout->addWidget(FRoleBar);
    layout->addWidget(pcSource);
    auto *bottom = new QHBoxLayout;
    laMissingRoles = new QLabel(tsSource);
    laMissingRoles->setObjectName(QStringLiteral("laMissingRoles"));
    laMissingRoles->setWordWrap(true);
    laMissingRoles->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold"));
    laMissingRoles->setVisible(false);
    bottom->addWidget(laMissingRoles, 1);
    btSaveRolesProfile = new QPushButton(tsSource);
    btSaveRolesProfile->setObjectName(QStringLiteral("btSaveRolesProfile"));
    btSaveRolesProfile->setEnabled(false);
    bottom->addStretch(0);
    bottom->addWidget(btSaveRolesProfile);
    layout->addLayout(bottom);
    return tsSource;
}

QWidget *TfmMain::CreatePages()
{
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    // Should a translation's page titles not fit, they are shortened rather than cut.
    pcMain->setElideMode(Qt::ElideRight);
    // ApplyTexts finds each tab with indexOf rather than by its position, so the order of these
    // three tabs can change without moving their captions.
    pcMain->addTab(CreateTransactionsPage(), QString());
    pcMain->addTab(CreateSourcePage(), QString());
    // The mapping page is also kept as tsMapping, so ApplyTexts can look up its tab the same way
    // as the two plain pages.
    FMappingPage = new TMappingPage(pcMain);
    tsMapping = FMappingPage;
    pcMain->addTab(FMappingPage, QString());
    return pcMain;
}

QWidget *TfmMain::CreateOutputColumn()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 2, 2, 2);
    column->setSpacing(4);

    laTarget1 = new QLabel(content);
    laTarget1->setObjectName(QStringLiteral("laTarget1"));
    cbTarget = new QComboBox(content);
    cbTarget->setObjectName(QStringLiteral("cbTarget"));
    cbTarget->addItems(QIFTargets());
    addLabelled(column, laTarget1, cbTarget);
    ckMarkAllCleared = new QCheckBox(content);
    ckMarkAllCleared->setObjectName(QStringLiteral("ckMarkAllCleared"));
    laMarkAllCleared = new TCheckCaption(ckMarkAllCleared, content);
    column->addWidget(TCheckCaption::Row(ckMarkAllCleared, laMarkAllCleared, content));

    // The output encoding keeps its label on the same line as the box, unlike the stacked pairs
    // that addLabelled builds; the box takes the rest of the width.
    auto *encodingRow = new QHBoxLayout;
    laQIFOutputEncoding = new QLabel(content);
    QIFOutputEncoding = new QComboBox(content);
    QIFOutputEncoding->setObjectName(QStringLiteral("QIFOutputEncoding"));
    AddValues(QIFOutputEncoding, TSessionOptions::QIFOutputEncodings());
    laQIFOutputEncoding->setBuddy(QIFOutputEncoding);
    encodingRow->addWidget(laQIFOutputEncoding);
    encodingRow->addWidget(QIFOutputEncoding, 1);
    column->addLayout(encodingRow);

    gbDecimals = new QGroupBox(content);
    gbDecimals->setObjectName(QStringLiteral("gbDecimals"));
    auto *decimals = new QGridLayout(gbDecimals);
    decimals->setContentsMargins(6, 2, 6, 4);
    rbQIFOutDot = new QRadioButton(gbDecimals);
    rbQIFOutDot->setObjectName(QStringLiteral("rbQIFOutDot"));
    rbQIFOutComma = new QRadioButton(gbDecimals);
    rbQIFOutComma->setObjectName(QStringLiteral("rbQIFOutComma"));
    laQIFDecimalAmounts = new QLabel(gbDecimals);
    edQIFDecimalAmounts = new QSpinBox(gbDecimals);
    edQIFDecimalAmounts->setObjectName(QStringLiteral("edQIFDecimalAmounts"));
    // Amounts allow 0 to 6 decimals; shares below allow 0 to 10.
    edQIFDecimalAmounts->setRange(0, 6);
    laQIFDecimalShares = new QLabel(gbDecimals);
    edQIFDecimalShares = new QSpinBox(gbDecimals);
    edQIFDecimalShares->setObjectName(QStringLiteral("edQIFDecimalShares"));
    edQIFDecimalShares->setRange(0, 10);
    laQIFDecimalAmounts->setBuddy(edQIFDecimalAmounts);
    laQIFDecimalShares->setBuddy(edQIFDecimalShares);
    decimals->addWidget(rbQIFOutDot, 0, 0);
    decimals->addWidget(rbQIFOutComma, 0, 1);
    decimals->addWidget(laQIFDecimalAmounts, 1, 0);
    decimals->addWidget(edQIFDecimalAmounts, 1, 1);
    decimals->addWidget(laQIFDecimalShares, 2, 0);
    decimals->addWidget(edQIFDecimalShares, 2, 1);
    column->addWidget(gbDecimals);

    laQIFDateFormat = new QLabel(content);
    edQIFDateFormat = new QComboBox(content);
    edQIFDateFormat->setObjectName(QStringLiteral("edQIFDateFormat"));
    // The date format can be typed freely, but NoInsert stops Enter from adding the typed text to
    // the list of choices.
    edQIFDateFormat->setEditable(true);
    edQIFDateFormat->setInsertPolicy(QComboBox::NoInsert);
    addLabelled(column, laQIFDateFormat, edQIFDateFormat);
    DuplicatePayeeMemo = new QCheckBox(content);
    DuplicatePayeeMemo->setObjectName(QStringLiteral("DuplicatePayeeMemo"));
    laDuplicatePayeeMemo = new TCheckCaption(DuplicatePayeeMemo, content);
    column->addWidget(TCheckCaption::Row(DuplicatePayeeMemo, laDuplicatePayeeMemo, content));
    OpenAfterSave = new QCheckBox(content);
    OpenAfterSave->setObjectName(QStringLiteral("OpenAfterSave"));
    laOpenAfterSave = new TCheckCaption(OpenAfterSave, content);
    column->addWidget(TCheckCaption::Row(OpenAfterSave, laOpenAfterSave, content));

    FAccountPanel = new TAccountMappingPanel(content);
    column->addWidget(FAccountPanel);
    column->addStretch(1);

    FOutputScroll = new TSideColumn(content, outputColumnWidth, QStringLiteral("sbOutput"), this);
    return FOutputScroll;
}

void TfmMain::ApplyTexts()
{
    using K = TMainKey;
    // All captions come from FTexts by key. This runs once the controls exist and again from
    // PostTranslate after each translation, so it is repeated on the same widgets.
    const auto text = [this](TMainKey key) { return FTexts.Text(key); };
    const QString product = ProductIdentity::ProductName();
    // The title is built from the product name and version, not from FTexts.
    setWindowTitle(product + QStringLiteral(" (") + ProductIdentity::VersionText() + QStringLiteral(")"));
    FBackgroundLoad->SetTexts(text(K::LoadingText), text(K::LoadingLines));

    mnFile->setTitle(text(K::MenuFile));
    mnLoad->setText(text(K::MenuLoad));
    mnSave->setText(text(K::MenuSave));
    mnOpenMappingFolder->setText(text(K::MenuOpenMappingFolder));
    mnOpenRecent->setTitle(text(K::MenuOpenRecent));
    mnForgetHistory->setTitle(text(K::MenuForgetHistory));
    btNextBreak->setText(text(K::BalanceNextBreak));
    mnExit->setText(text(K::MenuExit));
    mnEdit->setTitle(text(K::MenuEdit));
    mnPasteStatement->setText(text(K::MenuPasteStatement));
    mnCopy->setText(text(K::MenuCopy));
    mnSelectAll->setText(text(K::MenuSelectAll));
    mnCheck->setText(text(K::CheckButton));
    mnUncheck->setText(text(K::UncheckButton));
    mnChangeSign->setText(text(K::ChangeSignButton));
    mnLanguage->setTitle(text(K::MenuLanguage));
    FLanguageMenu->SetCaptions(text(K::MenuAddEditTranslation), text(K::MenuSubmitTranslation),
                               text(K::SendingOffSuffix));
    mnHelp->setTitle(text(K::Help));
    mnOnlineHelp->setText(text(K::MenuOnlineHelp));
    if (mnCheckForUpdates)
        mnCheckForUpdates->setText(text(K::MenuCheckForUpdates));
    mnAbout->setText(text(K::MenuAbout));
    Mnemonics::ApplyToMenuBar(menuBar());

    edFileName->setPlaceholderText(text(K::FileNamePlaceholder));
    btReadFile->setText(text(K::BrowseButton));
    btPasteFromClipboard->setText(text(K::PasteButton));
    // The minimum widths are measured from the captions just set, so every language change
    // measures them again.
    keepCaptionWhole(btReadFile);
    keepCaptionWhole(btPasteFromClipboard);
    // Item 0 of the profile box gets the bracketed automatic caption; an empty box is left alone.
    if (cbProfiles->count() > 0)
        cbProfiles->setItemText(0, AutoProfileText());
    btReviewMapping->setText(text(K::ReviewMappingButton));
    btSaveRolesProfile->setText(text(K::SaveRolesProfileButton));
    laInputDateFormat->setText(text(K::InputDatesLabel));
    laYear->setText(text(K::YearLabel));
    btSwapDayMonth->setText(text(K::SwapDayMonthButton));
    ShowDateOrder();
    laInputEncoding->setText(text(K::InputEncodingLabel));
    // Captions the encoding items again in the new language; their data values stay the same.
    ShowEncodingCaptions(InputEncoding);
    rgCreditCardSwitch->setTitle(text(K::CreditCardSwitchCaption));
    rbChargesNegative->setText(text(K::CreditCardSwitchNegative));
    rbChargesPositive->setText(text(K::CreditCardSwitchPositive));
    ckNoBodyDetection->setText(text(K::ParseAsIs));
    rgFieldSeparator->setTitle(text(K::FieldSeparatorCaption));
    // These captions follow the radio ids 0 to 3, and the first one is also reused below as the
    // table start line's special value text.
    const QStringList separators = {text(K::FieldSeparatorAuto), text(K::FieldSeparatorComma),
                                    text(K::FieldSeparatorSemicolon), text(K::FieldSeparatorTab)};
    for (int i = 0; i < FFieldSeparatorRadios.size(); ++i)
        FFieldSeparatorRadios[i]->setText(separators[i]);
    laTableStartLine->setText(text(K::TableStartLineLabel));
    edTableStartLine->setSpecialValueText(separators[0]);
    laSwitchPayeeMemo->setText(text(K::SwitchPayeeMemo));

    // The hint button's caption follows what the session's help panel currently makes it do.
    btHint->setText(text(FSession->HelpPanel().ButtonOpensFolder() ? K::OpenFolder : K::Help));

    pcMain->setTabText(pcMain->indexOf(tsTransactions), text(K::TransactionsPage));
    pcMain->setTabText(pcMain->indexOf(tsSource), text(K::SourcePage));
    pcMain->setTabText(pcMain->indexOf(tsMapping), text(K::MappingPage));
    pcSource->setTabText(pcSource->indexOf(CSVView), text(K::TableViewPage));
    pcSource->setTabText(pcSource->indexOf(meFileSource), text(K::RawViewPage));
    laSelected->setText(text(K::SelectedLabel));
    btCheck->setText(text(K::CheckButton));
    btUncheck->setText(text(K::UncheckButton));
    btAmountSign->setText(text(K::ChangeSignButton));
    laShowDates->setText(text(K::ShowDatesLabel));
    btSave->setText(text(K::ConvertButton));
    // The mapping page and the account panel take the whole FTexts and caption themselves. The
    // help frame instead receives the list HelpPanelTexts collects from the named controls, so it
    // has to come after they all exist.
    FMappingPage->ApplyTexts(FTexts);

    laTarget1->setText(text(K::TargetLabel));
    laMarkAllCleared->setText(text(K::MarkAllCleared));
    laQIFOutputEncoding->setText(text(K::OutputEncodingLabel));
    ShowEncodingCaptions(QIFOutputEncoding);
    gbDecimals->setTitle(text(K::DecimalsCaption));
    rbQIFOutDot->setText(text(K::DecimalDot));
    rbQIFOutComma->setText(text(K::DecimalComma));
    laQIFDecimalAmounts->setText(text(K::AmountsLabel));
    laQIFDecimalShares->setText(text(K::SharesLabel));
    laQIFDateFormat->setText(text(K::OutputDatesLabel));
    laDuplicatePayeeMemo->setText(text(K::DuplicatePayeeMemo));
    laOpenAfterSave->setText(text(K::OpenAfterSave));
    FAccountPanel->SetTexts(FTexts);
    FHelpFrame->SetTexts(HelpPanelTexts());
}

// The encoding boxes hold the setting's values as item data and show them in the window's language.
void TfmMain::AddValues(QComboBox *box, const QStringList &values)
{
    // Each value serves as both caption and data. ShowEncodingCaptions later rewrites only the
    // caption, so the data keeps the setting's value.
    for (const QString &value : values)
        box->addItem(value, value);
}

void TfmMain::ShowEncodingCaptions(QComboBox *box) const
{
    using K = TMainKey;
    // The keys are the settings' values. For example, "Western (ANSI)" shows as the translated
    // Western text with " (ANSI)" appended, and "[auto]" shows as the bracketed automatic profile
    // caption.
    const QHash<QString, QString> names = {
        {u"[auto]"_qs, AutoProfileText()},
        {u"Western"_qs, FTexts.Text(K::EncodingWestern)},
        {u"Western (ANSI)"_qs, FTexts.Text(K::EncodingWestern) + u" (ANSI)"_qs},
        {u"Polish"_qs, FTexts.Text(K::EncodingPolish)},
        {u"Hebrew"_qs, FTexts.Text(K::EncodingHebrew)},
        {u"Japanese"_qs, FTexts.Text(K::EncodingJapanese)},
    };
    for (int i = 0; i < box->count(); ++i) {
        const QString value = box->itemData(i).toString();
        // A value that is not in the table, say one named UTF-8, shows as it is.
        box->setItemText(i, names.value(value, value));
    }
}

QStringList TfmMain::HelpPanelTexts() const
{
    // A count as wide as a large statement gives.
    QStringList texts = {THintHelper::DefaultHintText(), THintHelper::LoadOutcomeText(0),
                         THintHelper::LoadOutcomeText(1000000)};
    // The help texts of the controls one can point at; entries of the help table that no control
    // of this window matches never show here.
    for (const QWidget *widget : findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        // Unnamed widgets and Qt's internal children, whose names start with qt_, have no entry in
        // the help table.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString hint = THintHelper::GetHint(name).Hint;
        // Controls that share a hint add its text only once, and empty hints are skipped.
        if (!hint.isEmpty() && !texts.contains(hint))
            texts << hint;
    }
    return texts;
}

QString TfmMain::AutoProfileText() const
{
    // For example, if AutoProfile were "Auto", this gives "[Auto]"; it is used for the first
    // profile item and for the "[auto]" encoding.
    return u'[' + FTexts.Text(TMainKey::AutoProfile) + u']';
}

void TfmMain::Translate(quint16 iKey, const QString &value)
{
    // The help texts and the load outcomes live in the help table, which the session's help
    // panel reads; every other key is the window's own.
    if (iKey == static_cast<quint16>(TMainKey::HintDefault))
        FDefaultHintBefore = THintHelper::DefaultHintText();
    // A key that THintHelper::Translate does not take is stored in FTexts.
    if (!THintHelper::Translate(iKey, value))
        FTexts.Set(iKey, value);
}

QString TfmMain::GetTranslateSectionName() const
{
    // PostTranslate looks up this window's key table under the same name, so the grid captions
    // come from this section.
    return u"TfmMain"_qs;
}

void TfmMain::PostTranslate()
{
    // The captions are applied first; the help label is checked afterwards against the texts from
    // before and after the change.
    ApplyTexts();
    // A help panel showing the default text shows it in the new language.
    if (!FDefaultHintBefore.isEmpty() && laHelpHint->text() == FDefaultHintBefore)
        laHelpHint->setText(THintHelper::DefaultHintText());
    else if (laHelpHint->text() == FSession->HelpPanel().Text())
        FSession->RetranslateHelpPanel();
    // Cleared so that a later translation without a new default hint does not compare the label
    // against this round's old text.
    FDefaultHintBefore.clear();
    // The grid's column captions follow the language too (the view keeps its English titles,
    // which name the columns in code).
    QHash<QString, QString> captions;
    // Each key marked as a grid column title maps its English text to its translation. For
    // example, a key whose Text were "Date" would map "Date" to the FTexts value for that key. If
    // the table is missing, the map stays empty.
    if (const TTranslationKeyTable *table = FindTranslationKeyTable(GetTranslateSectionName())) {
        for (const TTranslationKey &key : table->Keys) {
            if (key.Sets == u"grid column title")
                captions.insert(key.Text.toString(), FTexts.Text(key.Key));
        }
    }
    FGridModel->SetTitleCaptions(captions);
    UpdateProof();
    UpdateRoleChecklist();
    // Titles in another language are wider or narrower: fit the columns as after a load.
    lvImport->resizeColumnsToContents();
}
