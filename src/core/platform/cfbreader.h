// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/platform/workbook.h"

// One stream read out of an OLE compound file (the container of XLS workbooks).
struct TCfbStream
{
    TWorkbookResult::Code code = TWorkbookResult::Code::Ok;
    QString details;
    QByteArray data;

    bool ok() const { return code == TWorkbookResult::Code::Ok; }
};

// Reads the first stream at the root level of the compound file in `file` whose name is one of
// `names` (compared without case), e.g. {"Workbook", "Book"}. Every sector number, chain and size
// is checked against the file: a file that is no compound file or lacks the stream gives
// NotWorkbook, a container whose sectors lie past the end of a file cut short Truncated, a broken
// container (sector out of range, chain that loops or ends early) Corrupt, a stream larger than
// maxStreamBytes TooLarge.
TCfbStream ReadCfbStream(const QByteArray &file, const QStringList &names, qint64 maxStreamBytes);

// Whether the compound file in `file` opens and holds a root-level stream named `name` (compared
// without case), e.g. "EncryptedPackage", the stream of a password-protected XLSX.
bool CfbHasStream(const QByteArray &file, const QString &name);
