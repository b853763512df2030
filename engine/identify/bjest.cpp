// BJEST.
#include "engine/identify/estimation_stage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_printers.h"
#include "engine/identify/differencing.h"
#include "engine/identify/effit.h"
#include "engine/identify/fit_reuse.h"
#include "engine/identify/level_spread.h"
#include "engine/identify/model_table.h"
#include "engine/identify/unit_root.h"
#include "engine/model/model_building_services.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

namespace {

constexpr double kUnitPower = 1.0E-11;       // a trial power this close to 1 leaves the output as it is
constexpr double kLogPower = 1.0E-4;         // a power this close to 0 is the logarithm
constexpr double kReportedPower = 1.0E-4;    // a chosen power this far from 1 marks a transformed report
constexpr double kLargeTransformedMean = 6000.0;
constexpr double kFailedTrial = 1.0E30;
const double kBetterBy = static_cast<double>(0.99f);
// 0.1 % point of chi-square with one degree of freedom: the search runs in
// every estimation of the loop, so each of its tests holds 0.1 % for the
// run's false-log rate to stay near 5 %. A single test holds the 5 % point.
constexpr double kChiSquare999 = 10.827566170662733;
constexpr double kChiSquare95 = 3.841458820694124;
bool singleTest = false;
constexpr int kNoteNotPositive = 1;          // note lines 1-3
constexpr int kNoteDofLong = 36;             // note lines 36-39
constexpr int kNoteDofShort = 37;            // note lines 37-41
constexpr int kTagCount = 601;
constexpr int kReportSeries = 3, kReportLags = 4, kReportCoefs = 51;
constexpr int kModelTag = 2;

void report(std::string_view line) { io::writeLine(FSV.LUOUT, line); }

void snoop(std::string_view line) {
    if (TRG.ISNOOP != 1) return;
    const int unit = TRC.LUSNP != 0 ? TRC.LUSNP : TRC.LUTRC;
    if (unit != 0) io::writeLine(unit, line);
}

bool isUnitPower(double lambda) { return std::fabs(lambda - 1.0) < kUnitPower; }

double rawValue(int series, int t) { return SER.ZRAW(static_cast<std::size_t>((series - 1) * SER.NOB + t)); }

// The output's values as read.
std::vector<double> rawOutput() {
    std::vector<double> y(static_cast<std::size_t>(std::max(SER.NOB, 0)));
    for (int t = 1; t <= SER.NOB; ++t) y[static_cast<std::size_t>(t - 1)] = rawValue(SER.NSERIE, t);
    return y;
}

// Rows 1..NOB of series' XVAL column back to the values as read.
void restoreColumn(int series) {
    double* x = SER.XVAL.column(series);
    for (int t = 1; t <= SER.NOB; ++t) x[t - 1] = rawValue(series, t);
}

double meanOf(const double* x, int n) {
    double sum = 0.0;
    for (int t = 0; t < n; ++t) sum += x[t];
    return n > 0 ? sum / n : 0.0;
}

// One pass of the search or the final pass, and what it leaves.
struct Search {
    int& estimate;
    int final;
    double crit1, crit2;
    int& maxit;
    int& nlam;
    const double* lambdas;
    int& nres;
    int& np;
    const StagePartitions& ws;
    int weighted;
    int& dofcheck;
    int nlamAtEntry;
    int trials;          // trials of this call's search (0: the final pass alone)
    double savedConstant = 0;
    double geometricMean = 1;
    int best = 1;
    double bestSos = 0;
    // The unit power's trial: its number, SOS and parameters, and whether
    // its residuals' spread, and clearly the series' own, grow with the level.
    int levelTrial = 0;
    double levelSos = 0;
    std::vector<double> levelParams{};
    bool residualSpreadGrows = true;
    bool ownSpreadClearlyGrows = false;

