// The notices of a problem-set reading: a value line that is not
// numeric is read as 0, and the user is told which line it was.
#pragma once

#include <QString>

enum class ValueSection {
    Historical,      // historical values
    Future,          // future values
    RetainedInput,   // retained values of an input series
    RetainedOutput,  // retained values of the output series (and of a one-series set)
};

// The notice for the non-numeric line `line` of `section`.
QString nonNumericValueMessage(ValueSection section, double line);

// The same notice for a value at `place` ("Row 3, column 12 of the worksheet").
QString nonNumericValueMessage(ValueSection section, const QString& place);
