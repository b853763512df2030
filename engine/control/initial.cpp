// INITIAL, INITIAM: the start of a run.
#include "engine/control/initial.h"

#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/run_seed.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/bjmainf.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/bjuid.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/distributions.h"
#include "engine/identify/fit_reuse.h"
#include "engine/identify/form_search_reuse.h"
#include "engine/identify/model_table.h"
#include "engine/identify/parameter_covariance.h"
#include "engine/identify/work_space.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

RunInitArea INI;

namespace {

constexpr int RULE_LINES = 45;       // lines of the rules file ENGINE.GO
constexpr int RULE_WIDTH = 120;      // characters of a rules line as read
constexpr int LU_RULES_IN = 95;
constexpr int LU_RULES_OUT = 96;
constexpr int ROLL_STEP_FILES = 10;  // rolling-horizon steps whose files an earlier run may have left
constexpr int COPY_LINE_LIMIT = 100000000;

constexpr std::array<std::string_view, 217> kWorkFiles{
    "VX50PRO.123", "VX50PRO1.123", "VX50PRO2.123", "VX50RPT.123", "VELXLITE.VXL", "VELXLITE.FUT",
    "VELXLITE.HIS", "ACCFF.JPG", "ACT.JPG", "ACTFORE.JPG", "ACTOUT.JPG", "ACTRES.JPG",
    "ADJUSTED.TXT", "ADJUSTED.XXX", "PREDOIT.TXT", "FUTURE.VAL", "TEMP.ZMT", "BREAKIN.TXT",
    "BYE.DPR", "PREFILT.TXT", "CONSTRA1.HTM", "CONSTRA2.HTM", "CURRENT.ASC", "CURRENT.SCA",
    "DOPARCON.TXT", "SEASADJ.ASC", "DETAIL1.HTM", "DETAIL2.HTM", "SPARSE.DPR", "PARAMCON.TXT",
    "DOTSAY.HTM", "SIMPROB.TXT", "CHANGVAR.RPT", "ENGINE.RUN", "EQUATION.TXT", "ERR.001",
    "FAST.BAD", "FAST.SPA", "ITSOVER.001", "FINISHED.123", "FITFORE.JPG", "FORE.JPG",
    "IDFBNDX.TXT", "INTRVENT.HTM", "KILLFREE.ZMT", "KITCHSNK.LST", "VELTRIX.BAD", "MATRIX.FBA",
    "MODIFIED.123", "MODIFIED.XXX", "OUTCAST.123", "OUTCAST.TXT", "MATRIX.DAT", "PASS2MOD.123",
    "PASS2MOD.XXX", "FORECAST.CSV", "RES.JPG", "RESIDACF.CSV", "TEMP1.ZMT", "RHS.TXT",
    "RHSIDE.TXT", "SESAME.TXT", "FOREMUL.TXT", "SPECIAL.MOD", "STAGE1.123", "STAGE2.123",
    "STAGE3.123", "STAGE4.123", "THETA.RPT", "TIME.ZMT", "TIME.TXT", "TWOWAY.TXT",
    "ACTANDAD.TXT", "VERBAL.TXT", "SEED.NEW", "PARAMIR.TXT", "RHSIDE.ADL", "SIMULATE.MOD",
    "REMODEL.ZMT", "TEMP001.PTH", "TEMP002.PTH", "TEMP003.PTH", "STAT.HTM", "EXCEPT.RPT",
    "MODEL.TXT", "FINALRHS.123", "FINALRHS.TXT", "SIM.ASC", "RESIDACF.TXT", "NAMECHK1.TXT",
    "DETAILS.CLU", "PSI.WGT", "QORDA.RPT", "WETHEFUG.TXT", "DETAILS.BAD", "DAY.TXT",
    "ALOST.TMP", "NAMECHK2.TXT", "FINDSEAS.HTM", "FAST.001", "DETAILS.MUT", "FITRESID.123",
    "TEMP.PKZ", "TESTDAY.HTM", "MYSTERY.ERR", "PREAID.XXX", "CHECK31.TXT", "TRIM.DAT",
    "ROBUST.TXT", "CURRENT1.ASC", "DATARET.DPR", "DATAYOU.DPR", "EXPLICIT.MOD", "TEMP4.PTH",
    "TEMP5.PTH", "TEMP6.PTH", "1.DAT", "MODELOUT.ASC", "TRIMMED.ASC", "QUICKF.MOD",
    "TEST.ZMT", "FIRST.ASC", "NUMBINT.TXT", "BOX-COX.TXT", "CROSSCOR.TXT", "MODELNOP.ASC",
    "BEGHIST.TXT", "DATAYOU.123", "DATARET.123", "ZMTSCR.W1", "ZMTSCR.W2", "PWSTUFF.ZMT",
    "BREAKOUT.TXT", "LASTOPEN.123", "STARTMOD.999", "DATARET.RET", "DAILYSUM.24U", "DAILYSUM.48U",
    "DAILYSUM.24C", "DAILYSUM.48C", "FITTED.TXT", "FAST.ORI", "MIX1.TXT", "MIX2.TXT",
    "MOD.601", "MOD.602", "DATARET.801", "DATARET.802", "DATARET.803", "DATAYOU.801",
    "DATAYOU.802", "DATAYOU.803", "CANWE.TXT", "CANWE.XXX", "RECOVER.TXT", "GROUPT.XXX",
    "OUTCAST.XXX", "SHORTMOD.TXT", "SIMFORE.TXT", "DETAILS.HW", "VX50PRO.HW", "FITRESID.HW",
    "SORT.001", "TESTCON.TXT", "EARLYSIG.TXT", "SIMULATE.RPT", "ADJUSTED.CLS", "MODIFIED.CLS",
    "ENDHIST.TXT", "FAST.444", "FAST.555", "REGLIM.TXT", "BEGIN.TXT", "TMP.MAT",
    "12345678.123", "MODEL.DAT", "SPARSE.TXT", "ENGINE.DEF", "LIMITVAL.XXX", "ZMT.RPT",
    "ZMTA.RPT", "PMMLDAT.TXT", "PMMLMOD.TXT", "HISTFORE.TXT", "STORE.PCH", "FIRMIN.HTM",
    "SIMHIST.TXT", "TEMP.TXT", "SIG.TXT", "DATAIN", "XTSESTIM", "WDD.OUT",
    "PI.WGT", "NOPEN.001", "NOPEN.002", "SPECIAL.MDL", "CANWE.CSV", "EQUATION.CSV",
    "FITTED.CSV", "LARGENG.MAP", "CRITIQU1.CSV", "CRITIQU2.CSV", "NOINT.TXT", "BOOK.TXT",
    "MINUS.TXT", "ECM.TXT", "MAPE.DAT", "DATARET.601", "DATAYOU.601", "SIPLIM.TXT",
    "RECOVERY.ASC", "RECOVERY.TMP", "VELTRIX.ELA", "ELASTIC.RPT", "OPTIMIZE.DAT", "OPTIMIZE.ANS",
    "OPTIMIZE.RPT",
};

// The result hand-back's dump: an earlier run's must not pass for this run's.
constexpr std::array<std::string_view, 1> kResultsOffTheList{"PARAMOUT.TXT"};

int& optint(int word) { return OPT.OPTINT(static_cast<std::size_t>(word)); }
double& optreal(int word) { return OPT.OPTREAL(static_cast<std::size_t>(word)); }
int& iprsw(int k) { return OPT.IPRSW(static_cast<std::size_t>(k)); }
int& trigger(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)); }

