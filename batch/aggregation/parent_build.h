// The parent of an aggregation built from its children: their values read
// row by row, the parent their sum, written as the one-series problem set
// GROUPT.ASC in the project's input folder and checked as every problem set
// that generated series may be added to.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "batch/aggregation/child_checks.h"

namespace aggregation {

constexpr double MISSING_VALUE = -999.999;
constexpr const char* PARENT_FILE = "GROUPT.ASC";

// The children's values (one column a child, in `chosen` order) and the
// parent's, row by row. A row in which a child is missing is missing in
// the parent.
struct AggValues {
    std::vector<std::vector<double>> children;
    std::vector<double> parent;
};

// Reads the `nob` values of every child (lines 14 on); a value line that is
// no number, or a file shorter than its observations, refuses the children
// with `why` naming the file.
bool readChildValues(const QString& inDirectory, const QStringList& chosen, int nob, AggValues& values, QString& why);

// The parent's series name: "GROUPT", or with the date of the first
// observation of daily data "__" + month, day, two-digit year + "GROUPT".
QString parentName(const QDate& firstObservation);

// A value as the problem-set writer prints it: a blank (or the minus sign),
// the shortest form of at most 15 significant digits without a leading zero
// before the point, and a blank.
QString printedNumber(double v);

// Writes GROUPT.ASC into `inDirectory` from the children's shared header,
// the number of forecasts and the parent's values, then checks its size
// against its header. With the children's fixed effects off the parent
// begins in year 1, period 1, as they do. False with the message that refuses it.
bool writeParent(const QString& inDirectory, const ChildHeader& header, const QString& numForecasts,
                 const QDate& firstObservation, const std::vector<double>& parent, bool fixedEffectsOff, QString& why);

}  // namespace aggregation
