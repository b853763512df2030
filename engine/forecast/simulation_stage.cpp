// BJMAINS, DELPHI, BJSIM, PRTSS: the simulation stage.
#include "engine/forecast/simulation_stage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/free_number.h"
#include "engine/forecast/report_plots.h"
#include "engine/forecast/report_printers.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/differencing.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/identification_statistics.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/random_numbers.h"
#include "engine/identify/working_equation.h"
#include "engine/model/current_model_print.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

namespace {

constexpr int RC_SIMULATION_SETUP = 1035;  // the noise variance cannot be computed
constexpr double NO_VARIANCE = 1e-11;   // option 39 at or below this takes the data set's own variance
constexpr double NO_CONSTANT = 1e-6;
constexpr double SMALL_WEIGHT = 1e-6;
constexpr double WEIGHT_FLOOR = 1e-4;
constexpr int ACF_LAGS = 36;
constexpr int PRINT_TAG = 351;
constexpr int BAR_TAG = 5;
constexpr int PLOT_SIMULATED = 5;
constexpr int PLOT_LINE_WIDTH = 600;
constexpr int FIELD_SEED = 1, FIELD_PERIOD = 2, FIELD_VALUE = 3;
constexpr int ASC_NAME_LENGTH = 14;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int output() { return SER.NSERIE; }

// The output's first n values on the model's scale: through its power
// transform (a refused transform leaves them as they are: `transformed`
// says which).
std::vector<double> onModelScale(int n, bool& transformed) {
    const auto o = at(output());
    const double* raw = &SER.ZRAW(at((output() - 1) * SER.NOB + 1));
    std::vector<double> v(raw, raw + n);
    double companion = MODTAB.XLAMC(o);
    int mode = 1;
    MSDATR(v.data(), n, MODTAB.XLAM(o), companion, mode);
    transformed = mode != -1;
    return v;
}

// Step 2 of the preparation: the mean square about their mean of the
// output's values after the first p, p the model's parameter count. The
// values are taken on the scale the noise works on: transformed and
// differenced as the model is, for the variance of the raw levels of a
// logged or integrated series would make its shocks far too large. The
// noise comes from the output (an input's values say nothing of it).
bool defaultVariance(double& vardef) {
    const auto o = at(output());
    bool transformed = false;
    std::vector<double> values = onModelScale(SER.NOB, transformed);
    int nob = 0;
    MSDIFF(values.data(), SER.NOB, MODTAB.NDIF(o), &MODTAB.LDIF(1, o), values.data(), nob);
    double mean = 0;
    if (nob > 0) SSMEAN(values.data(), nob, mean);
    int p = 0;
    NPAZ(p, 351);
    const int n = nob - p;
    if (n <= 0) {
        IRETC = RC_SIMULATION_SETUP;
        return false;
    }
    std::vector<double> w(at(n));
    for (int i = 0; i < n; ++i) w[at(i)] = values[at(p + i)] - mean;
    double m = 0, ss = 0;
    vardef = 0;
    IRETC = RC_OK;
    SSVAR(w.data(), 0, n, n, m, ss, vardef);
    if (IRETC != RC_OK) {
        IRETC = RC_SIMULATION_SETUP;
        return false;
    }
    return true;
}

// The output's differencing leaves the simulated series free up to the
// start values it spans: the kept series starts from the data's first
// values (on the model's scale), not from wherever thousands of periods of
// integrated noise and drift took it. What is added solves the
// differencing's own equation, so the series keeps the model.
void startFromData(std::vector<double>& y) {
    const auto o = at(output());
    std::vector<double> delta{1.0};
    for (int d = 1; d <= MODTAB.NDIF(o); ++d) {
        const int lag = MODTAB.LDIF(at(d), o);
        std::vector<double> next(delta.size() + at(lag), 0.0);
        for (std::size_t k = 0; k < delta.size(); ++k) {
            next[k] += delta[k];
            next[k + at(lag)] -= delta[k];
        }
        delta = next;
    }
    const std::size_t q = delta.size() - 1;
    if (q == 0 || y.size() <= q) return;
    bool transformed = false;
    const std::vector<double> start = onModelScale(static_cast<int>(q), transformed);
    if (!transformed) return;
    std::vector<double> h(y.size(), 0.0);
    for (std::size_t t = 0; t < y.size(); ++t) {
        if (t < q) {
            h[t] = start[t] - y[t];
        } else {
            for (std::size_t k = 1; k <= q; ++k) h[t] -= delta[k] * h[t - k];
        }
        y[t] += h[t];
    }
}

// The preparation both callers share, then the generator (steps 2, 3, 5, 6).
void simulate(bool lengthen) {
    double vardef = 0;
    if (!defaultVariance(vardef)) return;
    std::fill(MBS.OBSMUL.data(), MBS.OBSMUL.data() + MBS.OBSMUL.size(), 1.0);
    if (lengthen && SER.NSERIE == 1) SER.NOB = SIMULATION_ROWS;
    if (static_cast<long long>(SER.NSERIE) * SIMULATION_ROWS + SIMULATION_ROWS + 1 > SIMULATION_WORK_SPACE) {
        IRETC = RC_WORK_SPACE_SMALL;
        return;
    }
    BJSIM(OPT.OPTREAL(opt::NOISE_VARIANCE), OPT.OPTREAL(opt::SEED), vardef, 0);
}

// The model's constant as the generator uses it: a constant of 1e-6 or less
// counts as none; it enters when the model carries one or has no factors.
double simulationConstant() {
    if (std::fabs(MODTAB.CONST) <= NO_CONSTANT) {
        MODTAB.ICONST = 1;
        MODTAB.CONST = 0;
    }
    const auto o = at(output());
    const bool noFactors = MODTAB.NFAC(1, o) == 0 && MODTAB.NFAC(2, o) == 0;
    return MODTAB.ICONST == 1 || noFactors ? MODTAB.CONST : 0.0;
}

// Problem-set lines end with CR LF.
void putAsc(int unit, const std::string& line) { io::writeLine(unit, line + "\r"); }

// SIMDATA.TXT and SIMDATA.ASC. The problem set holds the output alone, so it
// declares one series and reads back as the set it holds.
void writeSimulatedFiles(const double* values, int n) {
    int txt = 0, asc = 0;
    FIOGTU(txt);
    if (IRETC != RC_OK) return;
    SESAME(txt, "SIMDATA.TXT");
    if (IRETC != RC_OK) {
        FILECL(txt, 0, 351);
        return;
    }
    FIOGTU(asc);
    if (IRETC == RC_OK) SESAME(asc, "SIMDATA.ASC");
    if (IRETC != RC_OK) {
        FILECL(txt, 0, 351);
        if (asc != 0) FILECL(asc, 0, 352);
        return;
    }
    for (int k = 0; k < 3; ++k) putAsc(asc, fmt::write("(BN,I4)", {0}));
    for (int v : {1, SER.NPER, SER.IYEAR0, SER.IPER0}) putAsc(asc, fmt::write("(BN,I4)", {v}));
    putAsc(asc, fmt::write(n > 9999 ? "(I8)" : "(BN,I4)", {n}));
    for (int v : {0, 0, 3 * SER.NPER}) putAsc(asc, fmt::write("(BN,I4)", {v}));
    putAsc(asc, text::trimRight(SER.SERNAM(at(output())).substr(0, ASC_NAME_LENGTH)));
    putAsc(asc, fmt::write("(BN,I4)", {0}));
    for (int i = 0; i < n; ++i) {
        io::writeLine(txt, freeReal(values[i]));
        putAsc(asc, freeReal(values[i]));
    }
    FILECL(txt, 0, 351);
    FILECL(asc, 0, 352);
}

// Step 12: the autocorrelations of a univariate simulated series, and the bar table.
void identificationOutput(bool univariate) {
    std::vector<double> acf(ACF_LAGS + 1, 0.0), se(ACF_LAGS + 1, 0.0), pacf(ACF_LAGS + 1, 0.0),
        acov(ACF_LAGS + 2, 0.0), work(2 * ACF_LAGS + 2, 0.0);
    const int n = SER.NOB;
    const int nlags = std::min(ACF_LAGS, std::max(n - 1, 1));
    if (univariate) {
        const auto o = at(output());
        double mean = 0, ss = 0, var = 0;
        IDUS(SER.XVAL.column(o), n, nlags, 1, mean, ss, var, acf.data(), se.data(), pacf.data(), acov.data(),
             work.data(), MODTAB.NDIF(o) > 0 ? 1 : 0);
        if (IRETC != RC_OK) return;
        PRTIH(output(), 0, 0, &MODTAB.LDIF(1, o), MODTAB.XLAM(o), n, mean, var);
        PRTUSS(0, acf.data(), se.data(), pacf.data(), nlags, n, 0);
    }
    PRTPLT(BAR_TAG, 0, 1, 0.0, nlags, acf.data(), se.data(), pacf.data());
}

}  // namespace

