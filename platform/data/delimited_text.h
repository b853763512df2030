// Delimited text files read as a table: one row per line (CR LF or LF),
// fields split at the separator; a field in quotes loses them and may hold
// separators, line ends and doubled quotes (RFC 4180).
#pragma once

#include <QString>

#include "platform/data/workbook.h"

namespace data {

// Reads the file into `sheet` (named after the file). A file that cannot
// be opened gives false and the reason in `error`. Empty lines at the end
// are dropped; empty lines inside the file are kept as rows of one empty cell.
bool readDelimitedText(const QString& path, QChar separator, Sheet& sheet, QString& error);

// The same from text already read, for answers that arrive over the network.
Sheet parseDelimitedText(const QString& text, QChar separator);

}  // namespace data
