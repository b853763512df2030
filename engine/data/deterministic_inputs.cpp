/*
 * Turns an input's name into its column of values, so that a series can be rebuilt from the name
 * and a few facts about the table. ruleValues clears the column, picks a rule by the name's prefix
 * and fills rows 1 to nrows; tableRuleContext gathers the periodicity, first day and inner period
 * those rules need. Interaction names are refused there, and interactionComponents splits them
 * into the prefixes of two columns to be multiplied.
 */
#include "engine/data/deterministic_inputs.h"

#include <string>

#include "engine/core/format.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

// Reads a fixed-width number at a zero-based column. Blanks are skipped, so " 7" gives 7 and an
// all-blank field gives 0; another non-digit or a name too short gives false.
bool digits(std::string_view name, std::size_t first, std::size_t width, int& value) {
    if (name.size() < first + width) return false;
    value = 0;
    for (std::size_t i = first; i < first + width; ++i) {
        const char ch = name[i];
        if (ch == ' ') continue;
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    return true;
}

void dayOf(int serial, int& month, int& day) {
    int year = 0;
    FINDDATE(serial, month, day, year);
}

// An intervention "I~" kind n: pulse, level shift, seasonal pulse, local trend.
bool intervention(std::string_view name, int nrows, int nper, std::vector<double>& v) {
    int n = 0;
    if (name.size() < 8 || !digits(name, 3, 5, n) || n < 1) return false;
    const char kind = name[2];
    if (kind != 'P' && kind != 'L' && kind != 'S' && kind != 'T') return false;
    // Rows before n keep the zeros ruleValues wrote, and an n beyond nrows leaves a zero column
    // but still returns true. With n = 3 and nper = 7, S marks rows 3, 10, 17 and T counts 1, 2, 3
    // from row 3.
    for (int t = n; t <= nrows; ++t) {
        double& x = v[static_cast<std::size_t>(t - 1)];
        switch (kind) {
            case 'P': x = t == n ? 1.0 : 0.0; break;
            case 'L': x = 1.0; break;
            case 'S': x = nper > 0 && (t - n) % nper == 0 ? 1.0 : 0.0; break;
            default: x = t - n + 1; break;
        }
    }
    return true;
}

// The Friday that ends or precedes each month's end.
void endOfMonth(int nrows, int firstSerial, std::vector<double>& v) {
    for (int t = 1; t <= nrows; ++t) {
        const int next = firstSerial + t;  // the day after row t
        int month = 0, day = 0;
        dayOf(next, month, day);
        if (day != 1) continue;
        int row = 0;
        // Row t is the month's last day here. If the next day is a Saturday (6), row t is the
        // Friday; for Sunday or Monday it lies one or two rows back, possibly before row 1. Other
        // weekdays mark nothing.
        switch (weekdayOf(next, true)) {
            case 6: row = t; break;
            case 7: row = t - 1; break;
            case 1: row = t - 2; break;
            default: break;
        }
        if (row >= 1) v[static_cast<std::size_t>(row - 1)] = 1.0;
    }
}

}  // namespace

double fixedEffect(int level, int k, int s, int inner, int t) {
    if (inner <= 0 || level != 1) {
        const int period = level == 1 || inner <= 0 ? s : inner;
        return period > 0 && t % period == k ? 1.0 : 0.0;
    }
    const int cycle = s * inner;
    // With s = 4 and inner = 7 the cycle is 28 rows and k = 2 marks rows 8 to 14. Row 28 has
    // remainder 0 and is set to 28 so that it falls in block 4.
    int r = t % cycle;
    if (r == 0) r = cycle;
    return r >= (k - 1) * inner + 1 && r <= k * inner ? 1.0 : 0.0;
}

bool ruleValues(std::string_view name, int nrows, const RuleContext& c, std::vector<double>& v) {
    v.assign(static_cast<std::size_t>(nrows), 0.0);
    if (name.starts_with("I~")) return intervention(name, nrows, c.nper, v);
    if (name.starts_with("FIXED_EFF_EOM")) {
        if (c.firstSerial == 0) return false;
        endOfMonth(nrows, c.firstSerial, v);
        return true;
    }
    int a = 0, b = 0, level = 0;
    if (name.starts_with("FIXED_EFF_N")) {
        if (!digits(name, 11, 1, level) || !digits(name, 12, 2, a) || !digits(name, 14, 2, b)) return false;
        if (level != 1 && level != 2) return false;
        for (int t = 1; t <= nrows; ++t) v[static_cast<std::size_t>(t - 1)] = fixedEffect(level, a, b, c.innerPeriod, t);
        return true;
    }
    if (c.firstSerial == 0) return false;
    // The calendar dummies: a day of the month, a month, a week of the month.
    int kind = 0;
    if (name.starts_with("FIXED_DAY") && digits(name, 9, 2, a)) kind = 1;
    else if (name.starts_with("MONTH_EFF") && digits(name, 9, 2, a)) kind = 2;
    else if (name.starts_with("WKINM0") && digits(name, 6, 1, a) && a >= 1 && a <= 3) kind = 3;
    if (kind == 0) return false;
    for (int t = 1; t <= nrows; ++t) {
        int month = 0, day = 0;
        dayOf(c.firstSerial + t - 1, month, day);
        // For the week of the month, day 15 gives 14 / 7 + 1 = 3.
        const bool on = kind == 1 ? day == a : kind == 2 ? month == a : (day - 1) / 7 + 1 == a;
        v[static_cast<std::size_t>(t - 1)] = on ? 1.0 : 0.0;
    }
    return true;
}

bool interactionComponents(std::string_view name, std::string& first, std::string& second) {
    if (!name.starts_with("FIXED_EFF_N") || name.size() < 16) return false;
    const std::string e(name.substr(12, 2)), f(name.substr(14, 2));
    if (name[11] == '4') {
        first = "FIXED_EFF_N1" + e;
        second = "FIXED_EFF_N2" + f;
        return true;
    }
    if (name[11] == '5') {
        first = "MONTH_EFF" + e;
        second = "FIXED_EFF_N1" + f;
        return true;
    }
    return false;
}

RuleContext tableRuleContext() {
    RuleContext c;
    c.nper = SER.NPER;
    c.firstSerial = DSN.IDAY0 > 0 ? DSN.IDAY0 + 1 : 0;
    // The output is the last series, so the scan stops before it. "FIXED_EFF_N20107" gives an
    // inner period of 7.
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        int s = 0;
        if (name.starts_with("FIXED_EFF_N2") && digits(name, 14, 2, s)) {
            c.innerPeriod = s;
            break;
        }
    }
    return c;
}

}  // namespace tamberly
