// Run initialisation: the run counter, the rules file, the deletions, the
// resets, the seed, the array mode, the previous problem set's files, the
// per-series result files, and two initialisations in one process.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/control/catalogue.h"
#include "engine/control/initial.h"
#include "engine/control/run_seed.h"
#include "engine/core/text.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/bjuid.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/model_building_state.h"
#include "tests/control/control_state.h"
#include "tests/control/run_folder_files.h"

using namespace tamberly;
using vxtest::folderFiles;
using vxtest::present;
using vxtest::readLines;
using vxtest::touch;
using vxtest::touchAll;
using Lines = std::vector<std::string>;

namespace {

// Resets the shared areas that carry over between calls, then leaves each test to put files into a
// scratch folder, run INITIAL or INITIAM and check the files, trigger slots and shared fields left
// behind. INI keeps the last run number read and CAT the message catalogues; left as they were, a
// count or a catalogue line from an earlier test could decide a later one. Tests start in mode 4,
// and a test that needs another mode sets it after this.
class RunInitialisation : public vxtest::ControlState {
protected:
    void SetUp() override {
        ControlState::SetUp();
        INI = RunInitArea{};
        CAT = CatalogueArea{};
        ENT.IMODE = ENT.IMODE0 = 4;
    }
    // The run log on unit 17, as the pass start leaves it.
    static void withRunLog() {
        // INITIAL closes the other open units but leaves this one, so the log can be opened before
        // the call. Tests that look at the log text close the unit first and then read the file.
        io::open(LU_RUNLOG, "VELTRIX.TXT");
        TRC.LUTRC = LU_RUNLOG;
    }
    // Fixes the clock so that values written to files can be compared literally: 10:30:20 is
    // 10*3600 + 30*60 + 20 = 37820, the second number of a MEM.TXT line. The lambda captures by
    // value because it is called after atTime has returned.
    static void atTime(int h, int m, int s) {
        clock::setSource([h, m, s] { return clock::LocalTime{2026, 3, 7, h, m, s}; });
    }
    // The default rules as a front end writes them into ENGINE.GO, with
    // trailing blanks the copy drops.
    static Lines rules() { return readLines(vxtest::fixture("control/ENGINE.CND")); }
    static void writeRules(const Lines& lines, const std::string& tail = "   ") {
        std::string text;
        for (const auto& line : lines) text += line + tail + "\n";
        touch("ENGINE.GO", text);
    }
    static int slot(int k) { return TRG.ITRIGGER(static_cast<std::size_t>(k)); }
};

// ---- run counter, markers, rules file --------------------------------

TEST_F(RunInitialisation, AFreshFolderStartsTheCountAndTheCatalogues) {
    // No ENGINE.GO exists here, and that is no error: the call ends with RC_OK. It is a rules file
    // that is present but too short that gives RC_ENGINE_GO.
    INITIAL();
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(readLines("MEM.TXT"), Lines{" 1 37820"});  // 10:30:20
    // MEMOLD.TXT takes the counter file found at the start, so a first run has nothing to put
    // there.
    EXPECT_FALSE(present("MEMOLD.TXT"));
    EXPECT_EQ(readLines("OSPRINAL.000"), Lines{" 1"});
    EXPECT_EQ(TRC.DETNAM, "DETAILS.HTM ");
    EXPECT_NE(retcatLine(RC_ENGINE_GO, CodeMatch::First).find("PROBLEMS WITH ENGINE.ZMT"), std::string::npos);
    EXPECT_NE(CAT.NOTCAT(80).find("THIS INITIAL MODEL"), std::string::npos);
}

TEST_F(RunInitialisation, TheRunCounterKeepsTheReadablePairsAndCountsOn) {
    // The new line gets the last number read plus one, 2 + 1 = 3. The old pairs stay in MEM.TXT
    // ahead of it and also go to MEMOLD.TXT.
    touch("MEM.TXT", " 1 100\n 2 200\n");
    INITIAL();
    EXPECT_EQ(readLines("MEM.TXT"), (Lines{" 1 100", " 2 200", " 3 37820"}));
    EXPECT_EQ(readLines("MEMOLD.TXT"), (Lines{" 1 100", " 2 200"}));

    // The lines after one that does not read are dropped.
    touch("MEM.TXT", " 4 100\n xx\n 9 900\n");
    // Reading stops at the line that does not parse, so 4 is the last number read and the new one
    // is 5, not 10. The pair 9 900 is lost from the file.
    INITIAL();
    EXPECT_EQ(readLines("MEM.TXT"), (Lines{" 4 100", " 5 37820"}));

    // Without a readable first line the count follows the number read last
    // in this process; a fresh process starts again at 1.
    touch("MEM.TXT", "garbage\n");
    // Nothing is readable, so the number still held in INI counts. That is 4, since the 5 of the
    // call before was written but not read, and the result is 5 again rather than 6.
    INITIAL();
    EXPECT_EQ(readLines("MEM.TXT"), Lines{" 5 37820"});
    INI = RunInitArea{};
    touch("MEM.TXT", "garbage\n");
    INITIAL();
    EXPECT_EQ(readLines("MEM.TXT"), Lines{" 1 37820"});
}

TEST_F(RunInitialisation, TheCustomerModeMarkerLeavesTheStateFileAlone) {
    // With this marker present the 0 in OSPRINAL.000 survives; in a folder without it the same
    // file ends up holding 1.
    touch("OSPRINAL.ZMT", "11\n");
    touch("OSPRINAL.000", "0\n");
    INITIAL();
    EXPECT_EQ(readLines("OSPRINAL.000"), Lines{"0"});
}

TEST_F(RunInitialisation, TheRulesFileBecomesTheControlFileLineByLine) {
    Lines go = rules();
    go.push_back("A 46TH LINE IS NOT COPIED");
    writeRules(go);
    touch("ENGINE.ZMT", std::string(60, 'x') + "\n" + std::string(50 * 30, '\n'));  // an older, longer control file
    INITIAL();
    EXPECT_EQ(IRETC, RC_OK);
    // One comparison covers three rules: the 46th line is left out, the trailing blanks are gone,
    // and nothing of the old file's 1500 blank lines remains behind the 45 new ones.
    EXPECT_EQ(readLines("ENGINE.ZMT"), rules());
    EXPECT_EQ(TRG.ICTLFL, 1);
}

// Fixes the order of the steps: the counter is advanced first, then the rules are copied, and the
// deletions, trigger scan, catalogues and seed follow. A failed copy is not rolled back, so the 44
// lines written stay, and the later steps must leave no trace.
TEST_F(RunInitialisation, AShortRulesFileEndsTheInitialisationWith2202) {
    Lines go = rules();
    go.pop_back();
    writeRules(go);
    touch("KILLFREE.ZMT");
    TRG.ITRIGGER(TRIG_NOARIMA) = 1;  // a scan would clear it: NOARIMA.ZMT is not here
    INITIAL();
    EXPECT_EQ(IRETC, RC_ENGINE_GO);
    EXPECT_EQ(readLines("ENGINE.ZMT"), go);  // what was written stays
    EXPECT_TRUE(present("KILLFREE.ZMT"));     // no deletions
    EXPECT_EQ(slot(TRIG_NOARIMA), 1);         // no trigger scan
    EXPECT_TRUE(text::trim(CAT.RETCAT(1)).empty());  // no catalogues
    EXPECT_FALSE(present("SEED.TMZ"));
    EXPECT_EQ(readLines("MEM.TXT"), Lines{" 1 37820"});  // the steps before the copy ran
}

// ---- deletions ---------------------------------------------------------

TEST_F(RunInitialisation, TheWorkFilesOfEarlierRunsGoAndOthersStay) {
    const auto list = startOfRunWorkFiles();
    // The size is pinned so that a name lost from the list or added by accident shows up. A
    // deliberate change to the list has to change this number, and the first or last name below if
    // it moves.
    ASSERT_EQ(list.size(), 217u);
    EXPECT_EQ(list.front(), "VX50PRO.123");
    EXPECT_EQ(list.back(), "OPTIMIZE.RPT");
    for (std::string_view name : list) {
        // Twelve characters are an 8.3 name: 8 + 1 + 3. Without a separator in it, a listed name
        // cannot lead out of the run folder.
        EXPECT_LE(name.size(), 12u) << name;
        EXPECT_EQ(name.find_first_of("/\\"), std::string_view::npos) << name;
        touch(std::string(name));
    }
    // PARAMOUT.TXT, the result dump, is a result file the list misses.
    touchAll({"ROLL0001.TXT", "ROLL0010.SCA", "ROLL0005.DET", "PW001.123", "PW150.123", "PARAMOUT.TXT"});
    // ROLL0011 and PW151 lie one past the numbered ranges that are deleted, 1 to 10 and 1 to 150,
    // so a loop running one step too far would remove them.
    const Lines kept = {"SALES.ASC", "ROLL0011.TXT", "PW151.123", "MYDATA.TXT", "VELTRIX.TXT", "LIMITVAL.XXX"};
    for (const auto& name : kept) touch(name);
    INITIAL();
    // LIMITVAL.XXX is on the list and yet among the names that must stay, so it is skipped here
    // and checked with the kept ones. SESAME.TXT is left out of the check.
    for (std::string_view name : list)
        if (name != "LIMITVAL.XXX" && name != "SESAME.TXT") {
            EXPECT_FALSE(present(std::string(name))) << name;
        }
    for (const char* name : {"ROLL0001.TXT", "ROLL0010.SCA", "ROLL0005.DET", "PW001.123", "PW150.123", "PARAMOUT.TXT"})
        EXPECT_FALSE(present(name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(present(name)) << name;

    // Names are found whatever their case.
    touchAll({"killfree.zmt", "Stage3.123"});
    // The listed spellings are in capitals, and on a file system that tells case apart a plain
    // delete by name would miss these two.
    INITIAL();
    EXPECT_FALSE(present("killfree.zmt"));
    EXPECT_FALSE(present("Stage3.123"));
}

// One row of the mode table: the mode handed in, the mode INITIAL leaves, and which of the two
// input files survive. Mode 5 is turned into 4; the other modes stay as given.
struct ModeCase {
    int mode;
    int modeAfter;
    bool lightCausalsKept;  // VELXLITE.ZMT
    bool limitRulesKept;    // LIMITVAL.ZMT
};

TEST_F(RunInitialisation, ModesDecideTheLightInputsAndTheLimitRules) {
    for (const ModeCase& c : {ModeCase{2, 2, false, false}, ModeCase{3, 3, false, false}, ModeCase{4, 4, true, true},
                              ModeCase{5, 4, true, true}, ModeCase{1, 1, true, true}}) {
        // The rows share one folder and one set of shared data, so the mode and all three files
        // are set afresh each time. Otherwise a row would start from what the row before had
        // deleted or changed.
        ENT.IMODE = ENT.IMODE0 = c.mode;
        touch("VELXLITE.ZMT", "A\n");
        touch("LIMITVAL.ZMT", "LIMITS\n");
        touch("LIMITVAL.XXX", "OLD\n");
        INITIAL();
        EXPECT_EQ(ENT.IMODE, c.modeAfter) << c.mode;
        EXPECT_EQ(present("VELXLITE.ZMT"), c.lightCausalsKept) << c.mode;
        EXPECT_EQ(present("LIMITVAL.ZMT"), c.limitRulesKept) << c.mode;
        // The kept copy is never deleted; outside modes 2 and 3 it is renewed.
        EXPECT_EQ(readLines("LIMITVAL.XXX"), Lines{c.limitRulesKept ? "LIMITS" : "OLD"}) << c.mode;
    }
}

TEST_F(RunInitialisation, CopiesOfTheLightInputsTheUserModelAndThePoolTable) {
    // VELXLITE.ZMT is made from the .DYN file and OTHER.BUP from the .MDL file. The fixture's mode
    // 4 matters here, because modes 2 and 3 remove VELXLITE.ZMT.
    touchAll({"VELXLITE.DYN", "OTHER.MDL", "POOLCOEF.CSV"});
    INITIAL();
    EXPECT_TRUE(present("VELXLITE.ZMT"));
    EXPECT_TRUE(present("OTHER.BUP"));
    EXPECT_FALSE(present("POOLCOEF.CSV"));  // no pooled project
    // POOLCOEF.CSV has to be created again, as the first call deleted it. This time POOL.ZMT
    // stands beside it, and that alone makes the difference.
    touchAll({"POOL.ZMT", "POOLCOEF.CSV"});
    INITIAL();
    EXPECT_TRUE(present("POOLCOEF.CSV"));
}

TEST_F(RunInitialisation, AControlFileRemovesTheTriggersItReplaces) {
    const Lines replaced = {"CONVERGE.ZMT", "STEPUPDE.ZMT", "NOARIMA.ZMT", "NOTREND.ZMT"};
    for (const auto& name : replaced) touch(name);
    // Without ENGINE.GO no control file is written, so the single trigger files are still in force
    // and must stay. The second call has the rules and removes all four.
    INITIAL();
    for (const auto& name : replaced) EXPECT_TRUE(present(name)) << name;
    writeRules(rules());
    INITIAL();
    for (const auto& name : replaced) EXPECT_FALSE(present(name)) << name;
}

TEST_F(RunInitialisation, OpenUnitsAreClosedButTheRunLogStays) {
    withRunLog();
    int pooled = 0;
    // One unit number is handed out by FIOGTU through its argument and the other is the fixed
    // number 30, so both ways of getting a unit are covered.
    FIOGTU(pooled);
    io::open(pooled, "LEFTOVER.TXT");
    io::open(30, "OTHER.TXT");
    INITIAL();
    EXPECT_FALSE(io::isConnected(pooled));
    EXPECT_FALSE(io::isConnected(30));
    EXPECT_TRUE(io::isConnected(LU_RUNLOG));
    for (int k = 1; k <= 40; ++k) EXPECT_EQ(FSV.IUNUSE(static_cast<std::size_t>(k)), 0) << k;
}

// ---- seed -------------------------------------------------------------

// Without SEED.ZMT every run takes the same seed, whatever the time.
TEST_F(RunInitialisation, WithoutASeedFileEveryRunTakesTheDefaultSeed) {
    for (const int hour : {0, 10, 23}) {
        // The clock moves on each pass, so a seed drawn from the time would differ between hours
        // 0, 10 and 23. The log is opened again each time because the pass before closed it.
        atTime(hour, 30, 20);
        withRunLog();
        INITIAL();
        EXPECT_EQ(OPT.OPTREAL(opt::SEED), DEFAULT_SEED) << hour;
        // the report's line says why, the rules' seed of 0 notwithstanding
        EXPECT_EQ(runSeedLine(), " RUN SEED:" + fmt::write("(I12)", {DEFAULT_SEED}) +
                                     " (THE DEFAULT: NO SEED.ZMT, AND THE RULES' SEED IS READ FOR A STARTING MODEL ONLY)");
        EXPECT_EQ(readLines("SEED.TMZ"), Lines{" " + std::to_string(DEFAULT_SEED)});
        io::close(LU_RUNLOG);
        const Lines log = readLines("VELTRIX.TXT");
        // rfind with start position 0 can match only at the beginning of the line, which makes it
        // a prefix test.
        const auto line = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("USER", 0) == 0; });
        ASSERT_NE(line, log.end());
        // The record has fixed columns: 39 for the text, 10 for the seed and 11 blanks, 60
        // characters in all.
        EXPECT_EQ(*line,
                  text::fixed("USER TAKES THE DEFAULT SEED", 39) + fmt::write("(I10)", {DEFAULT_SEED}) + std::string(11, ' '));
    }
}

TEST_F(RunInitialisation, ASeedFileGivesTheSeed) {
    touch("SEED.ZMT", "  12345\n");
    withRunLog();
    INITIAL();
    io::close(LU_RUNLOG);
    EXPECT_EQ(OPT.OPTREAL(opt::SEED), 12345.0);
    EXPECT_EQ(runSeedLine(), " RUN SEED:       12345 (READ FROM SEED.ZMT)");
    // SEED.TMZ is written when the default seed is taken, so a seed read from the file must leave
    // none.
    EXPECT_FALSE(present("SEED.TMZ"));
    const Lines log = readLines("VELTRIX.TXT");
    const auto line = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("USER", 0) == 0; });
    ASSERT_NE(line, log.end());
    EXPECT_EQ(line->size(), 60u);
    EXPECT_EQ(line->substr(0, 30), "USER READS SEED DROM SEED.ZMT ");
    // The seed sits right-aligned behind the 39 columns of text: 12345 is preceded by five blanks.
    EXPECT_EQ(line->substr(39, 10), "     12345");

    // A seed file without an integer is taken as absent.
    touch("SEED.ZMT", "none\n");
    INITIAL();
    EXPECT_EQ(OPT.OPTREAL(opt::SEED), DEFAULT_SEED);
    EXPECT_TRUE(present("SEED.TMZ"));
}

