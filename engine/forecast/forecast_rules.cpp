/*
 * Replaces model forecasts of the output series with values taken from its own history where a
 * calendar pattern holds. RULE fills a RuleRun and passes it through five rules in turn; each
 * gathers output values from rows up to NOB, checks that they agree and writes the matching future
 * rows through RuleRun::set. No rule gathers from forecast rows, so an earlier result never feeds
 * a later rule, but it can be overwritten by one: the order of the calls decides which value
 * stays. The output is the last column of the series table, the inputs are the columns before it.
 */
#include "engine/forecast/forecast_rules.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/matrix_print.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

double& value(int t, int k) { return SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k)); }

bool isEvent(double x) { return std::fabs(x - 1.0) <= 1e-5; }

const std::string& nameOf(int k) { return SER.SERNAM(static_cast<std::size_t>(k)); }

bool generatedWithoutRule(const std::string& name) {
    for (const char* p : {"MONTH_EFF", "FIXED_DAY", "FRIDAY-BEFORE", "MONDAY_AFTER"})
        if (name.starts_with(p)) return true;
    return false;
}

int leadOf(int k) { return FIN.ISHIFT(static_cast<std::size_t>(k)); }

// Terms and largest lag of an input's transfer function.
void transferShape(int k, int& terms, int& maxLag) {
    const auto c = static_cast<std::size_t>(k);
    terms = 0;
    // The coefficients of both groups of factors are counted together, and LAGS is then read for
    // that many entries. maxLag starts at 0, so an input without terms gives 0.
    for (int f = 1; f <= MODTAB.NFAC(1, c) + MODTAB.NFAC(2, c); ++f) terms += MODTAB.NCOF(static_cast<std::size_t>(f), c);
    maxLag = 0;
    for (int i = 1; i <= terms; ++i) maxLag = std::max(maxLag, MODTAB.LAGS(static_cast<std::size_t>(i), c));
}

// Season position of a row: d mod period, 0 meaning the period.
int positionOf(int row, int period) {
    // Row 14 with period 7 leaves remainder 0 and becomes position 7; row 15 becomes position 1.
    const int p = row % period;
    return p == 0 ? period : p;
}

struct RuleRun {
    int nob = 0, nf = 0, out = 0;
    double* fore1 = nullptr;
    double* fore2 = nullptr;
    std::vector<int> modified, rule;

    bool isForecastRow(int row) const { return row > nob && row <= nob + nf; }

    // Keeps the series table, both forecast arrays and the two log vectors in step, and ignores
    // rows outside the forecast range. With nob 100, row 103 has h 3: it goes to fore1[2] and
    // fore2[2] but to modified[3] and rule[3], whose element 0 is unused.
    void set(int row, double v, int ruleNumber) {
        if (!isForecastRow(row)) return;
        const int h = row - nob;
        value(row, out) = v;
        fore1[h - 1] = v;
        fore2[h - 1] = v;
        modified[static_cast<std::size_t>(h)] = 1;
        rule[static_cast<std::size_t>(h)] = ruleNumber;
    }
};

void eventRule(RuleRun& run) {
    if (SER.NSERIE < 2 || nameOf(1).starts_with("INTERVAL")) return;
    for (int c = 1; c < SER.NSERIE; ++c) {
        const std::string& name = nameOf(c);
        if (generatedWithoutRule(name) || name.starts_with("I~")) continue;
        const int s = leadOf(c);
        int terms = 0, maxLag = 0;
        transferShape(c, terms, maxLag);
        // j - 1 is the distance from the event row, from 0 to the largest lag plus the lead. Each
        // distance is judged by itself, so one can be replaced while the next keeps its model
        // forecast.
        for (int j = 1; j <= maxLag + s + 1; ++j) {
            std::vector<double> gathered;
            for (int e = 1; e <= run.nob - s; ++e) {
                if (!isEvent(value(e, c)) || e + j - 1 > run.nob) continue;
                gathered.push_back(value(e + j - 1, run.out));
                logLine(fmt::write("(A21,I8,A18)", {" MODIFIED TIME PERIOD", static_cast<int>(gathered.size()),
                                                    " DUE TO SIMILARITY"}));
            }
            // A larger distance can only lose occurrences off the end of the history, so once none
            // is left the remaining distances have none either.
            if (gathered.empty()) break;
            bool agree = true;
            for (double g : gathered) agree = agree && std::fabs(g - gathered.front()) <= 1e-6;
            logLine(text::trimRight(name) + fmt::write("(A12,I5,A9,I2)", {" OCCURRENCES", static_cast<int>(gathered.size()),
                                                                           " AND IBAD", agree ? 0 : 1}));
            if (!agree) continue;
            // With nob 100, s 0 and a future event in row 102, distance 0 sets row 102 and
            // distance 1 sets row 103.
            for (int l = run.nob - s + 1; l <= run.nob - s + run.nf; ++l) {
                if (!isEvent(value(l, c)) || !run.isForecastRow(l + j - 1)) continue;
                run.set(l + j - 1, gathered.front(), RULE_EVENT);
                logLine(fmt::write("(A30,I5,A15,I4,1X,A)", {"(1) MODIFIED FORECAST FOR XXXX", l + j - 1,
                                                              " DUE TO SERIES ", c, text::trimRight(name)}));
            }
        }
    }
}

