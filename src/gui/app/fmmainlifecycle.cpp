// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/fmmain.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/app/commandline.h"
#include "core/app/conversionsession.h"
#include "core/app/productidentity.h"
#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/i18n/varnolttranslator.h"
#include "core/output/qiftargets.h"
#include "gui/app/accountmappingpanel.h"
#include "gui/app/backgroundload.h"
#include "gui/app/flagguard.h"
#include "gui/app/mappingpage.h"
#include "gui/app/windowplacement.h"
#include "gui/app/productlinks.h"
#include "gui/app/reviewgridmodel.h"
#include "gui/app/settingsautosave.h"
#include "gui/app/valuelisteditor.h"
#include "gui/i18n/qttranslations.h"
#include "gui/import/columnrolebar.h"
#include "gui/import/rawtextview.h"
#include "gui/import/sourcetablemodel.h"
#include "gui/update/converterfirstnotice.h"

namespace
{

// Default window width when no width is stored; RestorePlacement also centres on it.
constexpr int designedWidth = 756;
// Default window height; with 756 × 491 on a 1920 × 1080 screen at the origin, the centred
// top-left is (960 − 378, 540 − 245) = (582, 295).
constexpr int designedHeight = 491;
// How long a hint tooltip stays up, passed to QToolTip::showText.
constexpr int tooltipMilliseconds = 10000;
// Hints whose text is wider than this many pixels go into an HTML table of this width, so the
// tooltip wraps instead of growing across the screen.
constexpr int tooltipMaxWidth = 200;

} // namespace

TfmMain::TfmMain(const QStringList &parameters, QWidget *parent)
    : QMainWindow(parent)
    , FSession(std::make_unique<TConversionSession>(static_cast<ISessionObserver *>(this)))
    , FBackgroundLoad(std::make_unique<TBackgroundLoad>(*FSession, this))
{
    setObjectName(QStringLiteral("fmMain"));
    SetTranslatorAppName(ProductIdentity::ProductName());
    // Qt's standard dialogs and buttons follow the language from here on.
    FQtTranslations = std::make_unique<TQtTranslations>();
    // The grid model shows the session's review data, so the session must exist first, as the
    // initialiser list guarantees.
    FGridModel = new TReviewGridModel(FSession->Review(), this);
    FSourceModel = new TSourceTableModel(this);

    CreateMenus();
    auto *central = new QWidget(this);
    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(2, 2, 2, 2);
    columns->setSpacing(3);
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    // Stretch 1 gives the input column the spare height of the left side; the help panel keeps its
    // own height.
    left->addWidget(CreateInputColumn(), 1);
    left->addWidget(CreateHelpPanel());
    columns->addLayout(left);
    // Only the pages get the window's spare width; the left and output columns keep their sizes.
    columns->addWidget(CreatePages(), 1);
    columns->addWidget(CreateOutputColumn());
    setCentralWidget(central);
    FMappingPage->Bind(FSession->Mapping());
    FAccountPanel->Bind(FSession->AccountMapping());

    // Settings bound and every choice restored before anything reacts to a change.
    TConversionSession::BindSettings();
    // The language chosen last time; the translator starts with the best one for the locale.
    const QString language = ReadSettingText(TSetting::Language, Translator().Language());
    // The stored value defaults to the translator's current language, so with nothing stored no
    // switch happens.
    if (language != Translator().Language())
        Translator().SetLanguage(language);
    // Options come back before FirstStart is read and before RestoreControls copies them into the
    // widgets.
    FSession->RestoreSettings();
    FFirstTimeRun = FSession->FirstStart();
    RestoreControls();
    ApplyTexts();
    // User translations in the settings folder come before the program's own.
    if (!MakerStorage().FileName().isEmpty())
        AddTranslatorPath(QFileInfo(MakerStorage().FileName()).absolutePath());
    // Runs after the settings folder is added, so user translations there take part.
    Translator().Translate(this);
    FGridModel->PopulateColumnHeader();
    // Column widths are measured only after the headers have their texts.
    lvImport->resizeColumnsToContents();
    pcMain->setCurrentWidget(tsTransactions);
    pcSource->setCurrentWidget(CSVView);
    UpdateProfileList();
    // Handlers are connected after every control holds its restored value, so restoring triggers
    // no reload or option write.
    ConnectControls();
    // One application-wide filter sees tooltips, keys, mouse moves and wheel turns for all of this
    // window's widgets; the destructor removes it.
    qApp->installEventFilter(this);
    setAcceptDrops(true);

    // The command line's profile is chosen now; its files are loaded as soon as the event loop
    // runs, so the window is on screen while they load.
    FCommandLineFiles = TCommandLine::WindowStartFiles(*FSession, parameters);
    if (!FCommandLineFiles.isEmpty()) {
        // With several command-line files, the file box shows the last one.
        edFileName->setText(FCommandLineFiles.constLast());
        QTimer::singleShot(0, this, [this] { LoadCommandLineFiles(); });
    }
    FSession->RestoreAfterCommandLine();
    FAccountPanel->Refresh();
    RestorePlacement();
    FInputScroll->verticalScrollBar()->setValue(0);
    FOutputScroll->verticalScrollBar()->setValue(0);
    // Lets FirstIdle run its one-time work once the window is first shown.
    FFirstTime = true;

    // From here on every change of a choice or a rule reaches the settings file soon after.
    FAutoSave = new TSettingsAutoSave([this] { AutoSaveControls(); }, this);
    FAutoSave->WatchControls(this);
    FAutoSave->WatchModel(FMappingPage->PayeeMapping()->model());
    FAutoSave->WatchModel(FMappingPage->PayeeCategoryMapping()->model());
    FAutoSave->WatchModel(FMappingPage->CategoryMapping()->model());
}