// ---- array mode, lag bound, switches ---------------------------------

struct ArrayCase {
    // The mode at the start; IMODE and IMODE0 both get it.
    int mode0;
    const char* file;  // the file present at the start, or ""
    int iabj;
    bool arrayFileAfter;
};

TEST_F(RunInitialisation, TheArrayModeFollowsTheModeAndTheArrayFiles) {
    for (const ArrayCase& c : {ArrayCase{0, "array.api", 1, true}, ArrayCase{1, "ARRAY.API", 1, true},
                               ArrayCase{0, "", 0, false}, ArrayCase{2, "ARRAY.API", 0, false},
                               ArrayCase{1, "ARRAY.APP", 1, true}, ArrayCase{2, "ARRAY.APP", 1, true}}) {
        // Each row gets its own folder, since an array file left by one row would switch the next
        // one on.
        vxtest::RunFolder fresh;
        ENT.IMODE = ENT.IMODE0 = c.mode0;
        // Cleared first, so that a 1 afterwards can only come from this call.
        ENT.IABJ = 0;
        if (*c.file) touch(c.file, "SERIES\n");
        // ARRAY.API switches array mode on in modes 0 and 1, while in mode 2 it is deleted and the
        // mode stays off. ARRAY.APP becomes ARRAY.API with its content kept and switches the mode
        // on in modes 1 and 2 alike.
        INITIAL();
        EXPECT_EQ(ENT.IABJ, c.iabj) << c.mode0 << c.file;
        EXPECT_EQ(slot(TRIG_ARRAY_API), c.iabj) << c.mode0 << c.file;
        // Both spellings are asked for because the first row creates the file in lower case and it
        // may keep that name.
        EXPECT_EQ(present("ARRAY.API") || present("array.api"), c.arrayFileAfter) << c.mode0 << c.file;
        EXPECT_FALSE(present("ARRAY.APP"));
        if (std::string(c.file) == "ARRAY.APP") {
            EXPECT_EQ(readLines("ARRAY.API"), Lines{"SERIES"});
        }
    }
}

