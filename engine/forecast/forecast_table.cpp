/*
 * Writes the forecast table page of one series, from the heading to the probabilities of the
 * total. PRTFT first settles the small actuals and the variance of the total, and for the output
 * series may call SAFETY; rows then prints a line per lead and returns the sums that totalLine,
 * mapeLines and probabilityTable work from. The ForecastTable is passed by reference and changed
 * on the way, so these steps depend on their order. While rows runs, LIMCHK compares the output's
 * limits with the user's value in LIMITVAL.XXX. A non-zero IRETC after SAFETY or after the rows
 * ends the page early.
 */
#include "engine/forecast/forecast_table.h"
#include "engine/forecast/mape_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/handback_files.h"
#include "engine/control/options.h"
#include "engine/control/paramout.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/exceedance_file.h"
#include "engine/forecast/forecast_variance.h"
#include "engine/forecast/observation_dates.h"
#include "engine/forecast/safety_stock.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/distributions.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr double kTinyActual = 0.00001, kTinyResidual = 0.0001;
constexpr double kPercentCap = 999.99;
constexpr int ROW_WIDTH = 80;
constexpr int FIELD_TIME = 1, FIELD_DATE = 2, FIELD_LOWER = 3, FIELD_UPPER = 4, FIELD_FORECAST = 5, FIELD_ACTUAL = 6,
              FIELD_RESIDUAL = 7, FIELD_PERCENT = 8;

bool on(int trigger) {
    return TRG.ITRIGGER(trigger) == 1;
}

// The values under a layout from a field's first column, cut to the field.
// The page's fields overlap their neighbours by a column: blanks leave
// what stands there, so no field wipes out the last digit of the one before.
void putFormatted(std::string& line, int k, std::string_view layout, fmt::Items values) {
    // ICOLB and ICOLE count columns from 1. The max gives width 0 to a field that ends before it
    // starts; a negative difference would otherwise turn into a huge unsigned width.
    const auto at = static_cast<std::size_t>(k);
    const auto first = static_cast<std::size_t>(DFR.ICOLB(at) - 1);
    const auto width = static_cast<std::size_t>(std::max(DFR.ICOLE(at) - DFR.ICOLB(at) + 1, 0));
    std::string written = fmt::write(layout, values);
    // A real too large for its Fw.d: exponent form, never asterisks, behind a
    // blank as a fixed-form value is and clear of the next field's first column.
    int w = 0, d = 0;
    // Only a single double under an (Fw.d) layout is rewritten; anything else keeps its asterisks.
    // The layout is copied into a string because sscanf needs a terminating zero, which a
    // string_view does not promise.
    if (written.find('*') != std::string::npos && values.size() == 1 && std::holds_alternative<double>(values[0].v) &&
        std::sscanf(std::string(layout).c_str(), "(F%d.%d)", &w, &d) == 2) {
        const int overlap = k < FIELD_PERCENT ? std::max(DFR.ICOLB(at) + w - DFR.ICOLB(at + 1), 0) : 0;
        const int room = std::max(w - 1 - overlap, 10);
        written = numberField(std::get<double>(values[0].v), room, d);
        written.insert(0, static_cast<std::size_t>(std::max(w - room, 0)), ' ');
    }
    for (std::size_t i = 0; i < std::min(width, written.size()) && first + i < line.size(); ++i)
        if (written[i] != ' ') line[first + i] = written[i];
}

// A field under the page's own format.
void put(std::string& line, int k, fmt::Items values) {
    putFormatted(line, k, text::trim(DFR.CFMTS(static_cast<std::size_t>(k))), values);
}

// The date of the row for observation obs (counted from the first in use).
void putDate(std::string& line, int obs) {
    // A day origin of 0 or more selects a calendar date. Otherwise the row shows year and period,
    // or the year alone when the period is 0.
    if (DSN.IDAY0 >= 0) {
        int month = 0, day = 0, year = 0;
        FINDDATE(dayOfObservationInUse(obs), month, day, year);
        text::putAt(line, DFR.ICOLB(FIELD_DATE),
                    fmt::write("(I2.2,A1,I2.2,A1,I2.2)", {month, "/", day, "/", year - 2000}));
        return;
    }
    int year = 0, period = 0;
    dateOfObservationInUse(obs, year, period);
    if (period != 0)
        put(line, FIELD_DATE, {year, "/", period});
    else
        text::putAt(line, DFR.ICOLB(FIELD_DATE), fmt::write("(I8)", {year}));
}

