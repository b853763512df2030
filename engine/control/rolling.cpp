/*
 * Turns one data set into a chain of shortened problem sets and drives the passes over them. While
 * ENT.NPASS is 0, MAKESCA settles the numbers of forecasts and origins, reads CURRENT.ASC and
 * writes the step files. startRollingSteps then puts the first one in place as ARRAY.API, and
 * nextRollingStep stores the results of a finished pass and loads the next file. The functions
 * share ENT.NPASS (the step in progress), ENT.NROLL (the last step) and ROL.NRSTEP, so they must
 * run in that order.
 */
#include "engine/control/rolling.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"

namespace tamberly {

RollingArea ROL;

namespace {

constexpr int LU_IN = 1;
constexpr int LU_STEP = 2;
constexpr int MAX_ROLLING_FORECASTS = 52;
constexpr int MAX_STEPS = 999;
const double INPUT_SHARE = static_cast<double>(0.8f);
constexpr char FINAL_MESSAGE[] = "FINISHED     ROLLING HORIZONS REVIEW SUMMAPE.CSV ";

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Only the value 1 counts as on; another non-zero value reads as off.
bool on(int slot) { return TRG.ITRIGGER(slot) == 1; }

// Clears the switch in memory; the file ROLLING.ZMT is not touched here.
void switchOff() { TRG.ITRIGGER(TRIG_ROLLING) = 0; }

std::string stepName(int k, std::string_view ext) { return "ROLL" + fmt::write("(I4.4)", {k}) + std::string(ext); }

// The problem set of CURRENT.ASC, one value a line (the front ends' layout).
struct ProblemSetFile {
    int objectives[3] = {0, 0, 0};
    int properties[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::string> names;
    std::vector<int> types;
    std::vector<std::vector<double>> observations;  // per series
};

// Reads in the file's order: objectives, properties, names, types, then the observations series by
// series. The first failed read makes ok false, which skips the later reads, but the unit is still
// closed.
bool readCurrentSet(ProblemSetFile& set) {
    if (!io::open(LU_IN, "CURRENT.ASC")) return false;
    bool ok = true;
    for (int& v : set.objectives) ok = ok && io::readList(LU_IN, {&v}) == fmt::ReadStatus::Ok;
    for (int& v : set.properties) ok = ok && io::readList(LU_IN, {&v}) == fmt::ReadStatus::Ok;
    // The clamp turns a negative count into empty loops and keeps a huge one from sizing the
    // vectors.
    const int nser = std::clamp(set.properties[0], 0, MAX_SERIES);
    const int nob = std::clamp(set.properties[4], 0, MAX_OBS);
    for (int i = 0; ok && i < nser; ++i) {
        std::string name;
        ok = io::readLine(LU_IN, name);
        set.names.push_back(text::fixed(name, NAME_LENGTH));
    }
    for (int i = 0; ok && i < nser; ++i) {
        int type = 0;
        ok = io::readList(LU_IN, {&type}) == fmt::ReadStatus::Ok;
        set.types.push_back(type);
    }
    for (int i = 0; ok && i < nser; ++i) {
        std::vector<double> values(at(nob));
        for (double& v : values) ok = ok && io::readList(LU_IN, {&v}) == fmt::ReadStatus::Ok;
        set.observations.push_back(std::move(values));
    }
    io::close(LU_IN);
    return ok;
}

// Step k's file: the data up to its origin, the NF values after it retained
// (and, for typed inputs, supplied as future values).
void writeStepFile(const std::string& name, const ProblemSetFile& set, int k, int window, bool future) {
    const int nobc = set.properties[4], nf = ENT.NF;
    const int nser = static_cast<int>(set.names.size());
    // With 100 observations, NF 12 and NRSTEP 3, step 1 holds 88 observations and retains 89 to
    // 100; step 2 holds 85 and retains 86 to 97.
    const int length = nobc - nf - (k - 1) * ROL.NRSTEP;
    // A window moves back one observation per step, whatever NRSTEP is: with 100 observations and
    // a window of 24, step 1 covers 76 to 99 and step 2 covers 75 to 98.
    const int first = window > 0 ? std::max(1, nobc - window - k + 1) : 1;
    const int last = window > 0 ? nobc - k : length;
    const bool withFuture = future && nser >= 2;
    if (!io::open(LU_STEP, name)) return;
    for (int v : set.objectives) io::writeList(LU_STEP, {v});
    for (int p = 0; p < 4; ++p) io::writeList(LU_STEP, {set.properties[p]});
    io::writeList(LU_STEP, {window > 0 ? last - first + 1 : length});
    io::writeList(LU_STEP, {withFuture ? nf : 0});
    io::writeList(LU_STEP, {nf});
    io::writeList(LU_STEP, {nf});
    for (const std::string& n : set.names) io::writeLine(LU_STEP, text::fixed(n, NAME_LENGTH));
    for (int i = 0; i < nser; ++i) {
        // The output is the last series and keeps its type. The typed test for the future values
        // below must follow the same TRIG_USEACT choice, or types and values would disagree.
        const bool input = i < nser - 1;
        io::writeList(LU_STEP, {on(TRIG_USEACT) && input ? static_cast<int>(TYPE_LAGGED) : set.types[at(i)]});
    }
    // t counts from 1; outside the stored row the value is 0.0 instead of a read past its end.
    const auto value = [&](int i, int t) {
        const auto& x = set.observations[at(i)];
        return t >= 1 && t <= static_cast<int>(x.size()) ? x[at(t - 1)] : 0.0;
    };
    for (int i = 0; i < nser; ++i)
        for (int t = first; t <= last; ++t) io::writeList(LU_STEP, {value(i, t)});
    if (withFuture) {
        for (int i = 0; i < nser - 1; ++i) {
            const bool typed = set.types[at(i)] != 0 || on(TRIG_USEACT);
            if (!typed) continue;
            for (int t = length + 1; t <= length + nf; ++t) io::writeList(LU_STEP, {value(i, t)});
        }
    }
    // A window keeps the first observation after it, NF times.
    for (int i = 0; i < nser; ++i)
        for (int h = 1; h <= nf; ++h) io::writeList(LU_STEP, {value(i, window > 0 ? last + 1 : length + h)});
    io::close(LU_STEP);
}

// The refusal reasons, a later one overriding an earlier one; 0 for none.
int refusalReason() {
    int reason = 0;
    if (WDS.ISNU > 0) reason = 2;
    if (ENT.NF > MAX_ROLLING_FORECASTS) reason = 3;
    if (OPT.OBJ1 == 51 || OPT.OBJ1 == 52) reason = 7;
    if (OPT.OBJ1 != 0 && OPT.OBJ1 != 51 && OPT.OBJ1 != 52 && SER.NSERIE > 1) {
        OPT.OBJ1 = 0;
        logLine(" MODIFIED OBJECTIVE TO BE AUTOMATIC ID");
        logLine(" NO ROLLING WHEN ASKING FOR INCONSISTENT MODEL");
        switchOff();
    }
    // The float 0.8 widened to double lies slightly above 0.8, so 50 observations give just over
    // 41, cut to 41.
    const int inputLimit = static_cast<int>(INPUT_SHARE * SER.NOB + 1);
    if (SER.NSERIE > 1 && SER.NINP >= inputLimit && OPT.OPTINT(opt::AUTOMATIC) == 1 && ENT.IMODE <= 4 &&
        WDS.ISNU == 0 && !fileExists("GROUPLST.ZMT"))
        reason = 6;
    return reason;
}

// Reason 7 has no case of its own and takes the default text.
const char* reasonText(int reason) {
    switch (reason) {
        case 2: return " # RETAINED OR # FUTURE VALUES > 0  SUPRESSES ROLLING";
        case 3: return " # FORECASTS > MAXIMUM RETAINED  SUPRESSES ROLLING";
        case 6: return " KITCHEN SINK OPTION  SUPRESSES ROLLING";
        default: return "REGRESSION/REGRESSION+AR1 SUPRESSES ROLLING DUE TO NO FORECASTING";
    }
}

// The five switches can be set repeatedly without harm, but MAX_OUTLIERS is lowered from its
// present value, so a second call on the same options lowers it again.
void setStepOptions() {
    for (int word : {opt::ESTIMATION, opt::NECESSITY, opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC, opt::IDENTIFICATION})
        OPT.OPTINT(at(word)) = 1;
    OPT.OPTINT(opt::MAX_OUTLIERS) -= 1;
}

void closeRunLog() {
    io::close(LU_RUNLOG, false);
    if (TRC.LUSNP != 0) io::close(TRC.LUSNP, false);
    TRC.LUSNP = 0;
}

}  // namespace

// The step must not be 0. With nob 50, nf 12 and step 6 the span is 38 and byStep is 7, leaving
// the last step 38 - 36 = 2 observations; with step 1, span - 2 = 36 is the tighter limit. A short
// series can give 0 or less, which MAKESCA takes as no rolling.
int rollingOrigins(int requested, int step, int nob, int nf) {
    const int span = nob - nf;
    const int byStep = span / step + 1 - (span % step == 0 ? 1 : 0);
    return std::min({requested, byStep, span - 2, MAX_STEPS});
}

void MAKESCA(int w) {
    Routine routine("MAKESCA");
    if (on(TRIG_RETAINED) && on(TRIG_CURRENT_INP) && !on(TRIG_ROLLING)) {
        int nf = 0;
        if (readTriggerValue("SUBTRACT.ZMT", nf) && nf > 0) {
            setForecastCount(nf);
            // Cleared so that NUMBFORE.ZMT cannot replace the count just taken from SUBTRACT.ZMT.
            TRG.ITRIGGER(TRIG_NUMBFORE) = 0;
            TRG.ITRIGGER(TRIG_ROLLING) = 1;
            if (io::open(LU_STEP, "ROLLING.ZMT")) {
                io::writeList(LU_STEP, {1});
                io::close(LU_STEP);
            }
        }
    }
    if (ENT.NPASS != 0 || !on(TRIG_ROLLING)) return;

    int nroll = 0, nrstep = 1;
    if (!io::open(LU_STEP, "ROLLING.ZMT") || io::readList(LU_STEP, {&nroll}) != fmt::ReadStatus::Ok) {
        io::close(LU_STEP);
        logLine(" ROLLING.ZMT HOLDS NO NUMBER OF ORIGINS");
        return switchOff();
    }
    // The step is optional: the status is not tested, and nrstep starts at 1.
    io::readList(LU_STEP, {&nrstep});
    io::close(LU_STEP);
    ENT.NROLL = std::max(1, nroll);
    // A step below one period would not move the origin.
    ROL.NRSTEP = std::max(1, nrstep);
    ROL.NROLL0 = ENT.NROLL;

    if (const int reason = refusalReason(); reason != 0) {
        logLine(" THE REASON IS ");
        logLine(reasonText(reason));
        logLine(fmt::listWrite({reason}));
        return switchOff();
    }
    // The forecast count has to be final before rollingOrigins is called, since NF shortens the
    // span.
    int nf = 0;
    if (on(TRIG_NUMBFORE) && readTriggerValue("NUMBFORE.ZMT", nf)) {
        setForecastCount(nf);
    } else if (on(TRIG_OSPRINAL) && io::open(LU_STEP, "NUMBFORE.ZMT")) {
        io::writeList(LU_STEP, {ENT.NF});
        io::close(LU_STEP);
        TRG.ITRIGGER(TRIG_NUMBFORE) = 1;
    }
    ENT.NROLL = rollingOrigins(ENT.NROLL, ROL.NRSTEP, SER.NOB, ENT.NF);
    if (!on(TRIG_RETAINED) && fileExists("ARRAY.API")) COPY("ARRAY.API", "CURRENT.000");
    SER.NINP = SER.NSERIE - 1;
    int typedAsRead = 0;
    for (int i = 1; i <= SER.NINP; ++i)
        if (SER.ITYP(at(i)) != 0 && SER.ISERNO(at(i)) != 0) ++typedAsRead;
    ROL.NROLL0 = ENT.NROLL;
    if (ENT.NROLL < 1) return switchOff();

    ProblemSetFile set;
    if (!readCurrentSet(set)) {
        logLine(" CURRENT.ASC DOES NOT READ: NO ROLLING");
        return switchOff();
    }
    // Step k starts at observation n - w - k + 1, so w + NROLL may be at most n: with n 100 and w
    // 24, origin 76 still starts at 1.
    if (w > 0 && w + ENT.NROLL > set.properties[4]) {
        logLine(" THE WINDOW DOES NOT FIT THE DATA: NO ROLLING");
        return switchOff();
    }
    std::string named;
    if (on(TRIG_RETAINED) && io::open(LU_IN, "CURRENT.INP")) {
        io::readLine(LU_IN, named);
        io::close(LU_IN);
        named = files::plainStem(text::trimRight(text::fixed(named, NAME_LENGTH)));
        // The last four characters give way to the new extension, so SALES.INP would become
        // SALES.SCA; a name of four or fewer is kept whole.
        named = named.size() > 4 ? named.substr(0, named.size() - 4) + ".SCA" : named + ".SCA";
    }
    const bool future = typedAsRead > 0 || on(TRIG_USEACT);
    for (int k = 1; k <= ENT.NROLL; ++k) writeStepFile(named.empty() ? stepName(k, ".SCA") : named, set, k, w, future);
    // The steps overwrite ARRAY.API; nextRollingStep puts this copy back there at the end in mode
    // 0.
    if (!on(TRIG_RETAINED)) COPY("CURRENT.ASC", "CURRENT.000");
}

void startRollingSteps() {
    ENT.IABJ = 1;
    SER.NSERIE = 0;
    // A pass number other than 0 also keeps MAKESCA from building the step files again.
    ENT.NPASS = 1;
    IRIDA("ARRAY.API");
    COPY(stepName(1, ".SCA"), "ARRAY.API");
    closeRunLog();
    TRG.ISNOOP = 0;
    setStepOptions();
}

// NPASS moves on first, so the finished step is NPASS - 1. With three origins, the calls that
// raise it to 2 and 3 load the next file and return true; the one that raises it to 4 only stores
// step 3 and finishes.
bool nextRollingStep(const EntryArgs& args) {
    ++ENT.NPASS;
    IRIDA("ARRAY.API");
    if (ENT.NPASS <= ENT.NROLL) COPY(stepName(ENT.NPASS, ".SCA"), "ARRAY.API");
    const int done = ENT.NPASS - 1;
    COPY("VX50PRO.123", stepName(done, ".PRO"));
    COPY("EQUATION.TXT", stepName(done, ".EQU"));
    COPY("INTRVENT.HTM", stepName(done, ".INT"));
    // Noted before closeRunLog, which sets LUSNP to 0.
    const bool snooping = TRC.LUSNP != 0;
    closeRunLog();
    COPY("VELTRIX.TXT", stepName(done, ".TXT"));
    COPY("DETAILS.HTM", stepName(done, ".DET"));
    if (snooping) {
        COPY("SNOOPOUT.TXT", stepName(done, ".SNP"));
        TRG.ISNOOP = 0;
    }
    if (ENT.NPASS < ENT.NROLL + 1) {
        setStepOptions();
        ENT.IABJ = 1;
        for (int i = 1; i <= SER.NSERIE; ++i)
            if (SER.ITYP(at(i)) != TYPE_SUPPLIED) IRIDA(files::plainStem(text::trimRight(SER.SERNAM(at(i)))) + ".ARI");
        return true;
    }
    if (ENT.IMODE == 0) COPY("CURRENT.000", "ARRAY.API");
    std::string message = text::fixed(FINAL_MESSAGE, 60);
    // The count fills the four blanks after FINISHED: three steps give "FINISHED   3 ROLLING". The
    // 60 characters are then copied without a terminating null, so messageLines needs room for
    // them.
    message.replace(8, 4, fmt::write("(6I4)", {ENT.NPASS - 1}));
    std::memcpy(args.messageLines, message.data(), message.size());
    *args.status = static_cast<std::int16_t>(ENT.IMODE == 0 || ENT.IMODE == 4 ? 0 : RC_ROLLING_DONE);
    if (fileExists("OSPRINAL.000")) {
        IRIDA("OSPRINAL.ZMT");
        IRIDA("OSPRINAL.000");
    }
    if (const int unit = io::unitOf("VX50PRO.123"); unit != 0) io::close(unit, false);
    return false;
}

}  // namespace tamberly
