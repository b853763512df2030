// Writing one sheet as a workbook of the newer form (.xlsx), with libxlsxwriter.
#pragma once

#include <QString>

#include "platform/data/workbook.h"

namespace data {

// Writes `sheet` as the only worksheet of a new workbook at `path`, named
// `sheetName`, replacing the file. A cell whose whole text is a number is
// written as a number, shown with as many decimals as its text has; any
// other cell as its text; empty cells are left out. False with the reason.
bool writeXlsx(const QString& path, const Sheet& sheet, const QString& sheetName, QString& error);
// The same for every sheet of `book`, each under its own name, in order.
bool writeXlsx(const QString& path, const Workbook& book, QString& error);

// A sheet is written under its name made one the format allows: each of
// [ ] : * ? / \ becomes "-", the name is cut to 31 characters and loses
// apostrophes at either end ("Actual/Fit" is written "Actual-Fit").
QString allowedSheetName(const QString& name);

}  // namespace data
