// BJMAIN4.
#include "engine/model/bjmain4.h"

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
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/forecast/constancy_report.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/model_statistics.h"
#include "engine/identify/distributions.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/model/bjmain.h"
#include "engine/model/current_model_print.h"
#include "engine/model/observation_span.h"
#include "engine/model/save_slots.h"

namespace tamberly {

namespace {

constexpr double kStep = 0.20000000298023224;       // single-precision 0.2 of the candidate step
constexpr double kStartCoef = 0.10000000149011612;  // single-precision 0.1
constexpr double kNoSquares = 1.0e-15;
constexpr double kNoDenominator = 1.0e-10;
constexpr int kFirstSite = 700, kChosenSite = 800;

// The least a trimmed span of a seasonal series holds, in whole years: what
// the constancy stage asks of a whole series. A break that keeps less
// leaves too few of each season for the model the trimmed run would fit.
constexpr int kKeptYears = 4;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int output() { return SER.NSERIE; }

// The last break observation of n that keeps enough of a seasonal series.
int latestBreak(int n) { return SER.NPER > 1 ? n - kKeptYears * SER.NPER + 1 : n; }

// Squares of the last nres residuals of the fit just made, by observation
// (0 for the observations the fit loses at the start).
std::vector<double> residualSquaresByRow(int nres) {
    std::vector<double> sq(at(SER.NOB) + 1, 0.0);
    for (int t = std::max(1, SER.NOB - nres + 1); t <= SER.NOB; ++t) {
        const double e = SER.XVAL(at(t), RESIDUAL_COLUMN);
        sq[at(t)] = e * e;
    }
    return sq;
}

double sumOf(const std::vector<double>& sq, int first, int last) {
    double ss = 0;
    for (int t = std::max(1, first); t <= last; ++t) ss += sq[at(t)];
    return ss;
}

// One estimation of the current equation at a call site.
void fit(int site, int& nres) {
    MST.IWHERE = site;
    int np = 0, flag = 0;
    nres = 0;
    BJESET(0, nres, np, 0, flag);
    MLP.NRES = nres;
}

// The result of one break point.
struct BreakTest {
    bool failed = false;  // a regime could not be fitted
    double allsq = 0, ss1 = 0, ss2 = 0, adif = 0;
    double msl = 0, msd = 0, f = 0, p = 0;
    int df2 = 0;
};

// How a break point is evaluated: in the candidate loop, or once more for
// the chosen point.
struct Evaluation {
    bool chosen = false;
    int unit = 0;  // where the lines go
    int k = 0;     // parameters of the model at entry
    int n = 0;     // observations at entry
    int site = kFirstSite;
    std::vector<double> global;  // squared residuals of the fit over all observations, by observation
};

void line(const Evaluation& ev, const std::string& text) { io::writeLine(ev.unit, text); }

// A sum of squares in its 25 columns: fixed point while it fits, else in
// exponent form rather than a row of asterisks (data on a large scale).
std::string squaresField(double v) { return fmt::write(std::fabs(v) < 1.0e15 ? "(1F25.8)" : "(1G25.8)", {v}); }

std::string sumLine(const char* label, double v, bool chosen) {
    std::string s(chosen ? 70 : 61, ' ');
    text::putAt(s, 1, label);
    text::putAt(s, 33, squaresField(v));
    return s;
}

void breakPointLines(const Evaluation& ev, int t) {
    std::string head = " EVALUATING BREAK POINT:     ";
    text::putAt(head, 24, fmt::write("(BN,I4)", {t + 1}));
    line(ev, " " + head.substr(0, 28));
    std::string period(50, ' ');
    text::putAt(period, 1, " EVALUATING THE BREAK POINT AT TIME PERIOD ");
    text::putAt(period, 46, fmt::write("(I5)", {t + 1}));
    line(ev, period);
}

void squaresLines(const Evaluation& ev, const BreakTest& b) {
    line(ev, sumLine(" ERROR SUM OF SQUARES GLOBAL   :", b.allsq, ev.chosen));
    io::writef(ev.unit, "(/)", {});
    line(ev, sumLine(" ERROR SUM OF SQUARES REGIME 1 :", b.ss1, ev.chosen));
    line(ev, sumLine(" ERROR SUM OF SQUARES REGIME 2 :", b.ss2, ev.chosen));
    io::writef(ev.unit, "(/)", {});
    line(ev, sumLine(" REDUCTION DUE TO LOCAL        :", b.adif, ev.chosen));
    std::string local(ev.chosen ? 73 : 79, ' ');
    text::putAt(local, 1, " MEAN SQUARE ERROR DUE TO LOCAL:");
    text::putAt(local, 33, squaresField(b.msl));
    text::putAt(local, ev.chosen ? 61 : 59, "WITH");
    text::putAt(local, ev.chosen ? 66 : 69, fmt::write("(BN,I4)", {ev.k}));
    text::putAt(local, ev.chosen ? 71 : 77, "DOF");
    line(ev, local);
    io::writef(ev.unit, "(/)", {});
    std::string denom(ev.chosen ? 82 : 78, ' ');
    if (ev.chosen) {
        text::putAt(denom, 1, " MEAN SQUARE UNDER LOCAL       :");
        text::putAt(denom, 33, squaresField(b.msd));
        text::putAt(denom, 61, "WITH");
        text::putAt(denom, 66, fmt::write("(BN,I4)", {b.df2}));
        text::putAt(denom, 80, "DOF");
    } else {
        text::putAt(denom, 1, " MEAN SQUARE FOR DENOM:");
        text::putAt(denom, 25, squaresField(b.msd));
        text::putAt(denom, 58, "WITH");
        text::putAt(denom, 63, fmt::write("(BN,I4)", {b.df2}));
        text::putAt(denom, 76, "DOF");
    }
    line(ev, denom);
    io::writef(ev.unit, "(/)", {});
}

void resultLine(const Evaluation& ev, int t, const BreakTest& b) {
    std::string s(72, ' ');
    text::putAt(s, 1, " BREAKPOINT=");
    text::putAt(s, 14, fmt::write("(BN,I4)", {t + 1}));
    text::putAt(s, 19, "F VALUE=");
    text::putAt(s, 27, fmt::write("(1G10.3)", {b.f}));
    text::putAt(s, 38, "P VALUE=");
    text::putAt(s, 46, fmt::write("(F7.4)", {b.p}));
    text::putAt(s, 55, "WITH");
    text::putAt(s, 59, fmt::write("(BN,I4)", {ev.k}));
    text::putAt(s, 63, ",");
    text::putAt(s, 64, fmt::write("(BN,I4)", {b.df2}));
    text::putAt(s, 69, "DF");
    line(ev, s);
}

// Starting values and options of one regime fit, then the fit; the
// regime's error sum of squares or failed.
bool fitRegime(const Evaluation& ev, int first, int last, double& ss, int& nres) {
    const int n = last - first + 1;
    double mean = 0;
    SSMEAN(&SER.XVAL(at(first), at(output())), n, mean);
    keepObservations(first, last);
    if (ev.chosen) {
        double m = 0, s = 0, var = 0;
        SSVAR(&SER.XVAL(1, at(output())), 1, n, n, m, s, var);
        if (var <= kNoSquares) return false;
    }
    OPT.OPTINT(opt::ESTIMATION) = 1;
    OPT.IPRSW(30) = OPT.IPRSW(27) = 1;
    MODTAB.CONST = mean;
    for (int i = 1; i < SER.NSERIE; ++i) MODTAB.COEF(1, at(i)) = kStartCoef;
    OPT.OPTINT(opt::ITERATIONS) = 100;
    OPT.OPTREAL(opt::SSQ_CHANGE) = 0.0;
    OPT.OPTREAL(opt::PARAM_CHANGE) = 0.0;
    const int lambdas = OPT.OPTINT(opt::LAMBDA_COUNT);
    if (ev.chosen) {
        MLP.NEST = 1;
        if (EST.NPASSE >= 1 && EST.NPASSE <= PASS_TABLE) EST.signature(at(EST.NPASSE)) = 0;
    } else {
        OPT.OPTINT(opt::LAMBDA_COUNT) = 0;
    }
    IRETC = RC_OK;
    fit(ev.chosen ? kChosenSite : ev.site, nres);
    OPT.OPTINT(opt::LAMBDA_COUNT) = lambdas;
    if (IRETC != RC_OK) return false;
    ss = sumOf(residualSquaresByRow(nres), 1, SER.NOB);
    return ss > kNoSquares;
}

// Fits both regimes of break index t and forms the F test.
BreakTest evaluate(Evaluation& ev, int t, int& nres, int& ioff) {
    BreakTest b;
    breakPointLines(ev, t);
    int used = 0;
    IRETC = RC_OK;
    for (int regime = 1; regime <= 2 && !b.failed; ++regime) {
        SAFE1(2, ev.chosen ? 5 : 2);
        const int first = regime == 1 ? 1 : t + 1;
        const int last = regime == 1 ? t : ev.n;
        ioff = regime == 1 ? 0 : t;
        if (!ev.chosen) {
            for (int i = 1; i < SER.NSERIE && !b.failed; ++i) {
                const bool varies = regimeVaries(i, first, last);
                line(ev, regime == 1 ? " IN 3910 " : " IN 4410 ");
                io::writeList(ev.unit, {i, varies ? 1 : 0});
                b.failed = !varies;
            }
            if (b.failed) break;
        }
        ++ev.site;
        double ss = 0;
        if (!fitRegime(ev, first, last, ss, nres)) b.failed = true;
        (regime == 1 ? b.ss1 : b.ss2) = ss;
        // The global sum counts only the observations this regime's fit
        // keeps: a regime refitted from its own start loses its first rows
        // to the differences and lags, and their squares would otherwise
        // be taken for a reduction due to the break.
        b.allsq += sumOf(ev.global, last - nres + 1, last);
        used += nres;
    }
    if (!b.failed) b.adif = b.allsq - b.ss1 - b.ss2;
    line(ev, " ADIF ");
    io::writeList(ev.unit, {b.failed ? 1 : 0, b.adif});
    io::writeList(ev.unit, {b.allsq, b.ss1, b.ss2});
    b.df2 = used - 2 * ev.k;
    if (b.failed || b.adif <= 0) return b;
    b.msl = ev.k > 0 ? b.adif / ev.k : 0.0;
    b.msd = b.df2 != 0 ? (b.ss1 + b.ss2) / b.df2 : 0.0;
    squaresLines(ev, b);
    if (std::fabs(b.msd) <= kNoDenominator || b.df2 < 1 || ev.k < 1) {
        b.failed = !ev.chosen;
        b.p = 1.0;
        return b;
    }
    b.f = b.msl / b.msd;
    b.p = FPROB(b.f, ev.k, b.df2);
    return b;
}

void implementationLines(int b, int n) {
    std::string impl(64, ' ');
    text::putAt(impl, 1, "  IMPLEMENTING THE BREAKPOINT AT TIME PERIOD  ");
    text::putAt(impl, 47, fmt::write("(I5)", {b}));
    text::putAt(impl, 52, ":");
    text::putAt(impl, 53, fmt::write("(I5)", {SER.IYEAR0}));
    if (SER.NPER != 1) {
        text::putAt(impl, 58, "/");
        text::putAt(impl, 59, fmt::write("(I5)", {SER.IPER0}));
    }
    io::writeLine(LU_DETAILS, impl);
    io::writef(LU_DETAILS, "(/)", {});
    std::string drop = "  THUS WE WILL DROP (DELETE) THE FIRST XXXXX OBSOLETE OBSERVATIONS ";
    text::putAt(drop, 40, fmt::write("(I5)", {b - 1}));
    io::writeLine(LU_DETAILS, drop);
    std::string keep = "  AND ANALYZE THE MOST RECENT XXXXX STATISTICALLY HOMOGENOUS OBSERVATIONS.";
    text::putAt(keep, 31, fmt::write("(I5)", {n - b + 1}));
    io::writeLine(LU_DETAILS, keep);
    io::writef(LU_DETAILS, "(/)", {});
}

std::string criticalLine(const char* label, const std::string& value) {
    std::string s(60, ' ');
    text::putAt(s, 1, label);
    text::putAt(s, 57, value);
    return s;
}

// The chosen break B: the data from B on stay in the safe slot.
void implement(Evaluation ev, int b, int& nres, int& ioff) {
    SAFE1(2, 3);
    for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(at(t), RESIDUAL_COLUMN) = 0.0;
    PRTS22(b, SER.IYEAR0, SER.IPER0, SER.NPER, SER.IYEAR0, SER.IPER0);
    OPT.OPTINT(opt::ESTIMATION) = 1;
    implementationLines(b, ev.n);
    SAFE1(2, 4);
    const int year = SER.IYEAR0, period = SER.IPER0;
    ev.chosen = true;
    ev.unit = LU_DETAILS;
    const BreakTest r = evaluate(ev, b - 1, nres, ioff);
    resultLine(ev, b - 1, r);
    SAFE1(2, 6);
    keepObservations(b, ev.n);
    SER.IYEAR0 = year;
    SER.IPER0 = period;
    SAFE1(1, 7);
}

}  // namespace

void BJMAIN4(int& nres, int& ioff, int nmin, int nlast, int /*ngap*/) {
    Routine routine("BJMAIN4");
    SAFE1(1, 1);
    const int printKept = OPT.IPRSW(30);
    const int estimationKept = OPT.OPTINT(opt::ESTIMATION);
    const auto finish = [&] {
        OPT.IPRSW(30) = printKept;
        OPT.OPTINT(opt::ESTIMATION) = estimationKept;
    };
    io::writeLine(LU_DETAILS, " PREPARING FOR CONSTANCY TEST");
    io::writef(LU_DETAILS, "(/)", {});
    if (FSV.LUOUT != 0) io::writef(FSV.LUOUT, "(/)", {});
    IRIDA("TESTCON.TXT");
    if (nmin >= nlast) return finish();
    OPT.IPRSW(30) = 0;
    const auto out = at(output());
    if (std::fabs(MODTAB.XLAM(out) - 1.0) >= 0.0001) {
        MODTAB.XLAMC(out) = 0.0;
        int mode = 1;
        MSDATR(&SER.XVAL(1, out), SER.NOB, MODTAB.XLAM(out), MODTAB.XLAMC(out), mode);
        if (IRETC != RC_OK) return finish();
    }
    int s = static_cast<int>(kStep * (nlast - nmin));
    if (s == 0) s = 1;
    if (nlast - 2 * s < nmin) return finish();

    int testcon = 0, report = 0;
    FIOGTU(testcon);
    SESAME(testcon, "TESTCON.TXT");
    FIOGTU(report);
    SESAME(report, "DOPARCON.TXT");
    const int luout = FSV.LUOUT;
    FSV.LUOUT = report;

    Evaluation ev;
    ev.unit = report;
    ev.k = MODTAB.NPMOD;
    ev.n = SER.NOB;
    fit(kFirstSite, nres);
    printCurrentModel(0, 901);
    ev.global = residualSquaresByRow(nres);
    io::writeList(report, {std::string(" ALLSQ "), sumOf(ev.global, 1, ev.n)});
    fit(kFirstSite, nres);
    int step = s;
    if (TRG.ITRIGGER(TRIG_PARGROUP) == 1) readTriggerValue("PARGROUP.ZMT", step);
    if (step < 1) step = 1;
    const int candidates = (nlast + step - nmin) / step;
    int records = 0;
    for (int c = 0; c < candidates; ++c) {
        const int t = nmin + c * step;
        const bool daily = (SER.NPER == 5 || SER.NPER == 7) && step == 1;
        const int a = daily ? (t % SER.NPER == 1 ? 0 : t % SER.NPER) : 999;
        const int b = daily ? (t % (12 * SER.NPER) == 1 ? 0 : t % (12 * SER.NPER)) : 999;
        logLine(fmt::write("(10I6)", {t, t % SER.NPER, t % (12 * SER.NPER), a, b}));
        if (daily) {
            if (a + b != 0) { logLine(" GO TO 500 AT POINT 1 "); continue; }
            if (t < 365) { logLine(" GO TO 500 AT POINT 2 "); continue; }
            if (ev.n - t < 365) { logLine(" GO TO 5000 AT POINT 3"); continue; }
        }
        const BreakTest r = evaluate(ev, t, nres, ioff);
        if (r.failed) continue;
        resultLine(ev, t, r);
        io::writef(testcon, "(I10,2F20.10,2I10)", {t + 1, r.f, r.p, ev.k, r.df2});
        ++records;
    }
    IRETC = RC_OK;

    logLine(" AT 5000 ");
    FILECL(report, 0, 0);
    FSV.LUOUT = luout;
    REW(testcon, 0);
    io::writeLine(LU_DETAILS, "           DIAGNOSTIC CHECK #4: THE CHOW PARAMETER CONSTANCY TEST");
    if (TRG.ITRIGGER(TRIG_CHOWPCT) == 1) {
        double pct = 0;
        readTriggerValue("CHOWPCT.ZMT", pct);
        OPT.OPTINT(opt::CONSTANCY_LEVEL) = static_cast<int>(pct + 0.5);
    }
    // The level each split is held to, as the test below applies it.
    const double c = constancyCritical(testcon);
    io::writeLine(LU_DETAILS, criticalLine("             The Critical value used for this test :", fmt::write("(F6.4)", {c})));
    io::writeLine(LU_DETAILS, criticalLine("             The minimum group or interval size was:", fmt::write("(BN,I4)", {nmin})));
    int brk = 0;
    double crit = 0;
    PRTCON(testcon, brk, crit, latestBreak(ev.n));
    if (brk == 0) brk = 1;
    MLP.IOBSBEG = brk;
    FILECL(testcon, 0, 0);
    if (brk == 1) {
        const int kept = FSV.LUOUT;
        FSV.LUOUT = LU_DETAILS;
        PRTMSG(66, 1, 2);
        FSV.LUOUT = kept;
        SAFE1(2, 8);
    } else {
        implement(ev, brk, nres, ioff);
        finish();
        const int kept = FSV.LUOUT;
        FSV.LUOUT = LU_DETAILS;
        PRTMSG(65, 1, 2);
        FSV.LUOUT = kept;
    }
    if (records == 0) IRIDA("MODIFIED.XXX");
    finish();
}

}  // namespace tamberly