    int nser() const { return SER.NSERIE; }
    double* output() const { return SER.XVAL.column(SER.NSERIE); }
    double* resid() const { return SER.XVAL.column(RESIDUAL_COLUMN); }
    const double* weights() const { return SER.XVAL.column(WEIGHT_COLUMN); }

    // The output (and the constant, on a trial) on the scale of the power
    // lambda; a trial uses the normalised transform so that the error sums
    // of squares of different powers compare.
    bool transform(double lambda, bool finalPass) {
        if (isUnitPower(lambda)) return true;
        const int nob = SER.NOB;
        int mode = 1;
        MSDATR(output(), nob, lambda, MODTAB.XLAMC(nser()), mode);
        if (finalPass) return true;
        if (meanOf(output(), nob) > kLargeTransformedMean) {
            IRETC = RC_BJEST_STOP;
            return false;
        }
        const bool logarithm = std::fabs(lambda) < kLogPower;
        const double q = lambda * std::pow(geometricMean, lambda - 1.0);
        if (MODTAB.ICONST == 1) {
            double c = std::fabs(MODTAB.CONST), companion = 0.0;
            int cmode = 1;
            MSDATR(&c, 1, lambda, companion, cmode);
            MODTAB.CONST = logarithm ? c * geometricMean : c / q;
        }
        double* z = output();
        for (int t = 0; t < nob; ++t) z[t] = logarithm ? z[t] * geometricMean : (z[t] - 1.0) / q;
        return true;
    }

    // Too few observations for the parameters: with dofcheck 0 a failure,
    // else the estimation is switched off and a note printed.
    void degreesOfFreedom() {
        if (dofcheck == 0) {
            IRETC = RC_DEGREES_OF_FREEDOM;
            return;
        }
        bool stillShort = false;
        if (MBS.ISTEP < step::LATE) {
            int again = 0, npx = 0;
            EFFIT(2, ws.b, nullptr, nser(), resid(), again, npx);
            stillShort = SER.NOB - again < np;
        }
        std::fill(resid(), resid() + SER.NOB, 0.0);
        nres = 0;
        np = 0;
        MODTAB.NPMOD = 0;
        estimate = 0;
        dofcheck = 0;
        nlam = nlamAtEntry;
        IRETC = RC_OK;
        if (stillShort) PRTMSG(kNoteDofLong, 4, 1);
        else PRTMSG(kNoteDofShort, 5, 1);
    }

    void halted(double lambda) {
        report(" ENCOUNTERED PROBLEMS WITH THE TRANSFORMATION:" + fmt::write("(F20.6)", {lambda}));
        const std::string stars(30, '*');
        for (int k = 0; k < 4; ++k) report(" " + stars);
        report(" ENCOUNTERED PROBLEMS WITH THE TRANSFORMATION:" + fmt::write("(F20.6)", {lambda}));
        report(" BOX-COX SEARCH HALTED.");
        for (int k = 0; k < 4; ++k) report(" " + stars);
    }

    // Outcome of a pass.
    enum class Pass { Done, EndCall };