void BJSIM(double& varns, double& seedv, double vardef, int nfit) {
    Routine routine("BJSIM");
    const int nser = SER.NSERIE;
    const int nob = SER.NOB;
    if (nob < 1 || nob > SIMULATION_ROWS || nser < 1) {
        IRETC = RC_WORK_SPACE_SMALL;
        return;
    }
    // The working equation carries every series' differencing already.
    int np = 0;
    MSEXPM(0, 0, nullptr, nullptr, nser, nser, currentEquation(), np, WEQ, PRINT_TAG);
    if (IRETC != RC_OK) return;

    const std::size_t rows = at(SIMULATION_ROWS);
    std::vector<double> xsim(rows * at(nser), 0.0), noise(rows, 0.0);
    const int runIn = SIMULATION_ROWS - nob;
    for (int j = 1; j < nser; ++j) {
        const double* raw = &SER.ZRAW(at((j - 1) * nob + 1));
        std::copy(raw, raw + nob, xsim.begin() + static_cast<std::ptrdiff_t>(at(j - 1) * rows + at(runIn)));
    }

    if (varns <= NO_VARIANCE) varns = vardef;
    std::int32_t table[GENERATOR_SIZE + 1] = {};
    int nsimul = SIMULATION_ROWS;
    MSRNG(SIMULATION_ROWS, &varns, seedv, std::span<double>(noise), table, nsimul);
    for (std::size_t k = 0; k < rows; ++k) {
        double w = k < MBS.OBSMUL.size() ? MBS.OBSMUL(k + 1) : 1.0;
        if (std::fabs(w) <= SMALL_WEIGHT) w = WEIGHT_FLOOR;
        noise[k] /= w;
    }
    const double constant = simulationConstant();

    const int keptSwitch = OPT.IPRSW(17);
    OPT.IPRSW(17) = 1;
    writeReportLine(" ");
    printCurrentModel(3, PRINT_TAG);
    OPT.IPRSW(17) = keptSwitch;

    const int first = std::max(nfit, 0) + 1;
    MSFILT(0, nser, first, SIMULATION_ROWS, first - 1, WEQ, constant, xsim.data(), SIMULATION_ROWS, noise.data());
    const int n = nser == 1 && nob > SIMULATION_KEPT ? SIMULATION_KEPT : nob;
    std::vector<double> series(xsim.begin() + static_cast<std::ptrdiff_t>(at(nser) * rows - at(n)),
                               xsim.begin() + static_cast<std::ptrdiff_t>(at(nser) * rows));
    if (IRETC == RC_OK) {
        startFromData(series);
        const auto o = at(output());
        double companion = MODTAB.XLAMC(o);
        int mode = 2;
        MSDATR(series.data(), n, MODTAB.XLAM(o), companion, mode);
    }
    const int code = IRETC;
    SER.NOB = n;
    IRETC = RC_OK;
    writeSimulatedFiles(series.data(), n);
    const std::size_t base = at((nser - 1) * n);
    for (int i = 1; i <= n; ++i) {
        SER.XVAL(at(i), at(output())) = series[at(i - 1)];
        SER.ZRAW(base + at(i)) = series[at(i - 1)];
    }
    if (code != RC_OK) {
        IRETC = code;
        return;
    }
    if (IRETC != RC_OK) return;
    identificationOutput(nser == 1);
}

