// The results phase of a pass, after the tournament.
#include "engine/control/results_phase.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "engine/control/detwrite.h"
#include "engine/control/done.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/handback_files.h"
#include "engine/control/initial.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/light_model_files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/early_signals.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/makeask.h"
#include "engine/forecast/series_files.h"
#include "engine/forecast/simfore.h"
#include "engine/entry/capacity.h"
#include "engine/identify/moments.h"
#include "engine/identify/work_space.h"

namespace tamberly {

// Closes a pass: resultsPhase removes the scratch file, copies result files to names built from
// the output, and then fills the caller's arguments through PARAMOUT, with a mean model in place
// of the results when the data export fails. The steps share IRETC, so the pass's own code is held
// in passStatus and put back after steps that may change it. A summary and an optional light-model
// forecast follow the hand-back. An error in the normal hand-back or in that forecast ends the
// phase early, before DONE(10).
ResultsMarks RSM;

namespace {

// SIMFORE.ZMT: the stored light model's forecasts, in the run's real work
// space after the series columns; its lines replace the model lines.
void reforecastFromLightModel(const EntryArgs& args) {
    // Each series column takes MAX_OBS cells and RWS counts from 1, so with 3 series the free
    // space starts at cell 3 * MAX_OBS + 1.
    const std::size_t first = static_cast<std::size_t>(MAX_OBS) * static_cast<std::size_t>(SER.NSERIE);
    SIMFORE({args.messageLines, VX_MODEL_LINES, args.counts, &WKS.RWS(first + 1), lightmodel::MAX_FORECASTS});
}

constexpr int OBJ_EXPORT_ONLY = 199;    // objective: export the working data and stop modelling
constexpr int REUSE_MODEL = 26;         // OPTINT word: reuse a stored model
constexpr int LU_LIST = 95;             // KITCHSNK.LST and the files it names
constexpr int COUNTS_CLEARED = 9;       // elements of argument 10 cleared before the hand-back

void copyFile(std::string_view source, const std::string& target) {
    COPYL(source, static_cast<int>(source.size()), target, static_cast<int>(target.size()));
}

std::string stemFile(std::string_view ext) { return outputStem() + std::string(ext); }

// The output is the last series; a count of 0 falls back to series 1.
std::string outputName() { return SER.SERNAM(static_cast<std::size_t>(std::max(1, SER.NSERIE))); }

// Step 5: the pre-whitening models of screened-out inputs go with the list.
void removeScreenedInputFiles() {
    if (!fileExists("KITCHSNK.LST")) return;
    if (!io::open(LU_LIST, "KITCHSNK.LST")) return;
    std::string record;
    while (io::readLine(LU_LIST, record)) {
        const std::string name = text::trimRight(text::fixed(record, NAME_LENGTH));
        if (name.empty()) continue;
        IRIDA(seriesFile(name, NAME_LENGTH, ".ARI"));
    }
    io::close(LU_LIST, true);
}

// Step 6: the fixed configuration's report and copies.
void fixedConfigurationCopies(const EntryArgs& args, const ArgumentCapacity& capacity) {
    SWISS(args.dataProperties[4], args.dataProperties[2], args.dataProperties[3], args.counts, args.results16,
          capacity.adjusted);
    // These two counts matter to the caller only when the pass has failed: on a clean status
    // resultsPhase clears them anyway with the first nine.
    if (!RSM.reusePrepared) {
        args.counts[0] = 0;
        args.counts[7] = 0;
    }
    if (OPT.OPTINT(opt::FORECASTING) == 0 && RSM.recoveryBefore) IRIDA("VX50PRO.123");
    // One of the two programs missing is enough to count as absent.
    const bool frontEndAbsent = !fileExists("VELXB.EXE") || !fileExists("VELTRIX.EXE");
    const bool rolling = TRG.ITRIGGER(TRIG_ROLLING) == 1;
    if (frontEndAbsent && ENT.IMODE > 3 && !rolling) {
        copyFile("EQUATION.TXT", stemFile(".EQU"));
        copyFile("HISTFORE.TXT", stemFile(".HIS"));
    }
    copyFile("INTRVENT.HTM", seriesFile(outputName(), 14, ".INT"));
    if (TRG.ITRIGGER(TRIG_ADJUSTED) == 1 && !rolling) copyFile("ADJUSTED.TXT", stemFile(".ADJ"));
}

// Step 7.4: a mean model handed back when the data export failed.
void meanModelFallback(const EntryArgs& args, const ArgumentCapacity& capacity) {
    // Both copies come before the lines written to DETAILS.HTM below, so .B02 keeps the report as
    // the export left it.
    copyFile("CURRENT.ASC", stemFile(".B01"));
    copyFile("DETAILS.HTM", stemFile(".B02"));
    const int output = SER.NSERIE;
    double mean = 0.0;
    if (SER.NOB > 0) {
        SSMEAN(SER.XVAL.column(static_cast<std::size_t>(output)), SER.NOB, mean);
    } else {
        // Without observations the mean stays 0 and the length comes from OPTINT(21): 40 there and
        // 0 here give 40.
        SER.NOB = OPT.OPTINT(21) + SER.NOB;
    }
    ZMTOPEN(1, "DETAILS.HTM");
    io::writeLine(1, " SERIES IS NOT STOCHASTIC (D)");
    io::writeLine(1, " MODEL IS A SIMPLE MEAN AS PROBLEMS WERE ENCOUNTERED.");
    ZMTCLOSE(1, 0);
    double* column = SER.XVAL.column(static_cast<std::size_t>(output));
    // Forecasts follow the observations in the output's own column: with NOB 40 and NF 12 they
    // fill offsets 40 to 51.
    std::fill(column + SER.NOB, column + SER.NOB + ENT.NF, mean);
    for (int i = 1; i <= 2 * ENT.NF; ++i) WKS.RWS(static_cast<std::size_t>(i)) = mean;
    // ZRAW holds the series end to end, NOB values each: for output 3 with NOB 40 the base is 80
    // and its values are 81 to 120.
    const long base = static_cast<long>(output - 1) * SER.NOB;
    for (int t = 1; t <= SER.NOB && t <= MAXWSER; ++t)
        WKS.WSER(static_cast<std::size_t>(t)) = SER.ZRAW(static_cast<std::size_t>(base + t)) - mean;
    std::fill(args.counts, args.counts + COUNTS_CLEARED, std::int16_t{0});
    args.modelValues[0] = 0.0;
    PARAMOUT(FIN.NDROP, args, capacity, OPT.STOREMF, 3);
}

}  // namespace

std::string seriesFile(std::string_view name, std::size_t width, std::string_view ext) {
    // The cut comes first, so at width 14 two names that differ only from character 15 on share
    // one file.
    const std::string cut = text::trimRight(text::fixed(name, width));
    return files::plainStem(cut) + std::string(ext);
}

ResultsEnd resultsPhase(const EntryArgs& args, const ArgumentCapacity& capacity) {
    int passStatus = IRETC;
    // A rerun reports and calls DONE(12) here, yet goes on through the file copies below; its code
    // then keeps it out of the hand-back.
    if (IRETC == RC_RERUN) {
        if (FSV.LUOUT != 0) io::close(FSV.LUOUT, false);
        std::string statusText(60, ' ');
        int status = 0;
        DETWRITE(12, statusText, status);
        setStatusMessage(args, statusText);
        DONE(12);
        passStatus = RC_RERUN;
    }
    if (const int unit = io::unitOf("ZMTSCR.W1"); unit != 0) {
        if (unit > 59) FILECL(unit, 1, 1);
        else ZMTCLOSE(unit, 1);
    }
    IRETC = passStatus;

    if (ENT.IMODE > 3) copyFile("VX50PRO.123", stemFile(".PRO"));
    if (TRG.ITRIGGER(TRIG_SAVELITE) == 1 && TRG.ITRIGGER(TRIG_POOL) != 1) {
        copyFile("VELXLITE.VXL", stemFile(".VXL"));
        copyFile("VELXLITE.FUT", stemFile(".FUT"));
    }
    removeScreenedInputFiles();
    if (INI.ISWISS == 1 && OPT.OPTINT(REUSE_MODEL) == 0) fixedConfigurationCopies(args, capacity);
    // Whatever the copies and SWISS left in IRETC is dropped, so the hand-back depends on the pass
    // alone.
    IRETC = passStatus;

    if (IRETC == RC_OK) {
        std::fill(args.counts, args.counts + COUNTS_CLEARED, std::int16_t{0});
        bool exportFailed = false;
        if (args.objectives[0] == OBJ_EXPORT_ONLY) {
            // Reset before MAKEASK receives the array, so neither it nor the caller sees 199; the
            // observation count is set first for the same reason, as MAKEASK gets that array too.
            args.objectives[0] = 0;
            args.dataProperties[4] = static_cast<std::int16_t>(SER.NOB);
            MAKEASK(2, std::span<std::int16_t, 3>(args.objectives, 3), std::span<std::int16_t, 8>(args.dataProperties, 8), 4);
            exportFailed = IRETC != RC_OK;
        }
        if (OPT.OPTINT(opt::ITERATIONS) == 0) args.modelValues[0] = 0.0;
        if (exportFailed) {
            // The export's failure stays in the .B01 and .B02 copies; the
            // caller gets the mean model and a clean status.
            IRETC = RC_OK;
            meanModelFallback(args, capacity);
        } else {
            PARAMOUT(FIN.NDROP, args, capacity, OPT.STOREMF, 2);
            if (IRETC != RC_OK) return ResultsEnd::Exit;
        }
    }

    // Read afresh because an error from the fallback's PARAMOUT does not leave the phase above; it
    // is carried from here to the final restore.
    passStatus = IRETC;
    if (SER.NOB > 0) {
        // Only the first 8 characters count, so a first series named INTERVAL01 also suppresses
        // the summary. The seconds passed to it are cut to a whole number, 12.9 becoming 12.
        const bool interval = text::fixed(SER.SERNAM(1), 8) == "INTERVAL";
        // The series' elapsed seconds are the hand-back's statistic 6.
        if (!interval && OPT.OPTINT(opt::ESTIMATION) == 1)
            SUMMARY(1, text::trimRight(SER.SERNAM(SER.NSERIE)), args.forecasts, static_cast<int>(args.modelValues[5]));
        // Runs after PARAMOUT because it writes over the model lines in the caller's message area.
        if (TRG.ITRIGGER(TRIG_SIMFORE) == 1) {
            reforecastFromLightModel(args);
            if (IRETC != RC_OK) return ResultsEnd::Exit;
        }
    }
    DONE(10);
    // DONE may change IRETC, so the caller is given the code taken before the summary.
    IRETC = passStatus;
    return ResultsEnd::Done;
}

}  // namespace tamberly
