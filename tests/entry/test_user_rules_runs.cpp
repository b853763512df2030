// Whole runs where the user's rules and inputs decide the model: the option
// CONVERT PULSE AT LAST OBSERVATION TO STEP, the evidence a step at the last
// observation needs, and a user's input on a short series under the
// parameter budget.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/interventions.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

using namespace tamberly;

namespace {

// In the child after the run: the kind letter of the final model's
// intervention at the last observation, "-" when it has none.
std::string lastObservationKind() {
    for (int i = 1; i < SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(i));
        const char kind = interventionKindLetter(name);
        if (kind != 0 && interventionObservation(name) == SER.NOB) return std::string(1, kind);
    }
    return "-";
}

vxtools::ProblemSet runsFixture(const std::string& file) {
    vxtools::ProblemSet set;
    std::string error;
    EXPECT_TRUE(vxtools::readProblemSet(vxtest::fixture("runs/" + file), set, error)) << error;
    return set;
}

const char* const kLastObservation = "CONVERT PULSE AT LAST OBSERVATION TO STEP";

}  // namespace

// LASTJUMP: 39 annual values about 100, then 130. At 0 the jump is a pulse
// and the forecasts stay near the level before it; at 1 it is a level shift
// and every forecast is 130. Before, both ended with the level shift.
TEST(LastObservationJump, TheOptionDecidesPulseOrStep) {
    struct Case {
        bool convert;
        const char* kind;
        double low, high;  // every forecast lies between these
    };
    for (const Case c : {Case{false, "P", 95.0, 110.0}, Case{true, "L", 125.0, 135.0}}) {
        vxtest::RunFolder folder;
        if (c.convert) vxtest::writeRulesWith({kLastObservation});
        else vxtest::writeRulesWithout({kLastObservation});
        const auto run = vxtest::runForecasts(runsFixture("LASTJUMP.ASC"), 4, lastObservationKind);
        ASSERT_EQ(run.status, RC_OK) << run.message;
        EXPECT_EQ(run.after, c.kind) << "option " << c.convert;
        ASSERT_EQ(run.forecasts.size(), 4u);
        for (const double f : run.forecasts) {
            EXPECT_GE(f, c.low) << "option " << c.convert;
            EXPECT_LE(f, c.high) << "option " << c.convert;
        }
    }
}

// JohnsonJohnson to 1978/4 under the default rules, and with PUL2STEP.ZMT
// (the option at 1): no level shift at the last observation, which stayed
// with t -1.75, lowered every forecast by 15 % and widened the band. With
// the option the step is found and leaves the model short of the t a step
// there needs, with its report line. The first forecast holds the latest
// year's level (13.1; actual 14.0, before 12.1) and the band at lead 8
// spans less than a factor 2.75 (before 7.7 .. 22.2).
TEST(LastObservationJump, JohnsonJohnsonKeepsNoWeakStep) {
    for (const bool convert : {false, true}) {
        vxtest::RunFolder folder;
        if (convert) vxtest::writeFile("PUL2STEP.ZMT", "\n");
        const auto run = vxtest::runForecasts(runsFixture("JJ76.ASC"), 8, lastObservationKind);
        ASSERT_EQ(run.status, RC_OK) << run.message;
        EXPECT_NE(run.after, "L") << convert;
        ASSERT_EQ(run.forecasts.size(), 8u);
        EXPECT_GE(run.forecasts[0], 12.6) << convert;
        EXPECT_LE(run.forecasts[0], 14.5) << convert;
        ASSERT_EQ(run.upper.size(), 8u);
        EXPECT_LT(run.upper[7] / run.lower[7], 2.75) << convert;
        const bool told = vxtest::readFile(folder.file("DETAILS.HTM"))
                              .find("I~L00076JJ76 (T-RATIO    1.748): A STEP AT THE LAST OBSERVATION NEEDS") !=
                          std::string::npos;
        EXPECT_EQ(told, convert);
    }
}

// A short series (12 annual values) with a user's input of t 3.9 and two
// outliers of t 30 and more: the model wants four parameters, the budget
// allows three. The input passes the necessity test and stays; a pulse goes,
// and the report says so. Before, the input went without a word.
TEST(ParameterBudget, KeepsASignificantUserInput) {
    vxtest::RunFolder folder;
    const auto run = vxtest::runForecasts(runsFixture("SHORTX12.ASC"), 3, [] {
        for (int i = 1; i < SER.NSERIE; ++i)
            if (text::trimRight(SER.SERNAM(static_cast<std::size_t>(i))) == "X") return std::string("kept");
        return std::string("gone");
    });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_EQ(run.after, "kept");
    const std::string details = vxtest::readFile(folder.file("DETAILS.HTM"));
    EXPECT_NE(details.find(" PARAMETER BUDGET OF  3 FOR  12 OBSERVATIONS DELETES THE NUMERATOR COEFFICIENT AT LAG   0 OF I~P"),
              std::string::npos);
}

// INVERT.ZMT in the run folder: the final stage's repair of an AR root on
// the unit circle leaves the output at most one differencing operator. M3's
// N0042 (14 annual values) ends twice differenced without the file and once
// differenced with it.
TEST(InvertTrigger, KeepsTheRepairToOneDifference) {
    for (const bool invert : {false, true}) {
        vxtest::RunFolder folder;
        if (invert) vxtest::writeFile("INVERT.ZMT", "\n");
        const auto run = vxtest::runForecasts(runsFixture("N0042.ASC"), 6, [] {
            return std::to_string(MODTAB.NDIF(static_cast<std::size_t>(SER.NSERIE)));
        });
        ASSERT_EQ(run.status, RC_OK) << run.message;
        EXPECT_EQ(run.after, invert ? "1" : "2") << "INVERT.ZMT " << invert;
    }
}