// The forecasts are summed over each lead, the rest only over rows that print an actual.
// absResiduals takes the residuals before negligible ones are set to 0, and mape leaves out capped
// rows, so neither need match the printed columns exactly.
struct Sums {
    double forecasts = 0, actuals = 0, residuals = 0, absResiduals = 0, mape = 0;
};

// Daily forecasts summed by week, month and quarter (BUCKET.ZMT), the
// first sum of each starting with what the period so far has seen.
class PeriodSums {
public:
    explicit PeriodSums(bool active) : active_(active && DSN.IDAY0 >= 0) {
        if (!active_) return;
        toDate_[0] = sumBack([](int p, int, int) { return SER.IPER0 - p % 7 == 1; });
        toDate_[1] = sumBack([](int, int, int day) { return day == 1; });
        toDate_[2] = sumBack([](int, int month, int day) { return day == 1 && month % 3 == 1; });
    }

    // The sum lines due before the row of lead l (from lead 2 on).
    void beforeRow(int orig, int l) {
        if (!active_ || l < 2) return;
        int month = 0, day = 0, year = 0;
        FINDDATE(dayOfObservationInUse(orig + l), month, day, year);
        if ((orig + l) % 7 == SER.IPER0) emit(0, "*  WEEKLY    ", 34);
        if (day == 1) emit(1, "** MONTHLY   ", 48);
        // The periods are tested separately: the first day of April writes the monthly line and
        // then the quarterly one, since 4 % 3 is 1.
        if (day == 1 && month % 3 == 1) emit(2, "***QUARTERLY ", 68);
    }

    void add(double forecast) {
        for (double& r : running_) r += forecast;
    }

private:
    // The observed values back from the last observation until a position
    // that ends the period (not added).
    template <class Ends>
    static double sumBack(Ends ends) {
        double sum = 0;
        for (int p = SER.NOB; p >= 1; --p) {
            int month = 0, day = 0, year = 0;
            FINDDATE(DSN.IDAY0 + p, month, day, year);
            if (ends(p, month, day)) break;
            sum += SER.XVAL(static_cast<std::size_t>(p), static_cast<std::size_t>(SER.NSERIE));
        }
        return sum;
    }

    void emit(int k, const char* label, int column) {
        double value = running_[k];
        // With 40 observed so far and 60 forecast, the first line shows 100; later lines hold
        // forecasts only. The flag is cleared even when nothing was added, and only the sum of
        // period k restarts.
        if (first_[k] && toDate_[k] > 0) value += toDate_[k];
        first_[k] = false;
        running_[k] = 0;
        std::string line(static_cast<std::size_t>(column + 19), ' ');
        text::putAt(line, 1, label);
        text::putAt(line, static_cast<std::size_t>(column), fmt::write("(1G13.6)", {value}));
        writeReportLine("");
        writeReportLine("");
        writeReportLine(line);
        writeReportLine("");
        writeReportLine("");
    }

    bool active_;
    double toDate_[3] = {0, 0, 0}, running_[3] = {0, 0, 0};
    bool first_[3] = {true, true, true};
};

// Daily forecasts of weekend days are 0 with SATSUN.ZMT.
bool weekendRow(bool output, int l) {
    if (!output || SER.NPER != 7 || !on(TRIG_SATSUN)) return false;
    const int day = dayOfObservationInUse(SER.NOB + l) % 7;
    return day == 0 || day == 1;
}

