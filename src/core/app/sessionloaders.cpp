// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

#include <exception>
#include <new>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QRegularExpression>

#include "core/app/loadfailuretext.h"
#include "core/app/loadprogress.h"
#include "core/app/textfileloader.h"
#include "core/import/csvreader.h"
#include "core/import/separatorcandidates.h"
#include "core/import/tablelayoutchoice.h"
#include "core/platform/localeinfo.h"
#include "core/platform/workbook.h"

namespace
{

const QString cannotOpenText =
    QStringLiteral("Cannot open the file. If you have it opened in Excel, please close it first.");
const QString clipboardEmptyText =
    QStringLiteral("The clipboard appears to be empty. Please copy your statement to the clipboard first.");
const QString clipboardFailedText = QStringLiteral("Could not read what is on the clipboard");

// The list separator of the locale record replaced for the duration of one operation and put
// back on every path out of it. A record that has the separator already is not written at all:
// a load on another thread then leaves the record alone, which the window thread reads while it
// paints (the window sets the separator itself around such a load).
class TListSeparatorOverride
{
public:
    explicit TListSeparatorOverride(QChar separator)
        : FSaved(LocaleInfo())
        , FChanged(FSaved.ListSeparator != QString(separator))
    {
        if (!FChanged)
            return;
        TLocaleInfo changed = FSaved;
        changed.ListSeparator = QString(separator);
        SetLocaleInfo(changed);
    }
    ~TListSeparatorOverride()
    {
        if (FChanged)
            SetLocaleInfo(FSaved);
    }
    TListSeparatorOverride(const TListSeparatorOverride &) = delete;
    TListSeparatorOverride &operator=(const TListSeparatorOverride &) = delete;

private:
    TLocaleInfo FSaved;
    bool FChanged;
};

QChar listSeparator()
{
    const QString &separator = LocaleInfo().ListSeparator;
    return separator.isEmpty() ? QChar(u',') : separator.front();
}

// The extension from the last "." of the file name on, upper-cased: «a.b.csv» gives ".CSV".
QString upperExtension(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

} // namespace

TLoadStatus TConversionSession::LoadFile(const QString &fileName)
{
    try {
        return LoadFileOnce(fileName);
    } catch (const TLoadCancelled &) {
        return TLoadStatus::Cancelled;
    }
}

TLoadStatus TConversionSession::LoadFileOnce(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return TLoadStatus::Missing;
    if (const qint64 size = QFileInfo(fileName).size(); size > LoadFailureText::MaxStatementFileBytes) {
        ShowMessage(LoadFailureText::TooLarge(fileName, size), TMessageKind::Error);
        return TLoadStatus::CannotRead;
    }
    const QString extension = upperExtension(fileName);
    TLoadStatus status = TLoadStatus::Unsupported;
    {
        // The rows are filled once, below: the load's own rebuild leaves them unfilled, as every
        // fill (the payee and memo options with the payee taken from the memo, per row the
        // dearest step after parsing) would be repeated a moment later.
        const QScopedValueRollback fileLoadRunning(FFileLoadRunning, true);
        if (extension.contains(u".XLS"_qs))
            status = LoadWorkbook(fileName);
        else if (extension == u".CSV"_qs || extension == u".TXT"_qs)
            status = LoadTextFile(fileName);
    }
    // The outcome of the load has been shown while it ran (and, with nothing found, as a
    // message); a file load ends with an empty panel, or with what was left out and why and how
    // many rows were exported before. Pastes and reloads keep the outcome.
    if (FLoadReport.HasNews() || !FExportMarks.isEmpty()) {
        ShowLoadOutcomeHint(FLoadReport.Transactions);
    } else {
        FHelpPanel.ClearText();
        HelpPanelChanged();
    }
    // Applies the payee and memo options to every transaction; the rebuild then adds the rules
    // the refreshed editors hold, which is what UpdateTransactionsView would fill.
    FillPayeeCategoryMapping();
    RebuildRows(TRowFill::MappingRules);
    UpdateAccountMapping();
    return status;
}

void TConversionSession::PrepareLines(QStringList &lines)
{
    const QChar chosen = TableLayoutChoice::FieldSeparator();
    const QChar separator = chosen.isNull() ? GuessFieldSeparator(lines, listSeparator()) : chosen;
    FRawLinesRepairs = JoinBrokenLines(lines, separator);
    FRepairedQuoteLines += FRawLinesRepairs;
    TrimLeadingBlankLines(lines);
}

void TConversionSession::DropSourceLines()
{
    FRawLines = QStringList();
}

TLoadStatus TConversionSession::LoadTextFile(const QString &fileName)
{
    try {
        // Reading a large file and preparing its lines take a moment: the window gets its events
        // while the text is split into lines and between the steps (the parse then lets it
        // breathe as it goes).
        QElapsedTimer clock;
        clock.start();
        TTextLoadResult read = TextFileLoader::ReadStatementText(fileName, FOptions.InputEncoding,
                                                                 [this, &clock] { KeepWindowResponsive(clock); });
        if (!read.ok) {
            ShowMessage(cannotOpenText, TMessageKind::Error);
            return TLoadStatus::CannotRead;
        }
        KeepWindowResponsive(clock);
        PrepareLines(read.lines);
        KeepWindowResponsive(clock);
        if (upperExtension(fileName) == u".TXT"_qs)
            TextFileLoader::AlignedColumnsToTabs(read.lines);
        FRawLines = std::move(read.lines);
        FSwappedDateOrder = -1;
        LoadTransactions(QFileInfo(fileName).fileName(), FRawLines, CurrentProfileName(), true);
        return FMissingProfileColumns.isEmpty() ? TLoadStatus::Loaded : TLoadStatus::CannotRead;
    } catch (const std::bad_alloc &) {
        // Out of memory on a huge file: nothing more is loaded, the program goes on.
        FRawLines.clear();
        ShowMessage(LoadFailureText::OutOfMemory(fileName), TMessageKind::Error);
        return TLoadStatus::CannotRead;
    } catch (const std::exception &) {
        ShowMessage(cannotOpenText, TMessageKind::Error);
        return TLoadStatus::CannotRead;
    }
}

TLoadStatus TConversionSession::LoadWorkbook(const QString &fileName)
{
    try {
        TWorkbookOptions options;
        options.separator = QString(listSeparator());
        options.decimalSeparator = LocaleInfo().DecimalSeparator;
        TWorkbookResult read = ReadWorkbook(fileName, options);
        if (!read.ok()) {
            ShowMessage(LoadFailureText::Workbook(fileName, read), TMessageKind::Error);
            return TLoadStatus::CannotRead;
        }
        PrepareLines(read.lines);
        FRawLines = TextFileLoader::DropEmptyWorkbookRows(read.lines);
        FSwappedDateOrder = -1;
        LoadTransactions(QFileInfo(fileName).fileName(), FRawLines, CurrentProfileName(), true);
        return FMissingProfileColumns.isEmpty() ? TLoadStatus::Loaded : TLoadStatus::CannotRead;
    } catch (const std::exception &) {
        FRawLines.clear();
        ShowMessage(LoadFailureText::OutOfMemory(fileName), TMessageKind::Error);
        return TLoadStatus::CannotRead;
    }
}

TLoadStatus TConversionSession::Paste(const QString &text)
{
    if (text.isEmpty()) {
        ShowMessage(clipboardEmptyText, TMessageKind::Information);
        return TLoadStatus::CannotRead;
    }
    ClearListView();
    return LoadClipboardText(text, u'\t');
}

TLoadStatus TConversionSession::LoadClipboardText(const QString &text, QChar separator)
{
    try {
        const TListSeparatorOverride pasteSeparator(separator);
        FRawLines = text.split(QRegularExpression(u"\r\n|\r|\n"_qs));
        FSwappedDateOrder = -1;
        if (!FRawLines.isEmpty() && FRawLines.constLast().isEmpty())
            FRawLines.removeLast();
        FRawLinesRepairs = 0; // pasted lines are not prepared
        LoadTransactions(u"Clipboard"_qs, FRawLines, CurrentProfileName(), true);
        return TLoadStatus::Loaded;
    } catch (const TLoadCancelled &) {
        return TLoadStatus::Cancelled;
    } catch (const std::exception &) {
        ShowMessage(clipboardFailedText, TMessageKind::Error);
        return TLoadStatus::CannotRead;
    }
}