void dayOfWeekRule(RuleRun& run) {
    const int period = SER.NPER;
    if (period < 2) return;
    for (int v = 1; v <= period; ++v) {
        std::vector<double> gathered;
        for (int d = v; d <= run.nob; d += period) gathered.push_back(value(d, run.out));
        if (gathered.size() < 2) continue;
        bool equal = true;
        for (std::size_t i = 1; i < gathered.size() && equal; ++i) {
            if (std::fabs(gathered[i] - gathered.front()) > 1e-6) {
                logLine(fmt::write("(A4,I2,A38,I5)", {"DAY ", v, " INCONSISTENT PATTERN:FOR OCCURENCE #", static_cast<int>(i + 1)}));
                equal = false;
            }
        }
        if (!equal) continue;
        for (int row = run.nob + 1; row <= run.nob + run.nf; ++row)
            if (positionOf(row, period) == v) {
                run.set(row, gathered.front(), RULE_DAY_OF_WEEK);
                logLine(fmt::write("(A30,I5,A15,A)", {"    MODIFIED FORECAST FOR XXXX", row, " DUE TO SERIES ",
                                                       text::trimRight(nameOf(run.out))}));
            }
        // Only the first position whose history agrees is applied; the positions after it are not
        // examined.
        return;
    }
}

void jointEventRule(RuleRun& run) {
    for (int v = 1; v < SER.NSERIE; ++v) {
        // The 15th and 16th characters of the name must be 07. The length is tested first because
        // compare throws when it starts past the end of the string.
        if (nameOf(v).size() < 16 || nameOf(v).compare(14, 2, "07") != 0) continue;
        for (int c = 1; c < SER.NSERIE; ++c) {
            const std::string& name = nameOf(c);
            if (c == v || generatedWithoutRule(name) || name.starts_with("FIXED_EFF")) continue;
            if (name.starts_with("I~") && !name.starts_with("I~S")) continue;
            int terms = 0, maxLag = 0;
            transferShape(c, terms, maxLag);
            if (terms < 1) continue;
            const int s = leadOf(c);
            int start = 1 + s;
            if (name.starts_with("I~S")) {
                int period = 0;
                // The five characters after I~S give the input row where the search starts; if
                // they cannot be read, the search starts at the first row the lead allows.
                if (fmt::read("(I5)", name.substr(3, 5), {&period}) == fmt::ReadStatus::Ok) start = period + s;
            }
            std::vector<double> gathered;
            bool failed = false;
            // o is the output row and o - s the input row, so the bound 1 + s keeps the input row
            // at 1 or above. The gathered values must be exactly equal, without a tolerance.
            for (int o = std::max(start, 1 + s); o <= run.nob && !failed; ++o) {
                if (!isEvent(value(o - s, c)) || !isEvent(value(o - s, v))) continue;
                gathered.push_back(value(o, run.out));
                failed = gathered.back() != gathered.front();
            }
            if (gathered.size() < 2 || failed || name.starts_with("I~L")) continue;
            // The output row of a future joint occurrence, as the history was read.
            for (int l = run.nob + 1; l <= run.nob + run.nf; ++l) {
                if (!isEvent(value(l - s, c)) || !isEvent(value(l - s, v))) continue;
                run.set(l, gathered.front(), RULE_JOINT_EVENT);
                logLine(fmt::write("(A30,I5,A15,A)", {"(3) MODIFIED FORECAST FOR XXXX", l, " DUE TO SERIES ",
                                                       text::trimRight(name)}));
            }
        }
    }
}

