// Trigger files: the scan, the derived rules, the value-carrying files and
// the reports ZMT.RPT and ZMTA.RPT.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/text.h"
#include "tests/control/control_state.h"

using namespace tamberly;

namespace {

// Fixture for the trigger tests. A test writes trigger files into the working folder, runs a scan
// with TRIGGER or RPTZMT, and then reads the shared TRG and OPT tables. Files are written under
// bare names but read back through folder.file, so both must lead to the same folder. Writing a
// file changes no slot by itself; a slot moves when a scan runs, so files and presets come before
// the scan call.
class Triggers : public vxtest::ControlState {
protected:
    // The default content is enough for files whose mere presence counts. Tests of files that
    // carry a value, or that are copied, pass their own text.
    static void touch(const std::string& name, const std::string& content = "1\n") { vxtest::writeFile(name, content); }
    static bool exists(const std::string& name) { return std::filesystem::exists(name); }
    // Slots count from 1, as the loops over TRIGGER_SLOTS do. The index is cast to an unsigned
    // type, so a negative k would turn into a huge index.
    static int slot(int k) { return TRG.ITRIGGER(static_cast<std::size_t>(k)); }
    // The slots that are on.
    static std::set<int> onSlots() {
        // Comparing this whole set also catches slots that came on unexpectedly, which checks of
        // single slots would not. Only the exact value 1 counts as on.
        std::set<int> on;
        for (int k = 1; k <= TRIGGER_SLOTS; ++k)
            if (slot(k) == 1) on.insert(k);
        return on;
    }
};

}  // namespace

TEST_F(Triggers, TheListNamesItsSlots) {
    // Names are padded to 12 characters, so the trailing blank is part of the comparison:
    // "2SEASON.ZMT" has 11 characters and gets one blank.
    EXPECT_EQ(triggerFileName(1), "2SEASON.ZMT ");
    EXPECT_EQ(triggerFileName(TRIG_STARTMOD), "STARTMOD.123");
    EXPECT_EQ(triggerFileName(150), "Qo_Ferstane ");
    // Two slots share one file name, so a single file switches both of them.
    EXPECT_EQ(triggerFileName(TRIG_MAKENOTR), triggerFileName(TRIG_MAKENOTR2));
    int named = 0, echoed = 0;
    for (int k = 1; k <= TRIGGER_SLOTS; ++k) {
        // Trimming makes an all-blank name empty, so only slots with a real name are counted.
        // Naming another slot, or changing which ones are echoed, changes the totals below.
        named += text::trim(triggerFileName(k)).empty() ? 0 : 1;
        echoed += triggerEchoed(k) ? 1 : 0;
    }
    EXPECT_EQ(named, 139);
    EXPECT_EQ(echoed, 52);
    // A slot without a file still yields 12 blanks, not an empty string, so the fixed width holds
    // for it too.
    for (int k : {3, 30, 91, 131, 138}) EXPECT_EQ(triggerFileName(k), std::string(12, ' ')) << k;
}

// ---- presence triggers -------------------------------------------------

TEST_F(Triggers, APresentFileSwitchesItsSlotWhateverTheCase) {
    touch("noarima.zmt");
    touch("SNOOP.ZMT");
    // Preset to 1 so that the 0 checked after the scan shows that the scan cleared it.
    OPT.OPTINT(opt::INTEGER_FORECASTS) = 1;
    TRIGGER();
    EXPECT_EQ(slot(TRIG_NOARIMA), 1);
    EXPECT_EQ(slot(TRIG_SNOOP), 1);
    EXPECT_EQ(TRG.ISNOOP, 1);
    EXPECT_EQ(TRG.ICTLFL, 0);
    EXPECT_EQ(OPT.OPTINT(opt::INTEGER_FORECASTS), 0);  // the control file sets it again
    // Without 2SEASON.ZMT the interaction switch is on by rule alone.
    EXPECT_EQ(onSlots(), (std::set<int>{TRIG_SNOOP, TRIG_NOARIMA, TRIG_NOINTER}));

    // Removed under the lower-case spelling it was created with; on a case-sensitive file system
    // the upper-case name would not find it.
    std::filesystem::remove("noarima.zmt");
    touch("ENGINE.ZMT");
    TRIGGER();
    EXPECT_EQ(slot(TRIG_NOARIMA), 0);  // every scan starts from nothing
    EXPECT_EQ(TRG.ICTLFL, 1);
}