void setOptints(std::initializer_list<int> words, int value) {
    for (int word : words) optint(word) = value;
}
void setOptintRange(int first, int last, int value) {
    for (int word = first; word <= last; ++word) optint(word) = value;
}

// "ROLL0nnn.ext" and "PWnnn.123": a number in three digits with leading zeros.
std::string numbered(std::string_view prefix, int n, std::string_view suffix) {
    return std::string(prefix) + fmt::write("(I3.3)", {n}) + std::string(suffix);
}

// A small state file: one free-form line, replacing what the file held.
void writeFreeForm(std::string_view name, fmt::Items items) {
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, name);
    io::writeList(unit, items);
    FILECL(unit, 0, 99999);
}

// Units left open by an earlier call; the run log and the snoop file stay.
void closeOpenUnits() {
    for (int unit = 7; unit <= 99; ++unit)
        if (unit != LU_RUNLOG && unit != LU_SNOOP) ZMTCLOSE(unit, 0);
    FSV.IUNUSE.fill(0);
}

// Seconds after midnight of a time stamp ("Time=hh:mm:ss" from column 11).
int secondsOfStamp(const std::string& stamp) {
    int hh = 0, mm = 0, ss = 0;
    fmt::read("(15X,I2,1X,I2,1X,I2)", stamp, {&hh, &mm, &ss});
    return (hh * 60 + mm) * 60 + ss;
}

