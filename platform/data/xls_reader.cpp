/*
 * Opens a binary workbook through freexl and copies its worksheets into a Workbook as text. Each
 * sheet must be made active before its size and cells are asked for, because freexl answers those
 * calls for the active sheet. The first failure ends the reading with a reason, and sheets
 * finished before it stay in the book.
 */
#include "platform/data/xls_reader.h"

#include <freexl.h>

namespace data {

namespace {

QString cellText(const FreeXL_CellValue& value) {
    switch (value.type) {
        case FREEXL_CELL_INT: return QString::number(value.value.int_value);
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", not
        // "0.30000000000000004". A value of 16 digits before the point comes in exponent form.
        case FREEXL_CELL_DOUBLE: return QString::number(value.value.double_value, 'g', 15);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: return QString::fromUtf8(value.value.text_value);
        // A cell without a value, or of a type not listed, becomes empty text.
        default: return {};
    }
}

// Closes the workbook however the reading ends.
struct Handle {
    const void* xls = nullptr;
    ~Handle() {
        if (xls) freexl_close(xls);
    }
};

}  // namespace

bool isXlsFile(const QString& path) {
    Handle handle;
    return freexl_open(path.toLocal8Bit().constData(), &handle.xls) == FREEXL_OK;
}

bool readXls(const QString& path, Workbook& book, QString& error) {
    Handle handle;
    if (freexl_open(path.toLocal8Bit().constData(), &handle.xls) != FREEXL_OK) {
        error = QStringLiteral("The file is not a readable XLS workbook.");
        return false;
    }
    unsigned int count = 0;
    if (freexl_get_info(handle.xls, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        error = QStringLiteral("The sheets of the workbook cannot be listed.");
        return false;
    }
    book.sheets.clear();
    book.ranges.clear();  // the binary reader gives no defined names
    for (unsigned short index = 0; index < count; ++index) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_get_worksheet_name(handle.xls, index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle.xls, index) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle.xls, &rows, &cols) != FREEXL_OK) {
            // The index counts from 0, the message from 1.
            error = QStringLiteral("Sheet %1 of the workbook cannot be read.").arg(index + 1);
            return false;
        }
        Sheet sheet;
        sheet.name = QString::fromUtf8(name);
        // The whole rectangle is allocated first, so unlike a delimited table each row has `cols`
        // cells, and hasCell is true even for a blank one.
        sheet.rows.assign(rows, std::vector<QString>(cols));
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle.xls, r, c, &value) != FREEXL_OK) {
                    error = QStringLiteral("A cell of sheet %1 cannot be read.").arg(sheet.name);
                    return false;
                }
                sheet.rows[r][c] = cellText(value);
            }
        book.sheets.push_back(std::move(sheet));
    }
    return true;
}

}  // namespace data
