// Workbooks of the zipped XML form (.xlsx), read with minizip and libxml2.
#pragma once

#include <QString>

#include "platform/data/workbook.h"

namespace data {

// True when the file is a zip archive holding a workbook part.
bool isXlsxFile(const QString& path);

// Reads every worksheet, cell values as text (numbers as stored, shared and
// inline strings resolved). Each sheet's rows are as wide as its widest row.
// Workbook-wide defined names that cover one rectangle of one sheet of the
// workbook become named ranges; hidden and built-in names, names of one
// sheet, and names of several areas, other workbooks or formulas are left out.
// False with the reason in `error`.
bool readXlsx(const QString& path, Workbook& book, QString& error);

}  // namespace data
