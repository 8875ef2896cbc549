// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/profilecolumns.h"

#include "core/import/columnsbydata.h"
#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"

QStringList MissingProfileColumns(const QStringList &lines, const TCSVConfig &config)
{
    QStringList table = lines;
    TrimLeadingBlankLines(table);
    QStringList header;
    GetHeaderNames(table, header, config);
    QStringList used;
    GetUsedColumnNames(config, used);
    // Carried roles are kept in the profile but read from no row: a column of theirs that is gone
    // loses nothing.
    for (const QString *carried : {&config.NameTypeField, &config.EntryField, &config.AdjustmentField,
                                   &config.BillableField, &config.DescriptionField, &config.NotesField,
                                   &config.ParentAccountNameField, &config.ParentAccountIDField,
                                   &config.ParentAccountTypeField}) {
        if (!carried->isEmpty())
            used.removeOne(*carried);
    }
    QStringList missing;
    for (const QString &name : std::as_const(used)) {
        if (!name.isEmpty() && FindColumn(name, header) < 0 && !missing.contains(name, Qt::CaseInsensitive))
            missing << name;
    }
    return missing;
}
