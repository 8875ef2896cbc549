// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/xlsreader.h"

#include <QDate>
#include <QFile>

#include <freexl.h>

#include "core/platform/biffreader.h"

namespace
{

// Closes the FreeXL handle on every path.
class FreeXlHandle
{
public:
    FreeXlHandle() = default;
    ~FreeXlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    FreeXlHandle(const FreeXlHandle &) = delete;
    FreeXlHandle &operator=(const FreeXlHandle &) = delete;

    const void **out() { return &m_handle; }
    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

// FreeXL writes dates as "YYYY-MM-DD" and date-times as "YYYY-MM-DD hh:mm:ss".
QString slashDate(const char *text)
{
    QString value = QString::fromUtf8(text);
    if (value.size() >= 10 && value.at(4) == u'-' && value.at(7) == u'-') {
        value[4] = u'/';
        value[7] = u'/';
    }
    return value;
}

QString cellText(const FreeXL_CellValue &cell, const TWorkbookOptions &options)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return WorkbookText::FormatNumber(cell.value.double_value, options.decimalSeparator);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return slashDate(cell.value.text_value);
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    default:
        return QString();
    }
}

TWorkbookResult failure(TWorkbookResult::Code code, const QString &details)
{
    TWorkbookResult result;
    result.code = code;
    result.details = details;
    return result;
}

// FreeXL's reading of the active (first) sheet.
TWorkbookResult readWithFreeXl(const QString &fileName, const TWorkbookOptions &options)
{
    FreeXlHandle handle;
    const QByteArray path = QFile::encodeName(fileName);
    // FreeXL 1.0.6 can answer FREEXL_OK without a handle when a record fails to parse (an empty
    // shared string is enough): the handle decides, not the return code.
    if (freexl_open(path.constData(), handle.out()) != FREEXL_OK || !handle.get())
        return failure(TWorkbookResult::Code::CannotOpen, QStringLiteral("FreeXL cannot open ") + fileName);

    unsigned int sheets = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return failure(TWorkbookResult::Code::Corrupt, QStringLiteral("workbook without sheets"));
    // FreeXL does not expose the workbook's selected tab; the first sheet is the statement in
    // the files banks produce.
    if (freexl_select_active_worksheet(handle.get(), 0) != FREEXL_OK)
        return failure(TWorkbookResult::Code::Corrupt, QStringLiteral("cannot select the first sheet"));

    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK)
        return failure(TWorkbookResult::Code::Corrupt, QStringLiteral("cannot read the sheet's size"));

    TWorkbookResult result;
    QStringList fields;
    for (unsigned int row = 0; row < rows; ++row) {
        fields.clear();
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            fields << (freexl_get_cell_value(handle.get(), row, column, &cell) == FREEXL_OK
                           ? cellText(cell, options)
                           : QString());
        }
        result.lines << WorkbookText::JoinFields(fields, options.separator);
    }
    return result;
}

} // namespace

TWorkbookResult ReadXlsWorkbook(const QString &fileName, const TWorkbookOptions &options)
{
    TWorkbookResult result = readWithFreeXl(fileName, options);
    if (result.ok())
        return result;
    // Workbooks FreeXL rejects are often sound: our own BIFF reader gets the second say.
    TWorkbookResult fallback = ReadBiffWorkbook(fileName, options);
    if (!fallback.ok())
        fallback.details = result.details + QStringLiteral("; ") + fallback.details;
    return fallback;
}
