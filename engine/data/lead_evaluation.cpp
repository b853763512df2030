/*
 * Scores one set of input leads by fitting a transfer function model and leaving a criterion in
 * LED.CRITLD. FINDL1 sets the leads, moves the inputs up by them, fills the model table with
 * starting values, estimates in two steps (EFFIT, then the nonlinear fit) and passes the result to
 * criterion. The order matters: the coefficient caps use the shifted data and the shortened NOB.
 * Unusable fits get a CRIT_ mark in place of a score. The series, model and option tables are
 * overwritten on the way, and FINDL1 does not put them back itself.
 */
#include "engine/data/lead_evaluation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/estnls.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/fit_reuse.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/transfer_identification.h"
#include "engine/identify/work_space.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

LeadArea LED;

namespace {

constexpr int ESTIMATION_ITERATIONS = 5;
constexpr int MAX_DYNAMIC_LAGS = 50;
// Single-precision values widened to double; writing 0.77 directly would give a slightly different
// start.
const double START_CONSTANT = static_cast<double>(0.77f);
const double COEFFICIENT_STEP = static_cast<double>(0.01f);
const double TYPE3_OFFSET = static_cast<double>(0.1f);

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool startsWith(const std::string& name, std::string_view prefix) { return name.rfind(prefix, 0) == 0; }

// The lag count of a distributed-lag input (DYNnn / M_DYNnn), 0 for others.
int dynamicLags(const std::string& name) {
    // The two digits read follow a leading one: DYN012 and M_DYN012 both give 12.
    std::string digits;
    if (startsWith(name, "M_DYN")) digits = name.substr(6, 2);
    else if (startsWith(name, "DYN")) digits = text::trimRight(name).size() == 6 ? name.substr(4, 2) : name.substr(6, 2);
    else return 0;
    int n = 0;
    for (char c : digits) {
        if (c == ' ') continue;
        // A name with other characters there is treated as having no lags.
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return std::min(n, MAX_DYNAMIC_LAGS);
}

bool startsWithAny(const std::string& name, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return startsWith(name, p); });
}

// Daily holidays whose effect spreads over the days around them start with
// more coefficients; each rule adds on its own.
int holidayGrowth(const std::string& name) {
    // Case counts: CHRISTMAS adds 3, christmas adds 2.
    int growth = 0;
    if (startsWithAny(name, {"goodfriday", "GOODFRIDAY", "M_GOODFRIDAY", "M_CHRISTMAS", "CHRISTMAS", "XMAS",
                             "M_VETERANSDAY"}))
        growth += 3;
    if (startsWithAny(name, {"christmas", "Christmas", "m_christmas", "New_Year", "NEW_YEAR", "m_New_Year",
                             "M_New_Year"}))
        growth += 2;
    if (startsWithAny(name, {"G_RECONCIL", "DayofRecon"})) growth += 4;
    return growth;
}

int nonZeroValues(int i, int n) {
    const double* x = SER.XVAL.column(at(i));
    return static_cast<int>(std::count_if(x, x + n, [](double v) { return std::fabs(v) > 1e-6; }));
}

// Each series' observations from row 1 + its lead, the last ones taken from
// its supplied future rows; the future rows themselves stay as supplied, as
// the forecast recursion shifts them by the lead; the observation count cut
// by MAXSHF.
void shiftSeries() {
    const int n = SER.NOB - LED.MAXSHF;
    for (int i = 1; i <= SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(at(i));
        const int lead = (i == SER.NSERIE || startsWith(name, "FIXED_EFF") || SER.ITYP(at(i)) == TYPE_SUPPLIED)
                             ? 0 : FIN.ISHIFT(at(i));
        double* x = SER.XVAL.column(at(i));
        // The copy stops at the table's last row. With NOB 100, lead 2 and MAXSHF 3, row 1 takes
        // row 3, rows 99 and 100 take supplied rows 101 and 102, and NOB becomes 97.
        const int rows = std::min(SER.NOB, XVAL_ROWS - lead);
        std::copy(x + lead, x + lead + rows, x);
    }
    SER.NOB = n;
    copyValuesToRaw();
}