TEST_F(Triggers, MakeNotrendBecomesNotrend) {
    touch("MAKENOTR.ZMT", "1\n");
    TRIGGER();
    EXPECT_EQ(slot(TRIG_MAKENOTR), 1);
    EXPECT_EQ(slot(TRIG_MAKENOTR2), 1);
    EXPECT_EQ(slot(TRIG_NOTREND), 1);
    // The derived switch also leaves a file behind, so a later scan of this folder finds
    // NOTREND.ZMT in its own right.
    EXPECT_EQ(vxtest::readFile(folder.file("NOTREND.ZMT")), "1\n");
}

// ---- derived rules ---------------------------------------------------

struct RuleCase {
    // Also becomes the test's name once other characters turn into underscores, so two rows must
    // still differ after that replacement.
    const char* name;
    std::vector<std::string> files;
    // Goes into ENT.IMODE before the scan. The two ECM.ZMT rows differ only here: mode 2 turns
    // BREAK on and ECM off, mode 4 does the reverse.
    int mode;
    // Slots named in neither list are not checked, so a row states just the part of the outcome
    // its rule is about.
    std::vector<int> on;
    std::vector<int> off;
};

// GoogleTest finds this overload by argument type and prints the rule's name instead of the bytes
// of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class DerivedRule : public Triggers, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DerivedRule, SwitchesFollow) {
    const RuleCase& c = GetParam();
    for (const auto& f : c.files) touch(f);
    // The mode has to be in place before TRIGGER, since the derived rules depend on it as well as
    // on the files.
    ENT.IMODE = c.mode;
    TRIGGER();
    for (int k : c.on) EXPECT_EQ(slot(k), 1) << c.name << " slot " << k;
    for (int k : c.off) EXPECT_EQ(slot(k), 0) << c.name << " slot " << k;
}

// Shared by the table row below and by the exact set comparison in the pooled-parameter test, so a
// change here alters both expectations. NOARIMA is left out because TRIGGER keeps it off; the scan
// in RPTZMT turns it on.
const std::vector<int> kPoolSlots{TRIG_NOSTEPDN, TRIG_NOFIXDAY, TRIG_NOHOLWEK, TRIG_NOMONFRI, TRIG_RETFIXED, TRIG_NOTREND,
                                  TRIG_NOWEEKLY, TRIG_NOINTERM, TRIG_NOLEAD,   TRIG_NOFIXED,  TRIG_NOMONDUM, TRIG_NOHOLDUM,
                                  TRIG_NOPARCON, TRIG_NOVARCON, TRIG_NODIF,    TRIG_POOL,     TRIG_NOINTER};