void weekdayRule(RuleRun& run) {
    // 56 observations are the fewest that pass: weeks is then 5, and weekday v is compared at rows
    // v, v + 7 and so on up to v + 35.
    if (SER.NPER != 7 || run.nob / 7 - 3 <= 4) return;
    const int weeks = run.nob / 7 - 3;
    for (int v = 1; v <= 7; ++v) {
        const double first = value(v, run.out);
        bool same = true;
        for (int w = 1; w <= weeks && same; ++w) {
            if (std::fabs(value(v + 7 * w, run.out) - first) > 1e-5) {
                logLine(fmt::write("(A39,I2,I6)", {" STRATEGY 7 FAILED STARTING FROM PERIOD", v, v + 7 * w}));
                same = false;
            }
        }
        if (!same) continue;
        for (int row = run.nob + 1; row <= run.nob + run.nf; ++row)
            if (positionOf(row, 7) == v) {
                run.set(row, first, RULE_WEEKDAY);
                logLine(fmt::write("(A30,I5,A19,G15.7)", {"(4) MODIFIED FORECAST FOR XXXX", row, " DUE TO SEASONALITY", first}));
            }
    }
}

// Holidays whose past values agree within 10 % of their running mean, either way.
void holidayRule(RuleRun& run) {
    for (int c = 1; c < SER.NSERIE; ++c) {
        if (!nameOf(c).starts_with("M_")) continue;
        const int s = leadOf(c);
        std::vector<double> gathered;
        bool failed = false;
        double sum = 0;
        for (int e = 1; e + s <= run.nob && !failed; ++e) {
            if (value(e, c) != 1.0 || e + s < 1) continue;
            const double x = value(e + s, run.out);
            gathered.push_back(x);
            sum += x;
            const double mean = sum / static_cast<double>(gathered.size());
            // The new value is already part of the mean it is tested against. 100 then 110 gives
            // mean 105 and a gap of 5, within 10.5; 100 then 130 gives mean 115 and a gap of 15,
            // above 11.5, and the input is dropped.
            failed = std::fabs(x - mean) > 0.1 * std::fabs(mean);
        }
        if (gathered.empty() || failed) continue;
        const double mean = sum / static_cast<double>(gathered.size());
        for (int j = run.nob + 1 - s; j <= run.nob + run.nf; ++j) {
            if (j < 1 || value(j, c) != 1.0 || !run.isForecastRow(j + s)) continue;
            run.set(j + s, mean, RULE_HOLIDAY);
            logLine(fmt::write("(A45,I5)", {"(8) MODIFIED FORECAST FOR      DUE TO SERIES ", j + s}));
        }
    }
}

}  // namespace

void RULE(double* fore1, double* fore2) {
    Routine r("RULE");
    if (TRG.ITRIGGER(TRIG_NORULE) == 1) return;
    RuleRun run;
    run.nob = SER.NOB;
    // The count is cut to the rows the series table has left after the history; without this, set
    // would write past its end.
    run.nf = std::min(ENT.NF, XVAL_ROWS - SER.NOB);
    run.out = SER.NSERIE;
    run.fore1 = fore1;
    run.fore2 = fore2;
    run.modified.assign(static_cast<std::size_t>(run.nf + 1), 0);
    run.rule.assign(static_cast<std::size_t>(run.nf + 1), 0);
    MATRIX("RULE", 888);
    eventRule(run);
    dayOfWeekRule(run);
    jointEventRule(run);
    weekdayRule(run);
    holidayRule(run);
    logLine(" FORECAST RESET VIA RULE ");
    for (int h = 1; h <= run.nf; ++h)
        logLine(fmt::listWrite({run.nob + h, run.modified[static_cast<std::size_t>(h)], run.rule[static_cast<std::size_t>(h)],
                                value(run.nob + h, run.out)}));
}

}  // namespace tamberly