// The rows; the sums of the rows with actual values.
Sums rows(ForecastTable& t, bool output) {
    Sums s;
    bool watching = output && fileExists("LIMITVAL.XXX");
    const double tiny = tinyForecast();
    const double tinyResidual = negligibleAtOutputScale(kTinyResidual);
    PeriodSums periods(output && on(TRIG_BUCKET));
    for (int l = 1; l <= t.nf; ++l) {
        const auto i = static_cast<std::size_t>(l - 1);
        if (!on(TRIG_PALONEX)) {
            if (std::fabs(t.fc[i]) <= tiny) t.fc[i] = 0;
            if (std::fabs(t.fupp[i]) <= tiny) t.fupp[i] = 0;
        }
        // This must come before add, so that the day opening a new period is not counted in the
        // sum just closed.
        periods.beforeRow(t.orig, l);
        // The zeros are set before the forecast is added, so weekend days count 0 in the period
        // sums and in the total. Where there is an actual, it becomes 0 too and the percent error
        // prints as 0.
        if (weekendRow(output, l)) {
            t.fc[i] = 0;
            if (l <= t.nact) t.act[i] = 0;
        }
        periods.add(t.fc[i]);
        std::string line(ROW_WIDTH, ' ');
        put(line, FIELD_TIME, {t.orig + l + observationsBeforeUse()});
        putDate(line, t.orig + l);
        if (t.ityps == TYPE_PROJECTED && t.nolimf == 0) {
            put(line, FIELD_LOWER, {t.flow[i]});
            put(line, FIELD_UPPER, {t.fupp[i]});
        }
        put(line, FIELD_FORECAST, {t.fc[i]});
        s.forecasts += t.fc[i];
        if (l <= t.nact && t.ityps != 1) {
            const double a = t.act[i];
            double r = a - t.fc[i];
            put(line, FIELD_ACTUAL, {a});
            s.absResiduals += std::fabs(r);
            if (std::fabs(r) <= tinyResidual) r = 0;
            put(line, FIELD_RESIDUAL, {r});
            s.actuals += a;
            s.residuals += r;
            if (std::fabs(a) > 1e-11) {
                const double pe = r / a * 100.0;
                // An actual of 1 against a forecast of 20 gives -1900 percent: -999.99 is printed,
                // the first column gets an asterisk and the mean takes nothing from the row. Other
                // rows add their share of nf, which equals the number of actuals whenever
                // mapeLines prints the mean.
                if (std::fabs(pe) >= kPercentCap) {
                    put(line, FIELD_PERCENT, {std::copysign(kPercentCap, pe)});
                    line[0] = '*';
                } else {
                    put(line, FIELD_PERCENT, {pe});
                    s.mape += std::fabs(pe) / t.nf;
                }
            } else if (std::fabs(r) <= 0.1) {
                put(line, FIELD_PERCENT, {0.0});
            }
        }
        // LIMCHK opens the file anew on each call and reports a crossing through EXCEED, so it is
        // called only while watching is set. Its false means crossed.
        if (watching && !LIMCHK(t.fc[i], t.fupp[i], t.orig + l, observationsBeforeUse(), t.crit)) {
            text::putAt(line, 45, "**");
            watching = false;  // the first crossing only; the user's file stays
        }
        writeReportLine(line);
    }
    return s;
}

// The total with its limits: h the half-width of the total's limits.
void totalLine(const ForecastTable& t, const Sums& s, double h, bool output, double& sabsf, double& sabsa) {
    writeTextLine();
    std::string line(ROW_WIDTH, ' ');
    if (t.nolimf == 0 && t.sumok == 1) {
        putFormatted(line, FIELD_LOWER, "(F11.1)", {s.forecasts - h});
        putFormatted(line, FIELD_UPPER, "(F11.1)", {s.forecasts + h});
    }
    text::putAt(line, 5, "TOTAL");
    putFormatted(line, FIELD_FORECAST, "(F11.1)", {s.forecasts});
    // The forecast total covers nf leads, so actuals are totalled beside it only when each lead
    // has one. sabsf and sabsa belong to the caller and are added to, not set.
    if (t.nact >= t.nf) {
        if (output && t.itrst == 1) {
            sabsf += std::fabs(s.forecasts);
            sabsa += std::fabs(s.actuals);
        }
        putFormatted(line, FIELD_ACTUAL, "(F11.1)", {s.actuals});
        putFormatted(line, FIELD_RESIDUAL, "(F11.1)", {s.residuals});
        // A residual of 5 on actuals of 200 gives 2.5. When the actuals sum to almost 0 the cap
        // stands, whatever the residual.
        double pe = kPercentCap;
        if (std::fabs(s.actuals) > 1e-13 && std::fabs(s.residuals) > 1e-13) pe = s.residuals / s.actuals * 100.0;
        else if (std::fabs(s.actuals) > 1e-13) pe = 0.0;
        put(line, FIELD_PERCENT, {std::clamp(pe, -kPercentCap, kPercentCap)});
    }
    writeReportLine(line);
}

