// EXCEED: the exceedance file EXCEED.CSV.
#include "engine/forecast/exceedance_file.h"

#include <string>

#include "engine/control/file_services.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

constexpr std::size_t kWidth = 100;

// A value in the 24 columns its F25.10 form takes after the sign column.
std::string lastColumns(double value) { return numberField(value, 24, 10); }

// Positions the unit after its last line, so the next write appends.
void toEnd(int unit) {
    std::string record;
    while (io::readLine(unit, record)) {
    }
}

}  // namespace

// EXCEED: in the first series' name; out one line appended to EXCEED.CSV,
// created with its titles when missing.
void EXCEED(std::string_view name, double fcst, double crit, int iper, std::string_view date, int iconf) {
    Routine routine("EXCEED");
    if (text::trimRight(SER.SERNAM(1)).starts_with("INTERVAL")) return;
    const bool created = !fileExists("EXCEED.CSV");
    ZMTOPEN(LU_EXCEED, "EXCEED.CSV");
    if (created) {
        std::string title(kWidth, ' ');
        text::putAt(title, 19, " XX% FORECAST VERSUS CRITICAL VALUE");
        text::putAt(title, 20, fmt::write("(I2)", {iconf}));
        io::writeLine(LU_EXCEED, title);
        io::writeLine(LU_EXCEED, text::fixed("   NAME       ,PERIOD  , DATE,            FORECAST,                CRITICAL VALUE", kWidth));
    } else {
        toEnd(LU_EXCEED);
    }
    std::string line(kWidth, ' ');
    const std::string trimmed = text::trimRight(name);
    text::putAt(line, 1, trimmed.substr(0, std::min<std::size_t>(trimmed.size(), 14)));
    text::putAt(line, 15, ",");
    text::putAt(line, 16, fmt::write("(I4)", {iper}));
    text::putAt(line, 21, ",");
    text::putAt(line, 22, text::fixed(date, 8));
    text::putAt(line, 30, ",");
    text::putAt(line, 31, lastColumns(fcst));
    text::putAt(line, 55, ",");
    text::putAt(line, 56, lastColumns(crit));
    text::putAt(line, 100, "+");
    io::writeLine(LU_EXCEED, line);
    ZMTCLOSE(LU_EXCEED, 0);
}

}  // namespace tamberly
