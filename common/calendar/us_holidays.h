// The 18 holidays of the default country's calendar: their series names and
// their date in a given year. The engine's holiday files, the workbench's
// holiday series and the batch generator all take their dates from here.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/civil_date.h"

namespace vxcal {

enum class Holiday {
    NewYears,
    MartinLutherKing,
    StValentines,
    PresidentsDay,
    MardiGras,
    StPatricks,
    GoodFriday,
    CincoDeMayo,
    MothersDay,
    MemorialDay,
    FathersDay,
    July4th,
    LaborDay,
    ColumbusDay,
    Halloween,
    VeteransDay,
    Thanksgiving,
    Christmas,
};

inline constexpr int kHolidayCount = 18;

// Every holiday, in the order above (the order the holiday series are tested in).
const std::array<Holiday, kHolidayCount>& allHolidays();

// The series name of a holiday ("M_CHRISTMAS" ...), and the holiday of a
// name (exact, case counts).
std::string_view holidayName(Holiday holiday);
std::optional<Holiday> holidayByName(std::string_view name);

// Thanksgiving of daily data is the fourth Thursday of November; weekly
// data take the last Thursday, a week later when November has five.
enum class ThanksgivingRule { FourthThursday, LastThursday };

// The holiday's date in a year; none for Martin Luther King Day before 1986
// and Presidents' Day before 1971. Memorial Day is 30 May before 1971.
std::optional<CivilDate> holidayDate(Holiday holiday, int year,
                                     ThanksgivingRule rule = ThanksgivingRule::FourthThursday);

}  // namespace vxcal