void mapeLines(const Sums& s) {
    std::string line(41, ' ');
    text::putAt(line, 1, " MEAN ABSOLUTE PERCENT ERROR =");
    text::putAt(line, 32, fmt::write("(1F10.3)", {s.mape}));
    writeReportLine(std::string(8, ' ') + line);
    const double tiny = negligibleAtOutputScale(kTinyActual);
    // Residuals of 10 on 50 and -20 on 250 give 30 / 300 = 10 percent, where the plain mean is (20
    // + 8) / 2 = 14. When the actuals sum to almost 0, the weighted line is left out and SUMMAPE
    // receives 0.
    const double wmape = std::fabs(s.actuals) > tiny ? s.absResiduals / s.actuals * 100.0 : 0.0;
    if (std::fabs(s.actuals) > tiny) {
        std::string weighted(50, ' ');
        text::putAt(weighted, 1, " WEIGHTED MEAN ABSOLUTE PERCENT ERROR =");
        text::putAt(weighted, 41, fmt::write("(1F10.3)", {wmape}));
        writeReportLine(std::string(8, ' ') + weighted);
    }
    SUMMAPE(wmape, s.actuals, s.forecasts);
}

// Probabilities that the total exceeds values around it, from the spread
// of the total (t with NOB degrees of freedom).
void probabilityTable(double total, double spread, const std::string& name) {
    writeReportLine(text::fixed("         PROBABILITY OF TOTAL EXCEEDING VALUE", 50));
    writeReportLine(text::fixed("                USING STANDARD LIMITS        ", 50));
    writeReportLine("");
    writeReportLine("");
    const auto row = [&](double probability, double value) {
        std::string line(ROW_WIDTH, ' ');
        text::putAt(line, 1, fmt::write("(4F25.10)", {probability, value}));
        text::putAt(line, 55, name);
        writeReportLine(line);
    };
    for (int j = 15; j >= 1; --j) {
        const double z = 0.2 * j;
        // The square of a t value with NOB degrees of freedom follows F with 1 and NOB, whose
        // upper tail holds both tails of t, so half of it is one tail. Values below the total are
        // exceeded with one minus that half. With total 500 and spread 10 these rows run from 470
        // at z 3 to 498 at z 0.2.
        row((1.0 - FPROB(z * z, 1, SER.NOB) / 2.0) * 100.0, total - z * spread);
    }
    row(50.0, total);
    for (int j = 1; j <= 15; ++j) {
        const double z = 0.2 * j;
        row(FPROB(z * z, 1, SER.NOB) / 2.0 * 100.0, total + z * spread);
    }
    writeReportLine("");
    writeReportLine("");
}

}  // namespace

// Returns false only after a crossing was passed to EXCEED. A file that cannot be opened or read,
// or a crit near 0, which could not serve as a divisor, counts as not crossed.
bool LIMCHK(double fcl, double fuppl, int irow, int ibase, double crit) {
    Routine r("LIMCHK");
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, "LIMITVAL.XXX");
    if (IRETC != 0) return true;
    int c = 0;
    double v = 0;
    const fmt::ReadStatus st = io::readList(unit, {&c, &v});
    FILECL(unit, 0, 0);
    if (st != fmt::ReadStatus::Ok || std::fabs(crit) <= 1e-6) return true;
    // Half of what c leaves is added to it: c 90 gives tail 5 and the 0.95 point. The cast drops
    // fractions, so c 95 gives tail 2 and the 0.97 point.
    const int tail = static_cast<int>((100 - c) * 0.5);
    double z = 0;
    RMTVAL((c + tail) * 0.01, z);
    // The half-width over crit is the standard error, which z scales again: a half-width of 20
    // with crit 2 gives 10, and a z of 1.6 makes e 16.
    const double e = (fuppl - fcl) / crit * z;
    // The sign of v picks the side: -50 is crossed when the lower limit falls below 50, and 200
    // when the upper limit rises above 200.
    const double limit = v <= 0 ? fcl - e : fcl + e;
    const bool crossed = v <= 0 ? std::fabs(v) > limit : v < limit;
    if (!crossed) return true;
    int year = 0, period = 0;
    dateOfObservation(irow + ibase, year, period);
    EXCEED(outputStem(), limit, v, irow + ibase, fmt::write("(I4,A1,I3)", {year, "/", period}), c + tail);
    return false;
}

