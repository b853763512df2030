// The starting model and the model form of a pass.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/control/argument_checks.h"
#include "engine/control/file_services.h"
#include "engine/control/initial.h"
#include "engine/control/option_phase_steps.h"
#include "engine/control/retcode.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/data/getwu.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"
#include "engine/entry/capacity.h"
#include "engine/model/canned_models.h"

namespace tamberly::pass_options {

namespace {

constexpr double SAME_VALUE = 0.00001;
constexpr double STRAIGHT = 0.000001;
constexpr std::size_t ARRAY_MODE_STEM = 8;
constexpr int MODEL_NAME_MOST = 26;
constexpr int MODEL_NAME_MOST_BATCH = 18;  // modes above 1
constexpr std::size_t OUTPUT_NAME_MOST = 14;
constexpr int TAG_SPARSE_WRITE = 2404, TAG_SPARSE_READ = 17;
constexpr int TAG_NAME_WRITE = 2405, TAG_NAME_READ = 18;
constexpr int ANNUAL_SEASONAL = 11, ANNUAL_REPLACEMENT = 8;
constexpr int SINGLE_SERIES_FORMS_LAST = 10;  // forms 1 to 10 need one series
constexpr std::size_t MODEL_LINE_CHARACTERS = 41;

// The starting model the caller handed in: the first 41 characters of
// each of the first lines of argument 11, as many as it counted (argument
// 11 holds no more than its 2250 elements).
void handedInModel(const EntryArgs& args) {
    const int lines = std::min<int>(ENT.modelLinesIn, VX_MODEL_LINES);
    IRIDA("STARTMOD.123");
    int unit = 0;
    if (!openOnPoolUnit("STARTMOD.123", unit)) return;
    for (int i = 0; i < lines; ++i)
        io::writeLine(unit, std::string_view(args.messageLines + static_cast<std::ptrdiff_t>(i) * VX_MODEL_LINE_LEN,
                                             MODEL_LINE_CHARACTERS));
    FILECL(unit, 0, 99999);
    slot(TRIG_STARTMOD) = 1;
}

std::string outputName() { return SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)); }

// One series of mostly zeros, no control file: no starting model, automatic modelling.
void mostlyZeros() {
    if (SER.NSERIE != 1 || controlFile()) return;
    const double* x = outputSeries();
    int nonZero = 0;
    for (int t = 0; t < SER.NOB; ++t)
        if (x[t] != 0.0) ++nonZero;
    if (2 * nonZero >= SER.NOB) return;
    SER.ITYP(1) = 0;
    IRIDA("DATAYOU.123");
    IRIDA("STARTMOD.123");
    slot(TRIG_STARTMOD) = 0;
    optint(opt::AUTOMATIC) = 1;
    rebuildData(TAG_SPARSE_WRITE, TAG_SPARSE_READ);
}

// A stored model under the output name, USEMOD.ZMT asking for it.
void storedModel(PassOptions& pass) {
    const std::string model = modelFileName(ENT.IMODE0 > 1 ? MODEL_NAME_MOST_BATCH : MODEL_NAME_MOST);
    if (text::trimRight(outputName()).empty() || fileExists(model)) slot(TRIG_STARTMOD) = 1;
    if (!fileExists(model)) {
        slot(TRIG_USEMOD) = 0;
        // Nothing to reuse: the run is modelled afresh.
        if (OPT.OBJ1 == OBJ_REUSE) OPT.OBJ1 = OBJ_AUTOMATIC;
    }
    if (!isOn(TRIG_USEMOD)) return;
    if (!controlFile()) {
        optint(opt::AUTOMATIC) = 1;
        return;
    }
    COPY(model, "STARTMOD.123");
    slot(TRIG_STARTMOD) = 1;
    optint(opt::AUTOMATIC) = 0;
    if (fileExists("ENGINE.ZMT")) {
        GETCONF(1, 6);
        if (IRETC != RC_OK) return;
        pass.forecastsFixed = true;
    } else {
        GETCONM(1, 6);
        optint(opt::NECESSITY) = 1;
    }
    if (ENT.NF > 0) optint(opt::FORECASTING) = 1;
    pass.loaded = true;
    optint(opt::ESTIMATION) = 0;
    if (OPT.OBJ1 == OBJ_REUSE) {
        optint(REUSE) = 1;
        optint(opt::FORECASTING) = 0;
    }
}

void shortOutputName() {
    std::string name = text::trimRight(outputName());
    if (name.size() <= OUTPUT_NAME_MOST) return;
    SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)) = text::fixed(name.substr(0, OUTPUT_NAME_MOST), NAME_LENGTH);
    rebuildData(TAG_NAME_WRITE, TAG_NAME_READ);
}

// Few changes, or values on one straight line, leave no room for local trends.
void trendRoom() {
    const double* x = outputSeries();
    int changes = 0;
    for (int t = 1; t < SER.NOB; ++t)
        if (std::fabs(x[t] - x[t - 1]) > SAME_VALUE) ++changes;
    if (2 * changes <= SER.NOB - 1) {
        optint(opt::LOCAL_TRENDS) = 0;
        optint(opt::FIXUP) = 0;
    }
    if (SER.NOB < 3) return;
    for (int k = 1; k <= SER.NSERIE; ++k) {
        const double* v = &SER.XVAL(1, static_cast<std::size_t>(k));
        bool line = true;
        for (int t = 0; t < SER.NOB && line; ++t) {
            if (std::fabs(v[t]) < STRAIGHT) line = false;
            if (t >= 2 && std::fabs(v[t] - 2 * v[t - 1] + v[t - 2]) > STRAIGHT) line = false;
        }
        if (line) {
            optint(opt::LOCAL_TRENDS) = 0;
            slot(TRIG_NOTREND) = 1;
        }
    }
}

