// Writing problem-set files: the line forms of the workbench's writers and
// the file itself, written whole to a temporary file in the target's folder
// that then replaces the target, so a failed save leaves the old file.
#pragma once

#include <QByteArray>
#include <QString>

#include "common/problemset/asc_format.h"

namespace problemset {

// The decimal form of a value: "." as separator, at most 15 significant
// digits, no point in a whole value, no trailing zeros, no zero before the
// point below 1 (".5"); exponent form ("1.5E+20", "1E-05") from 1E15 up and
// below 1E-4.
QString generalDecimal(double value);

// A number line: a blank (a minus sign when negative), the value, a blank.
QString numberLine(double value);
// A count line: a blank (a minus sign when negative), then the digits.
QString countLine(long long value);

// Where File/Save and File/Save As differ.
struct WriteForm {
    bool dayYearAsOne = true;    // line 6 holds 1 for seasonality 5 or 7 (File/Save)
    bool periodAsCount = false;  // line 7 is a count line (File/Save As); else a bare line
};

// The file's text, every line ended by CR LF. Line 4 counts the names;
// the future block is written when DataProp(6) is above 0.
QByteArray problemSetText(const ProblemSet& set, const WriteForm& form);

// Writes the file. A target or folder that may not be written raises the
// path or file access error; any other failure raises the device error. The
// target is unchanged after a failure.
void writeProblemSet(const QString& path, const ProblemSet& set, const WriteForm& form);

constexpr int ERR_DEVICE_IO = 57;

}  // namespace problemset