TEST_F(RunInitialisation, TheLagBoundFollowsThePeriodicityOrMaxlagZmt) {
    // Periodicities 12 and 1 give a bound of 3, 4 gives 4, and 7 and 0 give 12.
    for (auto [nper, maxlag] : {std::pair{12, 3}, std::pair{1, 3}, std::pair{4, 4}, std::pair{7, 12}, std::pair{0, 12}}) {
        SER.NPER = nper;
        INITIAL();
        EXPECT_EQ(MBS.MAXLAG, maxlag) << nper;
    }
    // NPER is still 0 from the last pair, which by itself gives 12, so the 6 can only come from
    // the file.
    touch("MAXLAG.ZMT", " 6\n");
    INITIAL();
    EXPECT_EQ(MBS.MAXLAG, 6);
}

TEST_F(RunInitialisation, SnoopingAndTheFixedConfiguration) {
    touchAll({"SNOOP.ZMT", "NOMGMT.ZMT", "SWISS.ZMT"});
    // This word and the NOMGMT slot end at 0 whatever was set before or lies in the folder. ISNOOP
    // and ISWISS do follow their files, and ISWISS is worked out anew on each call, as removing
    // SWISS.ZMT shows.
    OPT.OPTINT(145) = 1;
    INITIAL();
    EXPECT_EQ(TRG.ISNOOP, 1);
    EXPECT_EQ(slot(TRIG_NOMGMT), 0);
    EXPECT_EQ(OPT.OPTINT(145), 0);
    EXPECT_EQ(INI.ISWISS, 1);
    std::filesystem::remove("SWISS.ZMT");
    INITIAL();
    EXPECT_EQ(INI.ISWISS, 0);
}

