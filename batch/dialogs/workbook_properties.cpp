/*
 * Turns a workbook's key and value rows into a small array of 16-bit properties, then checks them
 * for the dialog. readPropertiesSheet starts from the defaults and overwrites what the sheet
 * gives; checkProperties afterwards replaces values out of range, in the array as well as in its
 * result.
 */
#include "batch/dialogs/workbook_properties.h"

#include <cmath>
#include <limits>

#include "batch/run/asc_checks.h"
#include "platform/forms/runtime_error.h"

namespace {

constexpr int kSeasonality = 2, kMajor = 3, kMinor = 4, kForecasts = 8;
constexpr int kMaxSeasonality = 200, kMaxMajor = 9999, kMaxForecasts = 600;

// The range is tested after rounding and before the cast: 32767.4 becomes 32767 and passes,
// 32767.5 becomes 32768 and raises the overflow. 2.5 gives 2, and 3.5 gives 4.
int16_t toInt16(double value) {
    const double rounded = std::nearbyint(value);  // halves to the even neighbour
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
        throw forms::RuntimeError(forms::ERR_OVERFLOW, QStringLiteral("Overflow"));
    return static_cast<int16_t>(rounded);
}

}  // namespace

SheetProperties defaultProperties() {
    SheetProperties p{};
    p[kSeasonality] = 12;
    p[kMajor] = 1980;
    p[kMinor] = 1;
    p[kForecasts] = static_cast<int16_t>(3 * p[kSeasonality]);
    return p;
}

bool readPropertiesSheet(const data::Sheet& sheet, SheetProperties& properties) {
    const SheetProperties defaults = defaultProperties();
    properties = defaults;
    if (sheet.cell(0, 0).toUpper() != QLatin1String("PROPERTIES")) return false;
    // The first blank key ends the list, so rows after a gap are not read. Unknown keys are
    // skipped, and of a repeated key the last row counts.
    for (int row = 1; row < sheet.rowCount() && !sheet.cell(row, 0).trimmed().isEmpty(); ++row) {
        const QString key = sheet.cell(row, 0).trimmed().toUpper();
        int index = 0;
        if (key == QLatin1String("SEASONALITY")) index = kSeasonality;
        else if (key == QLatin1String("MAJOR")) index = kMajor;
        else if (key == QLatin1String("MINOR")) index = kMinor;
        else if (key == QLatin1String("FORECASTS")) index = kForecasts;
        else continue;
        const int16_t value = toInt16(batchrun::leadingValue(sheet.cell(row, 1)));
        // The zero test follows the rounding, so 0.4 also takes the default. Defaults do not
        // depend on the sheet: seasonality 4 without a forecasts row still gives 36 forecasts, not
        // 12.
        properties[static_cast<std::size_t>(index)] = value == 0 ? defaults[static_cast<std::size_t>(index)] : value;
    }
    return true;
}

CheckedProperties checkProperties(SheetProperties& p) {
    const SheetProperties defaults = defaultProperties();
    CheckedProperties c;
    auto useDefault = [&](int index) {
        p[static_cast<std::size_t>(index)] = defaults[static_cast<std::size_t>(index)];
        return defaults[static_cast<std::size_t>(index)];
    };
    // Seasonality is settled first because it is the upper limit for minor. With seasonality 300
    // and minor 15, seasonality falls back to 12, then 15 exceeds 12 and minor becomes 1.
    c.seasonality = p[kSeasonality];
    if (c.seasonality < 2 || c.seasonality > kMaxSeasonality) {
        c.seasonality = useDefault(kSeasonality);
        c.issues += QStringLiteral("Seasonality may not exceed the Maximum Value of %1, Default value was used.\r\n").arg(kMaxSeasonality);
    }
    c.major = p[kMajor];
    if (c.major < 1 || c.major > kMaxMajor) {
        c.major = useDefault(kMajor);
        c.issues += QStringLiteral("Major may not exceed the Maximum value of %1, the default value was used.\r\n").arg(kMaxMajor);
    }
    // A period or a count below 1 would reach the engine as it is: it takes the default as well.
    c.minor = p[kMinor];
    if (c.minor < 1 || c.minor > c.seasonality) {
        c.minor = useDefault(kMinor);
        c.issues += QStringLiteral("Minor value is greater than the Seasonality, default value was used\r\n");
    }
    c.forecasts = p[kForecasts];
    if (c.forecasts < 1 || c.forecasts > kMaxForecasts) c.forecasts = useDefault(kForecasts);
    return c;
}
