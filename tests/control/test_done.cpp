// The end-of-run clean-up: the work files it removes, the result copies by
// mode and trigger, the per-series purge, the pooled-coefficient table, the
// cleansed problem set and the saved model's dated name.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/control/done.h"
#include "engine/core/text.h"
#include "engine/data/day_serial.h"
#include "engine/forecast/final_model.h"
#include "tests/control/control_state.h"
#include "tests/control/run_folder_files.h"

using namespace tamberly;
using vxtest::folderFiles;
using vxtest::newFiles;
using vxtest::present;
using vxtest::readLines;
using vxtest::touch;
using vxtest::touchAll;
using Lines = std::vector<std::string>;
using Names = std::set<std::string>;

namespace {

// Result files the clean-up copies under the output series' name.
const Lines kResultSources = {"VELTRIX.ELA", "ELASTIC.RPT",  "PMMLDAT.TXT", "PMMLMOD.TXT",
                              "FIRMIN.HTM",  "EQUATION.TXT", "BREAKIN.TXT", "BREAKOUT.TXT"};

// Work files of a run that the clean-up removes while the trace is off.
const Lines kWorkFiles = {"ADJUSTED.XXX", "DATARET.601", "MOD.601",     "BARRIER.TXT",  "DATARET.RET",  "TEMP1.ZMT",
                          "STORE.PCH",    "DATARET.123", "QUICKF.MOD",  "STARTMOD.123", "FAST.ORI",     "PWSTUFF.ZMT",
                          "TESTDAY.HTM",  "STORERHS.123", "VX50PRO.HW", "CANWE.TXT",    "TRIM.DAT",     "VELXLITE.ZMT",
                          "B33.ZMT",      "DATAYOU.THX", "FITRESID.123", "SORT.001",    "REWIND.TXT",   "STAGE2.123",
                          "TRIGGER.RPT",  "DATAYOU.123", "PW001.123",   "PW150.123",    "KILLFREE.ZMT", "TEST.ZMT",
                          "DTARRR.001",   "SPY.123",     "FAST.TMP",    "ZMTSCR.W2"};

// Work files removed whatever the trace switch.
const Lines kAlwaysRemoved = {"SIMHIST.TXT", "RESIDACF.TXT", "TEMP4.ZMT", "ALLIN.ZMT", "TEST.ZZZ",
                              "TEMP.TXT",    "BEGHIST.TXT",  "ENDHIST.TXT", "WDD.OUT"};

// Starts each test in mode 4 with one output series SALES and no saved-model dates. Tests put
// files in the run folder, set triggers or options, call DONE with a call-site tag and then look
// at what is left; tag 10 is the normal end.
class CleanUp : public vxtest::ControlState {
protected:
    void SetUp() override {
        ControlState::SetUp();
        ENT.IMODE = ENT.IMODE0 = 4;
        outputSeries("SALES");
        SER.NSERIN = 2;
        // IDAY0 and FIN feed the date in a saved model's name, so both are reset here and the
        // dated test sets its own values.
        DSN.IDAY0 = -1;
        FIN = FinalModelArea{};
    }
    static void outputSeries(const std::string& name) {
        SER.NSERIE = 1;
        SER.SERNAM(1) = text::fixed(name, NAME_LENGTH);
        setOutputStem(name);
    }
    // Sets the trigger in memory, so no trigger file has to exist. MAXCOMBO.ZMT and KESTELME.XXX
    // work the other way: the tests switch them on by creating the file.
    static void on(int slot) { TRG.ITRIGGER(static_cast<std::size_t>(slot)) = 1; }
    // Each file holds its own name and three trailing blanks. A copy therefore tells which source
    // it came from, and whether its lines were trimmed.
    static void touchEach(const Lines& names) {
        for (const auto& name : names) touch(name, name + "   \n");
    }
    static void copyFixture(const std::string& name, const std::string& as) {
        std::filesystem::copy_file(vxtest::fixture("runinit/" + name), as, std::filesystem::copy_options::overwrite_existing);
    }
    static Lines fixtureLines(const std::string& name) { return readLines(vxtest::fixture("runinit/" + name)); }
    // The files named stem.* that appeared.
    static Names copiesOf(const Names& added, const std::string& stem) {
        Names copies;
        // The dot belongs to the match, so for the stem SALES a file such as SALES-CLE.ASC is not
        // counted.
        for (const auto& name : added)
            if (name.rfind(stem + ".", 0) == 0) copies.insert(name);
        return copies;
    }
};

// ---- the normal end -----------------------------------------------------

TEST_F(CleanUp, ACleanRunLeavesTheResultCopiesAndNoWorkFiles) {
    touchEach(kResultSources);
    touchEach(kWorkFiles);
    touchEach(kAlwaysRemoved);
    // Of these six files PAR.CON alone is expected to survive; the saved model and SALES.AC3 go
    // although they bear the output stem.
    touchAll({"PAR.CON", "FUTURE.VAL", "PASS2MOD.123", "TIMETELL.009", "SALES.MOD", "SALES.AC3"});
    int unit = 0;
    FIOGTU(unit);
    // Left open on purpose: the clean-up has to close the unit as well as delete the file, which
    // is missing from the expected names.
    io::open(unit, "ZMTSCR.W1");
    DONE(10);

    Names expected;
    // The sources stay beside their copies, so the folder ends with eight sources, eight SALES
    // files and PAR.CON.
    for (const auto& name : kResultSources) expected.insert(name);
    expected.insert({"PAR.CON", "SALES.EQU", "SALES.ELA", "SALES.RPT", "SALES.PMD", "SALES.PMM", "SALES.STA", "SALES.BIN",
                     "SALES.BOT"});
    EXPECT_EQ(folderFiles(), expected);
    EXPECT_FALSE(io::isConnected(unit));
    EXPECT_EQ(readLines("SALES.RPT"), Lines{"ELASTIC.RPT"});  // a line copy, trailing blanks removed
    EXPECT_EQ(readLines("SALES.STA"), Lines{"FIRMIN.HTM"});
}

// One row of the mode table: the inputs are the mode and two triggers, the results are the SALES
// copies that must appear and whether ENGINE.ZMT outlives the clean-up.
struct ModeCase {
    int mode;
    bool rolling;
    bool noaux;
    Names copies;
    bool controlFileKept;
};

TEST_F(CleanUp, TheResultCopiesFollowTheModeAndTheTriggers) {
    const Names all = {"SALES.EQU", "SALES.ELA", "SALES.RPT", "SALES.PMD", "SALES.PMM", "SALES.STA", "SALES.BIN", "SALES.BOT"};
    // Mode 4 makes all eight copies, but with the rolling trigger on it makes just EQU, BIN and
    // BOT. Modes 1 and 6 make none. ENGINE.ZMT goes in the rows for modes 2 and 3 and stays in the
    // others.
    const ModeCase cases[] = {
        {0, false, false, {"SALES.ELA", "SALES.RPT"}, true},
        {1, false, false, {}, true},
        {2, false, false, {"SALES.PMD", "SALES.PMM", "SALES.STA"}, false},
        {3, false, true, {"SALES.PMD", "SALES.PMM"}, false},
        {4, false, false, all, true},
        {4, true, false, {"SALES.EQU", "SALES.BIN", "SALES.BOT"}, true},
        {6, false, false, {}, true},
    };
    for (const ModeCase& c : cases) {
        vxtest::RunFolder fresh;
        // A new folder does not clear the triggers, which live in memory; without this reset the
        // rolling trigger of one row would still be on in the next.
        TRG = TriggerArea{};
        if (c.rolling) on(TRIG_ROLLING);
        if (c.noaux) on(TRIG_NOAUX);
        ENT.IMODE = c.mode;
        touchEach(kResultSources);
        touch("ENGINE.ZMT");
        // Taken after the sources are in place, so that only files made by DONE count as new.
        const Names before = folderFiles();
        DONE(10);
        EXPECT_EQ(copiesOf(newFiles(before, folderFiles()), "SALES"), c.copies) << c.mode << c.rolling << c.noaux;
        EXPECT_EQ(present("ENGINE.ZMT"), c.controlFileKept) << c.mode;
    }
}

TEST_F(CleanUp, WhileSnoopingTheScratchFilesStayAndMuteHasNoEffect) {
    TRG.ISNOOP = 1;
    // MUTE would normally purge SALES.ERR and BREAKIN.TXT, as the mute test below shows. Here both
    // must stay because ISNOOP is 1.
    on(TRIG_MUTE);
    touchEach(kWorkFiles);
    touchEach(kAlwaysRemoved);
    touchAll({"SALES.ERR", "BREAKIN.TXT"});
    DONE(12);
    for (const auto& name : kWorkFiles) EXPECT_TRUE(present(name)) << name;
    for (const auto& name : kAlwaysRemoved) EXPECT_FALSE(present(name)) << name;
    EXPECT_TRUE(present("SALES.ERR"));
    EXPECT_TRUE(present("BREAKIN.TXT"));
}

TEST_F(CleanUp, OnlyTheNormalEndKeepsTheSavedModelAndTheStatisticsPage) {
    for (int itag : {10, 12, 3}) {
        vxtest::RunFolder fresh;
        TRG = TriggerArea{};
        on(TRIG_SAVEMOD);
        on(TRIG_PALONEX);
        touch("PASS2MOD.123", "MODEL LINE\n");
        // There is no FIRMIN.HTM in this folder, so a SALES.STA that appears has another source
        // than in the first test.
        touchAll({"STAT.HTM", "EARLYSIG.TXT", "SALES.AC3"});
        DONE(itag);
        // Tag 10 makes SALES.MOD and SALES.STA and removes EARLYSIG.TXT and SALES.AC3. Tags 12 and
        // 3 do the opposite on all four, so an early end neither publishes the model nor clears
        // those two files.
        const bool normal = itag == 10;
        EXPECT_EQ(present("SALES.MOD"), normal) << itag;
        EXPECT_EQ(present("SALES.STA"), normal) << itag;
        EXPECT_EQ(present("EARLYSIG.TXT"), !normal) << itag;
        EXPECT_EQ(present("SALES.AC3"), !normal) << itag;
    }
}

TEST_F(CleanUp, ADatedOutputSeriesSavesItsModelUnderTheDateOfItsFirstModelledDay) {
    on(TRIG_SAVEMOD);
    outputSeries("__010120SALES");
    int serial = 0;
    FINDSEQ(serial, 1, 1, 2020);
    // Day n of the series is IDAY0 + n, so taking 1 off the serial of 1 January 2020 makes that
    // date day 1, in line with the 010120 in the name.
    DSN.IDAY0 = serial - 1;
    FIN.NDROP = 10;
    OPT.IFIRST = 4;  // day IDAY0 + 10 + 4 - 1: 13 January 2020
    touch("PASS2MOD.123", "MODEL LINE   \n");
    DONE(10);
    // The six digits change from 010120 to 011320 (month, day, year) and the rest of the stem
    // stays. The model line also loses its trailing blanks.
    EXPECT_EQ(readLines("__011320SALES.MOD"), Lines{"MODEL LINE"});
    EXPECT_FALSE(present("__010120SALES.MOD"));

    // Without SAVEMOD.ZMT a stored model of the stem goes.
    TRG.ITRIGGER(TRIG_SAVEMOD) = 0;
    // The file to be deleted bears the stem as given, not the shifted date used when saving.
    touch("__010120SALES.MOD");
    DONE(10);
    EXPECT_FALSE(present("__010120SALES.MOD"));
}

// ---- triggers --------------------------------------------------------------

struct TriggerCase {
    const char* what;
    // Runs after the reset and after the candidate files exist, just before DONE, so it can add a
    // file, a trigger or an option.
    std::function<void()> arrange;
    Lines removed;
    Lines kept;
};

TEST_F(CleanUp, TriggerFilesDecideFurtherDeletions) {
    // The row "none" is the baseline: without a trigger the listed files stay. Each other row then
    // shows which deletions its own switch adds; FITTED.TXT, for one, goes with NOAUX.ZMT and
    // stays in the rest.
    const TriggerCase cases[] = {
        {"MAXCOMBO.ZMT", [] { touch("MAXCOMBO.ZMT"); }, {"NOARIMA.ZMT", "NODIF.ZMT", "STEPUPDE.ZMT"}, {"MAXCOMBO.ZMT"}},
        {"none", [] {}, {}, {"NOARIMA.ZMT", "NODIF.ZMT", "STEPUPDE.ZMT", "NUMBFORE.ZMT", "ASC.012", "FITTED.TXT"}},
        {"OSPRINAL.ZMT", [] { on(TRIG_OSPRINAL); }, {"NUMBFORE.ZMT"}, {"FITTED.TXT"}},
        {"NOAUX.ZMT", [] { on(TRIG_NOAUX); }, {"ASC.012", "HISTFORE.TXT", "FITTED.TXT"}, {"NUMBFORE.ZMT"}},
        {"intermittent demand", [] { OPT.OPTINT(144) = 1; }, {"EQUATION.TXT", "VERBAL.TXT"}, {"FITTED.TXT"}},
    };
    for (const TriggerCase& c : cases) {
        vxtest::RunFolder fresh;
        TRG = TriggerArea{};
        // This option lies outside TRG, so the reset above does not reach it.
        OPT.OPTINT(144) = 0;
        SER.NSERIN = 2;
        // Mode 1 makes no result copies, as the mode table shows, which leaves the deletions as
        // the thing under test.
        ENT.IMODE = 1;
        touchAll({"NOARIMA.ZMT", "NODIF.ZMT", "STEPUPDE.ZMT", "NUMBFORE.ZMT", "ASC.012", "HISTFORE.TXT", "FITTED.TXT",
                  "EQUATION.TXT", "VERBAL.TXT", "PW002.123"});
        c.arrange();
        DONE(10);
        for (const auto& name : c.removed) EXPECT_FALSE(present(name)) << c.what << " " << name;
        for (const auto& name : c.kept) EXPECT_TRUE(present(name)) << c.what << " " << name;
    }
}

struct MuteCase {
    bool kestelme;
    bool palonex;
};

// SALES.SAV survives only in the case with KESTELME.XXX and SALES.CSV only in the case with
// PALONEX; the other purged files go in all three cases.
TEST_F(CleanUp, MutePurgesThePerSeriesFilesExceptWhatOtherTriggersKeep) {
    const Lines purged = {"SALES.ERR", "SALES.B01", "SALES.B03", "SALES.M", "SALES.DA", "SALES.QUE", "SALES.EQU",
                          "SALES.RPT", "BREAKIN.TXT", "DIRINFO.TXT", "HISTFORE.TXT"};
    // OTHER.ERR has a purged extension but another stem, so it shows that the purge is bound to
    // the run's own series. The SALES files here show that it goes by extension too.
    const Lines untouched = {"SALES.ELA", "SALES.AC1", "SALES.AC2", "SALES.ASC", "OTHER.ERR"};
    for (const MuteCase& c : {MuteCase{false, false}, MuteCase{true, false}, MuteCase{false, true}}) {
        vxtest::RunFolder fresh;
        TRG = TriggerArea{};
        on(TRIG_MUTE);
        if (c.palonex) on(TRIG_PALONEX);
        if (c.kestelme) touch("KESTELME.XXX");
        ENT.IMODE = 1;
        touchEach(purged);
        touchEach(untouched);
        touchAll({"SALES.SAV", "SALES.CSV"});
        DONE(12);
        for (const auto& name : purged) EXPECT_FALSE(present(name)) << name;
        for (const auto& name : untouched) EXPECT_TRUE(present(name)) << name;
        EXPECT_EQ(present("SALES.SAV"), c.kestelme);
        EXPECT_EQ(present("SALES.CSV"), c.palonex);
    }
}

TEST_F(CleanUp, ArrayModePurgesUnderTheShortStem) {
    on(TRIG_MUTE);
    ENT.IMODE = 0;
    // In mode 0 the purge uses the first eight characters, LONGNAME, so the file under the full
    // ten-character name is left alone.
    outputSeries("LONGNAME12");
    touchAll({"LONGNAME.ERR", "LONGNAME12.ERR"});
    DONE(12);
    EXPECT_FALSE(present("LONGNAME.ERR"));
    EXPECT_TRUE(present("LONGNAME12.ERR"));
}

// ---- pooled coefficients, cleansed problem set, group file -------------

TEST_F(CleanUp, EachPooledSeriesAddsItsColumnToPoolcoef) {
    on(TRIG_POOL);
    copyFixture("EQUATION.CSV", "EQUATION.CSV");
    DONE(10);
    // The series name and the values share a 14-character column, the values with four decimals.
    // The first series creates the table; later ones widen it.
    EXPECT_EQ(readLines("POOLCOEF.CSV"), (Lines{"\"           PARAMETER              \",\"         SALES\",",
                                                "\"CONSTANT                            \",       12.5000,",
                                                "\"AR(1)                               \",        0.6173,",
                                                "\"X1 LAG 0                            \",       -1.2500,"}));
    EXPECT_TRUE(present("EQUATION.CSV"));
    EXPECT_FALSE(present("POOLCOEF.OLD"));

    // A second series with one parameter fewer: every pooled row stays.
    outputSeries("PRICE");
    // DONE reads the fixed name EQUATION.CSV and leaves the file in place, so the second series
    // has to overwrite it.
    copyFixture("EQUATION2.CSV", "EQUATION.CSV");
    DONE(10);
    EXPECT_EQ(readLines("POOLCOEF.CSV"), fixtureLines("POOLCOEF.expected"));
    EXPECT_FALSE(present("POOLCOEF.OLD"));

    // Without POOL.ZMT the table is left alone.
    TRG.ITRIGGER(TRIG_POOL) = 0;
    // EQUATION.CSV is still there from PRICE, so an OTHER column would be possible; the unchanged
    // table shows that the trigger decides.
    outputSeries("OTHER");
    DONE(10);
    EXPECT_EQ(readLines("POOLCOEF.CSV"), fixtureLines("POOLCOEF.expected"));
}

TEST_F(CleanUp, TheCleansedProblemSetReplacesTheOutputHistoryInItsPlace) {
    on(TRIG_CLEANSED);
    SER.NOB = 6;
    copyFixture("ADJUSTED.TXT", "ADJUSTED.TXT");
    // Both sets pass through the same CURRENT.ASC and the same SALES-CLE.ASC, so the second round
    // also proves that the earlier output is replaced.
    for (auto [set, expected] : {std::pair{"PROBLEM.ASC", "SALES-CLE.expected"}, std::pair{"ONE.ASC", "ONE-CLE.expected"}}) {
        copyFixture(set, "CURRENT.ASC");
        DONE(10);
        EXPECT_EQ(readLines("SALES-CLE.ASC"), fixtureLines(expected)) << set;
    }
    // A problem set of another length stops after its header.
    SER.NOB = 7;
    // CURRENT.ASC is still ONE.ASC from the last round, which matched at NOB 6. With 7 the lengths
    // differ and the output ends after the 11 header lines.
    DONE(10);
    const Lines one = fixtureLines("ONE.ASC");
    const Lines header(one.begin(), one.begin() + 11);
    EXPECT_EQ(readLines("SALES-CLE.ASC"), header);
}

TEST_F(CleanUp, AGroupRunKeepsItsInterimForecasts) {
    // SALES is filled to eight characters and GROUPT follows from the ninth; that second part
    // names the file kept, GROUPT.PRO.
    SER.OUTSTM = text::fixed("SALES   GROUPT", NAME_LENGTH);
    touch("VX50PRO.123", "FORECASTS\n");
    DONE(10);
    EXPECT_EQ(readLines("GROUPT.PRO"), Lines{"FORECASTS"});
}

TEST_F(CleanUp, TheCleanUpLeavesTheStatusAndTracesItsCallSite) {
    io::open(LU_RUNLOG, "VELTRIX.TXT");
    TRC.LUTRC = LU_RUNLOG;
    IRETC = 2245;
    DONE(12);
    EXPECT_EQ(IRETC, 2245);
    // Closed before reading, so that the trace lines are in the file.
    io::close(LU_RUNLOG);
    const Lines log = readLines("VELTRIX.TXT");
    // Searches for a line that begins with the trace mark; its last two digits are the tag 12
    // passed to DONE.
    EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("   2DONE12", 0) == 0; }),
              log.end());
}

TEST_F(CleanUp, ASeriesNameThatReachesOutsideCopiesIntoTheRunFolder) {
    std::filesystem::create_directories("run");
    std::filesystem::create_directories("outside");
    // MUTE purges both extensions, so these files would vanish if the series name were used as a
    // path.
    touchAll({"outside/S.ERR", "outside/S.SAV"});
    const Names before = folderFiles("outside");
    std::filesystem::current_path("run");
    on(TRIG_MUTE);
    ENT.IMODE = 0;
    SER.SERNAM(1) = text::fixed("../outside/S", NAME_LENGTH);
    // The length of ../outside/S: 3 + 8 + 1 = 12.
    SER.LOUTST = 12;
    SER.OUTSTM = text::fixed("../outside/S", NAME_LENGTH);
    touch("VELTRIX.ELA");
    DONE(10);
    EXPECT_EQ(folderFiles("../outside"), before);
    EXPECT_EQ(folderFiles().size(), 2u);  // VELTRIX.ELA and its copy under a plain name
    std::filesystem::current_path("..");
}

}  // namespace
