// Every day of 1900-2099 by counting, independent of the library: the
// serial and weekday step by one from 1 January 1900 (serial 2, Monday),
// the months follow a table of lengths and the plain leap rule.
#pragma once

#include <vector>

#include "engine/core/civil_date.h"

namespace vxcal {

struct WalkedDay {
    CivilDate date;
    int serial;
    Weekday weekday;
};

inline const std::vector<WalkedDay>& walkedDays() {
    static const std::vector<WalkedDay> days = [] {
        std::vector<WalkedDay> out;
        const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int serial = 2;
        int weekday = 1;
        for (int y = 1900; y <= 2099; ++y) {
            const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
            for (int m = 1; m <= 12; ++m) {
                const int n = lengths[m - 1] + (m == 2 && leap ? 1 : 0);
                for (int d = 1; d <= n; ++d) {
                    out.push_back({{y, m, d}, serial++, static_cast<Weekday>(weekday)});
                    weekday = weekday % 7 + 1;
                }
            }
        }
        return out;
    }();
    return days;
}

// Index of the first walked day of each month of 1900-2099.
inline std::size_t monthStart(int year, int month) {
    static const std::vector<std::size_t> starts = [] {
        std::vector<std::size_t> out;
        const std::vector<WalkedDay>& days = walkedDays();
        for (std::size_t i = 0; i < days.size(); ++i)
            if (days[i].date.day == 1) out.push_back(i);
        return out;
    }();
    return starts[static_cast<std::size_t>((year - 1900) * 12 + month - 1)];
}

// The n-th given weekday of a month by scanning its walked days (n = 0: the last).
inline CivilDate scannedWeekday(int year, int month, Weekday weekday, int n) {
    const std::vector<WalkedDay>& days = walkedDays();
    CivilDate found{};
    int count = 0;
    for (std::size_t i = monthStart(year, month); i < days.size() && days[i].date.month == month; ++i) {
        if (days[i].weekday != weekday) continue;
        ++count;
        if (n == 0 || count == n) found = days[i].date;
        if (count == n) break;
    }
    return found;
}

}  // namespace vxcal
