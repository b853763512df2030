// The series properties a workbook's PROPERTIES sheet gives the Command
// Line Runner: seasonality, beginning year and period, number of forecasts,
// each checked against its limit before it goes into the dialog's boxes.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "platform/data/workbook.h"

// Indexed as the engine's data properties: 2 seasonality, 3 major (beginning
// year), 4 minor (beginning period), 8 forecasts; the others are not used.
using SheetProperties = std::array<int16_t, 9>;

// 12, 1980, 1 and 36.
SheetProperties defaultProperties();

// Reads the key rows below the header "PROPERTIES"; a key not given, or given
// as 0, takes its default. False (and every default) when the header is not
// right. A value beyond 16 bits raises an overflow.
bool readPropertiesSheet(const data::Sheet& sheet, SheetProperties& properties);

struct CheckedProperties {
    int seasonality = 0;
    int major = 0;
    int minor = 0;
    int forecasts = 0;
    QString issues;  // one line for each value replaced by its default
};
// The values for the boxes; a value beyond its limit takes its default,
// which is also written back into `properties`.
CheckedProperties checkProperties(SheetProperties& properties);
