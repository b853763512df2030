#include "engine/data/holiday_file.h"

#include <algorithm>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"

namespace tamberly {

namespace {

constexpr std::size_t kContent = 27;  // columns 28-54 of a line hold its table line

std::string column(const std::string& line, std::size_t first, std::size_t width) {
    if (line.size() <= first) return std::string(width, ' ');
    return text::fixed(line.substr(first, width), width);
}

bool integerField(const std::string& line, std::size_t first, std::size_t width, int& value) {
    const std::string field = column(line, first, width);
    return fmt::read("(I" + std::to_string(width) + ")", field, {&value}) == fmt::ReadStatus::Ok;
}

}  // namespace

int countryNumber() {
    int country = 1;
    if (TRG.ITRIGGER(TRIG_COUNTRY) == 1 && readTriggerValue("COUNTRY.ZMT", country)) return country;
    return 1;
}

std::string holidayFileName(int country) { return fmt::write("(A3,I2.2,A4)", {"ROS", country, ".HLD"}); }

bool readHolidayFile(std::string_view name, std::vector<HolidayDates>& holidays) {
    holidays.clear();
    if (!fileExists(name)) return false;
    const int unit = openPoolFile(name);
    if (unit == 0) {
        // A file that exists but does not open counts as no calendar; the reset keeps callers that
        // test IRETC from seeing an error.
        IRETC = RC_OK;
        return false;
    }
    std::vector<std::string> lines;  // lines[n - 1] is file line n
    for (std::string line; io::readLine(unit, line);) lines.push_back(line);
    FILECL(unit, 0, 0);

    int count = 0;
    if (lines.empty() || !integerField(lines[0], kContent, 2, count) || count < 0) return false;
    std::size_t marker = 1;
    while (marker < lines.size() && column(lines[marker], 6, 4) != "IAAA") ++marker;
    // The marker line is itself the first pointer line. Without a marker, only a count of 0
    // passes.
    if (marker + static_cast<std::size_t>(count) > lines.size()) return false;
    for (int i = 0; i < count; ++i) {
        int header = 0;
        if (!integerField(lines[marker + static_cast<std::size_t>(i)], 15, 3, header)) return false;
        if (header < 2 || static_cast<std::size_t>(header) >= marker + 1) return false;
        const std::string& h = lines[static_cast<std::size_t>(header - 1)];
        HolidayDates d;
        d.name = text::trimRight(column(h, kContent, 15));
        int dates = 0;
        if (!integerField(h, kContent + 25, 2, dates) || dates < 0) return false;
        if (static_cast<std::size_t>(header + dates) > marker) return false;
        for (int j = 1; j <= dates; ++j) {
            int serial = 0;
            if (!integerField(lines[static_cast<std::size_t>(header - 1 + j)], kContent, 5, serial)) return false;
            d.serials.push_back(serial);
        }
        holidays.push_back(std::move(d));
    }
    return true;
}

int lastHolidayYear(const std::vector<HolidayDates>& holidays) {
    // Stays 0 when no holiday has a date.
    int last = 0;
    for (const HolidayDates& h : holidays)
        for (int s : h.serials) {
            int m = 0, d = 0, y = 0;
            FINDDATE(s, m, d, y);
            last = std::max(last, y);
        }
    return last;
}

}  // namespace tamberly