void TfmMain::SelectValue(QComboBox *box, const QString &value)
{
    // Matches item data, not shown text; a value not in the list leaves the current choice as it
    // is.
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

TfmMain::~TfmMain()
{
    // Detach from the translator and the event filter before the members they would touch go away.
    Translator().RemoveForm(this);
    qApp->removeEventFilter(this);
    // The session reports its last clearing to a window that is going away: nothing to show.
    FGridModel = nullptr;
    FSession.reset();
}

void TfmMain::RestoreControls()
{
    const TSessionOptions &o = FSession->Options();
    // The stored paths are split into folder and name; CollectControls joins them again for
    // SavePath.
    if (!o.LoadPath.isEmpty()) {
        FOpenFolder = QFileInfo(o.LoadPath).absolutePath();
        FOpenName = QFileInfo(o.LoadPath).fileName();
    }
    if (!o.SavePath.isEmpty()) {
        FSaveFolder = QFileInfo(o.SavePath).absolutePath();
        FSaveName = QFileInfo(o.SavePath).fileName();
    }
    FMappingPage->Refresh();
    FMappingPage->RestoreHeights(o.PayeeMappingHeight, o.CategoryMappingHeight);

    ckNoBodyDetection->setChecked(o.NoBodyDetection);
    (o.ChargesPositive() ? rbChargesPositive : rbChargesNegative)->setChecked(true);
    cbInputDateFormat->setCurrentText(o.InputDateFormat);
    edQIFDateFormat->clear();
    edQIFDateFormat->addItems(o.DateFormatList);
    edQIFDateFormat->setCurrentText(o.DateFormat);
    cbTarget->setCurrentIndex(o.TargetIndex);
    // The output date format can be edited unless target index 0 is chosen and its rules fix a
    // date format.
    edQIFDateFormat->setEnabled(
        o.TargetIndex != 0 || QIFTargetRules(QIFTargetFromIndex(o.TargetIndex)).DateFormat.empty());
    ckMarkAllCleared->setChecked(o.MarkAllCleared);
    SelectValue(QIFOutputEncoding, o.QIFOutputEncoding);
    edQIFDecimalAmounts->setValue(o.AmountDecimals);
    edQIFDecimalShares->setValue(o.ShareDecimals);
    (o.DecimalComma ? rbQIFOutComma : rbQIFOutDot)->setChecked(true);
    DuplicatePayeeMemo->setChecked(o.PayeeMemoDuplicate);
    SwitchPayeeMemo->setChecked(o.SwitchPayeeMemo);
    SelectValue(InputEncoding, o.InputEncoding);
    cbShowDates->setCurrentText(o.ShowDates);
    const int year = QDate::currentDate().year();
    // Years run from 1900 to 100 years ahead; a stored year of 0 or less falls back to the current
    // year.
    edYear->setRange(1900, year + 100);
    edYear->setValue(o.Year > 0 ? o.Year : year);
    OpenAfterSave->setChecked(o.OpenAfterSave);
}

void TfmMain::RestorePlacement()
{
    // Without a screen, a 1280 × 1024 area is assumed for centring.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int width = ReadSettingInteger(TSetting::FormWidth, designedWidth);
    const int height = ReadSettingInteger(TSetting::FormHeight, designedHeight);
    const QPoint centred = screen.center() - QPoint(width / 2, height / 2);
    const QRect wanted(ReadSettingInteger(TSetting::FormLeft, centred.x()),
                       ReadSettingInteger(TSetting::FormTop, centred.y()), width, height);
    QList<QRect> screens;
    for (const QScreen *each : QGuiApplication::screens())
        screens.append(each->availableGeometry());
    // The stored or centred rectangle is checked against the available area of every screen, so a
    // window saved on a monitor now gone still lands somewhere visible.
    const QRect fitted = WindowPlacement::FitToScreens(wanted, screens);
    resize(fitted.size());
    move(fitted.topLeft());
}

void TfmMain::ConnectControls()
{
    // The lambdas below hold a reference to the session's options and write each change straight
    // into them.
    TSessionOptions &o = FSession->Options();
    connect(edFileName, &QLineEdit::returnPressed, this, [this] { edFileNameReturn(); });
    connect(edFileName, &QLineEdit::textEdited, this, [this](const QString &text) { FSession->SetFileBoxText(text); });
    connect(btReadFile, &QPushButton::clicked, this, [this] { btReadFileClick(); });
    connect(btPasteFromClipboard, &QPushButton::clicked, this, [this] { btPasteFromClipboardClick(); });
    connect(cbProfiles, &QComboBox::currentIndexChanged, this, [this] { cbProfilesChange(); });
    connect(btReviewMapping, &QPushButton::clicked, this, [this] { btReviewMappingClick(); });
    connect(FRoleBar, &TColumnRoleBar::RoleChosen, this,
            [this](const QString &column, int role) { ChooseColumnRole(column, role); });
    connect(FRoleBar, &TColumnRoleBar::TextsChanged, this, [this] { UpdateRoleChecklist(); });
    connect(btSaveRolesProfile, &QPushButton::clicked, this, [this] { btSaveRolesProfileClick(); });
    connect(pcSource, &QTabWidget::currentChanged, this, [this] { UpdateRoleChecklist(); });
    connect(btSwapDayMonth, &QPushButton::clicked, this, [this] { btSwapDayMonthClick(); });
    connect(cbInputDateFormat, &QComboBox::currentIndexChanged, this, [this, &o] {
        o.InputDateFormat = cbInputDateFormat->currentText();
        // Marks the input date format as picked by the user before the file is read again with it.
        o.InputDateFormatChosen = true;
        ReloadCSVFile();
    });
    connect(InputEncoding, &QComboBox::currentIndexChanged, this, [this, &o] {
        o.InputEncoding = InputEncoding->currentData().toString();
        ReloadCSVFile();
    });
    connect(rbChargesPositive, &QRadioButton::toggled, this, [this, &o](bool positive) {
        o.Charges = positive ? TSessionOptions::TCharges::Positive : TSessionOptions::TCharges::Negative;
        ReloadCSVFile();
    });
    // Nothing reads the field separator choice (the separator comes from the profile or from
    // recognition); choosing one runs the last load again all the same.
    connect(FFieldSeparatorButtons, &QButtonGroup::idClicked, this, [this, &o](int id) {
        static const QChar separators[] = {QChar(), u',', u';', u'\t'};
        o.FieldSeparator = separators[std::clamp(id, 0, 3)];
        ReloadCSVFile();
    });
    connect(edTableStartLine, &QSpinBox::valueChanged, this, [this, &o](int line) {
        o.TableStartLine = line;
        ReloadCSVFile();
    });
    connect(ckNoBodyDetection, &QCheckBox::toggled, this, [this, &o](bool checked) {
        o.NoBodyDetection = checked;
        ReloadFileFromBox();
    });
    // The value arrives only on Enter, focus loss or the arrows, so typing 2024 reloads once and
    // not after each digit.
    edYear->setKeyboardTracking(false);
    connect(edYear, &QSpinBox::valueChanged, this, [this](int year) {
        FSession->SetYear(year);
        ReloadFileFromBox();
    });
    edQIFDecimalAmounts->setKeyboardTracking(false);
    connect(edQIFDecimalAmounts, &QSpinBox::valueChanged, this, [this, &o](int value) {
        o.AmountDecimals = value;
        // The year in the box is passed to the session again before the reload that applies the
        // new number of decimals.
        FSession->SetYear(edYear->value());
        ReloadFileFromBox();
    });
    edQIFDecimalShares->setKeyboardTracking(false);
    connect(edQIFDecimalShares, &QSpinBox::valueChanged, this, [this, &o](int value) {
        o.ShareDecimals = value;
        FSession->SetYear(edYear->value());
        ReloadFileFromBox();
    });
    // Both payee options are stored together; the view is rebuilt only when transactions exist,
    // otherwise nothing is shown to change.
    const auto payeeOptionChanged = [this, &o] {
        o.SwitchPayeeMemo = SwitchPayeeMemo->isChecked();
        o.PayeeMemoDuplicate = DuplicatePayeeMemo->isChecked();
        if (!FSession->Transactions().empty())
            FSession->UpdateTransactionsView();
    };
    connect(SwitchPayeeMemo, &QCheckBox::toggled, this, payeeOptionChanged);
    connect(DuplicatePayeeMemo, &QCheckBox::toggled, this, payeeOptionChanged);

    connect(cbTarget, &QComboBox::currentIndexChanged, this, [this] { cbTargetChange(); });
    // These output choices only update the options; nothing is reloaded, and they take effect when
    // the file is written.
    connect(ckMarkAllCleared, &QCheckBox::toggled, this, [&o](bool checked) { o.MarkAllCleared = checked; });
    connect(QIFOutputEncoding, &QComboBox::currentIndexChanged, this,
            [this, &o] { o.QIFOutputEncoding = QIFOutputEncoding->currentData().toString(); });
    connect(rbQIFOutComma, &QRadioButton::toggled, this, [&o](bool checked) { o.DecimalComma = checked; });
    connect(edQIFDateFormat, &QComboBox::currentTextChanged, this, [&o](const QString &text) { o.DateFormat = text; });
    connect(OpenAfterSave, &QCheckBox::toggled, this, [&o](bool checked) { o.OpenAfterSave = checked; });

    connect(lvImport->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvImportHeaderClick(column); });
    connect(lvImport->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateSelectionPanel(); });
    // A reset clears the selection without a selectionChanged signal, so the panel is refreshed
    // here too.
    connect(FGridModel, &QAbstractItemModel::modelReset, this, [this] { UpdateSelectionPanel(); });
    connect(btCheck, &QPushButton::clicked, this, [this] { SelectionButtonClick(0); });
    connect(btUncheck, &QPushButton::clicked, this, [this] { SelectionButtonClick(1); });
    connect(btAmountSign, &QPushButton::clicked, this, [this] { SelectionButtonClick(2); });
    connect(cbShowDates, &QComboBox::currentIndexChanged, this, [this] { cbShowDatesChange(); });
    connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
    connect(btHint, &QPushButton::clicked, this, [this] {
        if (!FHintURL.isEmpty())
            QDesktopServices::openUrl(QUrl(FHintURL));
    });
    // Forgets the view under the mouse, so the wheel is not sent to a grid on a page that is no
    // longer shown.
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { FGridUnderMouse = nullptr; });

    // Leaving a rule editor shows its rules in the grid at once, keeping checks and order.
    connect(FMappingPage, &TMappingPage::EditorLeft, this, [this] {
        // FRefilling stays held while the items are rebuilt and is released when the lambda
        // returns.
        const TFlagGuard refilling(FRefilling);
        FSession->RepopulateItems();
    });
    connect(FAccountPanel, &TAccountMappingPanel::NameChanged, this,
            [this](int index, const QString &text) { FSession->AccountMapping().MappingAccountChange(index, text); });
    connect(FAccountPanel, &TAccountMappingPanel::TypeChanged, this,
            [this](int index, int entry) { FSession->AccountMapping().MappingAccountTypeChange(index, entry); });
}

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show posts FirstIdle; it runs once the event loop is idle, with the window on
    // screen.
    if (FFirstShow) {
        FFirstShow = false;
        QTimer::singleShot(0, this, [this] { FirstIdle(); });
    }
}

