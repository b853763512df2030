// DOITA, DOITB.
#include "engine/model/input_models_pass.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/stored_input_forecasts.h"
#include "engine/forecast/weight_listings.h"
#include "engine/identify/input_model_file.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/stop_request.h"
#include "engine/model/bjmain.h"
#include "engine/model/current_model_print.h"
#include "engine/model/gambit.h"
#include "engine/model/model_file.h"
#include "engine/model/nash.h"
#include "engine/model/options_kept.h"

namespace tamberly {

namespace {

constexpr int OPT_IDFLAG = 1;
constexpr int OPT_SUBRUN = 143;
constexpr int kPassOutliers = 5;
constexpr int kFewestValues = 6;      // a series with no more non-zero values is a constant
constexpr int kFewestObservations = 5;
constexpr double kZero = 1e-6;
constexpr double kUnchanged = 0.00001;
constexpr double kHugeVariance = 1e20;
constexpr int kLoopTag = 4;
constexpr int kFileCode = 76348;
constexpr int kReportSwitchesOff[] = {18, 40, 41, 42, 43, 44, 45, 54, 57};

constexpr int OPT_SCRATCH_MODE = 30;
constexpr int kFinalModelPrint = 100;  // the model printer's call site that writes EQUATION.TXT
constexpr int kConsoleWidth = 60;
constexpr int kBannerWidth = 70;

// What sets the two variants apart, and the pass's console messages.
struct PassKind {
    bool withheld;  // DOITA: retained or future values switch the series' forecasts off
    bool console;   // simulated limits asked for by the array-mode caller
    std::string firstName;
    bool startingModelAside = false;  // STARTMOD.123 kept in STARTMOD.DPR until the pass ends
    bool keepsForecasts(int type) const {
        const bool forecast = ENT.NF > 0 && OPT.OPTINT(opt::FORECASTING) == 1;
        return withheld ? forecast : (forecast && type == TYPE_PROJECTED) || type == TYPE_LAGGED;
    }
};

int& optint(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Series 1 of the model table as a constant at the series' mean.
void constantModel(double mean) {
    MODTAB.XLAM(1) = 1.0;
    MODTAB.XLAMC(1) = 0.0;
    MODTAB.NFAC(1, 1) = MODTAB.NFAC(2, 1) = 0;
    MODTAB.NDIF(1) = 0;
    for (std::size_t k = 1; k <= 3; ++k) MODTAB.NCOF(k, 1) = 0;
    MODTAB.ICONST = 1;
    MODTAB.CONST = mean;
}

// The one-series model to PW<nnn>.123, read back as series i's pre-whitening model.
void storeModel(int i, const std::string& name) {
    const std::string file = "PW" + fmt::write("(I3.3)", {i}) + ".123";
    int unit = 0;
    FIOGTU(unit);
    if (IRETC != RC_OK) return;
    SESAME(unit, file);
    if (IRETC == RC_OK) PUTMOD(unit, name, 1, SER.NSERIE);
    FILECL(unit, 0, kFileCode);
    if (IRETC != RC_OK) return;
    FIOGTU(unit);
    if (IRETC != RC_OK) return;
    SESAME(unit, file);
    int flag = 0;
    if (IRETC == RC_OK) GETAPW(unit, i, flag);
    FILECL(unit, 0, kFileCode);
}

// Mostly zero or unchanged values, or too few of them, give no model worth fitting.
// Zero and unchanged are read against the series' largest magnitude, so that
// they mean the same in whatever units the series comes.
bool flatSeries(const double* x, int nob, double largest) {
    const double unchanged = kUnchanged * largest;
    int c = 0;
    for (int j = 2; j <= nob; ++j)
        if (std::fabs(x[j - 1]) < unchanged || std::fabs(x[j - 1] - x[j - 2]) < unchanged) ++c;
    return c > 0.5 * nob || nob < kFewestObservations;
}

// The options of one series' pass.
void passOptions(bool output) {
    optint(OPT_IDFLAG) = 1;
    optint(opt::ESTIMATION) = 1;
    PAS.IQUIET = 1;
    OPT.IPRSW(28) = 0;
    if (TRG.ISNOOP == 1) {
        for (int k : {17, 19, 20, 27, 28, 35, 36, 38, 46}) OPT.IPRSW(at(k)) = 1;
        PAS.IQUIET = 0;
    } else {
        for (int k : {17, 27, 35, 46}) OPT.IPRSW(at(k)) = 0;
    }
    for (int k : kReportSwitchesOff) OPT.IPRSW(at(k)) = 0;
    optint(opt::VARIANCE_TEST) = 0;
    optint(opt::CONSTANCY) = 0;
    if (TRG.ICTLFL == 0) {
        optint(opt::NECESSITY) = 1;
        optint(opt::SUFF_STOCHASTIC) = 1;
    }
    optint(opt::LOCAL_TRENDS) = 0;
    MLP.IEARLYW = 0;
    optint(opt::LAMBDA_COUNT) = 1;
    optint(OPT_SUBRUN) = 1;
    if (output) optint(opt::SUFF_DETERMINISTIC) = 0;
}

// The equation of an input's own model, as the model printer leaves it in
// The report's head of a series modelled on its own: its banner, its
// entry number and type and the entry's series count, and its name.
void passBanner(int i, int type, int nserie) {
    const std::string name = text::fixed(SER.SERNAM(1), NAME_LENGTH);
    std::string banner(kBannerWidth, ' ');
    text::putAt(banner, 1, std::string(12, '*'));
    text::putAt(banner, 13, name);
    text::putAt(banner, 36, "*****");
    io::writeLine(FSV.LUOUT, banner);
    io::writeLine(FSV.LUOUT, " IN DOITA ");
    io::writeList(FSV.LUOUT, {i, type, nserie});
    io::writeLine(FSV.LUOUT, name);
}

// EQUATION.TXT, kept in <name>.QUE for the forecasting stage's report.
void keepEquation(const std::string& name) {
    optint(OPT_SUBRUN) = 0;
    const int scratch = optint(OPT_SCRATCH_MODE);
    optint(OPT_SCRATCH_MODE) = 0;
    OPT.IPRSW(27) = OPT.IPRSW(28) = 1;
    printCurrentModel(0, kFinalModelPrint);
    optint(OPT_SCRATCH_MODE) = scratch;
    optint(OPT_SUBRUN) = 1;
    IRETC = RC_OK;
    const std::string stem = storedForecastStem(name);
    COPY("EQUATION.TXT", stem + ".QUE");
    if (fileExists(stem + ".QUE")) writeReportLine(stem + ".QUE IS SAVED AND THERE");
    if (fileExists(stem + ".ORP")) writeReportLine(stem + ".ORP IS THERE");
}

// The series' baseline forecasts: the forecasts of its own pass, which the
// output of the one-series data set (the last series, behind any
// intervention the pass added) holds after its observations.
void keepForecasts(const std::string& name, const PassKind& kind) {
    if (kind.console) std::cerr << text::fixed("* IN DOITA NOW SAVING BASELINE FORECASTS TO " +
                                                   storedForecastStem(name) + ".ORP", kConsoleWidth)
                                << '\n';
    writeStoredForecasts(name, &SER.XVAL(at(SER.NOB + 1), at(SER.NSERIE)), ENT.NF);
}

// One series modelled alone into series 1 of the model table; false after a stop request.
bool modelSeries(int i, int type, bool output, int ictl, const std::string& name, SeriesTable& all,
                 PassKind& kind) {
    const int nob = all.NOB;
    const double* x = all.XVAL.column(at(i));
    optint(opt::INTEGER_FORECASTS) = 0;
    optint(opt::POSITIVE_FORECASTS) = 0;
    optint(opt::FORECASTING) = 1;
    if (name.rfind("INTERVAL", 0) == 0) optint(opt::SEASONAL_PULSES) = optint(opt::LOCAL_TRENDS) = 0;
    double largest = 0.0;
    for (int t = 1; t <= nob; ++t) largest = std::max(largest, std::fabs(x[t - 1]));
    int m = 0;
    for (int t = 1; t <= nob; ++t) {
        SER.ZRAW(at(t)) = x[t - 1];
        SER.XVAL(at(t), 1) = x[t - 1];
        if (std::fabs(x[t - 1]) > kZero * largest) ++m;
    }
    IRETC = RC_OK;
    if (type == 1) {
        IRIDA("FITTED.TXT");
        return true;
    }
    SER.NINP = 0;
    SER.NSERIE = 1;
    SER.NOB = nob;
    SER.SERNAM(1) = all.SERNAM(at(i));
    SER.ITYP(1) = 0;
    MODTAB.NDIF(1) = 0;
    for (std::size_t k = 1; k <= MAXDIF; ++k) MODTAB.LDIF(k, 1) = 0;
    double mean = 0;
    SSMEAN(x, nob, mean);
    if (m <= kFewestValues || flatSeries(x, nob, largest)) {
        constantModel(mean);
    } else {
        passOptions(output);
        MODTAB.NFAC(1, 1) = MODTAB.NFAC(2, 1) = 0;
        for (std::size_t k = 1; k <= 4; ++k) MODTAB.NCOF(k, 1) = 0;
        for (std::size_t k = 1; k <= 5; ++k) MODTAB.LAGS(k, 1) = 0;
        double mx = 0, ss = 0, var = 0;
        SSVAR(x, 1, nob, nob, mx, ss, var);
        IRETC = RC_OK;
        if (std::fabs(var) > kHugeVariance) optint(opt::PULSES) = optint(opt::SUFF_DETERMINISTIC) = 0;
        passBanner(i, type, all.NSERIE);
        const std::string stem = storedForecastStem(name);
        IRIDA(stem + ".ORP");
        IRIDA(stem + ".QUE");
        if (kind.console) std::cerr << "* IN DOITA NOW MODELLING " << stem << '\n';
        // The run's starting model is the output's: set aside while a series is modelled alone.
        if (fileExists("STARTMOD.123")) {
            COPY("STARTMOD.123", "STARTMOD.DPR");
            IRIDA("STARTMOD.123");
            kind.startingModelAside = true;
        }
        const int interm = optint(opt::INTERMITTENT);
        optint(opt::INTERMITTENT) = 0;
        ZMTOPEN(PAS.LUPAS2, "FORT.47");
        if (ENT.NF == 0 || (kind.withheld && (WDS.ISNU > 0 || WDS.IWNU > 0))) optint(opt::FORECASTING) = 0;
        int lu1 = PAS.LUPAS1, lu2 = PAS.LUPAS2, idum1 = 0, idum2 = 0, itag = kLoopTag, extra = ictl;
        BJMAIN(lu1, lu2, idum1, idum2, itag, extra);
        const int code = IRETC;
        ZMTCLOSE(PAS.LUPAS2, 1);
        IRIDA("FORT.47");  // the forecasting stage closed it, keeping the file
        if (!output && WDS.ISNU == 0) keepEquation(name);
        IRETC = code;
        const bool delphi = kind.firstName.rfind("DELPHI", 0) == 0 && (WDS.ISNU > 0 || WDS.IWNU > 0);
        // A loop that failed left no forecasts to keep.
        if (code == RC_OK && !delphi && kind.keepsForecasts(type)) keepForecasts(name, kind);
        optint(opt::INTERMITTENT) = interm;
        if (stopRequested()) {
            IRETC = RC_STOP_REQUESTED;
            return false;
        }
        if (IRETC != RC_OK) {
            IRETC = RC_OK;
            MODTAB.NFAC(1, 1) = MODTAB.NFAC(2, 1) = 0;
            MODTAB.ICONST = 1;
            MODTAB.CONST = mean;
        }
    }
    storeModel(i, name);
    IRETC = RC_OK;
    IRIDA("FITTED.TXT");
    return true;
}

void modellingPass(const char* routineName, bool withheld, int ictl) {
    Routine routine(routineName);
    NSH.NTRIAL = 0;
    auto all = std::make_unique<SeriesTable>(SER);
    for (int k = 1; k <= all->NSERIE; ++k)
        if (all->ITYP(at(k)) != 1) {
            const std::string stem = storedForecastStem(all->SERNAM(at(k)));
            for (const char* ext : {".ARI", ".ORP", ".QUE"}) IRIDA(stem + ext);
        }
    PassKind kind{withheld, ENT.IMODE == 0 && optint(opt::SIMULATED_LIMITS) == 1, all->SERNAM(1)};
    // A series' pass that forecasts nothing clears the run's count of forecasts.
    const int forecasts = ENT.NF;
    {
        OptionsKept options;
        const HeldThetaReport theta;  // each series' listing replaces the one before
        const int earlyWord = MLP.IEARLYW;
        const int quiet = PAS.IQUIET;
        optint(opt::MAX_OUTLIERS) = kPassOutliers;
        const int nser = all->NSERIE;
        bool stopped = false;
        for (int i = 1; i <= nser && !stopped; ++i) {
            const std::string name = all->SERNAM(at(i));
            setForecastCount(forecasts);
            stopped = !modelSeries(i, all->ITYP(at(i)), i == nser, ictl, name, *all, kind);
        }
        MLP.IEARLYW = earlyWord;
        PAS.IQUIET = quiet;
        if (stopped) {
            options.release();
            return;
        }
    }
    setForecastCount(forecasts);
    IRETC = RC_OK;
    SER = *all;
    if (kind.startingModelAside) {
        COPY("STARTMOD.DPR", "STARTMOD.123");
        IRIDA("STARTMOD.DPR");
    }
}

}  // namespace

void DOITA(int ictl) { modellingPass("DOITA", true, ictl); }

void DOITB(int ictl) { modellingPass("DOITB", false, ictl); }

}  // namespace tamberly