    // Pass k of the search (finalPass false) or the final pass. sos
    // receives the pass's error sum of squares.
    Pass run(int k, bool finalPass, double& sos) {
        double& power = MODTAB.XLAM(nser());
        if (trials > 0) power = lambdas[k - 1];
        if (!finalPass) MODTAB.CONST = savedConstant;
        const double lambda = power;
        if (!transform(lambda, finalPass)) return Pass::EndCall;

        int npx = 0;
        EFFIT(2, ws.b, nullptr, nser(), resid(), nres, npx);
        if (IRETC != 0) return Pass::EndCall;
        EST.NFIRST = SER.NOB - nres + 1;
        NPAZ(np, kTagCount);
        MODTAB.NPMOD = np;

        const int nob = SER.NOB;
        const int first = EST.NFIRST;
        if (maxit != 0 && nob - first + 1 < np) {
            degreesOfFreedom();
            return Pass::EndCall;
        }
        double* e = resid();
        if (np >= 1) {
            double sse = 0.0, var = 0.0;
            for (int t = first; t <= nob; ++t) {
                const double et = weighted == 1 ? e[t - 1] * weights()[t - 1] : e[t - 1];
                sse += et * et;
            }
            reusedESTNLS(finalPass ? 1 : 0, crit1, crit2, maxit, nob, nser(), np, first, e, sse, var, ws.b, ws.se,
                         ws.Ascaled, ws.A, ws.s, ws.g, ws.h, ws.D, weights(), weighted, OPT.IPRSW(30), OPT.IPRSW(27),
                         OPT.OPTINT(opt::SUFF_STOCHASTIC), OPT.IPRSW(28), OPT.IPRSW(29));
            if (IRETC != 0) {
                if (IRETC == RC_STOP_REQUESTED) return Pass::EndCall;
                if (finalPass && trials > 1) {
                    power = 1.0;
                    restoreColumn(nser());
                }
                if (!isUnitPower(lambda)) {
                    halted(lambda);
                    IRETC = RC_OK;
                    return Pass::EndCall;
                }
                if (finalPass) return Pass::EndCall;
                IRETC = RC_OK;
                sos = kFailedTrial;
                return Pass::Done;
            }
        }
        if (weighted == 1)
            for (int t = 0; t < nob; ++t) e[t] *= weights()[t];
        sos = 0.0;
        for (int t = first; t <= nob; ++t) sos += e[t - 1] * e[t - 1];
        if (!finalPass && isUnitPower(lambda)) {
            const std::vector<double> y = rawOutput();
            residualSpreadGrows =
                spreadGrowsWithLevel(e + first - 1, y.data() + first - 1, nob - first + 1, spreadBlock());
            ownSpreadClearlyGrows = spreadClearlyGrowsWithLevel(y.data(), y.data(), nob, spreadBlock());
        }
        return Pass::Done;
    }

    // A trial's line, and whether it is the new best: a later trial replaces
    // the best so far when it is more than 1 % better and its likelihood
    // significantly higher, n ln(best / sos) beyond the 0.1 % point of
    // chi-square(1). The last estimation's choice stands, each estimation
    // tests again on a model built on the previous choice, and at 5 % a
    // quarter of the series simulated in levels ended in logs. The first
    // trial judged is the power the model holds.
    double margin() const {
        const double chi = singleTest ? kChiSquare95 : kChiSquare999;
        return nres > 0 ? std::min(kBetterBy, std::exp(-chi / nres)) : kBetterBy;
    }

    // Where the levels' residuals and, clearly, the series' own seasonal
    // swing both spread with the level, the log is the case before any fit:
    // levels then keep their place only by beating the log by the margin,
    // as the log has to beat levels otherwise. A levels fit takes a growing
    // swing into seasonal pulses and shifts, which win the comparison for it.
    bool logFavoured(double lambda) const {
        return std::fabs(lambda) < kLogPower && levelTrial != 0 && best == levelTrial && SER.NPER > 1 &&
               residualSpreadGrows && ownSpreadClearlyGrows;
    }

    void judge(int k, double sos, bool first) {
        const double lambda = lambdas[k - 1];
        if (trials > 1) {
            if (first) report("      BOX-COX:   TRIAL   CURRENT    PREV BEST SOS  TRANSFORMATION");
            else report(fmt::write("(15X,I4,2G14.2,F8.1)", {k, sos, bestSos, lambda}));
        }
        if (first) snoop(" TRIAL LAMDA   SOS   IBEST PREV BEST SOS");
        if (first || sos < margin() * bestSos || (logFavoured(lambda) && margin() * sos < bestSos)) {
            best = k;
            bestSos = sos;
            std::copy(ws.b, ws.b + std::max(np, 0), ws.best);
            std::string line = " NEW BEST LAMBDA ";
            text::putAt(line, 20, numberField(sos, 20, 6));
            text::putAt(line, 50, fmt::write("(F20.6)", {lambda}));
            snoop(line);
        }
        if (isUnitPower(lambda)) {
            levelTrial = k;
            levelSos = sos;
            levelParams.assign(ws.b, ws.b + std::max(np, 0));
        }
        snoop(fmt::listWrite({k, lambda, sos, best, bestSos}));
    }

