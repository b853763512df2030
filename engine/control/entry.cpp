// VELTRIX: the engine's main program. A call makes one pass through fixed
// phases; every failing phase leaves through one failure path and one common
// exit, which leave the status in argument 19.
#include "engine/control/entry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "engine/control/argument_checks.h"
#include "engine/control/calendar_phase.h"
#include "engine/control/catalogue.h"
#include "engine/control/detwrite.h"
#include "engine/control/done.h"
#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/handback_files.h"
#include "engine/control/heap_settings.h"
#include "engine/control/initial.h"
#include "engine/control/option_phase.h"
#include "engine/control/model_stage_setup.h"
#include "engine/control/options.h"
#include "engine/control/paramout.h"
#include "engine/control/pass_start.h"
#include "engine/control/results_phase.h"
#include "engine/control/retcode.h"
#include "engine/control/rolling.h"
#include "engine/control/run_folder_lock.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/light_model_files.h"
#include "engine/core/scratch_files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/entry/capacity.h"
#include "engine/data/series_table.h"
#include "engine/identify/stop_request.h"
#include "engine/forecast/final_model.h"
#include "engine/model/both1.h"
#include "engine/model/model_building_services.h"

namespace tamberly {

EntryArea ENT;

namespace {
constexpr std::size_t MESSAGE_LEN = 60;
}  // namespace

void setStatusMessage(const EntryArgs& args, const std::string& text) {
    const std::string padded = text::fixed(text, MESSAGE_LEN);
    std::memcpy(args.messageLines, padded.data(), MESSAGE_LEN);
}

namespace {

void closeRunLogs() {
    io::close(LU_RUNLOG, false);
    if (TRC.LUSNP != 0) io::close(TRC.LUSNP, false);
    TRC.LUSNP = 0;
}

// E1: the failure path. No result file stays to pass for current; DETWRITE
// turns the code into the status and keeps the evidence.
void failurePath(const EntryArgs& args) {
    discardRunResults();
    std::string& outputName = SER.SERNAM(static_cast<std::size_t>(std::max(1, SER.NSERIE)));
    SER.LOUTST = STREND(outputName, static_cast<int>(outputName.size()));
    if (SER.LOUTST > 0) {
        outputName.replace(0, static_cast<std::size_t>(SER.LOUTST),
                           text::fixed(SER.OUTSTM, static_cast<std::size_t>(SER.LOUTST)));
    }
    std::string statusText(MESSAGE_LEN, ' ');
    int status = 0;
    DETWRITE(ENT.failureTag, statusText, status);
    setStatusMessage(args, statusText);
    *args.status = static_cast<std::int16_t>(status);
    DONE(12);
    IRIDA("SPECIAL.MDL");
    if (TRG.ISNOOP != 1) {
        IRIDA("ZZZZ.CHK");
        IRIDA("TEST.110");
    }
    if (ENT.IMODE == 2 || ENT.IMODE == 3) {
        IRIDA("STARTMOD.123");
        IRIDA("PASS2MOD.123");
    }
    if (!fileExists("DETAILS.HTM")) {
        SER.OUTSTM = "INITI";
        if (io::open(1, "DETAILS.HTM")) {
            io::writeList(1, {IRETC});
            io::close(1);
        }
    }
}

// The last word of every call that ran: the held-back writes go into their
// files, since the caller reads them as soon as the call returns, and a
// write lost there, in the failure path or in the exit fails the call; only
// the status can still tell (in the catalogue's layout, built or not).
void reportLostWrite(const EntryArgs& args) {
    io::flushAll();
    io::keepScratchFiles();
    if (!io::writeFailed()) return;
    *args.status = static_cast<std::int16_t>(RC_FILE_IO);
    setStatusMessage(args, fmt::write("(I5)", {RC_FILE_IO}) + " " + returnCodeText(RC_FILE_IO));
}

// E2: the common exit.
void commonExit(const EntryArgs& args) {
    if (int unit = io::unitOf("DETAILS.HTM"); unit != 0) io::close(unit, false);
    if (ENT.IMODE == 2 || ENT.IMODE == 3) {
        // The copy's own success must not stand for the run's outcome.
        const int code = IRETC;
        COPY("DETAILS.HTM", "DETAILS.NEW");
        IRETC = code;
    }
    if (fileExists("OSPRINAL.000")) {
        IRIDA("OSPRINAL.ZMT");
        IRIDA("OSPRINAL.000");
    }
    *args.status = static_cast<std::int16_t>(IRETC);
    if (int unit = io::unitOf("VX50PRO.123"); unit != 0) io::close(unit, false);
    io::close(1, false);
    closeRunLogs();
    reportLostWrite(args);
}

// C: the end of a pass that ran through.
void endOfPass() {
    if (ENT.IMODE == 2 || ENT.IMODE == 3) {
        IRIDA("ENGINE.GO");
        IRIDA("PASS2MOD.123");
    }
    for (const char* name : {"STARTMOD.123", "TEMP.ZMT", "TEST.ZMT", "TEST1.ZMT", "ENGINE.ZMT", "STARTMOD.999"})
        IRIDA(name);
    if (TRG.ISNOOP != 1) {
        IRIDA("ZZZZ.CHK");
        IRIDA("TEST.110");
    }
    if (TRG.ITRIGGER(TRIG_INTRVENT) == 1) COPY("INTRVENT.HTM", outputStem() + ".INT");
    recordRunResults();
}

enum class PassEnd { Clean, Failure, Exit, NextStep, RollingDone };

// The constant model's results reach the caller as a fallback mean model's do.
PassEnd handBackConstantModel(const EntryArgs& args, const ArgumentCapacity& capacity) {
    PARAMOUT(FIN.NDROP, args, capacity, OPT.STOREMF, 3);
    if (IRETC != RC_OK) return PassEnd::Failure;
    DONE(10);
    endOfPass();
    return PassEnd::Clean;
}

// B: one pass through the phases, in their order.
PassEnd runPass(const EntryArgs& args, const ArgumentCapacity& capacity) {
    if (!passStart(args)) return PassEnd::Exit;
    if (IRETC != RC_OK) return PassEnd::Failure;
    STAGE(1);

    switch (argumentPhase(args)) {
        case ArgumentPhaseEnd::Failure: return PassEnd::Failure;
        case ArgumentPhaseEnd::Exit: return PassEnd::Exit;
        case ArgumentPhaseEnd::ModelReplaced: return handBackConstantModel(args, capacity);
        case ArgumentPhaseEnd::RollingStart: startRollingSteps(); return PassEnd::NextStep;
        case ArgumentPhaseEnd::Continue: break;
    }
    switch (optionPhase(args)) {
        case OptionPhaseEnd::Failure: return PassEnd::Failure;
        case OptionPhaseEnd::Exit: return PassEnd::Exit;
        case OptionPhaseEnd::Continue: break;
    }
    if (calendarPhase(args) == CalendarPhaseEnd::Failure) return PassEnd::Failure;

    if (modelStageSetup(args) == ModelStageEnd::Failure) return PassEnd::Failure;

    int modelBuilt = 0;
    BOTH1(args.objectives, args.dataProperties, args.counts, modelBuilt);
    // 2366 asks the caller for a rerun: the results phase reports it.
    if (IRETC != RC_OK && IRETC != RC_RERUN) return PassEnd::Failure;
    // A request the model stages saw made their writers skip files, though a
    // later step set the status clean: the run is stopped.
    if (IRETC == RC_OK && stopRequested()) return PassEnd::Failure;
    // The results come from the files the model stages wrote: none may be cut.
    if (checkFileWrites()) return PassEnd::Failure;

    if (resultsPhase(args, capacity) == ResultsEnd::Exit) return PassEnd::Exit;

    endOfPass();
    // D: a rolling step has ended; the next begins, or the review is over.
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1) return nextRollingStep(args) ? PassEnd::NextStep : PassEnd::RollingDone;
    return PassEnd::Clean;
}

// Arguments 3 and 4 reachable through ENT while the call runs.
struct CallInProgress {
    explicit CallInProgress(const EntryArgs& args) {
        ENT.objectives = args.objectives;
        ENT.dataProperties = args.dataProperties;
        files::holdScratch(true);
        files::settleFolder(true);
    }
    // Scratch files live in memory for the call; a way out that skips the
    // common exit still leaves the ones not deleted in the folder.
    ~CallInProgress() {
        ENT.objectives = ENT.dataProperties = nullptr;
        if (files::holdingScratch()) io::keepScratchFiles();
        files::settleFolder(false);
    }
    CallInProgress(const CallInProgress&) = delete;
    CallInProgress& operator=(const CallInProgress&) = delete;
};

// The caller's current folder, the process's again when the call returns:
// the next call of the process starts where its caller is, not in this
// call's run folder.
class CallerFolder {
public:
    CallerFolder() : fd_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~CallerFolder() {
        if (fd_ < 0) return;
        if (!files::changeFolder(fd_)) logLine(" THE CALLER'S FOLDER COULD NOT BE ENTERED AGAIN");
        ::close(fd_);
    }
    CallerFolder(const CallerFolder&) = delete;
    CallerFolder& operator=(const CallerFolder&) = delete;

private:
    int fd_;
};

// One run of the call, from the arguments as they stand.
void runCall(const EntryArgs& args) {
    // Left last, after the scratch files of the call are kept in its folder.
    const CallerFolder callerFolder;
    // The current folder is this call's until it returns; one that another
    // run holds is left as it is.
    if (holdRunFolder("") == FolderHold::InUse) {
        IRETC = RC_FOLDER_IN_USE;
        setStatusMessage(args, fmt::write("(I5)", {IRETC}) + " " + returnCodeText(IRETC));
        *args.status = static_cast<std::int16_t>(IRETC);
        return;
    }
    // A. Once per call.
    io::clearWriteFailure();
    ENT.NF = 0;
    ENT.IABJ = 0;
    ENT.failureTag = 12;
    FORMATZ();
    ENT.IMODE = args.mode;
    ENT.IMODE0 = args.mode;
    const CallInProgress call(args);
    if (args.mode > 0) IRIDA("ARRAY.API");
    if (ENT.IMODE <= 3) IRIDA("SUMMAPE.CSV");
    if (args.mode == 99) ENT.IMODE = 4;
    ENT.NPASS = 0;
    ENT.userInputs.clear();
    ENT.removedInputs.clear();
    OPT.OPTINT(138) = 1;
    SER.OUTSTM = "INITI";
    SER.LOUTST = 5;

    // The capacities follow the data properties as the caller handed them in.
    const ArgumentCapacity capacity = argumentCapacity(args.dataProperties);
    PassEnd end = runPass(args, capacity);
    while (end == PassEnd::NextStep) end = runPass(args, capacity);
    // The rolling review's status is in place; it bypasses the common exit,
    // but not the test of its writes.
    if (end == PassEnd::RollingDone) {
        reportLostWrite(args);
        releaseRunFolders();
        return;
    }
    // A lost write fails the run, whatever the pass made of it.
    const bool lostWrite = end != PassEnd::Exit && checkFileWrites();
    if (end == PassEnd::Failure || lostWrite) failurePath(args);
    commonExit(args);
    releaseRunFolders();
}

// What the caller handed in that a run writes over: arguments 3, 4 and 10,
// and the starting model's lines in argument 11.
struct CallerChoices {
    explicit CallerChoices(const EntryArgs& args) : args_(args) {
        std::copy_n(args.objectives, VX_OBJECTIVES, objectives_.begin());
        std::copy_n(args.dataProperties, VX_DATA_PROPERTIES, properties_.begin());
        std::copy_n(args.counts, VX_COUNTS, counts_.begin());
        const int lines = std::clamp<int>(args.counts[1], 0, VX_MODEL_LINES);
        modelLines_.assign(args.messageLines, static_cast<std::size_t>(lines) * VX_MODEL_LINE_LEN);
    }
    void restore() const {
        std::copy(objectives_.begin(), objectives_.end(), args_.objectives);
        std::copy(properties_.begin(), properties_.end(), args_.dataProperties);
        std::copy(counts_.begin(), counts_.end(), args_.counts);
        std::copy(modelLines_.begin(), modelLines_.end(), args_.messageLines);
    }

private:
    const EntryArgs& args_;
    std::array<std::int16_t, VX_OBJECTIVES> objectives_{};
    std::array<std::int16_t, VX_DATA_PROPERTIES> properties_{};
    std::array<std::int16_t, VX_COUNTS> counts_{};
    std::string modelLines_;
};

}  // namespace

// A weekly fit that explains nothing (2364) has a remedy the engine knows:
// the run without the weekly level, which NOWEEKLY.ZMT asks for. The call
// takes it itself, once, and its report says so.
void VELTRIX(const EntryArgs& args) {
    keepFreedMemory();
    const CallerChoices choices(args);
    runCall(args);
    if (*args.status != RC_WEEKLY_NO_FIT || ENT.withoutWeeklyLevel) return;
    choices.restore();
    ENT.withoutWeeklyLevel = true;
    runCall(args);
    ENT.withoutWeeklyLevel = false;
}

}  // namespace tamberly
