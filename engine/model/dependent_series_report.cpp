// The dependent-series report of BJMAIN2's mode 1.
#include "engine/model/dependent_series_report.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/handback_files.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/histogram.h"
#include "engine/forecast/report_plots.h"
#include "engine/forecast/report_printers.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/identification_statistics.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"

namespace tamberly {

namespace {

constexpr int LU_AC1 = 95, LU_AC2 = 96;
constexpr int kPlotTag = 7;
constexpr int kIdentificationReports = 17;  // IPRSW word that lets the notes print
// This is 1.96 as single precision holds it; the F10.3 field of the file headers prints it as
// 1.960.
constexpr double kSingle196 = 1.9600000381469727;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

void separator() {
    if (FSV.LUOUT != 0) io::writef(FSV.LUOUT, "(/)", {});
}
void report(const std::string& line) {
    if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, line);
}

struct Correlations {
    std::vector<double> r, se, pacf;
};

// The two files: .AC2 up to lag m0 - 1, .AC1 up to lag m1 - 2, each the
// autocorrelations then the partial autocorrelations under equal headers.
void writeFiles(const Correlations& c, const DependentSeriesLags& lags) {
    const std::string stem = outputStem();
    // Unit 96 may still be connected from elsewhere, so it is freed before the new .AC2 is opened
    // on it.
    if (io::isConnected(LU_AC2)) io::close(LU_AC2);
    ZMTOPEN(LU_AC1, stem + ".AC1");
    if (IRETC != RC_OK) return;
    ZMTOPEN(LU_AC2, stem + ".AC2");
    if (IRETC != RC_OK) {
        // When the second file cannot be opened, the first is already open and has to be closed
        // here, or its unit would stay connected after the return.
        ZMTCLOSE(LU_AC1, 0);
        return;
    }
    const int computed = static_cast<int>(c.r.size());
    // The records stop at the number of lags computed, while the header lines below carry the
    // uncapped m1 - 2 and m0 - 1. With m1 = m0 = 25 the .AC1 file runs to lag 23 and .AC2 to lag
    // 24.
    const int last1 = std::min(lags.m1 - 2, computed), last2 = std::min(lags.m0 - 1, computed);
    // One standard error serves every partial autocorrelation: 100 observations give 0.1.
    const double pacfSe = 1.0 / std::sqrt(static_cast<double>(SER.NOB));
    for (int part = 0; part < 2; ++part) {
        io::writeLine(LU_AC1, fmt::write("(2I12,1F10.3)", {lags.m1 - 2, LU_AC1, kSingle196}));
        io::writeLine(LU_AC2, fmt::write("(2I12,1F10.3)", {lags.m0 - 1, LU_AC2, kSingle196}));
        for (int lag = 1; lag <= std::max(last1, last2); ++lag) {
            const auto i = at(lag - 1);
            const std::string record =
                part == 0 ? fmt::listWrite({lag, c.r[i], c.se[i]}) : fmt::listWrite({lag, c.pacf[i], pacfSe});
            if (lag <= last2) io::writeLine(LU_AC2, record);
            if (lag <= last1) io::writeLine(LU_AC1, record);
        }
    }
    const int drop = ENT.IMODE == 0 || ENT.IMODE == 2 || ENT.IMODE == 3 ? 0 : 1;
    ZMTCLOSE(LU_AC1, drop);
    ZMTCLOSE(LU_AC2, drop);
}

void globalEstimationLine() {
    if (OPT.NGROUP <= 1) return;
    std::string line = text::fixed(" VELTRIX IS PERFORMING A GLOBAL ESTIMATION OF PARAMETERS ACROSS THE    GROUPS", 80);
    // The two-digit count goes into the four blanks left between THE and GROUPS, so changing the
    // wording means moving the column too.
    text::putAt(line, 69, fmt::write("(I2)", {OPT.NGROUP}));
    separator();
    report(line);
    separator();
}

// The output's working values as a line plot, the data set seen as the output alone.
void plotOutput(const double* raw, double mean) {
    STORDAT2(1, 71);
    for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(at(t), RESIDUAL_COLUMN) = raw[t - 1] - mean;
    // The name and the column address are taken while NSERIE still points at the output; after the
    // next assignment they would be those of series 1.
    const std::string name = text::fixed(SER.SERNAM(at(SER.NSERIE)), NAME_LENGTH);
    const double* values = SER.XVAL.column(SER.NSERIE);
    SER.NSERIE = 1;
    double ymin = 0, ymax = 0;
    int ipout = 0;
    std::string line(600, ' ');
    PLTLINA(PLOT_NO_LEGEND, values, XVAL_ROWS, 0, SER.NOB, 1, 0, ymin, ymax, &name, NAME_LENGTH, FSV.LUOUT, line,
            600, ipout, 0, 0, nullptr, nullptr, nullptr, 1, 0);
    STORDAT2(2, 72);
    // The restore brings the residual column back too: the mean-corrected output is what the pass starts from.
    for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(at(t), RESIDUAL_COLUMN) = raw[t - 1] - mean;
}

}  // namespace