void TfmMain::FirstIdle()
{
    // Runs at most once, since the constructor sets the flag and this clears it.
    if (!FFirstTime)
        return;
    FFirstTime = false;
    if (FFirstTimeRun)
        TConverterFirstNotice::ShowNotice(ProductIdentity::ProductName(), ProductLinks::UserGuide(), this);
    // When the command line put a file name in the box, the open prompt is skipped.
    if (edFileName->text().trimmed().isEmpty())
        btReadFileClick();
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    // Quitting does not wait for a load to complete; what was loaded before is what is saved.
    FBackgroundLoad->Cancel();
    // Stops a pending automatic save so it cannot write after the full save below.
    FAutoSave->Cancel();
    SaveControls();
    event->accept();
}

void TfmMain::SaveControls()
{
    CollectControls();
    FSession->SaveSettings();
}

void TfmMain::AutoSaveControls()
{
    // A load lets events run between its steps; its state is written once it has ended.
    if (FLoading || FBackgroundLoad->Running()) {
        FAutoSave->Schedule();
        return;
    }
    CollectControls();
    // Unlike SaveSettings on close, this variant is the one used for saves made while the user
    // keeps working.
    FSession->SaveSettingsKeepingEdits();
}

void TfmMain::CollectControls()
{
    TSessionOptions &o = FSession->Options();
    FSession->SetFileBoxText(edFileName->text().trimmed());
    // SavePath is rebuilt only when both folder and name are known; otherwise the stored path is
    // kept.
    o.SavePath = FSaveFolder.isEmpty() || FSaveName.isEmpty() ? o.SavePath : FSaveFolder + u'/' + FSaveName;
    o.DateFormatList.clear();
    // Every entry in the date format list is stored, so text typed into the box stays on offer
    // next time.
    for (int i = 0; i < edQIFDateFormat->count(); ++i)
        o.DateFormatList.append(edQIFDateFormat->itemText(i));
    o.DateFormat = edQIFDateFormat->currentText();
    const auto [payeeHeight, categoryHeight] = FMappingPage->Heights();
    o.PayeeMappingHeight = payeeHeight;
    o.CategoryMappingHeight = categoryHeight;
    const QRect frame = geometry();
    // Stored as top, left, width, height from the frame's geometry.
    o.Placement = TSessionOptions::TPlacement{frame.top(), frame.left(), frame.width(), frame.height()};
}