void PRTFT(ForecastTable& t, double& sabsf, double& sabsa) {
    Routine r("PRTF" + fmt::write("(I2.2,I2.2)", {t.kind, t.iser}));
    const bool output = t.iser == t.nser;
    const auto out = static_cast<std::size_t>(SER.NSERIE);
    // A power other than 1 switches the simulated limits off in the shared options, so the change
    // outlasts this call. It also meets the SIMULATED_LIMITS condition of the probability table at
    // the end.
    if (std::fabs(MODTAB.XLAM(out) - 1.0) > 1e-6) {
        io::writeLine(FSV.LUOUT, "*DISABLED SIMCAST DUE TO POWER TRANSFORM");
        OPT.OPTINT(opt::SIMULATED_LIMITS) = 0;
        IRIDA("SIPLIM.TXT");
        TRG.ITRIGGER(TRIG_ZMT2SIP) = 0;
    }
    // Actuals this small stand in as the bound, so that a zero actual's
    // percent error shows capped.
    const double tiny = negligibleAtOutputScale(kTinyActual);
    for (int l = 0; l < t.nact; ++l)
        if (std::fabs(t.act[l]) < tiny) t.act[l] = tiny;
    // Without a variance of the total, the leads' own variances summed.
    if (t.nf == 1) t.sumok = 0;
    // With crit 2, half-widths of 4 and 6 become deviations 2 and 3, and the variance 4 + 9 = 13.
    // This must precede rows, which can set forecasts and upper limits to 0 and so change the
    // half-widths. A crit near 0 leaves the variance at 0.
    if (t.sumok == 0 || t.totvar <= 0.0) {
        t.totvar = 0;
        if (std::fabs(t.crit) > 1e-6)
            for (int l = 0; l < t.nf; ++l) t.totvar += std::pow((t.fupp[l] - t.fc[l]) / t.crit, 2);
    }

    int nacf = 0;
    double sdcyc = 0;
    if (output) {
        nacf = static_cast<int>(outputAutocorrelations().size());
        if (nacf < t.nf && WDS.ISNU == 0) PRTMSG(133, nacf == 0 ? 4 : 2, 2);
        // When SAFETY is not called, sdcyc stays 0 and the spread further down comes from totvar.
        if (MODTAB.NDIF(out) <= 2) SAFETY(t.iser, nacf, sdcyc);
        if (IRETC != 0) return;
    }
    int iline = templatePage(PAGE_FORECAST_TABLE);
    PRTS1T(2, 3, 0, 1, iline);
    putField(1, {t.confi});
    putField(2, {t.confi});
    writeTextLine();
    PRTS1T(8, 0, 0, 2, iline);
    const Sums s = rows(t, output);
    if (IRETC != 0) return;

    // The cycle-sum deviation of the safety stock, when it was worked out.
    const double spread = nacf != 0 && sdcyc > 0 ? sdcyc : std::sqrt(std::max(t.totvar, 0.0));
    // A single lead would only be repeated by its total, so the line needs at least two. crit
    // turns the spread into the half-width of the limits.
    if (t.ityps == TYPE_PROJECTED && t.nf > 1) totalLine(t, s, t.crit * spread, output, sabsf, sabsa);
    const std::string stem = outputStem();
    if (!on(TRIG_NOAUX) && fileExists("PEAK.RPT"))
        COPYL("PEAK.RPT", 8, stem + ".PEK", static_cast<int>(stem.size()) + 4);
    IRIDA("PEAK.RPT");
    if (on(TRIG_POOL)) PRTMSG(139, 1, 2);
    for (int k = 0; k < 3; ++k) writeReportLine("");
    if (t.nact == t.nf && output && t.itrst == 1 && t.nact > 0 && WDS.ISNU > 0) mapeLines(s);
    writeReportLine("");
    writeReportLine("");
    // sumok must be 1 here as in totalLine, so with sumok 0 the page shows neither limits of the
    // total nor its probabilities.
    if (t.crit > 0 && !on(TRIG_ROLLING) && WDS.ISNU == 0 && output && OPT.OPTINT(opt::SIMULATED_LIMITS) == 0 &&
        t.sumok == 1 && spread > 0)
        probabilityTable(s.forecasts, spread, text::trimRight(SER.SERNAM(static_cast<std::size_t>(t.iser))));
}

}  // namespace tamberly