// Coefficient counts per input (p counts them before the caps).
int setUpModel(int mode, int k, int& p) {
    MODTAB.ICONST = 1;
    MODTAB.CONST = START_CONSTANT;
    const int out = SER.NSERIE;
    MODTAB.NFAC(1, at(out)) = MODTAB.NFAC(2, at(out)) = 0;
    // The 1 stands for the constant.
    p = 1;
    const int ninp = std::max(1, SER.NSERIE - 1);
    const int w = SER.NOB / ninp;
    // Limits coefficients by the observations per input: 100 observations and 2 inputs give w 50
    // and x 15, so s is cut to 16 at most.
    const int x = static_cast<int>(0.3 * w);
    if (w <= 4) TFI.MAXLAG = 1;
    for (int i = 1; i < out; ++i) {
        const std::string& name = SER.SERNAM(at(i));
        int lead = FIN.ISHIFT(at(i));
        if (SER.NPER == 52 && startsWithAny(name, {"mem", "MEM", "M_MEMORIALDAY"})) lead = 1;
        if (startsWith(name, "DYN")) lead = 0;
        // In a shifted input, lag j reads original row t + lead - j, so lags 0 to lead cover
        // everything from the full lead back to the same period.
        int s = lead + 1;
        if (mode == 1 && SER.NPER == 7) s += holidayGrowth(name);
        if (SER.ITYP(at(i)) == TYPE_SUPPLIED) {
            s = 1;
            lead = 0;
        }
        if (mode == 1 && SER.ITYP(at(i)) == TYPE_LEADING && SER.NSERIE <= 5) s += 2;
        s += dynamicLags(name);
        // Added before the caps, so the criterion charges for the coefficients asked for, not
        // those kept.
        p += s;
        if (s > x) s = x + 1;
        if (!startsWith(name, "DYN")) s = std::min(s, lead + TFI.MAXLAG + 1);
        // An input with one or two nonzero values cannot support a spread of lags.
        if (nonZeroValues(i, SER.NOB) <= 2) s = 1;
        s = std::clamp(s, 1, MAXCOEF);
        MODTAB.NFAC(1, at(i)) = 0;
        MODTAB.NFAC(2, at(i)) = 1;
        MODTAB.NCOF(1, at(i)) = s;
        for (int j = 1; j <= s; ++j) {
            MODTAB.LAGS(at(j), at(i)) = j - 1;
            // Starts are 0.02, 0.03, 0.04 and so on, never zero.
            MODTAB.COEF(at(j), at(i)) = COEFFICIENT_STEP * (j + 1);
        }
        if (SER.ITYP(at(i)) == TYPE_LEADING) MODTAB.COEF(1, at(i)) += TYPE3_OFFSET * k;
    }
    for (int i = 1; i <= SER.NSERIE; ++i) {
        // Inputs take their own differencing only with the option on. The output gets none, and
        // the loop clears lags left from an earlier model.
        const bool own = OPT.OPTINT(opt::TF_DIFFERENCING) == 1 && i < out;
        MODTAB.NDIF(at(i)) = own ? INPMOD.NPWDIF(at(i)) : 0;
        for (int d = 1; d <= MAXDIF; ++d) MODTAB.LDIF(at(d), at(i)) = own ? INPMOD.LPWDIF(at(d), at(i)) : 0;
    }
    return p;
}

// The criterion of the estimated model, or the mark of an unusable one.
double criterion(int k, int p, const double* resid, int nres, int np) {
    const double se = MODTAB.COEFSE(1, at(k)), coef = MODTAB.COEF(1, at(k));
    // The zero test stands before the ratio, so the division is never by zero.
    if (std::fabs(se - 0.1) <= 1e-6 || se > 1e9 || se == 0.0 || std::fabs(coef / se) <= 1e-6) {
        if (se == 0.0) io::writeLine(FSV.LUOUT, " TVAL IS ZERO ");
        io::writeLine(FSV.LUOUT, " IBADKK IS A 1 ");
        return CRIT_BAD_LEAD;
    }
    for (int i = 1; i <= SER.NSERIE; ++i)
        for (int j = 1; j <= MODTAB.NCOF(1, at(i)) && MODTAB.NFAC(2, at(i)) > 0; ++j)
            if (MODTAB.COEFSE(at(j), at(i)) > 1.1e20) {
                io::writeLine(FSV.LUOUT, " THIS GUY IS BAD ");
                return CRIT_EXPLODED;
            }
    double resvar = 0, sse = 0, serr = 0, var = 0, mean = 0, sst = 0;
    // Residuals fill the last nres rows: with NOB 97 and nres 95, both columns start two rows
    // down.
    const int first = SER.NOB - nres;
    RSQCOM(nres, np, resvar, sse, serr, var, mean, sst, resid + first, SER.XVAL.column(at(SER.NSERIE)) + first);
    // With a single input, its first coefficient must also reach the t value in OPTREAL(32).
    if (SER.NSERIE == 2) {
        const double t = std::fabs(se) <= 1e-5 ? 0.0 : std::fabs(coef / se);
        if (t < OPT.OPTREAL(32)) return CRIT_UNUSABLE;
    }
    if (resvar <= 0.0) return CRIT_PERFECT;
    // The form of Akaike's criterion: lower is better, and one more coefficient costs 2.
    return SER.NOB * std::log(resvar) + 2.0 * p;
}

}  // namespace

