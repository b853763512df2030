// The data set and scripted estimation of the detection-stage tests.
#include "tests/detection/series_fixture.h"

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/bjmain.h"
#include "engine/model/bjmain5.h"
#include "engine/model/model_building_state.h"
#include "engine/model/save_slots.h"

using namespace tamberly;

namespace detectiontest {

namespace {

// Runs detection stages on a small in-memory data set with estimates the test can dictate. SetUp
// opens the report unit, clears the shared state and hooks scriptedFit into MLP.afterEstimation; a
// test then calls load, runs its stage and checks the report or the series table. The engine's
// tables and the script are globals, so SetUp, load and TearDown reset what they use to keep tests
// independent.
constexpr int kReportUnit = 14;

void scriptedFit(int&) {
    // Counted before the callback, so onFit sees 1 for the first estimation. Series that onFit
    // adds raise NSERIE before the loop below and can take fabricated values in the same call.
    ++script.fits;
    if (script.onFit) script.onFit(script.fits);
    for (int i = 1; i <= SER.NSERIE; ++i) {
        // Table names have a fixed width, so keys in fabricated must carry no trailing blanks. A
        // series without an entry keeps its estimate.
        const auto it = script.fabricated.find(text::trimRight(SER.SERNAM(static_cast<std::size_t>(i))));
        if (it == script.fabricated.end()) continue;
        MODTAB.COEF(1, static_cast<std::size_t>(i)) = it->second.first;
        MODTAB.COEFSE(1, static_cast<std::size_t>(i)) = it->second.second;
    }
    NPAZ(MODTAB.NPMOD, 1);
    MLP.RSQ = script.rsq;
    // The count is at least 1 here, so the default failAt of 0 never matches.
    if (script.fits == script.failAt) IRETC = 20;
}

}  // namespace

// The hook receives no test object and reads its instructions here. load leaves it alone, so the
// count runs on across several loads in one test.
FitScript script;

std::vector<double> noise(int n, unsigned seed) {
    std::vector<double> e(static_cast<std::size_t>(n));
    unsigned state = seed;
    for (double& v : e) {
        // Sum of four uniforms, centred and scaled to unit variance.
        double s = 0;
        for (int k = 0; k < 4; ++k) {
            // Unsigned arithmetic wraps, so a seed gives the same series on each run.
            state = state * 1664525u + 1013904223u;
            s += (state >> 8) / 16777216.0;
        }
        // Four uniforms on [0, 1) have mean 2 and variance 4/12, so the factor is the square root
        // of 3. A sum of 2.5 gives about 0.866, and no value exceeds 3.47 in size.
        v = (s - 2.0) * 1.7320508075688772;
    }
    return e;
}

void DetectionStage::SetUp() {
    MAKEBJ1B();
    io::open(kReportUnit, "REPORT.TXT");
    FSV.LUOUT = kReportUnit;
    resetModelLoop();
    resetModelBuildingState();
    clearPulseCandidates();
    script = FitScript{};
    MLP.afterEstimation = scriptedFit;
}

void DetectionStage::TearDown() {
    io::closeAll();
    FSV.LUOUT = 0;
    MLP.afterEstimation = nullptr;
    TRG = TriggerArea{};
    script = FitScript{};
    IRETC = 0;
}

void DetectionStage::load(const std::vector<double>& y, int nper, const std::vector<InputSeries>& inputs) {
    const int nob = static_cast<int>(y.size());
    const int nser = static_cast<int>(inputs.size()) + 1;
    SER = SeriesTable{};
    MODTAB = ModelTable{};
    INPMOD = InputModelTable{};
    SVS = SaveSlotArea{};
    MODTAB.XLAM.fill(1.0);
    INPMOD.PWLAM.fill(1.0);
    SER.NSERIE = nser;
    SER.NINP = nser - 1;
    SER.NSERIN = nser;
    SER.NOB = nob;
    SER.NPER = nper;
    SER.IYEAR0 = 2000;
    SER.IPER0 = 1;
    auto put = [&](int i, const std::string& name, const std::vector<double>& v) {
        SER.SERNAM(static_cast<std::size_t>(i)) = text::fixed(name, NAME_LENGTH);
        for (int t = 1; t <= nob; ++t) {
            // ZRAW holds the series end to end: with 100 observations, observation 3 of series 2
            // is element 103. Each input needs at least as many values as Y.
            SER.ZRAW(static_cast<std::size_t>((i - 1) * nob + t)) = v[static_cast<std::size_t>(t - 1)];
            SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(i)) = v[static_cast<std::size_t>(t - 1)];
        }
    };
    for (int i = 1; i < nser; ++i) {
        const InputSeries& in = inputs[static_cast<std::size_t>(i - 1)];
        put(i, in.name, in.values);
        SER.ITYP(static_cast<std::size_t>(i)) = 1;
        SER.ISERNO(static_cast<std::size_t>(i)) = in.sequence;
        MODTAB.NFAC(2, static_cast<std::size_t>(i)) = 1;
        MODTAB.NCOF(1, static_cast<std::size_t>(i)) = 1;
        MODTAB.COEF(1, static_cast<std::size_t>(i)) = 0.1;
        MODTAB.COEFSE(1, static_cast<std::size_t>(i)) = 0.02;
    }
    put(nser, "Y", y);
    SER.ISERNO(static_cast<std::size_t>(nser)) = nser;
    SER.OUTSTM = text::fixed("Y", NAME_LENGTH);
    SER.LOUTST = 1;
    MODTAB.ICONST = 1;
    MODTAB.CONST = 10.0;