// ---- the previous problem set, and paths that leave the run folder -----

TEST_F(RunInitialisation, ThePreviousProblemSetsResultFilesGoWithSigZmtInMode4) {
    const Lines results = {"ABC.HTM", "ABC.EQU", "ABC.RHS", "ABC.PRO", "ABC.CSV", "ABC.XML", "ABC.FUM", "ABC.MOD"};
    // Deleting takes both conditions, mode 4 and SIG.ZMT. Each of the other two rows drops one of
    // them and must keep all eight result files.
    for (auto [mode, sig, deleted] : {std::tuple{4, true, true}, std::tuple{2, true, false}, std::tuple{4, false, false}}) {
        vxtest::RunFolder fresh;
        ENT.IMODE = ENT.IMODE0 = mode;
        for (const auto& name : results) touch(name);
        touchAll({"ABC.ASC", "ABC.ERR"});
        if (sig) touch("SIG.ZMT");
        // The previous problem set is found here: the stem ABC of ABC.ASC is joined with the
        // result extensions. ABC.ASC itself and ABC.ERR are not among them and stay. Afterwards
        // LAST.INP takes the content of CURRENT.INP, ready for the next run, whether or not
        // anything was deleted.
        touch("LAST.INP", "ABC.ASC\n");
        touch("CURRENT.INP", "NEW.ASC\n");
        INITIAL();
        for (const auto& name : results) EXPECT_EQ(present(name), !deleted) << mode << sig << name;
        EXPECT_TRUE(present("ABC.ASC"));
        EXPECT_TRUE(present("ABC.ERR"));
        EXPECT_EQ(readLines("LAST.INP"), Lines{"NEW.ASC"});
    }
}

