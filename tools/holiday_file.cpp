/*
 * Builds the whole file in memory before anything is written, because the pointer lines at the end
 * need the positions of the headers. One pass appends each holiday's header and dates and notes
 * the header's line number; a second turns those numbers into pointers in the same order.
 */
#include "tools/holiday_file.h"

#include <cstdio>
#include <fstream>

#include "common/calendar/us_holidays.h"

namespace vxtools {

namespace {

using vxcal::Holiday;

// The engine's table order of the default country's holidays.
constexpr Holiday kFileOrder[] = {
    Holiday::Christmas,  Holiday::CincoDeMayo,      Holiday::ColumbusDay, Holiday::GoodFriday,
    Holiday::FathersDay, Holiday::Halloween,        Holiday::July4th,     Holiday::LaborDay,
    Holiday::MardiGras,  Holiday::MartinLutherKing, Holiday::MemorialDay, Holiday::MothersDay,
    Holiday::NewYears,   Holiday::PresidentsDay,    Holiday::StPatricks,  Holiday::StValentines,
    Holiday::Thanksgiving, Holiday::VeteransDay,
};

constexpr std::size_t kLineLength = 54;
constexpr std::size_t kContentColumn = 27;  // column 28, zero-based

// The width is a minimum: 7 at width 2 gets a leading blank, but a longer number is not cut.
std::string number(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%*d", width, value);
    return buf;
}

std::string contentLine(const std::string& content) {
    std::string line(kLineLength, ' ');
    // Overwrites as many columns as the content has, so the line stays 54 long for up to 27
    // characters.
    line.replace(kContentColumn, content.size(), content);
    return line;
}

std::string pointerLine(int fileLine, bool marker) {
    std::string line(kLineLength, ' ');
    if (marker) line.replace(6, 4, "IAAA");
    line.replace(15, 3, number(fileLine, 3));
    return line;
}

}  // namespace

std::vector<std::string> defaultCountryHolidayLines(int firstYear, int lastYear) {
    std::vector<std::string> lines;
    std::string first = contentLine(number(static_cast<int>(std::size(kFileOrder)), 2));
    first.replace(0, 20, "HOLIDAYS OF COUNTRY ");
    first.replace(20, 2, "01");
    lines.push_back(first);
    std::vector<int> headers;
    for (Holiday h : kFileOrder) {
        headers.push_back(static_cast<int>(lines.size()) + 1);
        std::string header(25, ' ');
        const std::string_view name = vxcal::holidayName(h);
        header.replace(0, name.size(), name);
        // 25 name columns and a two-digit count fill the 27 columns exactly.
        lines.push_back(contentLine(header + number(lastYear - firstYear + 1, 2)));
        for (int y = firstYear; y <= lastYear; ++y)
            lines.push_back(contentLine(number(vxcal::daySerial(*vxcal::holidayDate(h, y)), 5)));
    }
    for (std::size_t i = 0; i < headers.size(); ++i) lines.push_back(pointerLine(headers[i], i == 0));
    return lines;
}

bool writeHolidayFile(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
    return static_cast<bool>(out);
}

}  // namespace vxtools
