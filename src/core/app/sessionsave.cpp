// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

#include "core/app/exportrecording.h"
#include "core/app/quotedtexts.h"
#include "core/i18n/translationtexts.h"

#include "core/output/qiffile.h"
#include "core/output/qifparser.h"
#include "core/output/qiftargets.h"

// Copies the session's output choices into the writer's options and turns the target position into
// a target value.
TQIFOptions TConversionSession::QIFWriterOptions() const
{
    TQIFOptions options;
    options.QIFDecimalComma = FOptions.DecimalComma;
    options.AmountDecimals = FOptions.AmountDecimals;
    options.SharesDecimals = FOptions.ShareDecimals;
    options.AlwaysMarkCleared = FOptions.MarkAllCleared;
    options.QIFTarget = QIFTargetFromIndex(FOptions.TargetIndex);
    return options;
}

int TConversionSession::QIFCodePage() const
{
    // The code page depends on the target, on the input encoding and on the chosen output
    // encoding.
    return QIFOutputCodePage(QIFTargetFromIndex(FOptions.TargetIndex), FOptions.InputEncoding,
                             FOptions.QIFOutputEncoding);
}

bool TConversionSession::SaveQIFFile(const QString &aFileName, QList<TParsedTransaction *> list)
{
    const TQIFOptions options = QIFWriterOptions();
    // Only targets whose rules take the user's date format set the parser's date format; every
    // other target keeps the format it already has.
    if (QIFTargetRules(options.QIFTarget).TakesUserDateFormat)
        TQIFParser::SetDateFormat(FOptions.DateFormat);
    const int codePage = QIFCodePage();
    // Counted before the list is moved into WriteQIFFile, so the save outcome can still report it.
    const int count = int(list.size());
    // Built from the list before the move; Finish is later told whether the write succeeded.
    TExportRecording recording(FExportKeys, list, aFileName);
    const TQIFWriteResult written = WriteQIFFile(aFileName, std::move(list), options, codePage);
    // The names the user gave the accounts are remembered even when the file could not be
    // written: the next attempt offers them again.
    FAccountMapping.MemorizeAccountMapping();
    // The history warning is shown only after a successful write; on failure, only the write
    // failure is shown.
    const QString historyWarning = recording.Finish(written.Ok());
    if (!written.Ok()) {
        ShowMessage(QIFWriteFailureText(aFileName, written), TMessageKind::Warning);
        return false;
    }
    if (!historyWarning.isEmpty())
        ShowMessage(historyWarning, TMessageKind::Warning);
    FHelpPanel.ShowSaveOutcome(count, aFileName);
    HelpPanelChanged();
    if (written.Lost.Count > 0)
        ShowMessage(LostTextsMessage(written.Lost, codePage), TMessageKind::Information);
    if (written.UnknownActions.Records > 0)
        ShowMessage(UnknownActionsMessage(written.UnknownActions), TMessageKind::Information);
    // The remembered save path changes only after a successful write.
    FOptions.SavePath = aFileName;
    return true;
}

QString LostTextsMessage(const TQIFLostTexts &lost, int codePage)
{
    // The window shows it in its language through the key of this very text.
    const TTranslationKeyTable &keys = *FindTranslationKeyTable(u"TfmMain");
    const QString codePageText = QString::number(codePage);
    const QString quoted = QuotedTexts(lost.First, lost.Count);
    // One lost text fills a two-placeholder text (code page, quoted text); more fill three, led by
    // the count: with three lost texts the values are "3", the code page and the quoted texts.
    if (lost.Count == 1)
        return FillPlaceholders(FindTranslationKey(keys, quint16(TMainKey::LostOneText))->Text, {codePageText, quoted});
    return FillPlaceholders(FindTranslationKey(keys, quint16(TMainKey::LostTexts))->Text,
                            {QString::number(lost.Count), codePageText, quoted});
}

QString UnknownActionsMessage(const TQIFUnknownActions &unknown)
{
    // Records fills %1 and the quoted actions fill %2, in the order of the arg calls.
    return QStringLiteral("%1 investment record(s) carry an action that is no QIF action: %2. They were written "
                          "with the action their numbers suggest (Buy, Sell or ShrsIn with shares, MiscExp or "
                          "MiscInc without); check them after the import.")
        .arg(unknown.Records)
        .arg(QuotedTexts(unknown.First, unknown.Count));
}