TEST_F(RunInitialisation, NothingOutsideTheRunFolderIsDeleted) {
    // The run folder and a folder beside it.
    std::filesystem::create_directories("run");
    std::filesystem::create_directories("outside");
    // The stems match those given further down in LAST.INP, CURRENT.INP and the series names, and
    // two fixed work files are added. A deletion that followed a path out of the folder would
    // therefore find something to remove.
    const Lines outsideNames = {"XYZ.HTM", "XYZ.EQU", "XYZ.MOD", "ABC.HTM", "ABC.FUM", "X.INT", "X.ERR", "XCRIT.CSV",
                                "X001.LDR", "KILLFREE.ZMT", "STAGE1.123"};
    for (const auto& name : outsideNames) touch("outside/" + name);
    const auto before = folderFiles("outside");
    // This changes the directory of the whole process, and the file names used from here on are
    // relative to it. The absolute path below is built after the change so that it starts from the
    // run folder.
    std::filesystem::current_path("run");
    const std::string outside = std::filesystem::absolute("../outside").string();

    // The forms are a relative path with slashes, one with backslashes, an absolute path, a folder
    // without a file name, and a bare parent folder. The last two leave no usable stem.
    for (const std::string& last : {std::string("../outside/XYZ.ASC"), std::string("..\\outside\\XYZ.ASC"),
                                    outside + "/XYZ.ASC", std::string("../outside/"), std::string("..")}) {
        ENT.IMODE = ENT.IMODE0 = 4;
        touchAll({"SIG.ZMT", "XYZ.HTM"});
        touch("LAST.INP", last + "\n");
        touch("CURRENT.INP", "../outside/ABC.ASC\n");
        INITIAL();
        EXPECT_EQ(folderFiles("../outside"), before) << last;
        EXPECT_EQ(readLines("LAST.INP"), Lines{"../outside/ABC.ASC"});
    }
    // The problem set's name is taken within the run folder.
    touchAll({"XYZ.HTM", "XYZ.EQU"});
    touch("LAST.INP", "../outside/XYZ.ASC\n");
    // Only the last part of the path counts: ../outside/XYZ.ASC yields XYZ, and the XYZ files in
    // the run folder go while those outside stay.
    INITIAL();
    EXPECT_FALSE(present("XYZ.HTM"));
    EXPECT_FALSE(present("XYZ.EQU"));

    // A series name that reaches outside names files of the run folder only.
    for (const char* name : {"../outside/X", "..\\outside\\X", "/tmp/X"}) {
        // With a single series, number 1 is the output series, whose name INITIAM uses to build
        // the file names.
        SER.NSERIE = 1;
        SER.SERNAM(1) = text::fixed(name, NAME_LENGTH);
        INITIAM();
    }
    EXPECT_EQ(folderFiles("../outside"), before);
    // Undoes the change of directory, which would otherwise outlast the test.
    std::filesystem::current_path("..");
}

