// CONSTANT: the constant model and the result files a run leaves for its caller.
#include "engine/model/constant_model.h"

#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/light_model_files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/forecast/wrfore.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/drop.h"
#include "engine/model/model_file.h"

namespace tamberly {

namespace {

namespace lm = lightmodel;

constexpr int LU_CODE = 94;
constexpr int LU_REPORT = 14;
constexpr int TAG_FORECASTS = 4;
constexpr lm::FileUnits LIGHT_UNITS{LU_CODE, 0, 0};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The output series' observations, as the data build left them.
const double* outputValues() { return SER.ZRAW.data() + at(SER.NSERIE - 1) * at(SER.NOB); }

// Summed in the wider type: five values near the largest double have a
// mean, though their sum is no double.
double outputMean() {
    if (SER.NOB < 1) return 0.0;
    const double* y = outputValues();
    long double sum = 0;
    for (int t = 0; t < SER.NOB; ++t) sum += y[t];
    return static_cast<double>(sum / SER.NOB);
}

// The output series as series 1 and the only one: the constant model is its model.
void outputAlone() {
    if (SER.NSERIE <= 1) return;
    const std::size_t nob = at(SER.NOB);
    const double* y = outputValues();
    std::copy(y, y + nob, SER.ZRAW.data());
    for (std::size_t t = 1; t <= nob; ++t) SER.XVAL(t, 1) = y[t - 1];
    SER.SERNAM(1) = SER.SERNAM(at(SER.NSERIE));
    SER.ITYP(1) = TYPE_PROJECTED;
    SER.NSERIE = 1;
    SER.NINP = 0;
}

void writeCode(int mode) {
    if (!io::open(LU_CODE, "CONSTANT.ZZZ")) return;
    io::writeList(LU_CODE, {mode});
    io::close(LU_CODE);
}

// The report named by DETNAM on the report unit; a unit that already holds
// it keeps its position.
int openReport() {
    const std::string name = text::trimRight(TRC.DETNAM).empty() ? "DETAILS.HTM" : text::trimRight(TRC.DETNAM);
    if (int unit = io::unitOf(name); unit != 0) return unit;
    const int unit = FSV.LUOUT != 0 ? FSV.LUOUT : LU_REPORT;
    ZMTOPEN(unit, name);
    return io::isConnected(unit) ? unit : 0;
}

// Forecasts and both limits at the constant, written to VX50PRO.123.
void writeForecasts(double constant, const std::string& name) {
    const int nf = ENT.NF;
    for (int h = 1; h <= nf; ++h) {
        SER.XVAL(at(SER.NOB + h), at(SER.NSERIE)) = constant;
        WKS.RWS(at(h)) = constant;
        WKS.RWS(at(nf + h)) = constant;
    }
    const std::vector<double> limits(at(std::max(nf, 1)), constant);
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, "VX50PRO.123");
    if (IRETC == RC_OK) WRFORE(FORECASTS_WITH_LIMITS, limits.data(), limits.data(), unit, nf, 0, name, TAG_FORECASTS);
    FILECL(unit, 0, 99999);
}

void writeResiduals(double constant) {
    const double* y = outputValues();
    for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(at(t), RESIDUAL_COLUMN) = y[t - 1] - constant;
}

// The span of the data set as the trimming left it.
struct Span {
    int nper, year0, period0;
};

// VELXLITE.VXL: no inputs, the output's lag-0 line, the constant as every baseline.
void writeLightModel(double constant, const std::string& name, const Span& span) {
    lm::Model m;
    PERSTEP(span.year0, span.period0, span.nper, SER.NOB, m.lastYear, m.lastPeriod);
    m.NOB = SER.NOB;
    m.NF = ENT.NF;
    m.NPER = span.nper;
    m.IYEAR0 = span.year0;
    m.IPER0 = span.period0;
    m.output.name = name;
    m.output.terms = {lm::Term{0, 0.0}};
    m.baseline.assign(at(ENT.NF), constant);
    m.stdError.assign(at(ENT.NF), 0.0);
    std::string why;
    if (lm::writeFiles("VELXLITE", LIGHT_UNITS, m, why) != lm::Status::Ok) logLine(" VELXLITE.VXL NOT WRITTEN: " + why);
}

void constantOnly(double constant) {
    MODTAB.ICONST = 1;
    MODTAB.CONST = constant;
    MODTAB.XLAM(1) = 1.0;
    MODTAB.XLAMC(1) = 0.0;
    MODTAB.NFAC(1, 1) = MODTAB.NFAC(2, 1) = 0;
    MODTAB.NDIF(1) = 0;
}

bool on(int slot) { return TRG.ITRIGGER(at(slot)) == 1; }

}  // namespace

void CONSTANT(int mode, std::int16_t* /*objectives*/) {
    Routine routine("CONS" + fmt::write("(I3)", {mode}));
    const std::string name = text::trimRight(SER.SERNAM(at(SER.NSERIE)));
    const std::string stem = files::plainStem(name);
    writeCode(mode);
    // The forecast writer moves the start back to the one handed in.
    const Span span{SER.NPER, SER.IYEAR0, SER.IPER0};

    // Nothing left after the trimming: the constant 0 over the span handed in.
    const bool trimmedAway = SER.NOB <= 0;
    if (trimmedAway) SER.NOB = TRIM.NOBIN;
    outputAlone();
    const double constant = trimmedAway ? 0.0 : outputMean();
    constantOnly(constant);

    const int report = openReport();
    if (report != 0) {
        io::writeLine(report, trimmedAway ? " SERIES IS NOT STOCHASTIC (Z)" : " SERIES IS NOT STOCHASTIC (B)");
    }
    writeForecasts(constant, SER.SERNAM(1));
    if (report != 0) {
        if (!trimmedAway) io::writeList(report, {fileExists("VX50PRO.123") ? 1 : 0});
        io::close(report);
    }
    OPT.OPTINT(opt::ESTIMATION) = 0;
    writeResiduals(constant);
    if (trimmedAway || (ENT.IMODE >= 4 && name.rfind("__", 0) == 0 &&
                        (fileExists("TMRUN.EXE") || fileExists("VELXDN.EXE"))))
        COPY("VX50PRO.123", stem + ".PRO");

    writeLightModel(constant, name, span);
    writeModelFile(stem + ".MOD", SER.SERNAM(1), 1, 1);
    if (on(TRIG_SAVELITE) && !on(TRIG_POOL)) COPY("VELXLITE.VXL", stem + ".VXL");
}

}  // namespace tamberly