// The name the help table knows a widget by: its own, or that of the nearest named parent (the
// viewport of a list has none of its own).
static QString hintName(QWidget *widget, QWidget *window)
{
    // Walks up the parents but stops at the window, so the window's own name is never the answer.
    for (QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        const QString name = w->objectName();
        // Names that start with qt_ are passed over, so a scroll area viewport takes its list's
        // name.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return name;
    }
    return QString();
}

bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Other windows' widgets and non-widgets pass through untouched.
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    // Events held back while a load runs are swallowed here, before any handling below.
    if (HeldBackByLoad(event))
        return true;
    switch (event->type()) {
    case QEvent::ToolTip: {
        // The help text is looked up without setting the help panel; an empty hint hides any
        // tooltip showing.
        const QString hint = SetHint(hintName(widget, this), false);
        if (hint.isEmpty()) {
            QToolTip::hideText();
        } else {
            const bool wide = widget->fontMetrics().horizontalAdvance(hint) > tooltipMaxWidth;
            const QString text = wide ? QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>")
                                            .arg(tooltipMaxWidth)
                                            .arg(hint.toHtmlEscaped())
                                      : hint;
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, widget, {}, tooltipMilliseconds);
        }
        // Returning true stops Qt from showing a tooltip of its own.
        return true;
    }
    case QEvent::KeyPress:
        // Only keys sent to the grid itself go to GridKeyPress; keys it leaves alone continue
        // normally.
        if (widget == lvImport && GridKeyPress(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        // Records which view the pointer is over; the raw text view is recorded only on Enter, the
        // grids on each move too.
        if (widget == lvImport->viewport())
            FGridUnderMouse = lvImport;
        else if (widget == CSVView->viewport())
            FGridUnderMouse = CSVView;
        else if (widget == meFileSource->viewport() && event->type() == QEvent::Enter)
            FGridUnderMouse = meFileSource;
        break;
    case QEvent::Wheel:
        // A vertical turn scrolls the recorded view even if another widget has focus; a purely
        // horizontal turn, with y equal to 0, is left to Qt.
        if (FGridUnderMouse && FGridUnderMouse->isVisible() && static_cast<QWheelEvent *>(event)->angleDelta().y() != 0) {
            ScrollViewUnderMouse(static_cast<QWheelEvent *>(event)->angleDelta().y());
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