// ---- two calls in one process ------------------------------------------

// The state a run starts from, as text: every item the initialisation sets.
std::string cleanState() {
    // Everything is turned into one string, so that a single comparison covers it. Labels such as
    // nserie= help to find the place when two strings differ.
    std::ostringstream s;
    // Absolute values are added up so that leftovers of opposite sign cannot cancel; a sum of 0
    // means that no element was left over.
    auto sum = [](const auto& a) {
        double t = 0;
        for (const auto& v : a) t += std::fabs(static_cast<double>(v));
        return t;
    };
    for (int w : {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 26, 30, 31, 138, 142, 144, 145, 146})
        s << "optint" << w << "=" << OPT.OPTINT(static_cast<std::size_t>(w)) << " ";
    s << OPT.OPTREAL(1) << " " << OPT.OPTREAL(16) << " " << OPT.OPTREAL(40) << " " << OPT.NGROUP << " " << OPT.OBJ1 << "\n";
    for (int k : {17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 35, 36, 37, 38, 39, 40, 42, 43, 44, 46, 47, 48, 49, 50, 57})
        s << OPT.IPRSW(static_cast<std::size_t>(k));
    for (int k = 1; k <= TRIGGER_SLOTS; ++k) s << TRG.ITRIGGER(static_cast<std::size_t>(k));
    s << " ictlfl=" << TRG.ICTLFL << " isnoop=" << TRG.ISNOOP << "\n";
    double xval = 0;
    for (int j = 1; j <= XVAL_COLS; ++j)
        for (int i = 1; i <= XVAL_ROWS; ++i) xval += std::fabs(SER.XVAL(i, j));
    s << "nserie=" << SER.NSERIE << " xval=" << xval << " zraw=" << sum(SER.ZRAW) << " outstm=[" << SER.OUTSTM << "]";
    for (const auto& name : SER.SERNAM) s << (text::trim(name).empty() ? "" : "named");
    s << "\nmodtab ";
    // Runs over all series columns, not just the NSERIE in use, because leftovers of a larger
    // model sit in the higher ones. A coefficient row adds a "c" only if something in it is not
    // zero, so a clean table prints none.
    for (int j = 1; j <= MAX_SERIES; ++j) {
        for (int i = 1; i <= MAXCOEF; ++i)
            s << (MODTAB.COEF(i, j) != 0 || MODTAB.LAGS(i, j) != 0 || INPMOD.PWCOEF(i, j) != 0 || INPMOD.LPWLAG(i, j) != 0 ? "c" : "");
        s << MODTAB.NFAC(1, j) + MODTAB.NFAC(2, j) + INPMOD.NPWFAC(1, j) + INPMOD.NPWFAC(2, j) + MODTAB.NDIF(j) + INPMOD.NPWDIF(j)
          << MODTAB.NCOF(1, j) + INPMOD.NPWCOF(1, j) + MODTAB.LDIF(1, j) + INPMOD.LPWDIF(1, j) << MODTAB.XLAM(j)
          << MODTAB.XLAMC(j) << INPMOD.PWLAM(j) << INPMOD.PWLAMC(j);
    }
    s << " " << MODTAB.ICONST << MODTAB.CONST << MODTAB.STABND << "\nwork " << sum(WKS.RWS) << " " << sum(WKS.IWS) << "\n";
    s << "mbs " << sum(MBS.OBSMUL.raw()) << " " << MBS.MAXLAG << " " << MBS.MAXITR << " " << MBS.ISTAGE << " " << MBS.IHARD << " "
      << MBS.ISTEP << " " << MBS.NROLL0 << " " << sum(MBS.LUWORK) << "\n";
    s << "rpt " << RPT.NDSECT << RPT.IADJSW << RPT.KSKIPE << "[" << RPT.VERTXT << "][" << RPT.TPLTAB(1) << "]" << RPT.DWTAB(1, 1)
      << RPT.DWTAB(DW_ROWS, DW_COLS) << "\n";
    s << "est " << EST.NFIRST << " " << EST.NPASSX << " " << EST.NPASSE << " " << EST.NESTCT << " " << sum(EST.rsquared) << "\n";
    s << "fin " << FIN.RSQEQ << " " << FIN.NDROP << " " << FIN.INTDEM << " " << sum(FIN.ISHIFT) << " " << FIT.sse << " "
      << STG.NSTAGE << "\n";
    s << "misc " << FSV.LUOUT << " [" << FSV.TSTART << "] " << INI.MAXLIN << " " << INI.ISWISS << " " << ENT.NF << " "
      << ENT.IMODE << " " << ENT.IABJ << " [" << TRC.DETNAM << "] [" << OPT.PWNAME(1) << OPT.PWNAME(150) << "]\n";
    for (const auto& line : CAT.RETCAT) s << line;
    for (const auto& line : CAT.NOTCAT) s << line;
    return s.str();
}