    // A year of a seasonal series, else 5 values: short enough for the level
    // to hold within a block, long enough for its spread.
    static int spreadBlock() { return SER.NPER > 1 ? SER.NPER : 5; }

    // A power below 1 fits a spread that grows with the level: where the
    // levels' residuals show none, its better fit is chance, and levels stay,
    // even where the series' own yearly swing grows (that alone let quarterly
    // series take chance logs on both halves of M3). Nor does it go with two regular differences: on a power scale they
    // compound the last growth rate into every forecast, and its limits with
    // it, where in levels they extrapolate a straight line. Only the stage's
    // own test keeps it where the power's scale needs one difference fewer:
    // the stage then takes that difference out.
    void levelsUnlessSpreadGrows() {
        if (levelTrial == 0 || lambdas[best - 1] >= 1.0) return;
        if (!residualSpreadGrows) keepLevels(" NO SPREAD GROWING WITH THE LEVEL: LAMBDA 1 KEPT");
        else if (regularDifferences() >= 2 && !(singleTest && secondDifferenceGoesOnPower(lambdas[best - 1])))
            keepLevels(" TWO REGULAR DIFFERENCES: LAMBDA 1 KEPT");
    }

    void keepLevels(const char* why) {
        best = levelTrial;
        bestSos = levelSos;
        std::copy(levelParams.begin(), levelParams.end(), ws.best);
        snoop(why);
    }

    int regularDifferences() const {
        const auto c = static_cast<std::size_t>(nser());
        int count = 0;
        for (int j = 1; j <= MODTAB.NDIF(c); ++j) count += MODTAB.LDIF(static_cast<std::size_t>(j), c) == 1;
        return count;
    }

    // A trial fits the normalised transform z; the final pass fits the
    // power itself, ln y = z / gm or y^lambda = q z + 1. The terms linear in
    // the output, the constant and each input's first numerator factor,
    // start on that scale, or the final pass starts its iterations a factor
    // gm off and a few of them leave a log model with a trend of the
    // original scale.
    void toPowerScale(double lambda) {
        if (isUnitPower(lambda)) return;
        const double scale = powerScale(lambda);
        const std::vector<LinearTerm> terms = linearTerms();
        // A vector laid out otherwise is left as it is.
        if (terms.empty() || terms.back().position + 1 > np) return;
        for (const LinearTerm& term : terms) ws.best[term.position] *= scale;
    }

    // The model the search starts from holds the power lambda: its linear
    // terms go back to the trials' scale, the constant to the original one
    // (each trial transforms it with the data), or the trial of the power
    // held starts a factor gm off and fails.
    void toTrialScale(double lambda) {
        if (isUnitPower(lambda)) return;
        const double scale = powerScale(lambda);
        for (const LinearTerm& term : linearTerms())
            if (term.series > 0) MODTAB.COEF(static_cast<std::size_t>(term.coefficient), static_cast<std::size_t>(term.series)) /= scale;
        if (MODTAB.ICONST != 1) return;
        double companion = 0.0;
        int mode = 2;
        MSDATR(&savedConstant, 1, lambda, companion, mode);
    }

    // ln y = z / gm, y^lambda = q z + 1: the factor from a trial's scale z
    // to the power's own.
    double powerScale(double lambda) const {
        return std::fabs(lambda) < kLogPower ? 1.0 / geometricMean : lambda * std::pow(geometricMean, lambda - 1.0);
    }

