// SUMMARY: EARLYSIG.TXT, EARLYSIG.CSV, FORE-MON.CSV.
#include "engine/forecast/observation_dates.h"
#include "engine/forecast/early_signals.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/summary_files.h"
#include "engine/identify/distributions.h"
#include "engine/identify/model_table.h"
#include "engine/model/final_stage.h"
#include "engine/model/interventions.h"
#include "engine/model/variance_change.h"

namespace tamberly {

namespace {

// Appends one fixed-column record per series to two summary files, and to a third when a weights
// file is present. The model's inputs are first reduced to counts of intervention kinds and to
// whether a pulse sits on the last observation. The writers then format their lines from those
// facts and the shared series, model and forecast tables. Each takes its record number from the
// file's count record, which moves on in the same step, then writes its line and closes the unit.
// They all use unit 96, so they must run one after another.
constexpr int LU_SUMMARY = 96;
constexpr int TXT_LENGTH = 200;
constexpr int CSV_LENGTH = 100;
constexpr int CSV_COUNT_RECORD = 14;
constexpr int MAX_PERIODS = 3600;
constexpr int MAX_WEIGHTS = 600;
constexpr int EXPLANATION_FIRST = 181;
constexpr double NO_PROBABILITY = 9999.99;
constexpr double TINY = 1e-6;
constexpr double RATIO_CAP = 99.99;

std::size_t at(int k) { return static_cast<std::size_t>(k); }
bool on(int slot) { return TRG.ITRIGGER(at(slot)) == 1; }

// What the model says about the output's inputs.
struct SeriesFacts {
    int pulses = 0, levels = 0, seasonal = 0, trends = 0;
    int lastPulse = 0;        // largest pulse period
    bool signal = false;      // a pulse at the last observation
    double coef = 0;          // its coefficient
    double prob = NO_PROBABILITY;
};

SeriesFacts gatherFacts() {
    SeriesFacts f;
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(at(k));
        const char kind = interventionKindLetter(name);
        f.pulses += kind == 'P';
        f.levels += kind == 'L';
        f.seasonal += kind == 'S';
        f.trends += kind == 'T';
        if (kind != 'P') continue;
        const int period = interventionObservation(name);
        f.lastPulse = std::max(f.lastPulse, period);
        if (period != SER.NOB) continue;
        f.signal = true;
        f.coef = MODTAB.COEF(1, at(k));
        const double s = MODTAB.COEFSE(1, at(k));
        const int df = SER.NOB - MODTAB.NPMOD;
        // The squared ratio of coefficient to standard error is an F ratio with 1 and df degrees
        // of freedom: 6 over 2 gives 9. With an error near zero or no degrees of freedom there is
        // no such ratio, and prob keeps 9999.99.
        if (std::fabs(s) >= 1e-11 && df >= 1) f.prob = FPROB((f.coef / s) * (f.coef / s), 1.0, df);
    }
    return f;
}

// ZRAW holds the series end to end, NOB values each, with the output last: for 3 series of 100
// observations, observation 100 is element 300. obs counts from 1.
double rawOutput(int obs) { return SER.ZRAW(at((SER.NSERIE - 1) * SER.NOB + obs)); }

std::string stem14(const std::string& name) { return text::trimRight(name).substr(0, 14); }

// A rounded integer while twelve columns hold it, significant digits beyond
// (not asterisks).
std::string whole12(double v) {
    // Eleven digits and a sign fill the twelve columns, hence the limit of 1e11.
    if (std::fabs(v) < 1e11) return fmt::write("(I12)", {std::lround(v)});
    return fmt::write("(G12.3)", {v});
}

// A value of the CSV files: three decimals, significant digits from 1e8 up,
// a rounded integer under the integer-forecast option.
std::string value12(double v) {
    if (OPT.OPTINT(opt::INTEGER_FORECASTS) == 1) return whole12(v);
    if (std::fabs(v) >= 1e8) return fmt::write("(G12.3)", {v});
    return numberField(v, 12, 3);
}

std::string percentOf(double now, double before) {
    if (std::fabs(before) <= TINY) return std::string(9, ' ');
    const double ratio = (now - before) / before;
    // Capping the ratio at 99.99 holds the result within 9999.00 either way, which fits F9.2. A
    // move from 100 to 110 gives 10.00; an earlier value within 1e-6 of zero has already returned
    // nine blanks.
    return fmt::write("(F9.2)", {100.0 * std::clamp(ratio, -RATIO_CAP, RATIO_CAP)});
}

// The count record of a direct-access file: created with its lines when
// missing; returns the number of the last record in use and writes it back
// one higher.
int nextRecord(int unit, const char* name, int length, int countRecord, int firstCount,
               const std::vector<std::string>& lead, const std::string& header) {
    // Asked before the open, because once the file has been created it would no longer show that
    // the heading records are still to be written.
    const bool existed = fileExists(name);
    // A fresh EARLYSIG.TXT also yields 0, so callers test isConnected, not the result, to learn
    // whether the open worked.
    if (!io::open(unit, name, io::Access::Direct, length)) return 0;
    auto withCount = [&](const std::string& text, int count) {
        std::string r = text::fixed(text, at(length));
        // The count fills the ten columns before the closing plus, 90 to 99 of a 100-column
        // record. The read below takes the same columns from zero-based offset 89, so the two must
        // change together.
        text::putAt(r, at(length - 10), fmt::write("(I10)", {count}));
        r[at(length - 1)] = '+';
        return r;
    };
    if (!existed) {
        for (std::size_t i = 0; i < lead.size(); ++i)
            io::writeRecord(unit, static_cast<int>(i) + 1, text::fixed(lead[i], at(length)));
        io::writeRecord(unit, countRecord, withCount(header, firstCount));
    }
    std::string record;
    io::readRecord(unit, countRecord, record);
    int n = 0;
    fmt::read("(I10)", text::fixed(record, at(length)).substr(at(length - 11), 10), {&n});
    io::writeRecord(unit, countRecord, withCount(record.substr(0, at(length - 11)), n + 1));
    return n;
}

void putCommas(std::string& r) {
    // These columns are the gaps between the fields of both CSV layouts: the name ends in column
    // 14, NOB in 19, the probability in 25. Moving a field means moving its comma too.
    for (int c : {15, 20, 26, 39, 52, 65, 81}) r[at(c - 1)] = ',';
    r[at(CSV_LENGTH - 1)] = '+';
}

void writeRunRecord(const std::string& name, const SeriesFacts& f, double fore, int seconds) {
    const int n = nextRecord(LU_SUMMARY, "EARLYSIG.TXT", TXT_LENGTH, 1, 0, {},
                             "    ITEM         TIME  TIME   R2  FORE      NOB  REG   ERR t   #  WARN  ACF(1) T VAL id var  #SIG   #NP");
    if (!io::isConnected(LU_SUMMARY)) return;
    int totalSeconds = seconds;
    double totalFore = fore;
    // In this file n counts series records from 0 and the heading is record 1, so the latest
    // series is in record n + 1 and the new one goes to n + 2. The first series has no earlier
    // totals to add.
    if (n >= 1) {
        std::string previous;
        io::readRecord(LU_SUMMARY, n + 1, previous);
        previous = text::fixed(previous, TXT_LENGTH);
        int t = 0;
        double s = 0;
        // Columns 21 to 26 here and 164 to 175 below are where the previous record keeps its
        // running totals. They must stay in step with the fields written at 15 and 164.
        fmt::read("(20X,I6)", previous, {&t});
        fmt::read("(163X,D12.4)", previous, {&s});
        totalSeconds += t;
        totalFore += s;
    }
    std::string r(TXT_LENGTH, ' ');
    text::putAt(r, 1, stem14(name));
    text::putAt(r, 15, fmt::write("(I6)", {seconds}) + fmt::write("(I6)", {totalSeconds}));
    text::putAt(r, 27, fmt::write("(F6.2)", {FIN.RSQEQ}));
    text::putAt(r, 33, fmt::write("(1G10.3)", {fore}));
    text::putAt(r, 44, fmt::write("(BN,I4)", {SER.NOB}));
    text::putAt(r, 49, fmt::write("(I4)", {0}));
    text::putAt(r, 54, fmt::write("(I4)", {IRETC}));
    text::putAt(r, 59, fmt::write("(I2)", {f.trends}));
    text::putAt(r, 62, fmt::write("(I3)", {f.pulses + f.levels + f.seasonal + f.trends}));
    if (f.signal) text::putAt(r, 66, fmt::write("(F6.4)", {f.prob}));
    text::putAt(r, 73, fmt::write("(F5.3)", {FNS.RACF1}));
    text::putAt(r, 79, fmt::write("(F6.1)", {FNS.RACF1T}));
    text::putAt(r, 86, fmt::write("(I2)", {OPT.OPTINT(opt::AUTOMATIC)}));
    const bool transformed = std::fabs(MODTAB.XLAM(at(SER.NSERIE)) - 1.0) >= 1e-4;
    // A power other than 1 on the output shows as 2 and takes precedence over the IGLS code.
    text::putAt(r, 88, fmt::write("(I2)", {transformed ? 2 : VCH.IGLS}));
    const std::string input = currentInputLine();
    text::putAt(r, 106, fileExists("CURRENT.INP") ? input : std::string("NOFILE"));
    text::putAt(r, 129, numberField(rawOutput(SER.NOB), 25, 10));
    text::putAt(r, 164, fmt::write("(D12.4)", {totalFore}));
    r[TXT_LENGTH - 1] = '+';
    io::writeRecord(LU_SUMMARY, n + 2, r);
    io::close(LU_SUMMARY);
}

std::vector<std::string> explanationLines() {
    std::vector<std::string> lines;
    // Twelve template lines and the empty one after them fill records 1 to 13, just short of the
    // count record at 14.
    for (int l = EXPLANATION_FIRST; l < EXPLANATION_FIRST + 12; ++l)
        lines.push_back(text::fixed(RPT.TPLTAB(at(l)), 81));
    lines.emplace_back();
    return lines;
}

void writeSignalRecord(const std::string& name, const SeriesFacts& f) {
    // The count starts at 14, the heading's own record, so here n is a true record number and the
    // first series goes to record 15.
    const int n = nextRecord(LU_SUMMARY, "EARLYSIG.CSV", CSV_LENGTH, CSV_COUNT_RECORD, CSV_COUNT_RECORD, explanationLines(),
                             "ITEM          , NOB, PROB,      ACTUAL,    EXPECTED, % REG DIFF ,   % SEAS DIF  ,");
    if (!io::isConnected(LU_SUMMARY)) return;
    std::string r(CSV_LENGTH, ' ');
    text::putAt(r, 1, stem14(name));
    const double actual = rawOutput(SER.NOB);
    text::putAt(r, 16, fmt::write("(BN,I4)", {SER.NOB}));
    text::putAt(r, 27, value12(actual));
    if (f.signal) {
        text::putAt(r, 21, fmt::write("(F5.3)", {f.prob}));
        // Takes the pulse's coefficient off the actual value: 120 with a coefficient of 20 gives
        // 100. Without such a pulse the fitted value stands here, and the probability and
        // percentage columns stay blank.
        text::putAt(r, 40, value12(actual - f.coef));
        if (SER.NOB > 1) text::putAt(r, 53, percentOf(actual, rawOutput(SER.NOB - 1)));
        // Needs more than one season of data so that the index stays at 1 or above: 13
        // observations with a period of 12 compare with observation 1. With a period of 1 it would
        // only repeat the column before.
        if (SER.NPER > 1 && SER.NOB > SER.NPER) text::putAt(r, 66, percentOf(actual, rawOutput(SER.NOB - SER.NPER)));
    } else {
        text::putAt(r, 40, value12(FNS.FITV(at(SER.NOB))));
    }
    putCommas(r);
    io::writeRecord(LU_SUMMARY, n + 1, r);
    io::close(LU_SUMMARY);
}

// FORE-MON.ZMT: m, then m weights, one a record.
std::vector<double> baseWeights() {
    std::ifstream in(files::resolve("FORE-MON.ZMT"));
    int m = 0;
    in >> m;
    std::vector<double> w;
    // Stops at m weights, at 600 or at the first value that cannot be read. An unreadable m leaves
    // 0 and so no weights.
    for (double x = 0; static_cast<int>(w.size()) < std::min(m, MAX_WEIGHTS) && in >> x;) w.push_back(x);
    return w;
}

void writeMonitorRecord(const std::string& name, const double* fore) {
    const std::vector<double> w = baseWeights();
    double base = 0;
    // The first weight belongs to the last observation and the rest go back in time: weights 0.5,
    // 0.3 and 0.2 on 10, 20 and 30, latest first, give 17. Weights beyond the start of the series
    // are ignored.
    for (std::size_t i = 0; i < w.size() && static_cast<int>(i) < SER.NOB; ++i)
        base += rawOutput(SER.NOB - static_cast<int>(i)) * w[i];
    const int n = nextRecord(LU_SUMMARY, "FORE-MON.CSV", CSV_LENGTH, CSV_COUNT_RECORD, CSV_COUNT_RECORD,
                             std::vector<std::string>(13), "ITEM          , NOB,     ,      BASE  ,    VELTRIX ,  DIFFERENCE, VELTRIX/BASE ,");
    if (!io::isConnected(LU_SUMMARY)) return;
    const double first = ENT.NF > 0 ? fore[0] : 0.0;
    std::string r(CSV_LENGTH, ' ');
    text::putAt(r, 1, stem14(name));
    text::putAt(r, 16, fmt::write("(BN,I4)", {SER.NOB}));
    text::putAt(r, 27, value12(base));
    text::putAt(r, 40, value12(first));
    if (std::fabs(base) > TINY) {
        const bool integers = OPT.OPTINT(opt::INTEGER_FORECASTS) == 1;
        // Rounds both sides before subtracting so that the difference agrees with the two integers
        // printed: 10.6 against 7.4 shows 11, 7 and 4, where rounding 3.2 would show 3.
        text::putAt(r, 53, integers ? whole12(static_cast<double>(std::lround(first) - std::lround(base)))
                                    : numberField(first - base, 12, 3));
        text::putAt(r, 66, fmt::write("(F9.2)", {std::clamp(first / base, -RATIO_CAP, RATIO_CAP)}));
    }
    putCommas(r);
    io::writeRecord(LU_SUMMARY, n + 1, r);
    io::close(LU_SUMMARY);
}

}  // namespace

void SUMMARY(int icall, const std::string& name, const double* fore, int seconds) {
    // An intermittent-demand run has no early signals to give.
    if (OPT.OPTINT(opt::INTERMITTENT) == 1) return;
    if (on(TRIG_MUTE) || on(TRIG_NOAUX) || on(TRIG_NOCSV) || on(TRIG_AGG)) return;
    if (SER.NSERIE >= 1 && SER.SERNAM(1).rfind("INTERVAL", 0) == 0) return;
    const SeriesFacts facts = gatherFacts();
    // lastPulse is 0 when there are no pulses, so the dropped observations alone are then held
    // against the limit.
    if (observationsDropped() + facts.lastPulse > MAX_PERIODS) return;
    Routine routine(fmt::write("(A7,I2)", {"SUMMARY", icall}));
    double sum = 0;
    for (int i = 0; i < ENT.NF; ++i) sum += fore[i];
    writeRunRecord(name, facts, sum, seconds);
    writeSignalRecord(name, facts);
    if (fileExists("FORE-MON.ZMT")) writeMonitorRecord(name, fore);
}

}  // namespace tamberly