// What a run leaves behind in the shared data and the folder.
void runLeavesItsState() {
    // All 146 words are overwritten, although cleanState prints just 21 of them.
    for (int w = 1; w <= 146; ++w) OPT.OPTINT(static_cast<std::size_t>(w)) = 7;
    OPT.OPTREAL(1) = OPT.OPTREAL(16) = OPT.OPTREAL(40) = 0.5;
    OPT.IPRSW.fill(3);
    OPT.NGROUP = 4;
    OPT.OBJ1 = 11;
    OPT.PWNAME.fill("PW001.123   ");
    TRG.ICTLFL = 1;
    SER.NSERIE = 3;
    SER.XVAL(10, 2) = 5;
    // The last cell of the array: a reset limited to the rows and columns in use would miss it.
    SER.XVAL(XVAL_ROWS, XVAL_COLS) = 1;
    SER.ZRAW(7) = 2;
    SER.SERNAM(2) = text::fixed("PRICE", NAME_LENGTH);
    SER.OUTSTM = text::fixed("SALES", NAME_LENGTH);
    MODTAB.COEF(3, 2) = 0.4;
    MODTAB.LAGS(3, 2) = 12;
    MODTAB.NFAC(1, 3) = 2;
    MODTAB.NCOF(1, 3) = 1;
    MODTAB.NDIF(3) = 1;
    MODTAB.LDIF(1, 3) = 12;
    MODTAB.XLAM(3) = 0;
    MODTAB.ICONST = 1;
    MODTAB.CONST = 3;
    MODTAB.STABND = 0.8;
    INPMOD.PWCOEF(1, 1) = 0.3;
    INPMOD.NPWFAC(2, 1) = 1;
    INPMOD.PWLAMC(1) = 0;
    WKS.RWS(99) = 1;
    WKS.IWS(5) = 2;
    MBS.OBSMUL(10) = 0.5;
    MBS.MAXITR = 5;
    MBS.ISTAGE = 7;
    MBS.IHARD = 1;
    MBS.ISTEP = 450;
    MBS.LUWORK(1) = 61;
    RPT.NDSECT = 9;
    RPT.IADJSW = 0;
    RPT.KSKIPE = 1;
    RPT.TPLTAB(1) = "M_CHRISTMAS";
    EST.NFIRST = 14;
    EST.NPASSE = 40;
    EST.rsquared(3) = 0.7;
    FIN.RSQEQ = 0.9;
    FIN.ISHIFT(2) = 1;
    FIN.NDROP = 3;
    FIT.sse = 0.8;
    STG.NSTAGE = 4;
    FSV.LUOUT = 60;
    ENT.NF = 12;
    ENT.IABJ = 0;
    TRC.DETNAM = "STAT.HTM    ";
    CAT.RETCAT(1) = "stale";
    // One name each from several groups of work files, so that the second call has deletions to
    // make as well.
    touchAll({"KILLFREE.ZMT", "STAGE2.123", "PW007.123", "ROLL0003.DET", "DATAYOU.123", "ZMT.RPT"});
}

TEST_F(RunInitialisation, TwoInitialisationsInOneProcessStartFromTheSameState) {
    writeRules(rules());
    // These two lead to LAST.INP and OTHER.BUP, which are checked at the end.
    touchAll({"CURRENT.INP", "OTHER.MDL"});
    INITIAL();
    ASSERT_EQ(IRETC, RC_OK);
    const std::string first = cleanState();
    // Comparing the two states would also pass if both were wrong in the same way, so some
    // starting values are pinned as numbers.
    EXPECT_EQ(MBS.OBSMUL(1), 1.0);
    EXPECT_EQ(MBS.MAXITR, 20);
    EXPECT_EQ(RPT.VERTXT, "     VERSION: 06/24/2017 09:25");
    EXPECT_EQ(RPT.DWTAB(1, 1), 0.81);
    EXPECT_EQ(MODTAB.STABND, 0.98);
    EXPECT_EQ(EST.NPASSX, 100);
    EXPECT_EQ(FSV.LUOUT, 14);
    EXPECT_EQ(INI.MAXLIN, 100000000);

    runLeavesItsState();
    ENT.IMODE = ENT.IMODE0 = 4;  // the entry sets the mode of the next call
    INITIAL();
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(cleanState(), first);
    for (const char* name : {"KILLFREE.ZMT", "STAGE2.123", "PW007.123", "ROLL0003.DET", "DATAYOU.123"})
        EXPECT_FALSE(present(name)) << name;

    // What outlives a call: the run count, the kept copies, the periodicity.
    EXPECT_EQ(readLines("MEM.TXT"), (Lines{" 1 37820", " 2 37820"}));
    for (const char* name : {"MEMOLD.TXT", "SEED.TMZ", "OTHER.BUP", "LAST.INP"}) EXPECT_TRUE(present(name)) << name;
    EXPECT_EQ(SER.NPER, 12);
    // The second call read run number 1 from MEM.TXT and wrote 2. INI keeps the number read, not
    // the one written.
    EXPECT_EQ(INI.lastRunNumber, 1);
}

// ---- the output series' result files ----------------------------------