// MEM.TXT: one line per run, the run number and the seconds after midnight
// at which it started. The earlier lines are kept up to the first that does
// not read; the new run number follows the last one read.
void countRun(int seconds) {
    if (!fileExists("MEM.TXT")) {
        writeFreeForm("MEM.TXT", {1, seconds});
        return;
    }
    COPY("MEM.TXT", "MEMOLD.TXT");
    int old = 0, mem = 0;
    FIOGTU(old);
    SESAME(old, "MEMOLD.TXT");
    FIOGTU(mem);
    SESAME(mem, "MEM.TXT");
    int run = 0, when = 0;
    while (io::readList(old, {&run, &when}) == fmt::ReadStatus::Ok) {
        INI.lastRunNumber = run;
        io::writeList(mem, {run, when});
    }
    io::writeList(mem, {INI.lastRunNumber + 1, seconds});
    FILECL(old, 0, 99999);
    FILECL(mem, 0, 99999);
}

// The options, model-table counts and series count that every run starts from.
void firstReset() {
    setOptints({1, 30, 142, 145}, 0);
    optint(31) = 1;
    OPT.NGROUP = 1;
    TRG.ICTLFL = 0;
    FIN.ISHIFT.fill(0);
    MODTAB.NFAC.fill(0);
    MODTAB.NCOF.fill(0);
    INPMOD.NPWFAC.fill(0);
    INPMOD.NPWCOF.fill(0);
    MODTAB.XLAM.fill(1.0);
    MODTAB.XLAMC.fill(1.0);
    INPMOD.PWLAM.fill(1.0);
    INPMOD.PWLAMC.fill(1.0);
    SER.NSERIE = 1;
}

void secondReset() {
    setOptints({10, 11, 18, 146}, 0);
    setOptintRange(12, 17, 0);
    optint(138) = 1;
    EST.NFIRST = 0;
    MBS.ISTEP = 0;
    for (int k : {17, 32, 42, 44, 57}) iprsw(k) = 1;
    for (auto [first, last] : {std::pair{19, 29}, std::pair{35, 40}, std::pair{46, 50}})
        for (int k = first; k <= last; ++k) iprsw(k) = 1;
    iprsw(43) = 0;
    TRG.ICTLFL = 0;
    if (ENT.IMODE == 5) ENT.IMODE = 4;
}

// ENGINE.GO's 45 lines into ENGINE.ZMT, trailing blanks removed. False when
// a line could not be read; what was written stays.
bool copyRules() {
    if (!fileExists("ENGINE.GO")) return true;
    ZMTOPEN(LU_RULES_IN, "ENGINE.GO");
    ZMTOPEN(LU_RULES_OUT, "ENGINE.ZMT");
    bool whole = true;
    std::string line;
    for (int k = 1; k <= RULE_LINES && whole; ++k) {
        whole = io::readLine(LU_RULES_IN, line);
        if (whole) io::writeLine(LU_RULES_OUT, text::trimRight(line.substr(0, std::min<std::size_t>(line.size(), RULE_WIDTH))));
    }
    ZMTCLOSE(LU_RULES_IN, 0);
    ZMTCLOSE(LU_RULES_OUT, 0);
    return whole;
}

// Coefficients, lags, factor and differencing counts and the constants of
// both model tables; the transforms are left as the first reset set them.
void clearModelTables() {
    MODTAB.COEF.fill(0.0);
    MODTAB.COEFSE.fill(0.0);
    MODTAB.LAGS.fill(0);
    MODTAB.NFAC.fill(0);
    MODTAB.NCOF.fill(0);
    MODTAB.NDIF.fill(0);
    MODTAB.LDIF.fill(0);
    MODTAB.CONST = 0;
    MODTAB.CONSTSE = 0;
    COV = {};
    MODTAB.ICONST = 0;
    MODTAB.NPMOD = 0;
    INPMOD.PWCOEF.fill(0.0);
    INPMOD.LPWLAG.fill(0);
    INPMOD.NPWFAC.fill(0);
    INPMOD.NPWCOF.fill(0);
    INPMOD.NPWDIF.fill(0);
    INPMOD.LPWDIF.fill(0);
    INPMOD.PWCON.fill(0.0);
    INPMOD.IPWCON.fill(0);
}

