// What a cell shows of its text, and how a text reads as a number.
#pragma once

#include <QString>

#include "platform/grid/cell_format.h"

// True and the value when `text`, without surrounding blanks, is a finite
// number in the program's notation (decimal point, optional exponent).
bool readCellNumber(const QString& text, double& value);

// The shortest text that reads back as `value`.
QString cellNumberText(double value);

// The text a cell of format `format` shows for `text`: a numeric cell shows
// a number with its decimal places; any other text is shown as written.
QString shownCellText(const QString& text, const CellFormat& format);
