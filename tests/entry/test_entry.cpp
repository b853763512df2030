// Calls of the engine entry: status, run log, trace and the argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/control/catalogue.h"
#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tests/support/small_disk.h"

using namespace tamberly;
using vxtest::monthlySeries;
using vxtest::runEntry;

namespace {

// Each count in dataProperties must agree with the arrays: two series in slot 0, six future values
// in slot 5. Names and types follow the same order, the input first and the output last.
vxtools::ProblemSet twoSeries() {
    vxtools::ProblemSet set = monthlySeries(36, 6);
    set.dataProperties[0] = 2;
    set.dataProperties[5] = 6;
    set.names = {"PRICE", "SALES"};
    set.types = {1, 0};
    set.typedInputs = 1;
    std::vector<double> price;
    // PRICE cycles through 10 to 14 and ends on 10 at t = 35.
    for (int t = 0; t < 36; ++t) price.push_back(10 + (t % 5));
    // Values are stored series after series, so PRICE goes in front of the SALES values already
    // there: 0 to 35 are PRICE, SALES starts at 36.
    set.historical.insert(set.historical.begin(), price.begin(), price.end());
    // These carry the cycle on: t = 36 gives 10 + 36 % 5 = 11, and t = 41 gives 11 again.
    set.future = {11, 12, 13, 14, 10, 11};
    return set;
}

}  // namespace

TEST(Entry, CleanRunForecastsAndEndsGreen) {
    vxtest::RunFolder folder;
    const auto run = runEntry(monthlySeries());
    EXPECT_EQ(run.status, RC_OK);
    EXPECT_EQ(returnCodeText(run.status), "VELTRIX FINISHED CLEAN AND GREEN !");

    const auto log = vxtest::readLines("VELTRIX.TXT");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(std::find(log.begin(), log.end(), " IN CODE51.G "), log.end());
    // The routines the entry calls stand at depth 2 with their names from column 5.
    for (const char* routine : {"   2INIT", "   2BOTH1", "   2PARAM  2"})
        EXPECT_NE(std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(routine, 0) == 0; }),
                  log.end())
            << routine;
    // Twelve forecasts in the forecast file, no failure evidence.
    EXPECT_EQ(vxtest::readLines("VX50PRO.123").size(), 13u);
    EXPECT_FALSE(std::filesystem::exists("SALES.ERR"));
}

TEST(Entry, AFailedRunLeavesItsStatusTextAndEvidence) {
    vxtest::RunFolder folder;
    // The callback alters the arguments after they are built from a valid set, so the type is the
    // one thing wrong with this call.
    const auto run = runEntry(monthlySeries(), 4, [](auto& c) { c.types[0] = 2; });
    EXPECT_EQ(run.status, RC_OUTPUT_TYPE);
    // The code is right-aligned in five columns with a blank after it, so six characters of code
    // plus 28 of text make the 34 compared.
    EXPECT_EQ(run.message.substr(0, 34), " 2219 OUTPUT SERIES MUST BE TYPE 0");
    const auto details = vxtest::readLines("DETAILS.HTM");
    // Has to stop the test on a mismatch, because details[1] is read below.
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0], " DEPARTING DETWRITE WITH A DEFICIENT OUTPUT");
    EXPECT_EQ(details[1].substr(0, 6), " 2219 ");
}

TEST(Entry, SnoopSendsTheTraceToTheSnoopFile) {
    vxtest::RunFolder folder;
    // The presence of this file switches the trace over, so it has to exist before the call; it
    // needs no content.
    vxtest::writeFile("SNOOP.ZMT", "");
    runEntry(monthlySeries());
    const auto snoop = vxtest::readLines("SNOOPOUT.TXT");
    EXPECT_NE(std::find_if(snoop.begin(), snoop.end(), [](const std::string& l) { return l.rfind("   2CHKARG", 0) == 0; }),
              snoop.end());
    // rfind at position 0 is a starts-with test. Without the switch these depth 2 lines stand in
    // the run log, as the clean run above expects.
    for (const auto& line : vxtest::readLines("VELTRIX.TXT")) EXPECT_NE(line.rfind("   2", 0), 0u) << line;
    EXPECT_TRUE(std::filesystem::exists("AUDIT.TXT"));
}

