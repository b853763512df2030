// GETCONM, GETCONF, maxOutliers, setForecastCount: the option defaults and
// the choice between them and the control file.
#include "engine/control/options.h"

#include <algorithm>
#include <cmath>

#include "engine/control/control_file.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/distributions.h"
#include "engine/identify/model_table.h"

namespace tamberly {

OptionStore OPT;

namespace {

// int(c x n) with the factor c a single-precision constant, the product
// taken wider than the factor before truncation (so int(0.12 x 1000) = 119).
int truncatedShare(float c, int n) {
    return static_cast<int>(static_cast<long double>(static_cast<double>(c)) * n);
}

void on(int slot) { TRG.ITRIGGER(static_cast<std::size_t>(slot)) = 1; }
bool isOn(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
int& optint(int word) { return OPT.OPTINT(static_cast<std::size_t>(word)); }
double& optreal(int word) { return OPT.OPTREAL(static_cast<std::size_t>(word)); }
int& iprsw(int k) { return OPT.IPRSW(static_cast<std::size_t>(k)); }

// "GCONF" or "GCONM" with the call-site tags in columns 6 and 7-8.
std::string taggedName(std::string_view stem, int itag1, int itag2) {
    return std::string(stem) + fmt::write("(I1,I2.2)", {itag1, itag2});
}

// Pre-whitening file name k: "PW", k in three digits, ".", the extension.
std::string pwName(int k, std::string_view ext) {
    return text::fixed("PW" + fmt::write(FMTTAB.I3p3, {k}) + "." + std::string(ext), 12);
}

// The scratch-name table and the pre-whitening names of the run.
void buildScratchNames() {
    for (auto& name : OPT.SCRNAM) name.assign(12, ' ');
    OPT.RUNEXT = "123";
    for (int k = 1; k <= PW_NAMES; ++k) OPT.PWNAME(static_cast<std::size_t>(k)) = pwName(k, OPT.RUNEXT);
    OPT.SCRNAM(SCR_DATA) = text::fixed("FAST.DAT", 12);
    OPT.SCRNAM(SCR_SIMULATION) = text::fixed("VX50SIM." + OPT.RUNEXT, 12);
    OPT.SCRNAM(SCR_MODEL) = text::fixed("PASS2MOD.123", 12);
}

// The per-series entries of the model tables that a fresh set of options
// must not inherit: no transform, no factors, no differencing.
void resetSeriesModels() {
    for (int k = 1; k <= MAX_SERIES; ++k) {
        const auto s = static_cast<std::size_t>(k);
        INPMOD.NPWFAC(1, s) = 0;
        INPMOD.NPWFAC(2, s) = 0;
        INPMOD.NPWDIF(s) = 0;
        INPMOD.PWLAM(s) = 1.0;
        INPMOD.PWLAMC(s) = 0.0;
        INPMOD.PWCON(s) = 0.0;
        MODTAB.XLAM(s) = 1.0;
        MODTAB.XLAMC(s) = 0.0;
        for (int d = 1; d <= MAXDIF; ++d) MODTAB.LDIF(static_cast<std::size_t>(d), s) = 0;
    }
}

void setReportSwitches() {
    for (int k : {17, 18, 19, 20, 21, 23, 24, 27, 28, 29, 30, 32, 35, 36, 37, 38, 41, 43, 44,
                  46, 47, 48, 49, 50, 51, 52, 58})
        iprsw(k) = 1;
    for (int k : {22, 25, 26, 39, 40, 42, 45, 53, 54}) iprsw(k) = 0;
    iprsw(31) = isOn(TRIG_NOAUX) && ENT.IMODE >= 4 ? 0 : 1;
}

// The critical value of the forecast limits: the two-sided 5% point of the
// t distribution with NOB degrees of freedom, taken up to the next multiple
// of 0.01. Kept as it was when no point up to 3.00 qualifies. The tail
// probability falls as t grows, so the first grid point below the tail is
// found by bisection (about 9 evaluations in place of up to 300).
void searchCriticalValue() {
    constexpr double step = static_cast<double>(0.01f);
    constexpr double tail = static_cast<double>(0.05f);
    const auto below = [](int e) {
        const double t = e * step;
        return FPROB(t * t, 1.0, SER.NOB) < tail;
    };
    if (SER.NOB >= 1 && below(300)) {
        int lo = 0, hi = 300;  // below(hi) holds; below(lo) does not, or lo is 0
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            (below(mid) ? hi : lo) = mid;
        }
        optreal(opt::CRIT_FORECAST) = hi * step;
    }
    if (std::fabs(optreal(opt::CRIT_FORECAST)) <= 0.0001) {
        optreal(opt::LEVEL_FORECAST) = 95.0;
        optreal(opt::CRIT_FORECAST) = static_cast<double>(1.96f);
    }
}

// A trace line that marks a point inside a routine.
void checkpoint(std::string_view mark) { Routine marker(mark); }

}  // namespace

void setForecastCount(int nf) {
    ENT.NF = nf;
    optint(opt::FORECAST_COUNT) = nf;
}

int maxOutliers(int n, int m, int nper) {
    int base = 16;
    if (n > 300) base = truncatedShare(0.07f, n);
    if (n > 400) base = truncatedShare(0.09f, n);
    if (n > 500) base = truncatedShare(0.1f, n);
    if (n > 600) base = truncatedShare(0.12f, n);
    int k = std::min(99 - m, base) + 1;
    if (n > 40) {
        k = std::min(k, truncatedShare(0.2f, n));
    } else {
        k = truncatedShare(0.25f, n);
        if (nper == 5 || nper == 7) k = truncatedShare(0.2f, n);
    }
    const int s = n <= 20 ? truncatedShare(0.2f, n) : truncatedShare(0.1f, n);
    if (n <= 30) k = std::min(k, s);
    if (n > 70) k = std::min(k, truncatedShare(0.09f, n));
    if (n >= 24 && n <= 36) k = 3;
    if (k > MAX_SERIES - m) k = std::min(k, truncatedShare(0.2f, MAX_SERIES - m));
    return k;
}

// GETCONM: the default of every option. Inputs: the series table (NOB, NPER,
// NSERIE), OBJ1, MODBUILT, the trigger switches and the value-carrying
// trigger files STEPUPDE.ZMT, MAXLEAD.ZMT and PVALHT.ZMT. Outputs: the option
// store, the scratch names, NINP and the per-series model-table entries.
void GETCONM(int itag1, int itag2) {
    Routine routine(taggedName("GCONM", itag1, itag2));
    const int nob = SER.NOB;

    on(TRIG_ALLOWMOD);
    OPT.IFIRST = 1;
    OPT.NGROUP = 1;
    optint(opt::CONSTRAIN_CAUSAL) = 0;
    SER.NINP = SER.NSERIE - 1;
    resetSeriesModels();
    buildScratchNames();

    optint(opt::MAX_LEAD) = 2;
    optint(opt::VARIANCE_TEST) = 1;
    iprsw(44) = 1;
    iprsw(opt::REPORT_EXCEPTIONS) = 1;
    optint(opt::INTERMITTENT) = 1;
    OPT.STOREMF = 0;
    if (OPT.OBJ1 == 0) optint(opt::IDENTIFICATION) = 1;

    optint(opt::SIMULATION) = 0;
    optint(opt::ESTIMATION) = 1;
    optint(4) = 0;
    optint(opt::NECESSITY_DIFFERENCING) = 1;
    optint(opt::SUFF_STOCHASTIC) = 1;
    optint(opt::ITERATIONS) = 4;
    if (isOn(TRIG_NOARIMA)) {
        optint(opt::SUFF_STOCHASTIC) = 0;
        optint(opt::IDENTIFICATION) = 0;
    }

    // Seasonal dummies are fixed up when at least three years are observed.
    const bool threeYears = SER.NPER != 1 && SER.NPER > 0 && nob / SER.NPER >= 3;
    if (threeYears || isOn(TRIG_WEEKPCT)) optint(opt::FIXUP) = 1;
    optint(142) = 0;
    optint(opt::TF_DIFFERENCING) = 1;
    if (fileExists("NODIF.ZMT") || isOn(TRIG_NODIF)) optint(opt::TF_DIFFERENCING) = 0;

    optint(24) = 0;
    optint(opt::INTEGER_FORECASTS) = 0;
    optint(opt::PULSE_TO_STEP) = 0;
    optint(29) = 1;
    optint(opt::PULSE_TO_SEASONAL) = 0;
    optint(opt::POSITIVE_FORECASTS) = 0;
    optint(135) = 1;
    optint(opt::POOL_RESIDUALS) = 5;

    if (!isOn(TRIG_SETLEVEL)) {
        optint(opt::GROUP_MIN) = nob <= 100 ? truncatedShare(0.2f, nob) : truncatedShare(0.15f, nob);
        optint(opt::TREND_GROUP_MIN) = optint(opt::GROUP_MIN);
    }

    OPT.CONFSS = 95.0;
    OPT.CONFNEC = 95.0;
    optint(opt::CONSTANCY_LEVEL) = 99;
    optreal(opt::LEVEL_DETERMINISTIC) = nob <= 70 ? 88.0 : 94.0;
    if (isOn(TRIG_PVALHT)) readTriggerValue("PVALHT.ZMT", optreal(opt::LEVEL_DETERMINISTIC));
    optreal(opt::LEVEL_VARIANCE) = 99.0;
    optreal(opt::LEVEL_FORECAST) = 95.0;
    checkpoint("GURMO");

    searchCriticalValue();

    optreal(31) = static_cast<double>(1.96f);
    optreal(33) = static_cast<double>(1.96f);
    optreal(opt::PARAM_CHANGE) = static_cast<double>(0.001f);
    optreal(opt::SSQ_CHANGE) = 0.0;
    setReportSwitches();
    optint(24) = 0;
    optint(2) = 1;
    optreal(opt::NOISE_VARIANCE) = static_cast<double>(0.1f);
    optint(opt::LAMBDA_COUNT) = 1;
    optreal(opt::LAMBDA_FIRST) = 1.0;
    optreal(opt::LAMBDA_FIRST + 1) = 0.0;
    optreal(41) = static_cast<double>(0.9f);
    optint(27) = 60;
    if (OPT.OBJ1 == 0 && OPT.MODBUILT == 0) optint(opt::AUTOMATIC) = 1;
    if (fileExists("STARTMOD.123") || fileExists("SPECIAL.MDL")) optint(opt::AUTOMATIC) = 0;
    iprsw(40) = 0;
    iprsw(42) = 0;
    optint(135) = 1;

    optint(opt::CONSTANCY) = 1;
    iprsw(opt::REPORT_CONSTANCY) = 1;
    if (isOn(TRIG_NOPARCON)) {
        optint(opt::CONSTANCY) = 0;
        iprsw(opt::REPORT_CONSTANCY) = 0;
    }
    if (isOn(TRIG_NOVARCON)) {
        optint(opt::VARIANCE_TEST) = 0;
        iprsw(44) = 0;
    }

    optint(opt::MAX_OUTLIERS) = maxOutliers(nob, SER.NINP, SER.NPER);
    if (isOn(TRIG_STEPUPDE)) readTriggerValue("STEPUPDE.ZMT", optint(opt::MAX_OUTLIERS));

    for (int word : {opt::SUFF_DETERMINISTIC, opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS})
        optint(word) = 1;
    if (isOn(TRIG_MAXLEAD)) readTriggerValue("MAXLEAD.ZMT", optint(opt::MAX_LEAD));

    if (optint(opt::MAX_OUTLIERS) == 0) {
        for (int word : {opt::SUFF_DETERMINISTIC, opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS})
            optint(word) = 0;
    }
    if (OPT.OBJ1 != 0) optint(opt::LOCAL_TRENDS) = 0;
    checkpoint("ZIRB");
}

// GETCONF: the options of the coming modelling. The control file is read when
// it was present at the trigger scan (ICTLFL); a control file that appeared
// later, or none, gives the defaults. Outputs: the option store, NF; IRETC
// from READZMT.
void GETCONF(int itag1, int itag2) {
    Routine routine(taggedName("GCONF", itag1, itag2));
    if (!fileExists("ENGINE.ZMT")) {
        GETCONM(itag1, 14);
        return;
    }
    if (TRG.ICTLFL == 1) {
        READZMT();
        if (IRETC != RC_OK) return;
        if (optint(opt::FORECASTING) == 0) setForecastCount(0);
        if (ENT.NF == 0) optint(opt::FORECASTING) = 0;
    } else {
        GETCONM(1, 13);
        if (ENT.NF == 0 && optint(opt::INTERMITTENT) == 0) setForecastCount(3 * SER.NPER);
        optint(opt::IDENTIFICATION) = fileExists("STARTMOD.123") ? 0 : 1;
        if (fileExists("NOMGMT.ZMT") || ENT.IMODE == 2) iprsw(opt::REPORT_EXCEPTIONS) = 0;
        if (2 * SER.NPER > SER.NOB) optint(opt::IDENTIFICATION) = 0;
        optint(22) = 0;
        if (isOn(TRIG_NOINTERM)) optint(opt::INTERMITTENT) = 0;
    }
    if (optint(opt::INTERMITTENT) == 1 && fileExists("DATARET.123")) optint(opt::INTERMITTENT) = 0;

    for (int k = 1; k <= PW_NAMES; ++k) OPT.PWNAME(static_cast<std::size_t>(k)) = pwName(k, "123");

    iprsw(31) = 1;
    if (SER.NOB < 10) optint(opt::INTERMITTENT) = 0;
    // No constancy test with pooled groups.
    if (OPT.NGROUP > 1) {
        optint(opt::CONSTANCY) = 0;
        iprsw(opt::REPORT_CONSTANCY) = 0;
    }
}

}  // namespace tamberly
