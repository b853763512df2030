// BJTFID, IDTF.
#include "engine/identify/transfer_identification.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/detwrite.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/report_printers.h"
#include "engine/identify/bjuid.h"
#include "engine/identify/correlations.h"
#include "engine/identify/differencing.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/form_search.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/work_space.h"
#include "engine/identify/working_equation.h"
#include "engine/model/nash.h"

namespace tamberly {

// Turns the correlations between pre-whitened inputs and the output into a starting
// transfer-function model, written row by row into MODTAB. IDTF picks the lag count, cuts the
// tables out of the shared work arrays and runs BJTFID without its finishing step. BJTFID scales
// the correlations to impulse weights, prints the input reports, then lets searchForm settle a
// delay and a form for inputs not marked in TFI.dynamic. Input u, counted from 1, owns the stretch
// starting at (u - 1) * stride in a lag table; the stride stays the lag count the tables were cut
// with, even after nlags is reduced.
TransferIdentificationArea TFI;

namespace {

constexpr char kStageText[] = "MODEL STAGE:          IDEN";
constexpr int kMonthly = 12;
constexpr int kMonthlyMaxLag = 3;
constexpr int kLongestDelay = 3;          // a longer delay found is not believed
constexpr int kMostDistributedLags = 50;
constexpr int kMostWeightsWithoutTrigger = 8;
constexpr int kObjectiveMeasurement = 97;
constexpr int kCallerCode = 3;
constexpr int kCallerCodeLeads = 1;
constexpr double kVanishingVariance = 1e-11;
constexpr double kSmallestWeightError = 1e-11;
constexpr double kVanishingError = 0.00001;
const double kStartWeight = static_cast<double>(0.1f);
const double kInterventionWeight = static_cast<double>(0.321f);
const double kScreeningShare = static_cast<double>(0.3f);
constexpr double kDefaultInputCoefficient = 10.0;
constexpr int kPlotTag = 403;
constexpr int kReportSwitches[] = {17, 21, 22};

std::size_t at(int i) { return static_cast<std::size_t>(i); }
void report(std::string_view line) { io::writef(FSV.LUOUT, "(200A)", {std::string(line)}); }
void blankRecords() { io::writef(FSV.LUOUT, "(/)", {}); }
bool begins(int i, std::string_view prefix) { return SER.SERNAM(at(i)).compare(0, prefix.size(), prefix) == 0; }
// ZRAW is one run of NOB values per series: with NOB = 100, series 2 at t = 1 is element 101.
double asRead(int series, int t) { return SER.ZRAW(static_cast<std::size_t>((series - 1) * SER.NOB + t)); }

// One numerator coefficient at lag 0.
void oneWeight(int i, double value) {
    MODTAB.NFAC(1, at(i)) = 0;
    MODTAB.NFAC(2, at(i)) = 1;
    MODTAB.NCOF(1, at(i)) = 1;
    MODTAB.LAGS(1, at(i)) = 0;
    MODTAB.COEF(1, at(i)) = value;
}

// The lag count m of an input named as a free distributed lag (DYNnn,
// M_DYNnn), or -1. Two characters that are not a number name no lags.
int distributedLags(int i) {
    if (!begins(i, "M_DYN") && !begins(i, "DYN")) return -1;
    const std::string& name = SER.SERNAM(at(i));
    int last = 0;
    STREND(name, static_cast<int>(name.size()), last);
    // When STREND yields 8 the digits are characters 7 and 8, otherwise 5 and 6: M_DYN_12 and
    // DYN_12 both give 12.
    const std::size_t from = last == 8 ? 6 : 4;
    if (name.size() < from + 2) return -1;
    int m = 0;
    if (fmt::read("(I2)", name.substr(from, 2), {&m}) != fmt::ReadStatus::Ok || m < 0) return -1;
    // A count of 99 is cut to 50, which dynamicRow turns into 51 coefficients, since lag 0 counts
    // too.
    return std::min(m, kMostDistributedLags);
}

// Fills the row with a single numerator factor without differencing: m = 2 gives three
// coefficients at lags 0, 1 and 2, all at the starting weight.
void dynamicRow(int i, int m) {
    const auto s = at(i);
    MODTAB.NDIF(s) = 0;
    MODTAB.LDIF(1, s) = 0;
    MODTAB.NFAC(1, s) = 0;
    MODTAB.NFAC(2, s) = 1;
    MODTAB.NCOF(1, s) = m + 1;
    for (int lag = 0; lag <= m; ++lag) {
        MODTAB.LAGS(at(lag + 1), s) = lag;
        MODTAB.COEF(at(lag + 1), s) = kStartWeight;
    }
}

void noTransform(int i) {
    // Both tables are set because finishStage copies the INPMOD power and constant over MODTAB's
    // for inputs not marked dynamic.
    MODTAB.XLAM(at(i)) = INPMOD.PWLAM(at(i)) = 1.0;
    MODTAB.XLAMC(at(i)) = INPMOD.PWLAMC(at(i)) = 0.0;
}

// The lag-0 regression slope of the output (differenced as its own model
// says) on input u, and the constant it implies.
void regressionWeight(int u, double& w1) {
    const int out = SER.NSERIE;
    // The differencing below works in place, so it gets a copy and the output column of XVAL stays
    // whole.
    std::vector<double> y(SER.XVAL.column(at(out)), SER.XVAL.column(at(out)) + SER.NOB);
    int n = SER.NOB;
    if (MODTAB.NDIF(at(out)) > 0) MSDIFF(y.data(), SER.NOB, MODTAB.NDIF(at(out)), MODTAB.LDIF.column(at(out)), y.data(), n);
    w1 = 0;
    if (n < 2) return;
    // Differencing shortens the output to n values, so the input skips its first NOB - n: with 100
    // observations and n = 99, x starts at the second one and stays in step with y.
    const double* x = SER.XVAL.column(at(u)) + (SER.NOB - n);
    double mx = 0, my = 0, ss = 0, vx = 0, vy = 0;
    SSVAR(x, 1, n, n - 1, mx, ss, vx);
    SSVAR(y.data(), 1, n, n - 1, my, ss, vy);
    if (IRETC != RC_OK) {
        // A failed variance only means no slope: w1 stays 0, and the code is cleared so that the
        // stage goes on.
        IRETC = RC_OK;
        return;
    }
    double r0 = 0, se = 0;
    SSCCOR(CORR_CROSS, x, y.data(), n, 1, mx, vx, my, vy, &r0, &se);
    // A practically constant series has no usable slope, and this return also keeps the division
    // by sqrt(vx) below away from zero.
    if (negligibleDeviation(mx, vx) || negligibleDeviation(my, vy)) return;
    // The slope is the correlation times the ratio of the deviations: r0 = 0.5, vy = 4 and vx = 1
    // give 1.0.
    w1 = r0 * std::sqrt(vy) / std::sqrt(vx);
    const double a = my - w1 * mx;
    // Input 1 sets the constant; a later input averages its own with the one so far, so implied
    // constants 2, 4 and 5 give 2, then 3, then 4.
    MODTAB.CONST = u == 1 ? a : 0.5 * MODTAB.CONST + 0.5 * a;
    MODTAB.ICONST = 1;
}

// The starting weight of an input that enters at lag 0 only (type 1, and
// type 3, whose series the pre-whitening leaves alone).
void contemporaneous(int u, int nlags, const TransferTables& t) {
    const auto s = at(u);
    TFI.dynamic(s) = 0;
    double* w = t.w + static_cast<std::size_t>(u - 1) * static_cast<std::size_t>(nlags);
    if (!fileExists("KITCSNK2.TXT")) {
        MODTAB.NDIF(s) = 0;
        // This coefficient lasts only if searchForm does not run (est above 2), because searchForm
        // rewrites the row with w[0].
        oneWeight(u, kDefaultInputCoefficient);
        const int m = SER.ITYP(s) == 1 ? distributedLags(u) : -1;
        if (m >= 0) {
            // The mark makes searchForm's caller and finishStage pass over this input, so the row
            // of lags written here is not replaced by a single weight.
            TFI.dynamic(s) = 1;
            dynamicRow(u, m);
            noTransform(u);
            return;
        }
    }
    noTransform(u);
    if (begins(u, "I~"))
        w[0] = kInterventionWeight;
    else
        regressionWeight(u, w[0]);
}

// Impulse weights of a pre-whitened input; false when it has no variance.
bool impulseWeights(int u, int nlags, const TransferTables& t) {
    const double varx = t.pw.varx[u - 1];
    if (varx <= 0 || std::fabs(varx) <= kVanishingVariance) return false;
    // The ratio of the deviations turns correlations into weights: variances 4 and 1 give g = 2,
    // so a correlation of 0.3 becomes 0.6. A negative output variance counts as 0 and cannot put a
    // NaN into the table.
    const double g = std::sqrt(std::max(t.pw.vary[u - 1], 0.0)) / std::sqrt(varx);
    const std::size_t c = static_cast<std::size_t>(u - 1) * static_cast<std::size_t>(nlags);
    for (int k = 0; k < nlags; ++k) {
        t.w[c + k] = t.pw.ccf[c + k] * g;
        t.wse[c + k] = t.pw.se[c + k] * g;
        // A vanishing standard error is raised to the floor, so that a ratio of weight to error
        // stays finite.
        if (std::fabs(t.wse[c + k]) <= kSmallestWeightError) t.wse[c + k] = kSmallestWeightError;
    }
    return true;
}

// Every input a small lag-0 weight, without a constant: the stage cannot go on.
void noVariance() {
    MODTAB.ICONST = 0;
    for (int i = 1; i < SER.NSERIE; ++i) oneWeight(i, kStartWeight);
}

void printInputModel(int modeDigit, InputModelTable& m, int i, int prtopt, int tag) {
    const auto s = at(i);
    std::vector<double> se(MAXCOEF, 0.0);
    PRTMOD(modeDigit, 1, 2, MAXDIF, MAXCOEF, &m.PWLAM(s), m.IPWCON(s), m.PWCON(s), 0.0, m.NPWFAC.column(s),
           &m.NPWDIF(s), m.LPWDIF.column(s), m.NPWCOF.column(s), m.LPWLAG.column(s), m.PWCOEF.column(s), se.data(),
           prtopt, tag);
}

// The reports of one pre-whitened input against the output.
void inputReport(int u, int nlags, double crit, int prtopt, const TransferTables& t) {
    // The leads are set to zero while the reports print and put back at the end; a return added in
    // between would lose them for searchForm, which reads them later.
    std::vector<int> leads(FIN.ISHIFT.data(), FIN.ISHIFT.data() + SER.NSERIE);
    std::fill(FIN.ISHIFT.data(), FIN.ISHIFT.data() + SER.NSERIE, 0);
    blankRecords();
    report(" ANALYZING:" + SER.SERNAM(at(u)));
    blankRecords();
    printInputModel(1, INPMOD, u, prtopt, 401);
    blankRecords();
    report(" VERSUS   :" + SER.SERNAM(at(SER.NSERIE)));
    blankRecords();
    InputModelTable& f = outputFilterOf(u);
    printInputModel(2, f, 1, prtopt, 402);
    const std::size_t c = static_cast<std::size_t>(u - 1) * static_cast<std::size_t>(nlags);
    PRTTSS(1, 0, u, SER.NSERIE, nlags, nlags, t.pw.meanx[u - 1], t.pw.varx[u - 1], t.pw.meany[u - 1],
           t.pw.vary[u - 1], t.pw.ccf + c, t.pw.se + c, t.pw.rccf + c, t.pw.rse + c, t.w + c, t.wse + c);
    PRTPLT(kPlotTag, 1, 1, crit, nlags, t.pw.ccf + c, t.pw.se + c, t.pw.rccf + c);
    std::copy(leads.begin(), leads.end(), FIN.ISHIFT.data());
}

// Largest absolute lead over the inputs, with the output left out; 0 when there are no inputs.
int largestLead() {
    int m = 0;
    for (int i = 1; i < SER.NSERIE; ++i) m = std::max(m, std::abs(FIN.ISHIFT(at(i))));
    return m;
}

// The delay of input u from the t-values of its correlations; sig marks
// the significant lags; the tables hold stride lags per input.
int delayOf(int u, int n1, int stride, const TransferTables& t) {
    // b1 marks a lag as significant and b2 qualifies it as the delay. Up to 60 observations b2 is
    // the lower, so the first marked lag is the delay. With 100 observations, t-values 1, 2.5 and
    // 4 mark lags 1 and 2, but only lag 2 passes 3.0 and becomes the delay.
    const double b1 = SER.NOB < 60 ? 1.64 : 2.0;
    const double b2 = SER.NOB <= 60 ? 1.0 : 3.0;
    const std::size_t c = static_cast<std::size_t>(u - 1) * static_cast<std::size_t>(stride);
    int d = 0;
    bool found = false;
    for (int k = 1; k <= n1; ++k) {
        t.sig[k - 1] = 0;
        const double se = t.pw.se[c + k - 1];
        // A lag without a usable standard error has no t-value; it stays unmarked and cannot be
        // the delay.
        if (std::fabs(se) <= kVanishingError) continue;
        const double tv = std::fabs(t.pw.ccf[c + k - 1] / se);
        if (tv <= b1) continue;
        t.sig[k - 1] = 1;
        if (!found && tv > b2) {
            // k counts from 1 while lags count from 0. The result 0 stands both for a delay of 0
            // and for none found.
            d = k - 1;
            found = true;
        }
    }
    return d;
}

// Delay and form of input u; false when the stage must end.
bool searchForm(int u, int n1, int nlags, const TransferTables& t) {
    const auto s = at(u);
    std::fill(t.sig, t.sig + n1, 0);
    if (SER.ITYP(s) == 1 || SER.ITYP(s) == 3) {
        // Only lag 0 was filled for these types by contemporaneous, so there is no delay or form
        // to search.
        oneWeight(u, t.w[static_cast<std::size_t>(u - 1) * static_cast<std::size_t>(nlags)]);
        return true;
    }
    int d = delayOf(u, n1, nlags, t);
    // A lead on one input drops the delay of every input searched, not just its own.
    if (largestLead() != 0) d = 0;
    int nv = n1 - d;
    // The division is in integers: 50 observations over 20 series give 2, so a single weight is
    // used.
    if (SER.NOB / SER.NSERIE <= 2) nv = 1;
    // A lead of 3 needs at least 4 weights; a negative shift leaves nv as it is.
    if (FIN.ISHIFT(s) != 0) nv = std::max(nv, FIN.ISHIFT(s) + 1);
    if (begins(u, "INTERVAL")) {
        nv = 2;
        d = 0;
    }
    const int caller[4] = {SER.ITYP(s) == 3 ? kCallerCodeLeads : kCallerCode, 0, 0, 0};
    FSR.NOBFS = SER.NOB;
    if (TRG.ITRIGGER(TRIG_MAXLAG) != 1 && nv > kMostWeightsWithoutTrigger) nv = kMostWeightsWithoutTrigger;
    // Ends the stage with IRETC untouched and this input's row not yet rewritten.
    if (OPT.OBJ1 == kObjectiveMeasurement) return false;
    // The row must be empty before the search, because zero factor counts afterwards are the sign
    // that no form was chosen.
    MODTAB.NFAC(1, s) = MODTAB.NFAC(2, s) = 0;
    for (std::size_t k = 1; k <= 3; ++k) MODTAB.NCOF(k, s) = 0;
    for (std::size_t k = 1; k <= 4; ++k) MODTAB.LAGS(k, s) = 0;
    d = std::min(d, TFI.MAXLAG);
    // A delay of 5 that gets past the MAXLAG cut becomes 0, not 3.
    if (d > kLongestDelay) d = 0;
    // The weights are read from lag d on, so more than nlags - d of them would run into the next
    // input's stretch: with a stride of 10 and d = 2, at most 8.
    nv = std::min(nv, nlags - d);
    const std::size_t c = static_cast<std::size_t>(u - 1) * static_cast<std::size_t>(nlags);
    int origin = FORM_FIRST;
    // Weights and marks are passed from the delay on, so their first element belongs to lag d; d
    // itself goes along separately.
    IDFBNDX(FORM_TRANSFER, SER.XVAL.column(s), SER.NPER, t.w + c + d, nv, SER.NOB, t.pw.meanx[u - 1], t.sig + d,
            t.work1, t.work2, MODTAB.NFAC.column(s), MODTAB.NCOF.column(s), MODTAB.LAGS.column(s),
            MODTAB.COEF.column(s), origin, u, d, caller);
    if (IRETC != RC_OK) return false;
    const bool differenced = MODTAB.NDIF(at(SER.NSERIE)) != 0;
    // This replaces any constant that regressionWeight left for inputs of type 1 or 3: 0 when the
    // output is differenced, otherwise the starting value.
    MODTAB.ICONST = differenced ? 0 : 1;
    MODTAB.CONST = differenced ? 0.0 : kStartWeight;
    // Nothing chosen: the weight at the delay, at the delay (not at lag 0,
    // which would drop the delay the correlations showed).
    if (MODTAB.NFAC(1, s) + MODTAB.NFAC(2, s) == 0) {
        oneWeight(u, t.w[c + static_cast<std::size_t>(d)]);
        // Set after oneWeight, which always writes lag 0.
        MODTAB.LAGS(1, s) = d;
    }
    return true;
}

void takeDifferencing(int i, int ndif, const int* ldif) {
    MODTAB.NDIF(at(i)) = ndif;
    for (int k = 1; k <= std::min(ndif, MAXDIF); ++k) MODTAB.LDIF(at(k), at(i)) = ldif[k - 1];
}

// Transforms and differencing of the series table, and the starting model's residuals.
void finishStage(int usediff, int& nres) {
    const int out = SER.NSERIE;
    INPMOD.PWLAM(at(out)) = 1.0;
    INPMOD.PWLAMC(at(out)) = 0.0;
    for (int i = out; i >= 1; --i) {
        const auto s = at(i);
        if (TFI.dynamic(s) == 1) continue;
        MODTAB.XLAM(s) = INPMOD.PWLAM(s);
        MODTAB.XLAMC(s) = INPMOD.PWLAMC(s);
        if (usediff != 1) continue;
        // An input of type 1 takes over the output's differencing when the output has any, in
        // INPMOD as well as in MODTAB.
        if (i != out && SER.ITYP(s) == 1 && INPMOD.NPWDIF(at(out)) > 0) {
            INPMOD.NPWDIF(s) = INPMOD.NPWDIF(at(out));
            for (std::size_t k = 1; k <= MAXDIF; ++k) INPMOD.LPWDIF(k, s) = INPMOD.LPWDIF(k, at(out));
        }
        takeDifferencing(i, INPMOD.NPWDIF(s), INPMOD.LPWDIF.column(s));
    }
    for (int i = 1; i <= out; ++i) {
        const auto s = at(i);
        if (TFI.dynamic(s) == 1) continue;
        double* x = SER.XVAL.column(s);
        // The column is rebuilt from the values as read, so the transform below is not applied on
        // top of an earlier one.
        for (int t = 1; t <= SER.NOB; ++t) x[t - 1] = asRead(i, t);
        if (SER.ITYP(s) == 1) continue;
        int mode = 1;
        MSDATR(x, SER.NOB, MODTAB.XLAM(s), MODTAB.XLAMC(s), mode);
        if (mode == -1) {
            // The power goes back to 1 so that the table does not claim a transform that was
            // refused.
            MODTAB.XLAM(s) = 1.0;
            PRTMSG(1, 3, 1);
        }
    }
    std::vector<double> par(MAXTNP + 1, 0.0);
    int np = 0;
    // Runs last, since it needs every row of MODTAB and every column of XVAL in its final state.
    EFFIT(0, par.data(), nullptr, out, WKS.WSER.data(), nres, np);
}

}  // namespace

// Four tables of one value per input, six of nlags values per input and two scratch series: 2
// inputs, 10 lags and scratch 100 need 8 + 120 + 200 = 328. It must change together with
// cutTransferTables.
long transferTablesLength(int ninp, int nlags, int scratch) {
    return 4L * ninp + 6L * nlags * ninp + 2L * scratch;
}

// The tables are slices of base, which stays the caller's and must outlive them. For 2 inputs, 10
// lags and scratch 100, ccf starts at 8, work1 at 128 and work2 at 228. Nothing is cleared here.
TransferTables cutTransferTables(double* base, int ninp, int nlags, int scratch, int* sig) {
    const std::size_t n = static_cast<std::size_t>(ninp), f = n * static_cast<std::size_t>(nlags);
    TransferTables t;
    double* p = base;
    for (double** slice : {&t.pw.meanx, &t.pw.varx, &t.pw.meany, &t.pw.vary}) {
        *slice = p;
        p += n;
    }
    for (double** slice : {&t.pw.ccf, &t.pw.se, &t.pw.rccf, &t.pw.rse, &t.w, &t.wse}) {
        *slice = p;
        p += f;
    }
    t.work1 = p;
    t.work2 = p + scratch;
    t.sig = sig;
    return t;
}

// On entry nlags must be the lag count t was cut with; on return it may be smaller. Results go to
// MODTAB and TFI, and nres is set only when finish is not 0.
void BJTFID(int ident, int finish, double crit, int& nlags, int& nres, int est, int usediff, int prtopt,
            const TransferTables& t, int itag) {
    Routine routine("BJTFID" + fmt::write("(I2)", {itag}));
    (void)ident;
    TFI.MAXLAG = SER.NPER == kMonthly ? kMonthlyMaxLag : CCF_LAGS;
    FSV.TXTBUF = text::fixed(kStageText, FSV.TXTBUF.size());
    ++STG.NSTAGE;
    text::putAt(FSV.TXTBUF, 18, fmt::write("(BN,I4)", {STG.NSTAGE}), 4);
    blankRecords();

    const int ninp = SER.NSERIE - 1;
    std::fill(TFI.dynamic.data(), TFI.dynamic.data() + MAX_SERIES, 0);
    // Type 1 and type 3 inputs fill at most lag 0, so their other weights keep this 0.
    std::fill(t.w, t.w + static_cast<std::size_t>(nlags) * static_cast<std::size_t>(std::max(ninp, 0)), 0.0);
    for (std::size_t i = 1; i <= MAX_SERIES; ++i) MODTAB.NFAC(1, i) = MODTAB.NFAC(2, i) = 0;

    int len = 0, enough = 1;
    IDTFS(2, 1, 1, 1, nlags, 0, len, t.pw, enough);
    if (IRETC != RC_OK) return;
    // The inputs' rows; the output's own row holds nothing to rank.
    for (int i = 1; i <= SER.NSERIE; ++i)
        for (int k = 1; k <= std::min(nlags, CCF_LAGS); ++k)
            TFI.CCFTAB(at(k), at(i)) =
                i < SER.NSERIE ? t.pw.ccf[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(nlags) + k - 1] : 0.0;

    // With no more observations than series the whole search is skipped, and only the closing
    // IDTFS call runs.
    if (SER.NOB > SER.NSERIE) {
        const int stride = nlags;  // the tables keep the layout the pre-whitening wrote
        // MAXLAG is a lag, nlags a count that includes lag 0: for monthly data 10 becomes 4,
        // covering lags 0 to 3.
        if (nlags > TFI.MAXLAG) nlags = TFI.MAXLAG + 1;
        const int n1 = nlags;
        MODTAB.ICONST = 1;
        MODTAB.CONST = kStartWeight;
        for (int u = 1; u <= ninp; ++u) {
            const int type = SER.ITYP(at(u));
            if (type == 1 || type == 3) {
                contemporaneous(u, stride, t);
            } else if (!impulseWeights(u, stride, t)) {
                // One input without variance ends the stage for all of them. IRETC is left alone,
                // so the caller sees a normal return.
                noVariance();
                return;
            }
        }
        const auto out = at(SER.NSERIE);
        // The output's mean and variance are taken from the first input's entries.
        PRTIH(SER.NSERIE, 0, MODTAB.NDIF(out), MODTAB.LDIF.column(out), MODTAB.XLAM(out), SER.NOB,
              ninp > 0 ? t.pw.meany[0] : 0.0, ninp > 0 ? t.pw.vary[0] : 0.0);
        if (usediff == 1)
            for (int i = 1; i <= SER.NSERIE; ++i)
                if (INPMOD.NPWDIF(at(i)) > 0) takeDifferencing(i, INPMOD.NPWDIF(at(i)), INPMOD.LPWDIF.column(at(i)));
        for (int u = 1; u <= ninp; ++u) {
            const int type = SER.ITYP(at(u));
            if (type == 1) continue;
            // The differencing count is held over the report, so finishStage and the caller find
            // it unchanged.
            const int kept = INPMOD.NPWDIF(at(u));
            if ((type == 0 || type == 2) && (NSH.NTRIAL == 0 || TRG.ISNOOP == 1))
                inputReport(u, stride, crit, prtopt, t);
            INPMOD.NPWDIF(at(u)) = kept;
        }
        if (est <= 2) {
            for (int u = 1; u <= ninp; ++u) {
                if (TFI.dynamic(at(u)) == 1) continue;
                // False covers both an error, shown by IRETC, and the objective that stops the
                // search; either way the finish and the closing IDTFS call are skipped.
                if (!searchForm(u, n1, stride, t)) return;
            }
        }
        if (finish != 0) {
            finishStage(usediff, nres);
            if (IRETC != RC_OK) return;
        }
    }
    IDTFS(4, 1, 0, 0, nlags, 0, len, t.pw, enough);
}

void IDTF(int& nlags) {
    Routine routine("IDTF");
    if (OPT.OPTINT(opt::AUTOMATIC) != 1 || SER.NSERIE <= 1) return;
    const int nob = SER.NOB, ninp = SER.NSERIE - 1;
    int l = std::clamp(nob - 5, 0, CCF_LAGS);
    // For periods up to 4 the fixed counts replace the clamp above, so the share of the
    // observations must cap them afterwards: yearly data with 20 observations goes from 10 to 6.
    if (SER.NPER <= 4) l = 9;
    if (SER.NPER == 1) l = 10;
    l = std::min(l, static_cast<int>(nob * kScreeningShare));
    // A very short series would give 0 lags; one lag keeps the tables from being empty.
    if (l == 0) l = 1;
    nlags = l;

    // The first place after the tables, counted from 1, so next - 1 values are in use. The checks
    // come before the cut, because the clearing below would otherwise run past the work arrays.
    const long next = transferTablesLength(ninp, l, nob) + 1;
    if (next > MAXRWS) {
        IRETC = 52;
        BJMEXIT(401);
        return;
    }
    if (l + 1 > MAXIWS) {
        IRETC = 62;
        BJMEXIT(402);
        return;
    }
    const TransferTables t = cutTransferTables(WKS.RWS.data(), ninp, l, nob, WKS.IWS.data());
    std::fill(WKS.RWS.data(), WKS.RWS.data() + (next - 1), 0.0);
    std::fill(WKS.IWS.data(), WKS.IWS.data() + l + 1, 0);
    for (int i = 1; i <= SER.NSERIE; ++i) MODTAB.NDIF(at(i)) = INPMOD.NPWDIF(at(i)) = 0;
    WEQ.NEQLFT = 0;
    std::fill(WEQ.NEQPOL.data(), WEQ.NEQPOL.data() + SER.NSERIE, 0);
    for (int i = 1; i <= SER.NSERIE; ++i) std::fill(PWH.WORK.column(at(i)), PWH.WORK.column(at(i)) + nob, 0.0);
    for (int k : kReportSwitches) OPT.IPRSW(at(k)) = 1;
    for (int i = 1; i <= SER.NSERIE; ++i) {
        const auto s = at(i);
        // MODTAB.CONST is only a carrier here: each mean is copied to PWCON before the next series
        // overwrites it.
        SSMEAN(SER.ZRAW.data() + static_cast<std::size_t>((i - 1) * nob), nob, MODTAB.CONST);
        INPMOD.NPWDIF(s) = 0;
        INPMOD.NPWFAC(1, s) = INPMOD.NPWFAC(2, s) = 0;
        INPMOD.PWCON(s) = MODTAB.CONST;
        INPMOD.PWLAM(s) = 1.0;
        INPMOD.PWLAMC(s) = 0.0;
    }
    int nres = 0;
    // With finish at 0 no starting residuals are computed and nres stays 0.
    BJTFID(OPT.OPTINT(opt::AUTOMATIC), 0, OPT.OPTREAL(31), nlags, nres, OPT.OPTINT(opt::ESTIMATION),
           OPT.OPTINT(opt::TF_DIFFERENCING), OPT.OPTINT(145), t, 2);
    if (IRETC != RC_OK) BJMEXIT(403);
}

}  // namespace tamberly
