// GOTSAY and BJVARD.
#include "engine/model/variance_change.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_plots.h"
#include "engine/forecast/variance_test_report.h"
#include "engine/identify/distributions.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/save_slots.h"

namespace tamberly {

// Looks for points where the spread of the residuals changes and turns each accepted change into
// observation weights. GOTSAY hands BJVARD a copy of the residual column; evaluate scores evenly
// spaced splits, the most significant one is accepted, the values before it are rescaled, and the
// search starts over on the rescaled values. The weights go straight into the weight column, while
// VCH keeps the outcome. After an accepted change GOTSAY first puts the saved state back and only
// then adjusts the constant.
VarianceChangeArea VCH;

namespace {

// Values this small add nothing to a region's sum of squares, yet they still count in its divisor.
constexpr double kRegion1Zero = 1.0e-10;
constexpr double kRegion2Zero = 1.0e-5;
constexpr double kNoVariance = 1.0e-5;
constexpr int kPlotBeforeTest = 4;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

void separator(int unit) { io::writef(unit, "(/)", {}); }

// t is the last observation of the earlier region, r2 the size of the later one. While tested is
// false, f and p mean nothing.
struct Candidate {
    int t = 0;
    double q1 = 0, q2 = 0, f = 0, p = 0;
    int r2 = 0;
    int direction = 1;
    bool tested = false;
};

// Mean squares are taken about zero, not about each region's mean. With n=100, nstart=3 and t=43
// the regions hold 40 and 57 values.
Candidate evaluate(const double* x, int n, int nstart, int t) {
    Candidate c;
    c.t = t;
    c.r2 = n - t;
    const int r1 = t - nstart;
    double s1 = 0, s2 = 0;
    for (int i = nstart + 1; i <= t; ++i)
        if (std::fabs(x[i - 1]) > kRegion1Zero) s1 += x[i - 1] * x[i - 1];
    for (int i = t + 1; i <= n; ++i)
        if (std::fabs(x[i - 1]) > kRegion2Zero) s2 += x[i - 1] * x[i - 1];
    if (r1 < 1 || c.r2 < 1) return c;
    c.q1 = s1 / r1;
    c.q2 = s2 / c.r2;
    if (std::fabs(c.q1) < kNoVariance || std::fabs(c.q2) < kNoVariance) {
        c.q1 = c.q2 = 0;
        return c;
    }
    c.f = c.q2 / c.q1;
    c.p = FPROB(c.f, c.r2, r1);
    // Past one half the evidence points to a reduction, so the other tail counts: 0.98 becomes
    // 0.02 with direction 2. f is not inverted, since BJVARD derives its scale factor from it.
    if (c.p > 0.5) {
        c.p = 1.0 - c.p;
        c.direction = 2;
    }
    c.tested = true;
    return c;
}

std::string record(const Candidate& c) {
    if (!c.tested) return fmt::write("(I5,G15.5,I5,G15.5,F15.7,F15.7)", {c.t, 0.0, c.r2, 0.0, 0.0, 0.0});
    return fmt::write("(I5,G15.5,I5,G15.5,F15.7,F15.7)", {c.t, c.q1, c.r2, c.q2, c.f, c.p});
}

void plotResiduals(int unit, const double* x, const std::string& label) {
    double ymin = 0, ymax = 0;
    int ipout = 0;
    std::string line(600, ' ');
    PLTLINA(kPlotBeforeTest, x, XVAL_ROWS, 0, SER.NOB, 1, 0, ymin, ymax, &label, static_cast<int>(label.size()), unit,
            line, 600, ipout, 0, 0, nullptr, nullptr, nullptr, 1, 0);
}

}  // namespace

void BJVARD(double* x, int n, int nstart, double alpha, int maxit, VarianceChanges& changes, double* wgt, int luout) {
    Routine routine("BJVARD");
    changes = VarianceChanges{};
    for (int i = 0; i < n; ++i) wgt[i] = 1.0;
    OPT.IPRSW(27) = 1;
    logLine(fmt::write("(5I10)", {maxit}));
    for (int iteration = 1; iteration <= maxit; ++iteration) {
        const int m = n / 5;
        OPT.OPTINT(opt::POOL_RESIDUALS) = m;
        // The last split keeps at least m values behind it: n=100 and nstart=3 give m=20,
        // count=77/20=3 and splits at 23, 43 and 63. Below five values m is 0 and no split is
        // tried.
        const int count = m > 0 ? (n - m - nstart) / m : 0;
        std::vector<Candidate> table;
        Candidate best;
        double pbest = 1.0;
        bool tested = false;
        for (int k = 1; k <= count; ++k) {
            const Candidate c = evaluate(x, n, nstart, nstart + k * m);
            table.push_back(c);
            if (!c.tested) continue;
            tested = true;
            if (c.p < pbest) {
                pbest = c.p;
                best = c;
            }
        }
        // Written ahead of the exit below, so the table is there even when no split could be
        // tested.
        if (TRG.ISNOOP == 1) {
            int unit = 0;
            FIOGTU(unit);
            SESAME(unit, "CHANGVAR.RPT");
            for (const Candidate& c : table) io::writeLine(unit, record(c));
            FILECL(unit, 0, 0);
        }
        if (!tested) {
            separator(luout);
            io::writeLine(luout, " SMALL VARIANCES: DISABLED F TESTS FOR VARIANCE CHANGE");
            separator(luout);
            return;
        }
        separator(luout);
        io::writeLine(luout, "***** ITERATIVE RESULTS OF TSAY TEST ***** ");
        separator(luout);
        io::writeLine(luout, text::fixed("   REGION 1 VAR       REGION 2 VAR              F VAL       PROBABLITY", 80));
        separator(luout);
        for (const Candidate& c : table) {
            std::string row = text::fixed(record(c), 80);
            if (c.t == best.t) row[0] = '*';
            io::writeLine(luout, row);
        }
        separator(luout);
        std::string verdict = "* DENOTES SMALLEST PROBABILITY VALUE WHICH IS     SIGNIFICANT AT ALPHA=XXXX";
        // Columns count from 1: 47 lies in the blanks after IS, 72 is the first X.
        if (alpha < pbest) text::putAt(verdict, 47, "NOT");
        text::putAt(verdict, 72, fmt::write("(F4.2)", {alpha}));
        separator(luout);
        io::writeLine(luout, text::fixed(verdict, 80));
        if (pbest >= alpha) break;
        const int point = best.t + 1;
        bool repeated = false;
        // Rescaling evens out the two sides of a split, but later changes can disturb that; a
        // point that returns ends the search, so none is recorded twice.
        for (int k = 1; k <= changes.count; ++k) repeated = repeated || changes.point(at(k)) == point;
        if (repeated) break;
        ++changes.count;
        const auto j = at(changes.count);
        changes.point(j) = point;
        changes.p(j) = pbest;
        changes.f(j) = best.f;
        changes.direction(j) = best.direction;
        // Brings the earlier values to the later spread: variances 4 and 1 give f=0.25 and s=0.5.
        // The first nstart values, left out of the test, are scaled too, and weights accumulate
        // over the iterations.
        const double s = std::sqrt(best.f);
        for (int i = 1; i <= best.t; ++i) {
            wgt[i - 1] *= s;
            if (x[i - 1] != 0.0) x[i - 1] *= s;
        }
        if (changes.count == MAX_VARIANCE_CHANGES) break;
    }
    OPT.IPRSW(44) = 1;
    PRTVST(alpha, changes.count, changes.point.data(), changes.direction.data(), changes.f.data(), changes.p.data());
    if (changes.count > 0) {
        VCH.NVCHG = std::min(maxit, changes.count);
        for (int k = 1; k <= VCH.NVCHG; ++k) {
            const auto j = at(k);
            VCH.IVCHG(j) = changes.direction(j) == 1 ? changes.point(j) : -changes.point(j);
        }
    }
}

void GOTSAY(int nstart, int& nchg) {
    Routine routine("GOTSAY");
    const int year = SER.IYEAR0, period = SER.IPER0;
    STOEQUB(1, 401);
    // A copy, because BJVARD rescales its input and the residual column must keep the real
    // residuals.
    std::vector<double> x(SER.XVAL.column(RESIDUAL_COLUMN), SER.XVAL.column(RESIDUAL_COLUMN) + SER.NOB);
    if (FSV.LUOUT != 0) {
        io::writeLine(FSV.LUOUT, text::fixed(" PLOT OF RESIDUALS BEFORE TSAY ", 43));
        const int nserie = SER.NSERIE;
        const std::string first = SER.SERNAM(1);
        SER.NSERIE = 1;
        SER.SERNAM(1) = text::fixed("PRE-TSAY", NAME_LENGTH);
        plotResiduals(FSV.LUOUT, SER.XVAL.column(RESIDUAL_COLUMN), text::fixed("PRE-TSAY", NAME_LENGTH));
        SER.NSERIE = nserie;
        SER.SERNAM(1) = first;
    }
    // A confidence level of 95 becomes alpha 0.05.
    const double alpha = (100.0 - OPT.OPTREAL(opt::LEVEL_VARIANCE)) / 100.0;
    VarianceChanges changes;
    BJVARD(x.data(), SER.NOB, nstart, alpha, MAX_VARIANCE_CHANGES, changes, SER.XVAL.column(WEIGHT_COLUMN),
           FSV.LUOUT);
    nchg = changes.count;
    if (nchg != 0) {
        STOCON(2, 501);
        STOEQUB(2, 402);
        STORDAT2(2, 150);
        VCH.IGLS = 1;
        // Follows the restore, which would otherwise bring the old constant back. The starting
        // value is 0.1 as rounded to single precision.
        if (MODTAB.NDIF(at(SER.NSERIE)) != 0 && MODTAB.ICONST == 0) {
            MODTAB.ICONST = 1;
            MODTAB.CONST = 0.10000000149011612;
        }
    } else {
        VCH.IGLS = 0;
    }
    // The calendar start leaves as it came in, whichever branch ran.
    SER.IYEAR0 = year;
    SER.IPER0 = period;
}

}  // namespace tamberly
