/*
 * Turns psi weights and shock variances into the error variance and symmetric limits of each lead,
 * and prepares what the simulation reads. SSFVAR adds the shares of the series in a call to the
 * caller's fvar and writes one line a lead to its work files. SSFVAZ sets the shared FVA area and
 * writes the running multipliers. Both first pass the weights through whiteNoiseWeights, which may
 * change the caller's array, and both return early when a work file does not open.
 */
#include "engine/forecast/forecast_variance.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/handback_files.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/level_spread.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"

namespace tamberly {

ForecastVarianceArea FVA;

namespace {

constexpr double kSmall = 1e-6;
constexpr int RESID_COL = MAX_SERIES + 1;
// Whole weeks come in multiples of 7, so the first span that passes is 350 observations, or 50
// weeks.
constexpr int DAILY_SPAN = 349;  // observations, in whole weeks, above which the daily table is printed

// Both indices count from 1 and each series fills one column: with ldw = 24, weight(w, 24, 3, 2)
// is w[26]. The cast comes before the product so that a large table does not overflow int.
double& weight(double* w, int ldw, int j, int i) {
    return w[static_cast<std::ptrdiff_t>(i - 1) * ldw + (j - 1)];
}

bool simulatedLimits() {
    return OPT.OPTINT(opt::SIMULATED_LIMITS) == 1;
}

// A white-noise output has the weights 1, 0, 0 ... whatever the division
// left in them. Only a call over the whole equation has the output last.
void whiteNoiseWeights(int nser, double* w, int ldw, int nf) {
    if (nser != SER.NSERIE) return;
    const auto ns = static_cast<std::size_t>(nser);
    if (MODTAB.NFAC(1, ns) != 0 || MODTAB.NFAC(2, ns) != 0 || MODTAB.NDIF(ns) != 0) return;
    weight(w, ldw, 1, nser) = 1.0;
    for (int j = 2; j <= nf; ++j) weight(w, ldw, j, nser) = 0.0;
}

// The type is read only for series other than the last, so the last one counts whatever its entry
// in ityp says.
bool contributes(int i, int nser, const int* ityp) {
    return i == nser || ityp[i - 1] == TYPE_PROJECTED;
}

// The daily table of a long daily series: the residual deviation of each
// day of the week over the whole weeks.
void dailyStatistics() {
    const int nper = SER.NPER, nob = SER.NOB;
    // An incomplete last week is left out: 352 observations give nw = 350.
    const int nw = nob - nob % nper;
    if (FVA.IDAYBT != 1 || subRun() || TRG.ITRIGGER(TRIG_NODAY) == 1 || nw <= DAILY_SPAN || nper != 7 ||
        !simulatedLimits())
        return;
    const int lu = FSV.LUOUT;
    for (const char* line :
         {"", "", " **        MODEL DAILY STATISTICS   ***", "", "", " DAY OF WEEK   STANDARD DEVIATION", "", ""})
        io::writeLine(lu, line);
    for (int d = 1; d <= 7; ++d) {
        // The day is the position in the week counted from the first observation, not a calendar
        // day: observations 1, 8 and 15 are day 1, observations 7 and 14 day 7.
        std::vector<double> r;
        for (int j = 1; j <= nw; ++j)
            if ((j % 7 == 0 ? 7 : j % 7) == d) r.push_back(SER.XVAL(static_cast<std::size_t>(j), RESID_COL));
        double mean = 0, ss = 0, var = 0;
        const int n = static_cast<int>(r.size());
        SSVAR(r.data(), 1, n, n - 1, mean, ss, var);
        FVA.DAYSD(static_cast<std::size_t>(d)) = std::sqrt(std::max(var, 0.0));
        io::writeLine(lu, fmt::write("(I4,3G25.10)", {d, FVA.DAYSD(static_cast<std::size_t>(d))}));
    }
    io::writeLine(lu, "");
    io::writeLine(lu, "");
}

}  // namespace

// The size of the result comes from the count in the first record. A file that ends early
// therefore still gives that many values, the rest 0, and SSFVAR compares this size with the
// number of leads.
std::vector<double> outputAutocorrelations() {
    const std::string name = outputStem() + ".AC3";
    std::vector<double> acf;
    if (!fileExists(name)) return acf;
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, name);
    if (IRETC != 0) return acf;
    int nacf = 0, second = 0;
    double third = 0;
    std::string record;
    if (io::readLine(unit, record) &&
        fmt::read("(2I12,1F10.4)", record, {&nacf, &second, &third}) == fmt::ReadStatus::Ok) {
        acf.assign(static_cast<std::size_t>(std::max(nacf, 0)), 0.0);
        for (double& r : acf) {
            if (!io::readLine(unit, record)) break;
            int lag = 0;
            double value = 0, partial = 0;
            if (fmt::read("(I5,2F25.10)", record.substr(0, 80), {&lag, &value, &partial}) == fmt::ReadStatus::Ok)
                r = value;
        }
    }
    FILECL(unit, 0, 0);
    return acf;
}