TEST_F(RunInitialisation, TheOutputSeriesLosesTheResultFilesOfAnEarlierRun) {
    // The lead traces are numbered 001 to 099; SALES100.LDR is one past the end and belongs to the
    // kept names.
    const Lines deleted = {"SALES.INT", "SALES.ASK", "SALES.DA", "SALES.M", "SALES.B01", "SALES.ERR", "SALES.AC3",
                           "SALES.ASD", "SALES.PEK", "SALESCRIT.CSV", "SALES001.LDR", "SALES099.LDR"};
    const Lines kept = {"SALES.ASC", "SALES.ZZZ", "SALES100.LDR", "SALES.BAD", "OTHER.INT"};
    // Called before each INITIAM, because the first one removes the files the second has to be
    // tried on. SALES.RPT stands apart since its fate depends on the rolling trigger.
    auto prepare = [&] {
        for (const auto& name : deleted) touch(name);
        for (const auto& name : kept) touch(name);
        touch("SALES.RPT");
    };
    SER.NSERIE = 2;
    // The output series is the last one, here number 2; its name, without the padding, is the stem
    // of the files.
    SER.SERNAM(2) = text::fixed("SALES", NAME_LENGTH);
    // An arbitrary code set beforehand, to show that INITIAM neither clears nor replaces it.
    IRETC = 2245;
    prepare();
    INITIAM();
    EXPECT_EQ(IRETC, 2245);  // it never fails, and leaves the code alone
    for (const auto& name : deleted) EXPECT_FALSE(present(name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(present(name)) << name;
    EXPECT_FALSE(present("SALES.RPT"));

    // A rolling run keeps the report.
    prepare();
    TRG.ITRIGGER(TRIG_ROLLING) = 1;
    INITIAM();
    EXPECT_TRUE(present("SALES.RPT"));
    EXPECT_FALSE(present("SALES.INT"));
}

TEST_F(RunInitialisation, ADelphiSeriesKeepsItsResultFilesButNotItsLeadTraces) {
    SER.NSERIE = 1;
    SER.SERNAM(1) = text::fixed("DELPHI1", NAME_LENGTH);
    // The .INT and .ERR files, deleted for SALES above, stay for this name. The CRIT.CSV file and
    // both ends of the lead trace range go as usual.
    touchAll({"DELPHI1.INT", "DELPHI1.ERR", "DELPHI1CRIT.CSV", "DELPHI1001.LDR", "DELPHI1099.LDR"});
    INITIAM();
    EXPECT_TRUE(present("DELPHI1.INT"));
    EXPECT_TRUE(present("DELPHI1.ERR"));
    EXPECT_FALSE(present("DELPHI1CRIT.CSV"));
    EXPECT_FALSE(present("DELPHI1001.LDR"));
    EXPECT_FALSE(present("DELPHI1099.LDR"));
}

TEST_F(RunInitialisation, ArrayModeCutsTheStemToEightCharacters) {
    // Set to 0 in place of the fixture's 4, and this is what brings the cut: LONGNAME12 becomes
    // LONGNAME, so the file with the full name is not touched.
    ENT.IMODE = 0;
    SER.NSERIE = 1;
    SER.SERNAM(1) = text::fixed("LONGNAME12", NAME_LENGTH);
    touchAll({"LONGNAME.INT", "LONGNAME12.INT"});
    INITIAM();
    EXPECT_FALSE(present("LONGNAME.INT"));
    EXPECT_TRUE(present("LONGNAME12.INT"));
}

// ---- the Durbin-Watson table -----------------------------------------

TEST_F(RunInitialisation, TheDurbinWatsonTableAgreesWithTheExactBounds) {
    // Each data line holds n and then five pairs of lower and upper bounds, for k = 1 to 5. Blank
    // lines and lines starting with # do not count as rows.
    const Lines exact = readLines(vxtest::fixture("runinit/durbin-watson-1pct-exact.txt"));
    const DurbinWatsonTable table = ReportState::durbinWatsonBounds();
    int row = 0;
    for (const auto& line : exact) {
        if (line.empty() || line[0] == '#') continue;
        // Rows count from 1 and follow n in steps of one up to 40, then in steps of five: n = 15
        // is row 1, n = 40 is row 26 and n = 45 is row 26 + 5/5 = 27.
        ++row;
        std::istringstream in(line);
        int n = 0;
        in >> n;
        // The row that the equation report looks up for n observations.
        EXPECT_EQ(n <= 40 ? n - 14 : 26 + (n - 40) / 5, row);
        for (int k = 1; k <= 5; ++k) {
            double dl = 0, du = 0;
            in >> dl >> du;
            // Lower bounds are in columns 1 to 5 and upper bounds in 6 to 10, so the pair for k =
            // 2 is in columns 2 and 7.
            EXPECT_NEAR(table(row, k), dl, 0.01) << "n=" << n << " k=" << k;
            EXPECT_NEAR(table(row, k + 5), du, 0.01) << "n=" << n << " k=" << k;
            EXPECT_NEAR(table(row, k) * 100, std::round(table(row, k) * 100), 1e-9);  // two decimals
        }
    }
    // Makes sure that the fixture reached every row; a file cut short would otherwise pass with
    // fewer comparisons.
    EXPECT_EQ(row, DW_ROWS);
}

}  // namespace
