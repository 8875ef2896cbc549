// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

#include "core/output/qiffile.h"
#include "core/output/qifparser.h"
#include "core/output/qiftargets.h"

bool TConversionSession::SaveQIFFile(const QString &aFileName, QList<TParsedTransaction *> list)
{
    const quint8 target = QIFTargetFromIndex(FOptions.TargetIndex);
    if (QIFTargetRules(target).TakesUserDateFormat)
        TQIFParser::SetDateFormat(FOptions.DateFormat);
    TQIFOptions options;
    options.QIFDecimalComma = FOptions.DecimalComma;
    options.AmountDecimals = FOptions.AmountDecimals;
    options.SharesDecimals = FOptions.ShareDecimals;
    options.AlwaysMarkCleared = FOptions.MarkAllCleared;
    options.QIFTarget = target;
    const TQIFWriteResult written =
        WriteQIFFile(aFileName, std::move(list), options, QIFOutputCodePage(target, FOptions.InputEncoding));
    // The names the user gave the accounts are remembered even when the file could not be
    // written: the next attempt offers them again.
    FAccountMapping.MemorizeAccountMapping();
    if (!written.Ok()) {
        ShowMessage(QIFWriteFailureText(aFileName, written), TMessageKind::Information);
        return false;
    }
    FOptions.SavePath = aFileName;
    return true;
}