// The shared data of every stage back to their run-start values.
void mainReset() {
    SER.XVAL.fill(0.0);
    SER.ZRAW.fill(0.0);
    SER.SERNAM.fill(std::string(NAME_LENGTH, ' '));
    SER.OUTSTM = std::string(NAME_LENGTH, ' ');

    clearModelTables();
    MODTAB.STABND = 0.98;

    clearWorkSpace();
    FIN = FinalModelArea{};
    FDR = ForecastDriverArea{};
    FIT = FitMeasures{};
    STG = StageCounterArea{};
    EST = EstimationStageArea{};
    forgetFits();
    forgetFormSearches();
    forgetChiSquareTails();
    resetModelBuildingState();
    resetReportState();

    ENT.NF = 0;
    setOptints({20, 21, 22, 26, 144}, 0);
    optreal(1) = 1.0;
    optreal(16) = 1.0;
    // The periodicity is still the previous call's: the argument checks set
    // the lag bound again from the data of this call.
    if (SER.NPER == 12 || SER.NPER == 1) MBS.MAXLAG = 3;
    else if (SER.NPER == 4) MBS.MAXLAG = 4;
    OPT.OBJ1 = 0;
    int timeMode = 1;
    NOW1(timeMode);
    FSV.TSTART = FSV.TSTAMP;
    FSV.LUOUT = 14;
    INI.MAXLIN = COPY_LINE_LIMIT;
    std::vector<std::string> prewhitening;
    for (int k = 1; k <= MAX_SERIES; ++k) prewhitening.push_back(numbered("PW", k, ".123"));
    IRIDA(prewhitening);
}

// Deletes the work files an earlier run left, and the result files the run
// writes that the list misses.
void deleteWorkFiles() {
    std::vector<std::string> names(kWorkFiles.begin(), kWorkFiles.end());
    names.insert(names.end(), kResultsOffTheList.begin(), kResultsOffTheList.end());
    IRIDA(names);
}

// The seed line of the run log: the text, the seed in columns 40-49.
void logSeed(std::string_view what, int seed) {
    logLine(text::fixed(text::fixed(what, 39) + fmt::write("(I10)", {seed}), 60));
}

// SEED.ZMT's seed, else the fixed default kept in SEED.TMZ: the same data
// give the same simulated limits run after run. A SEED.ZMT that holds no
// integer is taken as absent.
void seedTheRun() {
    int seed = 0;
    if (fileExists("SEED.ZMT") && readTriggerValue("SEED.ZMT", seed)) {
        logSeed("USER READS SEED DROM SEED.ZMT ", seed);
        setRunSeed(SeedSource::SeedFile, seed);
    } else {
        seed = DEFAULT_SEED;
        logSeed("USER TAKES THE DEFAULT SEED ", seed);
        writeFreeForm("SEED.TMZ", {seed});
        setRunSeed(SeedSource::Default, seed);
    }
    optreal(opt::SEED) = seed;
}

// The array-data mode of this call and a pending replacement of the array file.
void settleArrayMode() {
    if (ENT.IMODE0 >= 2) {
        IRIDA("ARRAY.API");
        trigger(TRIG_ARRAY_API) = 0;
    } else {
        ENT.IABJ = fileExists("ARRAY.API") ? 1 : 0;
        trigger(TRIG_ARRAY_API) = ENT.IABJ;
    }
}

// A problem-set name as a file of the run folder: what follows its last
// path separator, blank when nothing usable is left. A name read from a
// file never reaches outside the run folder.
std::string runFolderName(std::string_view name) {
    std::string leaf = text::trim(name);
    if (const auto cut = leaf.find_last_of("/\\:"); cut != std::string::npos) leaf.erase(0, cut + 1);
    for (char c : leaf)
        if (static_cast<unsigned char>(c) < 32 || c == 127) return "";
    return leaf == "." || leaf == ".." ? "" : leaf;
}