// In mode 1 series k is tried at lead q - 1 and the others keep theirs from leads. That vector is
// indexed from 1 to NSERIE, so it needs NSERIE + 1 elements.
void FINDL1(int mode, int k, int q, const std::vector<int>& leads, int unit) {
    Routine routine("FINDL1");
    FSV.LUOUT = unit;
    STORDAT2(2, 120);
    std::vector<fmt::Value> head{mode, k, q};
    for (int i = 1; i <= SER.NSERIE; ++i) head.emplace_back(leads[at(i)]);
    io::writeLine(unit, " IN FINDL1 LOOK AT ISW");
    io::writeList(unit, head);
    clearWorkSpace();

    LED.MAXSHF = 0;
    for (int i = 1; i < SER.NSERIE; ++i) {
        FIN.ISHIFT(at(i)) = leads[at(i)];
        if (mode == 1 && i == k) FIN.ISHIFT(at(i)) = q - 1;
        LED.MAXSHF = std::max(LED.MAXSHF, FIN.ISHIFT(at(i)));
    }
    shiftSeries();
    for (int i = 1; i <= SER.NSERIE; ++i) {
        double mean = 0.0;
        SSMEAN(SER.XVAL.column(at(i)), SER.NOB, mean);
        io::writeList(unit, {text::fixed(SER.SERNAM(at(i)), NAME_LENGTH), mean});
        // A series whose mean is zero after the shift, the output included, ends the trial before
        // any estimation.
        if (std::fabs(mean) <= 1e-31) {
            LED.CRITLD = CRIT_UNUSABLE;
            FSV.LUOUT = 14;
            return;
        }
    }
    if (mode == 1) {
        OPT.OPTINT(opt::AUTOMATIC) = 0;
        SER.NSERIN = SER.NSERIE;
        for (int i = 1; i <= SER.NSERIE; ++i) SER.ISERNO(at(i)) = i;
        std::fill(MBS.OBSMUL.data(), MBS.OBSMUL.data() + SER.NOB, 1.0);
    }
    int p = 0;
    setUpModel(mode, k, p);

    const StagePartitions work = stagePartitions();
    // The residuals live in a column of the series table itself.
    double* resid = SER.XVAL.column(RESIDUAL_COLUMN);
    int np = 0, nres = 0;
    NPAZ(np, 120);
    EFFIT(2, work.b, work.se, SER.NSERIE, resid, nres, np);
    FSV.LUOUT = 14;
    if (IRETC == RC_STOP_REQUESTED) return;
    // A failed estimation becomes a mark and IRETC is cleared, so the caller can try other leads.
    // A stop request keeps its code and leaves CRITLD as it was.
    if (IRETC != RC_OK) {
        IRETC = RC_OK;
        LED.CRITLD = CRIT_UNUSABLE;
        return;
    }
    double mean = 0, sse = 0, var = 0;
    SSVAR(resid + (SER.NOB - nres), 0, nres, std::max(nres, 1), mean, sse, var);
    int maxit = ESTIMATION_ITERATIONS, estimable = 1;
    reusedESTNLS(1, 0.0, 0.0, maxit, SER.NOB, SER.NSERIE, np, SER.NOB - nres + 1, resid, sse, var, work.b, work.se,
                 work.Ascaled, work.A, work.s, work.g, work.h, work.D, nullptr, 0, estimable, 0, 0, 0, 0);
    if (IRETC == RC_STOP_REQUESTED) return;
    if (IRETC != RC_OK) {
        IRETC = RC_OK;
        LED.CRITLD = CRIT_UNUSABLE;
        return;
    }
    LED.CRITLD = criterion(k, p, resid, nres, np);
}

}  // namespace tamberly