    // The terms linear in the output: the constant (series 0) and each
    // input's first numerator factor, by position in the parameter vector
    // and in the series' coefficients.
    struct LinearTerm {
        int series, coefficient, position;
    };
    std::vector<LinearTerm> linearTerms() const {
        std::vector<LinearTerm> terms;
        int k = 0;
        if (MODTAB.ICONST == 1) terms.push_back({0, 0, k++});
        for (int i = 1; i <= nser(); ++i) {
            const auto c = static_cast<std::size_t>(i);
            const int left = MODTAB.NFAC(1, c), factors = left + MODTAB.NFAC(2, c);
            for (int f = 1, j = 0; f <= factors; ++f) {
                const int n = MODTAB.NCOF(static_cast<std::size_t>(f), c);
                for (int m = 0; m < n; ++m, ++j, ++k)
                    if (i < nser() && f == left + 1) terms.push_back({i, j + 1, k});
            }
        }
        return terms;
    }

    // The best trial's parameters back into the model table.
    void restoreBest() {
        if (np < 1) return;
        toPowerScale(lambdas[best - 1]);
        std::fill(ws.se, ws.se + np, 0.0);
        int again = 0, npx = 0;
        EFFIT(3, ws.best, ws.se, nser(), resid(), again, npx);
    }

    void finalReport() {
        np = MODTAB.NPMOD;
        const double power = MODTAB.XLAM(nser());
        if (trials > 1) {
            const std::string indent(13, ' ');
            report(indent + "THE OPTIMAL TRANSFORM TO DECOUPLE THE FIRST AND");
            report(indent + "SECOND MOMENT (POWER TRANSFORM/BOX-COX TEST) IS =      " + fmt::write("(F6.2)", {power}));
            report("");
            const std::string legend(27, ' ');
            for (const char* l : {"     1.0  =  NO TRANSFORM", "      .5  =  SQUARE ROOT", "      .0  =  LOGARITHMS",
                                  "    - .5  =  RECIPROCAL SQUARE ROOT", "    -1.0  =  RECIPROCAL"})
                report(legend + l);
            report("");
        }
        IRETC = RC_OK;
        if (MBS.ISTEP != step::NO_REPORT_A && MBS.ISTEP != step::NO_REPORT_B) {
            const int kind = trials > 1 && std::fabs(power - 1.0) >= kReportedPower ? 2 : 1;
            PRTEH(kind, 0, nser(), nres, SER.NOB, np, resid(), output(), EST.NFIRST, 1);
        }
        PRTMOD(1, nser(), kReportSeries, kReportLags, kReportCoefs, MODTAB.XLAM.data(), MODTAB.ICONST, MODTAB.CONST,
               MODTAB.CONSTSE, MODTAB.NFAC.column(1), MODTAB.NDIF.data(), MODTAB.LDIF.column(1), MODTAB.NCOF.column(1),
               MODTAB.LAGS.column(1), MODTAB.COEF.column(1), MODTAB.COEFSE.column(1), OPT.OPTINT(145), kModelTag);
    }
};

}  // namespace

bool outputSwingClearlyGrows() {
    if (SER.NPER < 2) return false;
    const std::vector<double> y = rawOutput();
    return spreadClearlyGrowsWithLevel(y.data(), y.data(), SER.NOB, SER.NPER);
}

bool secondDifferenceGoesOnPower(double lambda) {
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    if (SER.NSERIN != 1) return false;
    std::vector<int> lags;
    int regular = 0;
    for (int k = 1; k <= MODTAB.NDIF(o); ++k) {
        const int lag = MODTAB.LDIF(static_cast<std::size_t>(k), o);
        // The first regular difference is the one left out.
        if (lag != 1 || regular++ > 0) lags.push_back(lag);
    }
    if (regular != 2) return false;
    std::vector<double> x = rawOutput();
    double companion = MODTAB.XLAMC(o);
    int mode = 1;
    MSDATR(x.data(), SER.NOB, lambda, companion, mode);
    if (mode == -1) return false;
    int m = 0;
    MSDIFF(x.data(), SER.NOB, static_cast<int>(lags.size()), lags.data(), x.data(), m);
    return m > 0 && !differencesKeepUnitRoot(x.data(), m);
}

