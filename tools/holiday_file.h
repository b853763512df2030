// Writes a country holiday file ROSnn.HLD from the holiday rules, in the
// layout the engine reads (lines of 54 characters):
//   line 1            the number of holidays in columns 28-29 ("I2")
//   per holiday       a header line, name in columns 28-42 and the number of
//                     dates in columns 53-54 ("I2"), then one day serial a
//                     line in columns 28-32 ("I5")
//   marker            "IAAA" in columns 7-10 and the file line of the first
//                     header in columns 16-18 ("I3"), then one line per
//                     further holiday with the file line of its header there
// The pointers ("I3") and the date counts ("I2") bound the file: 18 holidays
// take at most 57 years.
#pragma once

#include <string>
#include <vector>

namespace vxtools {

inline constexpr int kHolidayFirstYear = 2000;
inline constexpr int kHolidayLastYear = 2056;

// The lines of the default country's file, years first..last.
std::vector<std::string> defaultCountryHolidayLines(int firstYear = kHolidayFirstYear,
                                                    int lastYear = kHolidayLastYear);

// False when the file cannot be written.
bool writeHolidayFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace vxtools