// Monthly data with 100 observations and one series: m is 24, within both 98 and half the
// observations, so m1 and m0 are 25. Daily data of the same length: m is 14, replaced by 28, so m1
// is 29, while m0 goes back to 28 without a second season and rises to 30 when 30 forecasts are
// asked for.
DependentSeriesLags dependentSeriesLags(int nob, int nper, int nserie, int nf, bool twoSeasons) {
    int m = 2 * nper;
    // Short periods still get 12 lags: periodicity 4 gives 8 here, which becomes 12.
    if (m == 12 || m < 11) m = 12;
    if (m > 399) m = 400;
    if (m >= nob - 2) m = nob - 2;
    int mlag = std::min(m, nob - nserie - 1);
    // Four full weeks replace the limits set so far, so for these periodicities only the cap of
    // half the observations still holds.
    if (nper == 5 || nper == 7) mlag = 4 * nper;
    mlag = std::min(mlag, static_cast<int>(0.5 * nob)) + 1;
    // More series than observations can bring the count below zero: 3 observations and 5 series
    // give -3, then -2, and so 2.
    if (mlag < 0) mlag = 2;
    DependentSeriesLags lags;
    lags.m1 = mlag;
    if (nper == 7) {
        if (!twoSeasons) mlag = 28;
        if (nf < nob && nf <= 31) mlag = std::max(mlag, nf);
    }
    lags.m0 = mlag;
    return lags;
}

void dependentSeriesReport() {
    MODTAB.NPMOD = 0;
    MLP.NRES = SER.NOB;
    const int nob = SER.NOB;
    const DependentSeriesLags lags =
        dependentSeriesLags(nob, SER.NPER, SER.NSERIE, ENT.NF, TRG.ITRIGGER(TRIG_2SEASON) == 1);
    // m0 can come out as 0, and the arrays below need at least one element.
    const int nlags = std::max(lags.m0, 1);
    // ZRAW holds the series one after another, NOB values each, so with three series of 100 the
    // output starts at offset 200.
    const double* raw = SER.ZRAW.data() + at(SER.NSERIE - 1) * at(nob);
    Correlations c{std::vector<double>(at(nlags)), std::vector<double>(at(nlags)), std::vector<double>(at(nlags))};
    std::vector<double> acov(at(nlags) + 1), work(2 * at(nlags));
    double mean = 0, ss = 0, var = 0;
    IDUS(raw, nob, nlags, 1, mean, ss, var, c.r.data(), c.se.data(), c.pacf.data(), acov.data(), work.data(), 0);
    if (IRETC != RC_OK) return;
    if (TRG.ITRIGGER(TRIG_POOL) != 1) {
        writeFiles(c, lags);
        if (IRETC != RC_OK) return;
    }

    MLP.NRES = nob;
    report(text::fixed(" AUTOCORRELATION OF DEPENDENT SERIES.", 43) + text::fixed(SER.SERNAM(at(SER.NSERIE)), NAME_LENGTH));
    separator();
    // The report's own plot and notes print whatever the switch; the rest of the pass keeps its setting.
    const int printing = OPT.IPRSW(kIdentificationReports);
    // Every early return lies above this point, so the setting saved is put back at the end on
    // each path.
    OPT.IPRSW(kIdentificationReports) = 1;
    MLP.MLAG = lags.m1;
    // For daily data m1 can exceed m0 by one, and only nlags values were computed, hence the
    // smaller of the two.
    PRTPLT(kPlotTag, 0, 1, MLP.TCRIT, std::min(lags.m1, nlags), c.r.data(), c.se.data(), c.pacf.data());

    double xmean = 0;
    if (!subRun() && !scratchMode()) {
        const int year = SER.IYEAR0, period = SER.IPER0;
        HIST(HIST_DEPENDENT, raw, MLP.NRES, FSV.LUOUT, 0, xmean);
        // The start year and period are put back so that the rest of the pass sees the same start
        // whatever the histogram did with them.
        SER.IYEAR0 = year;
        SER.IPER0 = period;
    }
    globalEstimationLine();
    plotOutput(raw, xmean);
    constexpr int notes[][2] = {{119, 2}, {121, 3}, {127, 1}, {124, 3}};
    for (const auto& note : notes) {
        separator();
        PRTMSG(note[0], note[1], 1);
    }
    separator();
    OPT.IPRSW(kIdentificationReports) = printing;
}

}  // namespace tamberly
