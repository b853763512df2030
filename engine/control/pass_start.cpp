// Pass start and the run-folder step.
#include "engine/control/pass_start.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>

#include "engine/control/detwrite.h"
#include "engine/control/done.h"
#include "engine/control/file_services.h"
#include "engine/control/initial.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/run_folder_lock.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/work_space.h"
#include "engine/model/bjmain.h"

namespace tamberly {

namespace {

constexpr int LU_AUDIT = 39;
constexpr int FOLDER_LEN = 64;

// Lines of the run-folder step: to the run log, and to AUDIT.TXT while it is open.
struct FolderLog {
    bool audit = false;
    void line(const std::string& s) const {
        logLine(s);
        if (audit) io::writeLine(LU_AUDIT, s);
    }
    void value(int v) const { line(fmt::listWrite({v})); }
};

void writeFixed(char* dest, const std::string& value, std::size_t width) {
    const std::string padded = text::fixed(value, width);
    std::memcpy(dest, padded.data(), width);
}

// The folder of argument 2 as a path of this system: backslashes become
// slashes and trailing separators go.
std::string folderPath(const std::string& target) {
    std::string path = text::trimRight(target);
    for (char& ch : path)
        if (ch == '\\') ch = '/';
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Simulated paths per forecast and the future-pulse switch: from
// ZMT2SIP.ZMT, or the defaults (future pulses at the detected rate) written
// to a new one.
void settleSimulationPackets() {
    const int most = ENT.IMODE0 == 0 ? 500 : 1000;
    if (fileExists("ZMT2SIP.ZMT")) {
        int trials = 1000, packets = 0;
        if (int unit = openPoolFile("ZMT2SIP.ZMT"); unit != 0) {
            io::readList(unit, {&trials});
            io::readList(unit, {&packets});
            FILECL(unit, 0, 99999);
        }
        if (trials < 0 || trials > 1000) trials = 1000;
        ENT.simTrials = std::min(trials, most);
        ENT.simPackets = packets;
        return;
    }
    ENT.simTrials = most;
    ENT.simPackets = 1;
    if (int unit = openPoolFile("ZMT2SIP.ZMT"); unit != 0) {
        io::writeList(unit, {ENT.simTrials});
        io::writeList(unit, {ENT.simPackets});
        FILECL(unit, 0, 99999);
    }
    TRG.ITRIGGER(TRIG_ZMT2SIP) = 1;
}

// The logs opened before the pass reached its run folder move there with
// what they hold, so that nothing stays behind in the caller's folder.
void logsIntoRunFolder(const std::filesystem::path& caller) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (ec || caller.empty() || fs::equivalent(caller, here, ec)) return;
    for (const auto& [unit, name] : {std::pair{LU_RUNLOG, "VELTRIX.TXT"}, std::pair{LU_SNOOP, "SNOOPOUT.TXT"}}) {
        if (!io::isConnected(unit)) continue;
        io::close(unit);
        fs::rename(caller / name, here / name, ec);
        if (ec) {
            fs::copy_file(caller / name, here / name, fs::copy_options::overwrite_existing, ec);
            fs::remove(caller / name, ec);
        }
        files::lookAgain();
        io::openAtEnd(unit, name);
        boundTraceFile(unit);
    }
}

}  // namespace

void runFolderStep(const EntryArgs& args) {
    FolderLog log;
    log.line(" IN CODE51.G ");
    const bool spath = fileExists("SPATH.TXT");
    log.value(spath ? 1 : 0);
    std::string target(args.runFolder, FOLDER_LEN);
    if (spath) {
        int unit = 0;
        FIOGTU(unit);
        ZMTOPEN(unit, "SPATH.TXT");
        std::string first;
        io::readLine(unit, first);
        FILECL(unit, 0, 99999);
        // A longer path cut to the argument would name another folder.
        if (STREND(first, static_cast<int>(first.size())) > FOLDER_LEN) {
            log.line(" THE RUN FOLDER OF SPATH.TXT IS LONGER THAN 64 CHARACTERS");
            IRETC = RC_FOLDER_TOO_LONG;
            return;
        }
        target = text::fixed(first, FOLDER_LEN);
        writeFixed(args.runFolder, target, FOLDER_LEN);
        const int len = STREND(target, FOLDER_LEN);
        log.line(" GURMO-GIVEN PATH ");
        log.value(len);
        log.line(target.substr(0, static_cast<std::size_t>(std::max(0, len))));
        log.line(target);
    }
    if (fileExists("SNOOP.ZMT")) {
        log.line(" SNOOPING ON");
        if (io::open(LU_AUDIT, "AUDIT.TXT")) {
            log.audit = true;
            log.line(" TOP OF FILE ");
        }
    }
    std::error_code ec;
    const std::string current = std::filesystem::current_path(ec).string();

    if (target[0] != '\0') {
        const std::string wanted = folderPath(target);
        // The same folder is the same directory on disk, whatever the spelling;
        // a sub-folder is never taken for its parent.
        const bool same = wanted.empty() || std::filesystem::equivalent(wanted, current, ec);
        if (!same) {
            if (log.audit) io::writeLine(LU_AUDIT, "CHANGING DIRECTORY TO TARGET");
            log.line(" CHANGING DIRECTORY TO TARGET");
            log.line("from: " + current);
            log.line("to:   " + wanted);
            // Held before the first file goes there.
            if (holdRunFolder(wanted) == FolderHold::InUse) {
                log.line(" THE RUN FOLDER IS IN USE BY ANOTHER RUN: " + wanted);
                IRETC = RC_FOLDER_IN_USE;
            } else {
                if (spath) ZMTCOP(wanted, static_cast<int>(wanted.size()));
                if (!files::changeFolder(wanted.c_str())) {
                    log.line(" THE RUN FOLDER COULD NOT BE ENTERED: " + wanted);
                    IRETC = RC_RUN_FOLDER;
                }
            }
        } else if (log.audit) {
            log.line(" ICHG=0 NO CHANGE OF DIRECTORY");
            log.value(0);
            log.line(" HHH1");
        }
        log.line(" HH21");
        log.line(" HH31");
    }
    log.line(" HH41");
    logLine(fmt::listWrite({log.audit ? 1 : 0, LU_AUDIT}));
    if (log.audit) {
        log.line(" HH51");
        io::close(LU_AUDIT, false);
        logLine(" HH61");
        logLine(" HH71");
    }
    logLine(" HH91");
    logLine(" H101");
}

bool passStart(const EntryArgs& args) {
    // The files handed in for this pass (its triggers) as they are now.
    files::lookAgain();
    // A. Clean work areas, the run log and the trace.
    SER.NINP = 0;
    SER.NSERIE = 0;
    OPT.OPTREAL(35) = 0;
    OPT.OPTREAL(36) = 0;
    OPT.OPTINT(5) = 100;
    clearWorkSpace();
    IRETC = RC_OK;

    TRC.NSTKDP = 1;
    TRC.LUTRC = LU_RUNLOG;
    io::open(LU_RUNLOG, "VELTRIX.TXT");
    boundTraceFile(LU_RUNLOG);
    TRC.LUSNP = 0;
    TRG.ITRIGGER(TRIG_SNOOP) = 0;
    TRG.ISNOOP = 0;
    if (fileExists("SNOOP.ZMT")) {
        TRG.ITRIGGER(TRIG_SNOOP) = 1;
        TRG.ISNOOP = 1;
        TRC.LUSNP = LU_SNOOP;
        SESAME(LU_SNOOP, "SNOOPOUT.TXT");
        boundTraceFile(LU_SNOOP);
    }
    OPT.MODBUILT = 0;
    OPT.OPTINT(1) = 0;
    INI.ISWISS = fileExists("SWISS.ZMT") ? 1 : 0;
    OPT.NGROUP = 1;
    OPT.IFIRST = 1;
    FIN.NDROP = 0;
    DSN.IDAY0 = -1;
    // Every pass counts its dates afresh: nothing dropped or trimmed yet,
    // and no start stored until this pass's export.
    SER.NLZERO = 0;
    MLP.IOBSBEG = 1;
    ENT.NPER0 = ENT.IYEARB = ENT.IPERB = 0;

    if (ENT.IMODE != 4) COPY("DETAILS.NEW", "DETAILS.OLD");
    COPY("ENGINE.GO", "ENGINE.ZMT");
    SER.SERNAM(1) = text::fixed("ZZZZ", 22);

    // B. The run folder.
    if (ENT.IMODE0 > 0) {
        std::error_code ec;
        const std::filesystem::path caller = std::filesystem::current_path(ec);
        runFolderStep(args);
        logsIntoRunFolder(caller);
        if (IRETC != RC_OK) return true;
    }
    // A folder the run may not write would stop it at its first file, under
    // the name of whichever routine opened that file.
    if (::access(".", W_OK) != 0) {
        std::error_code ec;
        logLine(" THE RUN FOLDER MAY NOT BE WRITTEN: " + std::filesystem::current_path(ec).string());
        IRETC = RC_FOLDER_READ_ONLY;
        return true;
    }

    // C. Initialisation and first checks.
    if (ENT.NPASS == 0) {
        INITIAL();
        if (IRETC != RC_OK) return true;
        if (TRG.ITRIGGER(TRIG_NOSIM) != 1) settleSimulationPackets();
    }
    if (TRG.ITRIGGER(TRIG_NOSIM) == 1 || TRG.ITRIGGER(TRIG_POOL) == 1) OPT.OPTINT(138) = 0;
    if (TRG.ICTLFL == 0) IRIDA("STARTMOD.123");
    if (fileExists("GROUPLST.ZMT") && !fileExists("STARTMOD.123")) {
        IRETC = RC_POOLED_NEEDS_MODEL;
        *args.status = static_cast<std::int16_t>(IRETC);
        SER.OUTSTM = "INITI";
        SER.LOUTST = 5;
        if (io::open(91, "DETAILS.HTM")) {
            io::writef(91, "(BN,I4)", {IRETC});
            io::close(91);
        }
        std::string text(60, ' ');
        int status = 0;
        DETWRITE(1, text, status);
        *args.status = static_cast<std::int16_t>(status);
        return false;
    }
    RPTZMT();
    if (TRG.ICTLFL == 1) {
        TRG.ITRIGGER(TRIG_NOMOD) = 0;
        TRG.ITRIGGER(TRIG_ALLOWMOD) = 1;
    }
    logLine("");
    if (fileExists("ZMTA.RPT")) {
        if (int unit = openPoolFile("ZMTA.RPT"); unit != 0) {
            std::string line;
            while (io::readLine(unit, line)) logLine(line.substr(0, std::min<std::size_t>(80, line.size())));
            FILECL(unit, 0, 99999);
        }
    }

    FSV.LUOUT = 14;
    // A starting model handed in comes with the call: noted before its count is cleared.
    ENT.modelLinesIn = ENT.NPASS == 0 ? args.counts[1] : 0;
    for (int i = 0; i < 600; ++i) args.forecasts[i] = -999.999;
    for (int i = 0; i < 20; ++i) {
        args.modelValues[i] = 0.0;
        args.counts[i] = 0;
    }
    *args.status = 0;

    ENT.WEEKPCT = 1.5;
    if (TRG.ITRIGGER(TRIG_WEEKPCT) == 1) readTriggerValue("WEEKPCT.ZMT", ENT.WEEKPCT);

    int timeMode = 1;
    NOW1(timeMode);
    FSV.TSTART = FSV.TSTAMP;

    if (ENT.IMODE < 0 || ENT.IMODE > 6) {
        IRETC = RC_BAD_MODE;
        std::string text(60, ' ');
        int status = 0;
        DETWRITE(4, text, status);
        std::memcpy(args.messageLines, text.data(), 60);
        *args.status = static_cast<std::int16_t>(status);
        DONE(3);
        return false;
    }
    std::int16_t& objective = args.objectives[0];
    if (objective == 90 || objective == 91 || objective == 199) objective = 0;
    logLine(" IABJ " + fmt::listWrite({ENT.IABJ}));
    return true;
}

}  // namespace tamberly