TEST(Entry, ModesOutsideTheTableAreRefused) {
    // A new folder for each mode, so that the two files found can only come from that refused
    // call.
    for (int mode : {-1, 7, 98}) {
        vxtest::RunFolder folder;
        const auto run = runEntry(monthlySeries(), mode);
        EXPECT_EQ(run.status, RC_BAD_MODE) << mode;
        EXPECT_TRUE(std::filesystem::exists("VELTRIX.TXT")) << mode;
        EXPECT_TRUE(std::filesystem::exists("DETAILS.HTM")) << mode;
    }
    vxtest::RunFolder folder;
    EXPECT_EQ(runEntry(monthlySeries(), 99).status, RC_OK);  // read as 4
}

TEST(Entry, BadArgumentsGiveTheirCodes) {
    // Each case spoils one otherwise valid call, and the code names the check that must catch it.
    struct Case {
        const char* what;
        std::function<void(vxtools::EngineCall&)> spoil;
        int code;
    };
    const double nan = std::nan("");
    // The count cases change only dataProperties and leave the arrays at their old size, so the
    // counts have to be refused before values are read by them. In the sum case 9500 observations
    // stay below the refused 10001, and it is the total of 10100 that gives 16.
    const std::vector<Case> cases = {
        {"no series", [](auto& c) { c.dataProperties[0] = 0; }, 1006},
        {"151 series", [](auto& c) { c.dataProperties[0] = 151; }, 1051},
        {"periodicity 0", [](auto& c) { c.dataProperties[1] = 0; }, 1007},
        {"periodicity 201", [](auto& c) { c.dataProperties[1] = 201; }, 1007},
        {"no observations", [](auto& c) { c.dataProperties[4] = 0; }, 1005},
        {"10001 observations", [](auto& c) { c.dataProperties[4] = 10001; }, 1010},
        {"negative forecasts", [](auto& c) { c.dataProperties[7] = -1; }, RC_BAD_PROPERTY},
        {"53 retained", [](auto& c) { c.dataProperties[6] = 53; }, RC_RETAINED_MAX},
        {"observations plus forecasts", [](auto& c) { c.dataProperties[4] = 9500; c.dataProperties[7] = 600; }, 16},
        {"output of type 2", [](auto& c) { c.types[0] = 2; }, RC_OUTPUT_TYPE},
        {"type 4", [](auto& c) { c.types[0] = 4; }, 1070},
        {"name with a control character", [](auto& c) { c.names.replace(0, 6, "SA\tLES"); }, RC_SERIES_NAME},
        {"blank name", [](auto& c) { c.names.replace(0, 22, std::string(22, ' ')); }, RC_SERIES_NAME},
        {"NaN value", [=](auto& c) { c.historical[5] = nan; }, RC_VALUE_NOT_NUMBER},
        {"infinite value", [](auto& c) { c.historical[0] = HUGE_VAL; }, RC_VALUE_NOT_NUMBER},
    };
    for (const auto& c : cases) {
        vxtest::RunFolder folder;
        EXPECT_EQ(runEntry(monthlySeries(), 4, c.spoil).status, c.code) << c.what;
    }
}