    TRG = TriggerArea{};
    // The fills must precede the settings below, which they would otherwise erase.
    OPT.OPTINT.fill(0);
    OPT.OPTREAL.fill(0.0);
    OPT.IPRSW.fill(0);
    GETCONM(1, 1);
    OPT.NGROUP = 1;
    OPT.OPTINT(1) = 1;
    OPT.OPTINT(opt::ESTIMATION) = 1;
    OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
    OPT.OPTINT(opt::LAMBDA_COUNT) = 0;
    OPT.OPTINT(opt::FORECASTING) = 0;
    OPT.OPTINT(opt::MAX_OUTLIERS) = 5;
    OPT.OPTINT(opt::PULSES) = 1;
    OPT.OPTINT(30) = 1;  // a tournament trial: DELSE keeps the run folder's files
    OPT.IPRSW(27) = 1;
    EST = EstimationStageArea{};
    FIN = FinalModelArea{};
    // One coefficient per input plus the constant makes nser parameters: 100 observations with two
    // inputs leave 97.
    MST.NDOF = nob - nser;
    MBS.ISTEP = 0;
    MLP.NVMAX = 5;
    MLP.NRES = nob;
    MLP.RSQ = 0.5;
    MLP.TCRIT = 1.96;
    clearWorkSpace();
    MAKEBJ1A();
    IRETC = 0;
}

std::vector<std::string> DetectionStage::report() {
    // Closed before reading, so that all written lines are in the file.
    io::close(kReportUnit);
    return vxtest::readLines(folder_.file("REPORT.TXT"));
}

std::vector<std::string> DetectionStage::names() const {
    std::vector<std::string> n;
    for (int i = 1; i <= SER.NSERIE; ++i) n.push_back(text::trimRight(SER.SERNAM(static_cast<std::size_t>(i))));
    return n;
}

int DetectionStage::indexOf(const std::string& name) const {
    for (int i = 1; i <= SER.NSERIE; ++i)
        if (text::trimRight(SER.SERNAM(static_cast<std::size_t>(i))) == name) return i;
    // Indices start at 1, which leaves 0 free for no match.
    return 0;
}

}  // namespace detectiontest