INSTANTIATE_TEST_SUITE_P(
    Rules, DerivedRule,
    ::testing::Values(
        RuleCase{"elasticities stop rolling", {"ELAST.ZMT", "ROLLING.ZMT"}, 1, {TRIG_NOVARCON}, {TRIG_ROLLING, TRIG_NOHOLDUM}},
        RuleCase{"rolling", {"ROLLING.ZMT", "PMML.ZMT", "ECM.ZMT"}, 1, {TRIG_NOHOLDUM, TRIG_NOAUX}, {TRIG_PMML, TRIG_ECM}},
        RuleCase{"retained values stop rolling", {"RETAINED.ZMT", "ROLLING.ZMT"}, 1, {}, {TRIG_ROLLING, TRIG_NOAUX}},
        RuleCase{"no model", {"NOMOD.ZMT"}, 1, {TRIG_NOWEEKLY, TRIG_NOFIXED, TRIG_NOMONDUM, TRIG_NOHOLDUM, TRIG_NOINTERM}, {}},
        RuleCase{"allowed model", {"NOMOD.ZMT", "ALLOWMOD.ZMT"}, 1, {}, {TRIG_NOMOD, TRIG_NOWEEKLY}},
        RuleCase{"interactive mode", {"ECM.ZMT"}, 2, {TRIG_BREAK, TRIG_NOINTERM}, {TRIG_ECM}},
        RuleCase{"batch mode", {"ECM.ZMT"}, 4, {TRIG_ECM}, {TRIG_BREAK}},
        RuleCase{"two seasons", {"2SEASON.ZMT"}, 1,
                 {TRIG_NODAY, TRIG_NOMONDUM, TRIG_NOHOLDUM, TRIG_NOFIXDAY, TRIG_NOLEAD, TRIG_NOTREND, TRIG_NOSEASAR,
                  TRIG_NOINTERM},
                 {TRIG_NOINTER, TRIG_NOFIXED}},  // NOSEASAR's own rule came before
        RuleCase{"component model", {"UCM.ZMT"}, 1,
                 {TRIG_NOINTERM, TRIG_NOWEEKLY, TRIG_NODAY, TRIG_NOMONDUM, TRIG_NOHOLDUM, TRIG_NOFIXDAY, TRIG_NOFIXED}, {}},
        RuleCase{"positive only", {"PALONEX.ZMT"}, 1, {TRIG_NOPARCON, TRIG_POSITIVE, TRIG_NOINTERM}, {}},
        RuleCase{"copied snoop", {"COPSNOOP.ZMT"}, 1, {TRIG_SNOOP, TRIG_COPSNOOP}, {}},
        RuleCase{"copied snoop while rolling", {"COPSNOOP.ZMT", "ROLLING.ZMT"}, 1, {}, {TRIG_SNOOP, TRIG_COPSNOOP}},
        RuleCase{"numbered interventions", {"NUMBINT.ZMT", "MININT.ZMT"}, 1, {TRIG_NUMBINT}, {TRIG_MININT}},
        RuleCase{"ARIMA wanted", {"USEARIMA.ZMT", "NOARIMA.ZMT"}, 1, {}, {TRIG_NOARIMA}},
        RuleCase{"starting model without control file", {"STARTMOD.123"}, 1, {}, {TRIG_STARTMOD}},
        RuleCase{"starting model with control file", {"STARTMOD.123", "ENGINE.ZMT"}, 1, {TRIG_STARTMOD}, {}},
        RuleCase{"pooled parameters", {"POOLPARAMS.RWF"}, 1, kPoolSlots, {TRIG_NOARIMA}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "ARIMA wanted" becomes
        // "ARIMA_wanted".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Triggers, AStartingModelWithoutAControlFileIsDeleted) {
    touch("STARTMOD.123");
    TRIGGER();
    EXPECT_FALSE(exists("STARTMOD.123"));
    // The first scan deleted the file, so it has to be written again before the case with a
    // control file.
    touch("STARTMOD.123");
    touch("ENGINE.ZMT");
    TRIGGER();
    EXPECT_TRUE(exists("STARTMOD.123"));
}

TEST_F(Triggers, PooledParametersSwitchSeventeenSlotsAndTheInterventionSearch) {
    touch("POOLPARAMS.RWF", "G 1\n");
    OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
    TRIGGER();
    std::set<int> want(kPoolSlots.begin(), kPoolSlots.end());
    // The whole set is compared, so an eighteenth slot coming on fails here, though the table row
    // above would let it pass.
    EXPECT_EQ(onSlots(), want);
    EXPECT_EQ(OPT.OPTINT(opt::SUFF_DETERMINISTIC), 0);
    // The pooled file's own text is carried over, not a fixed "1".
    EXPECT_EQ(vxtest::readFile(folder.file("POOL.ZMT")), "G 1\n");
    // The report's scan assumes no ARIMA part either.
    RPTZMT();
    EXPECT_EQ(slot(TRIG_NOARIMA), 1);
}

TEST_F(Triggers, OnlyTheSetUpScanWritesDerivedFiles) {
    touch("MAKEALLI.ZMT", "1\n");
    touch("NUMBINT.ZMT");
    touch("MININT.ZMT");
    // The report scan must come first: TRIGGER leaves ALLIN.ZMT on disk, and its absence could not
    // be checked afterwards. MININT also stays on here, because the rule that NUMBINT displaces it
    // takes effect in the set-up scan.
    RPTZMT();
    EXPECT_EQ(slot(TRIG_MININT), 1);
    EXPECT_EQ(slot(TRIG_ALLIN), 0);
    EXPECT_FALSE(exists("ALLIN.ZMT"));
    TRIGGER();
    EXPECT_EQ(slot(TRIG_MININT), 0);
    EXPECT_EQ(slot(TRIG_ALLIN), 1);
    EXPECT_EQ(vxtest::readFile(folder.file("ALLIN.ZMT")), "1\n");
}

TEST_F(Triggers, RollingDropsTheComponentModel) {
    touch("ROLLING.ZMT");
    touch("UCM.ZMT");
    TRIGGER();
    // The file itself goes, not just the switch, so a later scan cannot bring the component model
    // back.
    EXPECT_FALSE(exists("UCM.ZMT"));
    EXPECT_EQ(slot(TRIG_UCM), 0);
}

// ---- value triggers, read free-form -----------------------------------

TEST_F(Triggers, ValueTriggersReplaceDefaults) {
    // The comma ends the first number, so 7 is taken and 9 is ignored.
    touch("STEPUPDE.ZMT", "   7 , 9\n");
    touch("MAXLEAD.ZMT", "\n  5\n");  // free form: the value may stand on a later line
    touch("PVALHT.ZMT", " 90.5\n");
    // The scan runs before GETCONM, and the options are checked after both.
    RPTZMT();
    GETCONM(1, 1);
    EXPECT_EQ(OPT.OPTINT(opt::MAX_OUTLIERS), 7);
    EXPECT_EQ(OPT.OPTINT(opt::MAX_LEAD), 5);
    EXPECT_EQ(OPT.OPTREAL(opt::LEVEL_DETERMINISTIC), 90.5);
}

TEST_F(Triggers, AValueTriggerWithoutANumberKeepsTheDefault) {
    touch("STEPUPDE.ZMT", "MANY\n");
    touch("MAXLEAD.ZMT", "");
    RPTZMT();
    GETCONM(1, 1);
    // The expected default is computed by maxOutliers rather than written as a figure, so the test
    // follows a change to that formula.
    EXPECT_EQ(OPT.OPTINT(opt::MAX_OUTLIERS), maxOutliers(120, 0, 12));
    EXPECT_EQ(OPT.OPTINT(opt::MAX_LEAD), 2);
    EXPECT_EQ(IRETC, 0);
}

TEST_F(Triggers, ForecastMonthsFillTheTable) {
    // The first number is the count, and that many values follow.
    touch("FORE-MON.ZMT", " 3\n 1.5\n 2.5\n 3.5\n");
    TRIGGER();
    EXPECT_EQ(TRG.NFMON, 3);
    EXPECT_EQ(TRG.FMONV(1), 1.5);
    EXPECT_EQ(TRG.FMONV(3), 3.5);

    touch("FORE-MON.ZMT", " 0\n");
    TRIGGER();
    EXPECT_EQ(TRG.NFMON, 0);
    EXPECT_EQ(TRG.FMONV(1), 1.5);  // untouched

    // The count promises five values and one follows. The table is cleared along with the count,
    // so the 1.0 does not remain.
    touch("FORE-MON.ZMT", " 5\n 1.0\n");
    TRIGGER();
    EXPECT_EQ(TRG.NFMON, 0);  // fewer values than the count: no table
    EXPECT_EQ(TRG.FMONV(1), 0.0);

    // The file asks for 100000 values but supplies exactly FMON_MAX, so the load succeeds only if
    // the count is cut down before the values are read. Value i stands at position i, which makes
    // the last entry equal FMON_MAX.
    std::string many = " 100000\n";
    for (int i = 1; i <= FMON_MAX; ++i) many += " " + std::to_string(i) + "\n";
    touch("FORE-MON.ZMT", many);
    TRIGGER();
    EXPECT_EQ(TRG.NFMON, FMON_MAX);  // bounded by the table
    EXPECT_EQ(TRG.FMONV(FMON_MAX), FMON_MAX);

    // Without the file the table is cleared, unlike a count of 0, which leaves it alone.
    std::filesystem::remove("FORE-MON.ZMT");
    TRIGGER();
    EXPECT_EQ(TRG.FMONV(1), 0.0);
}

// ---- the reports ------------------------------------------------------

TEST_F(Triggers, ZmtReportListsTheFilesAndEchoesTheirLines) {
    touch("NOTREND.ZMT", "1\n");
    touch("STEPUPDE.ZMT", "  12   \n second line\n");
    touch("NOARIMA.ZMT", "");
    RPTZMT();
    // The files were created in another order, so the report does not follow creation order.
    EXPECT_EQ(vxtest::readLines(folder.file("ZMT.RPT")),
              (std::vector<std::string>{"NOARIMA.ZMT ", "STEPUPDE.ZMT", "NOTREND.ZMT "}));
    // "**", the 12-character name from column 3, the count in columns 30-33.
    auto heading = [](const std::string& name, const std::string& count) {
        return "**" + text::fixed(name, 12) + std::string(15, ' ') + count + "  ";
    };
    EXPECT_EQ(heading("X", "   0").size(), 35u);
    // NOTREND.ZMT holds a line but gets only its name, while NOARIMA.ZMT is empty and still gets a
    // heading with count 0: echoing depends on the file's slot, not its content. Echoed lines lose
    // trailing blanks and keep leading ones, so "  12   " becomes "  12".
    EXPECT_EQ(vxtest::readLines(folder.file("ZMTA.RPT")),
              (std::vector<std::string>{"*NOARIMA.ZMT",
                                        heading("NOARIMA.ZMT", "   0"),
                                        "*STEPUPDE.ZMT",
                                        heading("STEPUPDE.ZMT", "   2"),
                                        "  12",
                                        " second line",
                                        "*NOTREND.ZMT"}));
}

TEST_F(Triggers, ReportsOfAnEarlierPassDoNotLinger) {
    touch("NOTREND.ZMT");
    RPTZMT();
    std::filesystem::remove("NOTREND.ZMT");
    RPTZMT();
    EXPECT_EQ(vxtest::readFile(folder.file("ZMT.RPT")), "");
    EXPECT_EQ(vxtest::readFile(folder.file("ZMTA.RPT")), "");
}

TEST_F(Triggers, MaxcomboAssumptionsFollowTheReport) {
    touch("MAXCOMBO.ZMT");
    touch("NOTREND.ZMT");
    // The eighth character, H, selects NOFIXED, NOPULSE and NODIF but not NOARIMA, which gives the
    // three assumed lines below.
    SER.SERNAM(1) = text::fixed("ABCDEFGH", 22);
    RPTZMT();
    EXPECT_EQ(vxtest::readLines(folder.file("ZMT.RPT")),
              (std::vector<std::string>{"NOTREND.ZMT ", " NOFIXED.ZMT IS ASSUMED ", " NOPULSE.ZMT IS ASSUMED ",
                                        " NODIF.ZMT IS ASSUMED "}));
}

TEST(MaxCombo, EighthCharacterChoosesTheSwitches) {
    // Letters A to P are combinations 1 to 16; a blank is none of them.
    struct Row {
        char letter;
        bool noArima, noFixed, noPulse, noDif;
    };
    // With A as 0, bit 0 of the letter gives noFixed, bit 1 noPulse and bit 2 noDif. noArima is
    // the opposite of noFixed up to H and on for every letter from I. H is 7, so the three bits
    // are set and noArima is off; P is 15 and has all four.
    const std::vector<Row> rows{
        {'A', 1, 0, 0, 0}, {'B', 0, 1, 0, 0}, {'C', 1, 0, 1, 0}, {'D', 0, 1, 1, 0}, {'E', 1, 0, 0, 1}, {'F', 0, 1, 0, 1},
        {'G', 1, 0, 1, 1}, {'H', 0, 1, 1, 1}, {'I', 1, 0, 0, 0}, {'J', 1, 1, 0, 0}, {'K', 1, 0, 1, 0}, {'L', 1, 1, 1, 0},
        {'M', 1, 0, 0, 1}, {'N', 1, 1, 0, 1}, {'O', 1, 0, 1, 1}, {'P', 1, 1, 1, 1}, {' ', 0, 0, 0, 0}};
    for (const Row& r : rows) {
        const SwitchCombination s = maxComboSwitches(std::string("ABCDEFG") + r.letter);
        EXPECT_EQ(s.noArima, r.noArima) << r.letter;
        EXPECT_EQ(s.noFixed, r.noFixed) << r.letter;
        EXPECT_EQ(s.noPulse, r.noPulse) << r.letter;
        EXPECT_EQ(s.noDif, r.noDif) << r.letter;
    }
    // A name with fewer than eight characters has no letter to choose by.
    EXPECT_FALSE(maxComboSwitches("SHORT").noArima);
}

TEST_F(Triggers, MaxcomboReplacesTheFourSwitchFiles) {
    touch("MAXCOMBO.ZMT");
    touch("NOARIMA.ZMT");
    // Slot and file both start on, so the checks show that a combination without noArima, here H,
    // undoes an earlier choice.
    TRG.ITRIGGER(TRIG_NOARIMA) = 1;
    OPT.OPTINT(opt::PULSES) = 1;
    applyMaxCombo(text::fixed("ABCDEFGH", 22));
    EXPECT_FALSE(exists("NOARIMA.ZMT"));
    EXPECT_EQ(slot(TRIG_NOARIMA), 0);
    EXPECT_EQ(slot(TRIG_NOFIXED), 1);
    EXPECT_EQ(slot(TRIG_NOPULSE), 1);
    EXPECT_EQ(slot(TRIG_NODIF), 1);
    EXPECT_EQ(OPT.OPTINT(opt::PULSES), 0);
    EXPECT_EQ(OPT.OPTINT(opt::TF_DIFFERENCING), 0);
}

// ---- copy into the run folder -----------------------------------------

TEST_F(Triggers, TriggerFilesAreCopiedIntoTheRunFolder) {
    const std::string run = folder.file("run");
    std::filesystem::create_directory(run);
    touch("NOARIMA.ZMT", "caller's\n");
    touch("DISABLES.ZMT");
    touch("STARTMOD.123", "MODEL\n");
    vxtest::writeFile(run + "/NOARIMA.ZMT", "old\n");
    // Only the first run.size() characters name the folder; the text after them must not become
    // part of the path.
    const std::string arg = run + "/ignored";
    ZMTCOP(arg, static_cast<int>(run.size()));
    EXPECT_EQ(vxtest::readFile(run + "/NOARIMA.ZMT"), "caller's\n");
    EXPECT_EQ(vxtest::readFile(run + "/STARTMOD.123"), "MODEL\n");
    EXPECT_FALSE(exists(run + "/DISABLES.ZMT"));
    EXPECT_EQ(slot(TRIG_DISABLES), 0);
    // The caller's folder keeps its files; the switch reflects the rule.
    EXPECT_TRUE(exists("STARTMOD.123"));
    // No ENGINE.ZMT is present, so the starting model is switched off, yet the caller's
    // STARTMOD.123 survives, whereas TRIGGER would delete it.
    EXPECT_EQ(slot(TRIG_STARTMOD), 0);
}
