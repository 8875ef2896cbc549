// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/qifsavecheck.h"

#include "core/app/conversionsession.h"
#include "core/output/qiffile.h"
#include "core/output/qifparser.h"
#include "core/output/qiftargets.h"
#include "core/platform/codepage.h"
#include "core/qifcheck/qifchecker.h"

std::vector<TQIFFinding> CheckQIFToSave(const TConversionSession &session, const QList<TParsedTransaction *> &list)
{
    const TSessionOptions &o = session.Options();
    const quint8 target = QIFTargetFromIndex(o.TargetIndex);
    if (QIFTargetRules(target).TakesUserDateFormat)
        TQIFParser::SetDateFormat(o.DateFormat);
    TQIFOptions options;
    options.QIFDecimalComma = o.DecimalComma;
    options.AmountDecimals = o.AmountDecimals;
    options.SharesDecimals = o.ShareDecimals;
    options.AlwaysMarkCleared = o.MarkAllCleared;
    options.QIFTarget = target;
    const int codePage = QIFOutputCodePage(target, o.InputEncoding, o.QIFOutputEncoding);
    // The file's bytes are the text in the code page (WriteQIFFile writes the same, piece by piece),
    // after a byte-order mark for the targets that want one.
    QByteArray bytes = CodePage::Encode(QIFFileText(list, options), codePage);
    if (codePage == QIFCodePageUtf8 && QIFTargetRules(target).Encoding == TQIFEncoding::Utf8WithByteOrderMark)
        bytes.prepend("\xEF\xBB\xBF");
    TQIFCheckOptions check = TQIFCheckOptions::ForTarget(target);
    if (check.DatePattern.isEmpty())
        check.DatePattern = TQIFParser::DateFormat();
    check.DecimalComma = o.DecimalComma;
    check.CodePage = codePage;
    return TQIFChecker::CheckBytes(bytes, check);
}
