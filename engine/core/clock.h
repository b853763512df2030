// The engine's clock, injectable so that tests can fix the date and time.
#pragma once

#include <functional>

namespace tamberly::clock {

struct LocalTime {
    int year = 0, month = 0, day = 0;      // four-digit year, 1-12, 1-31
    int hour = 0, minute = 0, second = 0;  // 0-23, 0-59, 0-59
};

// The local date and time now, from the installed source (the system clock
// unless a test replaced it).
LocalTime now();

// Replaces the clock; an empty function restores the system clock.
void setSource(std::function<LocalTime()> source);

}  // namespace tamberly::clock