namespace {

// (I4,3F25.10) of a lead, with fields that hold values of any size.
std::string leadLine(int lead, std::initializer_list<double> values) {
    std::string line = fmt::write("(I4)", {lead});
    for (double v : values) line += numberField(v, 25, 10);
    return line;
}

}  // namespace

void SSFVAR(int nser, double* w, int ldw, int nf, double* var, const int* ityp, double crit, const double* fc,
            double* fvar, double* flow, double* fupp, const std::vector<double>& spread) {
    Routine r("SSFVAR");
    IRIDA("CANWE.TXT");
    const std::vector<double> acf = outputAutocorrelations();
    const int nacf = static_cast<int>(acf.size());
    const int k = std::min(nf, nacf);
    whiteNoiseWeights(nser, w, ldw, nf);

    int canwe = 0, reglim = 0;
    FIOGTU(canwe);
    SESAME(canwe, "CANWE.TXT");
    if (IRETC != 0) return;
    FIOGTU(reglim);
    SESAME(reglim, "REGLIM.TXT");
    if (IRETC != 0) return;
    // The output's own table names its limits where it is printed.
    if (!subRun() && simulatedLimits() && nser != SER.NSERIE && FSV.LUOUT != 0)
        io::writeLine(FSV.LUOUT, " SYMMETRIC NOSIM LIMITS ARE BASED ON MODEL PSI WGTS & ERROR VARIANCE ");
    for (int l = 1; l <= nf; ++l) {
        for (int i = 1; i <= nser; ++i) {
            if (!contributes(i, nser, ityp)) continue;
            double s = 0;
            // The sum starts again from the first weight at each lead: weights 1 and 0.5 give 1 at
            // lead 1 and 1.25 at lead 2, so a variance of 4 adds 4 and then 5.
            for (int j = 1; j <= l; ++j) s += weight(w, ldw, j, i) * weight(w, ldw, j, i);
            fvar[l - 1] += leadSpread(spread, l) * var[i - 1] * s;
        }
        // The floor of 0 keeps the square root defined and is also what CANWE.TXT receives. A
        // variance of 4 with crit 1.96 puts the limits 3.92 either side of the forecast.
        if (std::fabs(crit) > kSmall) {
            fvar[l - 1] = std::max(fvar[l - 1], 0.0);
            const double h = std::sqrt(fvar[l - 1]) * crit;
            flow[l - 1] = fc[l - 1] - h;
            fupp[l - 1] = fc[l - 1] + h;
        }
        if (l <= k)
            io::writeLine(canwe, leadLine(l, {fc[l - 1], fvar[l - 1], acf[static_cast<std::size_t>(l - 1)]}));
        // Written for every lead, also when crit is near 0; the limits are then those the caller
        // passed in.
        io::writeLine(reglim, leadLine(l, {flow[l - 1], fupp[l - 1], fc[l - 1]}));
    }
    FILECL(reglim, 0, 0);
    // With 12 leads and 10 autocorrelations only 10 lines were written, so the file is dropped
    // instead of being left incomplete.
    const bool drop = subRun() || nacf < nf || TRG.ITRIGGER(TRIG_ROLLING) == 1;
    FILECL(canwe, drop ? 1 : 0, 0);
}

void SSFVAZ(int nser, double* w, int ldw, int nf, double crit) {
    Routine r("SSFVAZ");
    FVA.CRIT = crit;
    FVA.IDAYBT = fileExists("USEDAILY.ZMT") ? 1 : 0;
    if (!simulatedLimits() || SER.NPER != 7) FVA.IDAYBT = 0;
    // Runs between the two tests of IDAYBT: it needs the switch as set so far, and the test after
    // it can still turn the switch off once the deviations are stored.
    dailyStatistics();
    // The periodicity is tested first, so the division is by 7. It is a whole-number division: 69
    // observations give 9 and turn the switch off, 70 give 10 and keep it.
    if (SER.NPER != 7 || SER.NOB / SER.NPER < 10 || SER.SERNAM(1).rfind("INTERVAL", 0) == 0) FVA.IDAYBT = 0;
    whiteNoiseWeights(nser, w, ldw, nf);

    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, "FOREMUL.TXT");
    if (IRETC != 0) return;
    double s = 0;
    for (int l = 1; l <= nf; ++l) {
        // The sum runs on across leads: weights 1 and 0.5 write 1 and then about 1.118.
        s += weight(w, ldw, l, nser) * weight(w, ldw, l, nser);
        io::writeList(unit, {std::sqrt(s)});
    }
    FILECL(unit, 0, 0);
}

}  // namespace tamberly
