/*
 * Applies the holiday rules of a fit-and-forecast loop. The constructor settles from the triggers
 * and input names which rules are on; markDates then writes into the caller's x, so it has to run
 * before the loop reads those rows. In each period enterPeriod must come before leftOut, since it
 * resets the silenced flag and the event list that leftOut reads and uses up.
 */
#include "engine/forecast/recursion_holidays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/control/triggers.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"
#include "engine/forecast/observation_dates.h"

namespace tamberly {

namespace {

constexpr double kEventTolerance = 1e-6;
constexpr double kActiveWeight = 1e-6;
constexpr std::size_t kMaxEvents = 150;

const std::string& nameOf(int k) { return SER.SERNAM(static_cast<std::size_t>(k)); }

bool startsWithAny(const std::string& name, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return name.starts_with(p); });
}

bool holidayInput(int k) { return nameOf(k).starts_with("M_"); }

// Day-of-week dummies of the fixed effects: "7" in column 16.
bool dayDummy(int k) { return nameOf(k).starts_with("FIXED_EFF") && nameOf(k).size() >= 16 && nameOf(k)[15] == '7'; }

// The day number (columns 13-14) of a level-1 day-of-week dummy, else -1.
int weekDummyDay(int k) {
    const std::string& name = nameOf(k);
    // Columns 13-14 hold the day and columns 15-16 have to be "07": FIXED_EFF_N10307 gives day 3.
    if (!name.starts_with("FIXED_EFF_N1") || name.size() < 16 || name.substr(14, 2) != "07") return -1;
    const std::string digits = name.substr(12, 2);
    if (digits.find_first_not_of(" 0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

bool datedDaily() { return SER.NPER == 7 && DSN.IDAY0 >= 0; }

}  // namespace

RecursionHolidays::RecursionHolidays(int ns, int nobs, double* x, int ldx, const int* lead)
    : ns_(ns), nobs_(nobs), ldx_(ldx), x_(x), lead_(lead) {
    rules_ = ns >= 2 && TRG.ITRIGGER(TRIG_NORULE) != 1;
    if (SER.NPER == 7 && TRG.ITRIGGER(TRIG_NOHOLWEK) == 1)
        for (int k = 1; k < ns; ++k) weekRule_ = weekRule_ || weekDummyDay(k) >= 0;
}

// Rows outside 1..ldx_ read as 0, so a lag reaching before the first row is no event.
double RecursionHolidays::value(int t, int k) const {
    return t >= 1 && t <= ldx_ ? x_[static_cast<std::ptrdiff_t>(k - 1) * ldx_ + (t - 1)] : 0.0;
}

// Period j carries the day serial IDAY0 + j + the leading zeros dropped.
int RecursionHolidays::weekday(int j) const { return (DSN.IDAY0 + j + observationsDropped()) % 7; }

void RecursionHolidays::markDates(int ntot) {
    if (!datedDaily()) return;
    for (int k = 1; k < ns_; ++k) {
        const std::string& name = nameOf(k);
        const bool newYear = startsWithAny(name, {"M_NEWYEAR", "New_Year", "NEW_YEAR", "M_New_Year", "m_New_Year"});
        const bool christmas = startsWithAny(name, {"M_XMAS", "XMAS", "Xmas", "M_Xmas", "m_Xmas"});
        if (!newYear && !christmas) continue;
        // The date is tested at row q and the mark set l rows earlier: with a lead of 2, a date on
        // row 10 marks row 8. Negative leads count as 0 here.
        const int l = std::max(leadOf(k), 0);
        for (int q = 1 + l; q <= std::min(ntot + l, ldx_); ++q) {
            int month = 0, day = 0, year = 0;
            FINDDATE(DSN.IDAY0 + q + observationsDropped(), month, day, year);
            if ((newYear && month == 1 && day == 1) || (christmas && month == 12 && day == 25))
                x_[static_cast<std::ptrdiff_t>(k - 1) * ldx_ + (q - l - 1)] = 1.0;
        }
    }
}

void RecursionHolidays::enterPeriod(int j, const WorkingEquation& eq) {
    silenced_ = false;
    events_.clear();
    if (!rules_ || j <= nobs_) return;
    const int h = j - nobs_;
    // Every seventh forecast period is exempt. Serial remainder 1 silences at once; remainder 0
    // needs a dummy numbered h % 7 + 1, so at h = 10 that is dummy 4.
    if (weekRule_ && datedDaily() && h % 7 >= 1) {
        const int d = weekday(j);
        for (int k = 1; k < ns_ && !silenced_; ++k) {
            const int dd = weekDummyDay(k);
            silenced_ = dd >= 0 && (d == 1 || (d == 0 && dd - 1 == h % 7));
        }
    }
    for (int w = 1; w < ns_ && events_.size() < kMaxEvents; ++w) {
        if (!holidayInput(w)) continue;
        const int l = leadOf(w);
        const double* p = &eq.EQPOLY(1, static_cast<std::size_t>(w));
        for (int i = 1; i <= eq.NEQPOL(static_cast<std::size_t>(w)); ++i) {
            if ((l != 0 && l != i) || std::fabs(p[i - 1]) <= kActiveWeight) continue;
            if (std::fabs(value(j - i + 1 - l, w) - 1.0) > kEventTolerance) continue;
            // One event per input, however many of its lags hit a marked row; otherwise one input
            // could displace several dummies in leftOut.
            events_.push_back(w);
            break;
        }
    }
}

// The answer depends on earlier calls, as each event pays for one dummy term: with one event and
// two active dummies, only the first asked about is left out.
bool RecursionHolidays::leftOut(int j, int w, int i) {
    if (!rules_ || j <= nobs_) return false;
    if (silenced_ && holidayInput(w)) return true;
    // A holiday takes the place of the weekday effect of its day.
    if (events_.empty() || !dayDummy(w) || value(j - i + 1, w) == 0.0) return false;
    events_.pop_back();
    return true;
}

}  // namespace tamberly
