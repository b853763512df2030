// Workbooks of the older binary form (.xls), read with freexl.
#pragma once

#include <QString>

#include "platform/data/workbook.h"

namespace data {

// True when the file opens as a binary workbook.
bool isXlsFile(const QString& path);

// Reads every worksheet. Numbers come as their shortest decimal text (at
// most 15 digits), dates as "YYYY-MM-DD". False with the reason in `error`.
bool readXls(const QString& path, Workbook& book, QString& error);

}  // namespace data