void PRTSS(const double* xss, int nss, double seedv) {
    Routine routine("PRTSS");
    if (OPT.OPTINT(opt::SIMULATION) != 1) return;
    int line = templatePage(PAGE_SIMULATION);
    if (line == 0) return;
    PRTS1T(3, 0, 0, 2, line);
    putField(FIELD_SEED, {static_cast<long long>(seedv)});
    writeTextLine();
    for (int k = 0; k < 4; ++k, ++line) writeReportLine(text::fixed(RPT.TPLTAB(at(line)), REPORT_WIDTH));
    const std::string row = text::fixed(RPT.TPLTAB(at(line)), FSV.TXTBUF.size());
    for (int i = 1; i <= nss; ++i) {
        FSV.TXTBUF = row;
        putField(FIELD_PERIOD, {i});
        putField(FIELD_VALUE, {xss[i - 1]});
        writeTextLine();
    }
    writeReportLine(text::fixed(RPT.TPLTAB(at(line + 1)), REPORT_WIDTH));
    writeReportLine("");
}

void BJMAINS() {
    Routine routine("BJMAINS");
    writeReportLine(" IN BJMAIN5");
    simulate(true);
    if (IRETC != RC_OK) return;
    const double* simulated = SER.XVAL.column(at(output()));
    PRTSS(simulated, SER.NOB, OPT.OPTREAL(opt::SEED));
    double ymin = 0, ymax = 0;
    int ipout = 0;
    std::string pline(PLOT_LINE_WIDTH, ' ');
    const std::string legend = text::fixed(SER.SERNAM(1), NAME_LENGTH);
    PLTLINA(PLOT_SIMULATED, simulated, XVAL_ROWS, 0, SER.NOB, 1, 0, ymin, ymax, &legend, NAME_LENGTH, FSV.LUOUT, pline,
            PLOT_LINE_WIDTH, ipout, 0, 0, &SER.ZRAW(1), nullptr, nullptr, 1, 0);
    logLine(" XF IN BJMAINS ");
    for (int i = 1; i <= SER.NOB; ++i) logLine(freeReal(simulated[i - 1]));
}

void DELPHI() {
    Routine routine("DELPHI");
    simulate(false);
}

}  // namespace tamberly