// A blank, ".", "*" and the other characters a file stem cannot hold are
// cleaned to "_" by the data build: the run goes on under the cleaned name.
TEST(Entry, NamesAreCleanedNotRefused) {
    for (const std::string name : {"SA.LES", "MY SALES", "A*B", "X/Y?"}) {
        vxtest::RunFolder folder;
        // The expected stem, worked out apart from the engine: "X/Y?" becomes "X_Y_".
        std::string cleaned = name;
        for (char& ch : cleaned)
            if (std::string_view(". */?").find(ch) != std::string_view::npos) ch = '_';
        // The name is padded to its full 22 columns so that the replacement keeps the length of
        // the names text. The last callback looks for the result file, and its answer comes back
        // as run.after.
        const auto run = runEntry(
            monthlySeries(), 4, [&](auto& c) { c.names.replace(0, 22, name + std::string(22 - name.size(), ' ')); },
            [&] { return std::string(std::filesystem::exists(cleaned + ".CSV") ? "file" : "none"); });
        EXPECT_EQ(run.status, RC_OK) << name;
        EXPECT_EQ(run.after, "file") << name;
    }
}

// Values near the largest double: a sum of them is no double, so either the
// run ends with the code for data to scale or its forecasts are finite.
TEST(Entry, HugeValuesNeverEndInInfiniteForecasts) {
    struct Case {
        const char* what;
        int nob;
        double value;     // every observation, or only the sixth when `one`
        bool one;
        int code;
        double forecast;  // the constant model's forecast when the run succeeds
    };
    // The largest double is about 1.8e308. A single 1e308 still has a finite sum, but its square,
    // 1e616, does not fit. Five values add up to 5e308, also out of range, yet their mean is
    // representable and must be forecast, so an overflowing plain sum alone is no ground for
    // refusal.
    const std::vector<Case> cases = {
        {"144 values of 1e308", 144, 1e308, false, RC_HUGE_VALUE, 0},
        {"one 1e308 among ordinary values", 36, 1e308, true, RC_HUGE_VALUE, 0},
        {"one -1e308 among ordinary values", 36, -1e308, true, RC_HUGE_VALUE, 0},
        {"five values of 1e308", 5, 1e308, false, RC_OK, 1e308},
        {"144 values of 1e99", 144, 1e99, false, RC_OK, 1e99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxtools::ProblemSet set = monthlySeries(c.nob, 12);
        for (int t = 0; t < c.nob; ++t)
            if (!c.one || t == 5) set.historical[static_cast<std::size_t>(t)] = c.value;
        vxtest::RunFolder folder;
        const vxtest::ForecastRun run = vxtest::runForecasts(set, 12);
        EXPECT_EQ(run.status, c.code) << run.message;
        if (c.code != RC_OK) {
            EXPECT_EQ(run.message.substr(0, 55), "   28 SCALE DATA OR USE A DIFFERENT MODELLING APPROACH.");
            continue;
        }
        // The count is checked first, since the loop below would pass on an empty list.
        ASSERT_EQ(run.forecasts.size(), 12u) << "every forecast a number";
        // Compares within a few units in the last place, a tolerance that grows with the value and
        // so suits 1e99 and 1e308 alike.
        for (double f : run.forecasts) EXPECT_DOUBLE_EQ(f, c.forecast);
    }
}

TEST(Entry, CountChecksOfSeveralSeries) {
    struct Case {
        const char* what;
        std::function<void(vxtools::EngineCall&)> spoil;
        int code;
    };
    // The untouched call comes first to show that the base set passes; the codes after it are then
    // due to the one count changed.
    const std::vector<Case> cases = {
        {"valid", [](auto&) {}, RC_OK},
        {"601 forecasts", [](auto& c) { c.dataProperties[7] = 601; }, RC_MAX_FORECASTS},
        {"fewer future values than forecasts", [](auto& c) { c.dataProperties[5] = 3; }, RC_FUTURE_VALUES_NEEDED},
        {"future 6, forecasts 6, retained 2", [](auto& c) { c.dataProperties[6] = 2; }, RC_FUTURE_COUNTS},
    };
    for (const auto& c : cases) {
        vxtest::RunFolder folder;
        EXPECT_EQ(runEntry(twoSeries(), 4, c.spoil).status, c.code) << c.what;
    }
}

// The same 601 that is refused for two series above is accepted for one.
TEST(Entry, SingleSeriesForecastsAreCappedAt600) {
    vxtest::RunFolder folder;
    EXPECT_EQ(runEntry(monthlySeries(36, 601)).status, RC_OK);
}

TEST(Entry, RunFolderOfArgumentTwoOrSpathIsEntered) {
    vxtest::RunFolder folder;
    std::filesystem::create_directory("RUN");
    const std::string target = folder.path() + "/RUN";
    // The folder argument is a blank-padded field of 64 columns, so target may not be longer than
    // that.
    runEntry(monthlySeries(), 4, [&](auto& c) { c.runFolder = target + std::string(64 - target.size(), ' '); });
    // The run log opens where the call starts; the run's files go to the run folder.
    EXPECT_TRUE(std::filesystem::exists("RUN/DETAILS.HTM"));
    // Removed so that the second check cannot be met by the first call's file.
    std::filesystem::remove("RUN/DETAILS.HTM");

    // Backslashes, a trailing separator and a CR LF ending all have to be coped with before the
    // path can be entered.
    vxtest::writeFile("SPATH.TXT", folder.path() + "\\RUN\\\r\n");
    // An all-blank argument leaves the choice of folder to SPATH.TXT.
    runEntry(monthlySeries(), 4, [&](auto& c) { c.runFolder = std::string(64, ' '); });
    EXPECT_TRUE(std::filesystem::exists("RUN/DETAILS.HTM"));
}

TEST(Entry, AMissingRunFolderIsAFailureNotARunElsewhere) {
    vxtest::RunFolder folder;
    const auto run = runEntry(monthlySeries(), 4, [](auto& c) {
        const std::string missing = "/nonexistent/vx-run-folder";
        c.runFolder = missing + std::string(64 - missing.size(), ' ');
    });
    EXPECT_EQ(run.status, RC_RUN_FOLDER);
}

// A run folder on a disk that may not be written: the status says so, not
// the first routine that failed to open its file.
TEST(Entry, AReadOnlyRunFolderIsTold) {
    vxtest::SmallDisk disk(1 << 20);
    // The read-only step is tried only once the disk is there; where mounting is not possible the
    // test is skipped, not failed.
    if (!disk.available() || !disk.makeReadOnly()) GTEST_SKIP() << "cannot mount a read-only file system here";
    const auto run = runEntry(monthlySeries(), 4);
    EXPECT_EQ(run.status, RC_FOLDER_READ_ONLY);
    EXPECT_EQ(run.message.substr(0, 39), " 2998 THE RUN FOLDER MAY NOT BE WRITTEN");
}

TEST(Entry, PooledGroupsNeedAStartingModel) {
    vxtest::RunFolder folder;
    // The group list asks for pooling while the new folder holds no starting model such as
    // STARTMOD.123.
    vxtest::writeFile("GROUPLST.ZMT", "1\n");
    EXPECT_EQ(runEntry(monthlySeries()).status, RC_POOLED_NEEDS_MODEL);
}

TEST(Entry, TheLibraryExportsTheEntry) {
    // RTLD_NOW resolves the library's function references at load, so an unresolved one fails here
    // and not at a later call.
    void* lib = dlopen(VX_APP_DIR "/libtamberly.so", RTLD_NOW | RTLD_LOCAL);
    // Must end the test on null, as dlsym with a null handle can search the test program's own
    // symbols instead.
    ASSERT_NE(lib, nullptr) << dlerror();
    // Found under its plain name, so the entry needs C linkage.
    EXPECT_NE(dlsym(lib, "veltrix"), nullptr);
    // The mangled form of tamberly::VELTRIX(const EntryArgs&). It encodes namespace, name and
    // parameter type, so it must be changed along with any of them for the check to keep its
    // meaning.
    EXPECT_EQ(dlsym(lib, "_ZN8tamberly7VELTRIXERKNS_9EntryArgsE"), nullptr);  // internals stay hidden
    dlclose(lib);
}
