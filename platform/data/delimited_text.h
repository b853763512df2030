// Delimited text files read as a table: one row per line (CR LF or LF),
// fields split at the separator; a field in quotes loses them and may hold
// separators, line ends and doubled quotes (RFC 4180).
#pragma once

#include <QString>
#include <limits>

#include "platform/data/workbook.h"

namespace data {

// How much of a file a reader keeps: the fields of a line, the lines, the
// cells in all and the characters of a cell. What lies beyond is not read
// into memory; the sheet then says it was cut.
struct TextLimits {
    int fieldsPerLine = std::numeric_limits<int>::max();
    int lines = std::numeric_limits<int>::max();
    qsizetype cells = std::numeric_limits<qsizetype>::max();
    qsizetype cellLength = std::numeric_limits<qsizetype>::max();
};

// Reads the file into `sheet` (named after the file), a piece at a time,
// within `limits`. A file that cannot be opened gives false and the reason
// in `error`. Empty lines at the end are dropped; empty lines inside the
// file are kept as rows of one empty cell.
bool readDelimitedText(const QString& path, QChar separator, Sheet& sheet, QString& error,
                       const TextLimits& limits = {});

// The same from text already read, for answers that arrive over the network.
Sheet parseDelimitedText(const QString& text, QChar separator, const TextLimits& limits = {});

}  // namespace data