// One estimation of the current equation, with the power search.
SinglePowerTest::SinglePowerTest() : outer_(!singleTest) { singleTest = true; }
SinglePowerTest::~SinglePowerTest() {
    if (outer_) singleTest = false;
}

// In: final, crit1, crit2, lambdas, weighted, the series table, MODTAB,
// the option and trigger switches. In/out: estimate, maxit, nlam, np,
// dofcheck. Out: nres, the residual column, NFIRST, MODTAB, the output
// column on the chosen power.
void BJEST(int& estimate, int final, double crit1, double crit2, int& maxit, int& nlam, const double* lambdas,
           int& nres, int& np, const StagePartitions& ws, int weighted, int& dofcheck) {
    Routine r("BJEST");
    const int nser = SER.NSERIE;
    const int nob = SER.NOB;
    if (fileExists("MAXCOMBO.ZMT")) OPT.OPTINT(138) = 0;

    Search s{estimate, final, crit1, crit2, maxit, nlam, lambdas, nres, np, ws, weighted, dofcheck, nlam, nlam};
    double& power = MODTAB.XLAM(nser);
    // The search runs with intervention detection on as well: the values
    // the control file asks for are tried in every estimation. The
    // normalised transform keeps the data's scale, so no mean is too large
    // to test (the transformed mean has its own guard).
    const bool searchOff = (nlam == 1 && power != 1.0) || OPT.OPTINT(143) == 1 || OPT.OPTINT(30) == 1 ||
                           OPT.OPTINT(144) == 1 || TRG.ITRIGGER(TRIG_PALONEX) == 1;
    if (searchOff) s.trials = 0;
    for (int i = 1; i <= nser; ++i) restoreColumn(i);

    if (estimate == 0 || (s.trials <= 1 && final == 0)) return;
    s.savedConstant = MODTAB.CONST;
    if (s.trials > 1 || power != 1.0) {
        double logSum = 0.0;
        bool positive = true;
        for (int t = 1; t <= nob && positive; ++t) {
            const double y = rawValue(nser, t);
            if (y <= 0.0) positive = false;
            else logSum += std::log(y);
        }
        if (positive) {
            s.geometricMean = std::exp(logSum / nob);
        } else {
            power = 1.0;
            nlam = 0;
            s.trials = 0;
            PRTMSG(kNoteNotPositive, 3, 1);
        }
    }

    // The power the model holds is tried first: a later trial must beat it
    // by the margin, so that an estimation on the log a test chose keeps it
    // unless levels win back by as much as the log had to win.
    int held = 1;
    for (int k = 1; k <= s.trials; ++k)
        if (std::fabs(lambdas[k - 1] - power) < kLogPower) held = k;
    if (s.trials > 1) s.toTrialScale(power);
    for (int j = 0; j < s.trials; ++j) {
        const int k = j == 0 ? held : (j < held ? j : j + 1);
        double sos = 0.0;
        if (s.run(k, false, sos) == Search::Pass::EndCall) return;
        s.judge(k, sos, j == 0);
        restoreColumn(nser);
    }
    s.levelsUnlessSpreadGrows();
    if (s.trials > 1) report("");
    if (final == 0) {
        if (s.trials > 0) power = lambdas[s.best - 1];
        return;
    }
    if (s.trials > 0) {
        s.restoreBest();
        if (IRETC != 0) return;
    }
    double sos = 0.0;
    if (s.run(s.best, true, sos) == Search::Pass::EndCall) return;
    s.finalReport();
}

}  // namespace tamberly
