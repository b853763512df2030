/*
 * Answers time queries from one process-wide replaceable function, falling back to the system's
 * local time while that function is empty.
 */
#include "engine/core/clock.h"

#include <ctime>

namespace tamberly::clock {

namespace {
std::function<LocalTime()>& source() {
    static std::function<LocalTime()> s;
    return s;
}

LocalTime systemNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
}  // namespace

LocalTime now() { return source() ? source()() : systemNow(); }

void setSource(std::function<LocalTime()> s) { source() = std::move(s); }

}  // namespace tamberly::clock