void renamePrn() {
    if (text::trimRight(SER.OUTSTM) != "PRN") return;
    setOutputStem("ZZZ");
    SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)).replace(0, 3, "ZZZ");
}

// A model handed over in OTHER.MDL (taken once) or OTHER.BUP (kept).
void handedOverModel(std::int16_t& objective) {
    if (fileExists("OTHER.MDL")) {
        objective = OBJ_STARTING_MODEL;
        COPY("OTHER.MDL", "STARTMOD.123");
        IRIDA("OTHER.MDL");
    }
    if (fileExists("OTHER.BUP")) {
        objective = OBJ_STARTING_MODEL;
        COPY("OTHER.BUP", "STARTMOD.123");
    }
}

// The objective codes that fit the data; a model form writes its canned model.
void modelForm(std::int16_t& objective) {
    if (objective == OBJ_STARTING_MODEL && !fileExists("STARTMOD.123")) objective = OBJ_AUTOMATIC;
    if (SER.NSERIE == 1 && (objective == 51 || objective == 52)) objective = OBJ_AUTOMATIC;
    if (SER.NSERIE > 1 && objective >= 1 && objective <= SINGLE_SERIES_FORMS_LAST) objective = OBJ_AUTOMATIC;
    if (SER.NPER == 1 && objective == ANNUAL_SEASONAL) objective = ANNUAL_REPLACEMENT;
    if (objective < 1 || objective > OBJ_MODEL_FORMS_LAST) return;
    MAKEBJ4(objective);
    OPT.MODBUILT = 1;
    optint(opt::LOCAL_TRENDS) = 0;
}

void barrierFiles(const std::int16_t* objectives) {
    if (objectives[2] == 0) return;
    int unit = 0;
    if (!openOnPoolUnit("BARRIER.TXT", unit)) return;
    io::writeList(unit, {static_cast<int>(objectives[1])});
    io::writeList(unit, {static_cast<int>(objectives[2])});
    FILECL(unit, 0, 99999);
    COPY("BARRIER.TXT", "CARRIER.TXT");
}

void forecastCountFile(const EntryArgs& args, PassOptions& pass) {
    if (!isOn(TRIG_NUMBFORE)) return;
    int nf = 0;
    if (!readTriggerValue("NUMBFORE.ZMT", nf)) return;
    setForecastCount(nf);
    pass.forecastsFixed = true;
    if (nf != 0) return;
    optint(opt::FORECASTING) = 0;
    dropForecasts(args);
}

}  // namespace

std::string modelFileName(int most) {
    std::string stem = text::trimRight(outputName());
    if (ENT.IMODE0 == 0 && stem.size() > ARRAY_MODE_STEM) stem.resize(ARRAY_MODE_STEM);
    std::string name = files::plainStem(stem) + ".MOD";
    if (name.size() > static_cast<std::size_t>(most)) name.resize(static_cast<std::size_t>(most));
    return name;
}

// The starting model and the model form.
//   in:  the objective code (argument 3), the working data set, the switches
//   out: the objective code, STARTMOD.123 (and .ORI), SPECIAL.MDL,
//        BARRIER.TXT and CARRIER.TXT, NF, MODBUILT, the options where a
//        stored model is taken; IRETC from the control file
void startingModel(const EntryArgs& args, PassOptions& pass) {
    std::int16_t& objective = args.objectives[0];
    if (fileExists("STARTMOD.123") && objective == OBJ_AUTOMATIC) objective = OBJ_STARTING_MODEL;
    if (objective == OBJ_STARTING_MODEL && ENT.modelLinesIn > 0)
        handedInModel(args);
    else if (!ARG.fromArrayFile && objective == OBJ_STARTING_MODEL)
        objective = OBJ_AUTOMATIC;
    mostlyZeros();
    if (IRETC != RC_OK) return;
    storedModel(pass);
    if (IRETC != RC_OK) {
        SER.OUTSTM = text::fixed("BADENG", NAME_LENGTH);
        return;
    }
    if (fileExists("STARTMOD.123")) COPY("STARTMOD.123", "STARTMOD.ORI");
    shortOutputName();
    if (IRETC != RC_OK) return;
    trendRoom();
    if (isOn(TRIG_NOINTERM)) optint(opt::INTERMITTENT) = 0;
    if (ENT.NF == 0) optint(opt::FORECASTING) = 0;
    INITIAM();
    renamePrn();
    if (!ARG.fromArrayFile && ENT.IMODE <= 1) handedOverModel(objective);
    if (!ARG.fromArrayFile && SER.NSERIE > 1) {
        if (fileExists("DATAYOU.123")) GETWU4();
        else optint(opt::FORECASTING) = 0;
    }
    if (ENT.IMODE > 1 || ARG.fromArrayFile) {
        modelForm(objective);
        if (IRETC != RC_OK) return;
    }
    barrierFiles(args.objectives);
    forecastCountFile(args, pass);
    if (objective == 2 && !fileExists("SPECIAL.MDL")) objective = OBJ_AUTOMATIC;
}

}  // namespace tamberly::pass_options
