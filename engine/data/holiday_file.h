// Country holiday files ROSnn.HLD: the holidays of a country, each with the
// day serials of its dates (layout in tools/holiday_file.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamberly {

struct HolidayDates {
    std::string name;          // the series name of the holiday (the header's first 15 characters, trimmed)
    std::vector<int> serials;  // its dates, as day serials
};

// The country number: the first integer of COUNTRY.ZMT when its switch is
// on, else 1; and the file name of a country ("ROS01.HLD").
int countryNumber();
std::string holidayFileName(int country);

// Reads a holiday file of the run folder. False when it is missing or its
// pointers or counts do not lead to holiday blocks within the file.
bool readHolidayFile(std::string_view name, std::vector<HolidayDates>& holidays);

// The last year any holiday of the calendar has a date in.
int lastHolidayYear(const std::vector<HolidayDates>& holidays);

}  // namespace tamberly