// The first line of a file, cut to `width` characters ("" when it has none).
std::string firstLine(std::string_view name, std::size_t width) {
    std::string line;
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, name);
    io::readLine(unit, line);
    FILECL(unit, 0, 99999);
    return text::fixed(line, width);
}

// With SIG.ZMT in modes 4 and up: the result files of the problem set named
// by LAST.INP (its name with each result extension in place of its own).
void deletePreviousProblemSetFiles() {
    if (!fileExists("LAST.INP") || trigger(TRIG_SIG) != 1 || ENT.IMODE < 4) return;
    const std::string name = runFolderName(firstLine("LAST.INP", NAME_LENGTH));
    IRIDA("LAST.INP");
    if (name.size() <= 4) return;  // no stem before the extension
    const std::string stem = name.substr(0, name.size() - 4);
    for (const char* ext : {".HTM", ".EQU", ".RHS", ".PRO", ".CSV", ".XML", ".FUM", ".MOD"}) IRIDA(stem + ext);
}

}  // namespace

std::span<const std::string_view> startOfRunWorkFiles() { return kWorkFiles; }

void INITIAL() {
    Routine routine("INIT");
    setOptints({10, 21, 22}, 0);
    setOptintRange(12, 17, 0);

    // The customer mode of short series stays off unless its marker is here.
    if (fileExists("OSPRINAL.ZMT")) {
        std::cerr << " OSPRINAL.ZMT EXSTS\n";
    } else {
        writeFreeForm("OSPRINAL.000", {1});
    }
    closeOpenUnits();

    int timeMode = 1;
    NOW1(timeMode);
    countRun(secondsOfStamp(FSV.TSTAMP));
    firstReset();
    std::vector<std::string> stepFiles;
    for (int step = 1; step <= ROLL_STEP_FILES; ++step)
        for (const char* ext : {".TXT", ".DET", ".SNP", ".EQU", ".INT", ".PRO", ".SCA"})
            stepFiles.push_back(numbered("ROLL0", step, ext));
    IRIDA(stepFiles);
    secondReset();

    if (!copyRules()) {
        IRETC = RC_ENGINE_GO;
        return;
    }
    if (ENT.IMODE == 2 || ENT.IMODE == 3) IRIDA("VELXLITE.ZMT");
    mainReset();
    deleteWorkFiles();
    if (ENT.IMODE == 2 || ENT.IMODE == 3) IRIDA("LIMITVAL.ZMT");
    else COPY("LIMITVAL.ZMT", "LIMITVAL.XXX");
    if (!fileExists("POOL.ZMT")) IRIDA("POOLCOEF.CSV");

    TRIGGER();
    seedTheRun();
    MAKEBJ1A();
    MAKEBJ1B();
    MAKEBJ1C();
    if (TRG.ICTLFL == 1)
        for (const char* name : {"CONVERGE.ZMT", "STEPUPDE.ZMT", "NOARIMA.ZMT", "NOTREND.ZMT"}) IRIDA(name);
    TRC.DETNAM = text::fixed("DETAILS.HTM", 12);
    COPY("VELXLITE.DYN", "VELXLITE.ZMT");
    COPY("OTHER.MDL", "OTHER.BUP");
    settleArrayMode();
    if (trigger(TRIG_MAXLAG) == 1) readTriggerValue("MAXLAG.ZMT", MBS.MAXLAG);
    OPT.PWNAME.fill(std::string(12, ' '));
    if (trigger(TRIG_ROLLING) == 1) IRIDA("STARTMOD.123");
    deletePreviousProblemSetFiles();
    COPY("CURRENT.INP", "LAST.INP");
    if (fileExists("ARRAY.APP")) {
        COPY("ARRAY.APP", "ARRAY.API");
        ENT.IABJ = 1;
        trigger(TRIG_ARRAY_API) = 1;
        IRIDA("ARRAY.APP");
    }
    if (TRG.ISNOOP == 1) {
        trigger(TRIG_NOMGMT) = 0;
        optint(145) = 0;
    }
    INI.ISWISS = fileExists("SWISS.ZMT") ? 1 : 0;
    // The file services have logged any file they could not open; the
    // initialisation itself fails only on the rules file.
    IRETC = RC_OK;
}

}  // namespace tamberly
