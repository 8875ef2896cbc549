// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/loadfailuretext.h"

#include <QFileInfo>

namespace LoadFailureText
{

// Only the file name, without its folder, appears in the message. Every code except Ok returns its
// own text.
QString Workbook(const QString &fileName, const TWorkbookResult &result)
{
    const QString name = QFileInfo(fileName).fileName();
    using Code = TWorkbookResult::Code;
    switch (result.code) {
    // Ok is not a failure and gets no message: control falls through to the empty return below. A
    // code outside the listed ones ends there too.
    case Code::Ok:
        break;
    case Code::CannotOpen:
        // result.details is put in as the reader wrote it. These messages are not passed through
        // the language texts.
        return u"The workbook "_qs + name + u" cannot be opened: "_qs + result.details + u'.';
    case Code::Locked:
        return u"The workbook "_qs + name + u" cannot be opened: "_qs + result.details
               + u". Close it in that program and load it again."_qs;
    case Code::NotWorkbook:
        return u"The file "_qs + name + u" is not an XLS or XLSX workbook: "_qs + result.details
               + u". Save it as CSV, or copy the table (CTRL+A, then CTRL+C) and click Paste from clipboard."_qs;
    case Code::Encrypted:
        return u"The workbook "_qs + name
               + u" is encrypted (protected with a password). Save it without the password, or as CSV, and load that file."_qs;
    case Code::Truncated:
        return u"The workbook "_qs + name + u" is incomplete: "_qs + result.details
               + u". The download or copy was probably interrupted: fetch the file again."_qs;
    case Code::Corrupt:
        return u"The workbook "_qs + name + u" is damaged: "_qs + result.details
               + u". Open and save it again in your spreadsheet program, or save it as CSV."_qs;
    case Code::TooLarge:
        return u"The workbook "_qs + name + u" is beyond what is read ("_qs + result.details
               + u"). Save the statement's rows as CSV and load that file."_qs;
    }
    return {};
}

// The size is printed in plain bytes beside the limit of 2147483648 bytes. For example, a
// 3000000000-byte file is reported with both numbers.
QString TooLarge(const QString &fileName, qint64 size)
{
    return u"The file "_qs + QFileInfo(fileName).fileName() + u" holds "_qs + QString::number(size)
           + u" bytes; statement files of up to 2 GB ("_qs + QString::number(MaxStatementFileBytes)
           + u" bytes) are read. Split it into smaller statements."_qs;
}

QString OutOfMemory(const QString &fileName)
{
    return u"The memory ran out while "_qs + QFileInfo(fileName).fileName()
           + u" was read: nothing of it was loaded. Split it into smaller statements."_qs;
}

} // namespace LoadFailureText
