// The intermittent-demand choice of a pass: which data take the sparse path.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/intermittent_demand.h"
#include "engine/core/text.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "tests/control/control_state.h"

using namespace tamberly;

namespace {

// Two counts decide: the share of zeros, and the non-zero values that directly follow a zero. In
// the second row 8 of 12 values are zero, above 0.25, and 4, 3, 5 and 2 each follow one, which is
// enough. Replacing the 2 by a zero leaves three, and the answer turns to false.
TEST(IntermittentPattern, ZerosAndNonZeroValuesAfterThemDecide) {
    struct Case {
        const char* what;
        std::vector<double> values;
        // The share of zeros asked for: 2 of 12 is about 0.17 and falls short of 0.25.
        double share;
        bool intermittent;
    };
    const std::vector<Case> cases = {
        {"regular data, no zeros", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 0.25, false},
        {"four isolated values after zeros", {0, 4, 0, 0, 3, 0, 5, 0, 0, 2, 0, 0}, 0.25, true},
        {"three isolated values after zeros", {0, 4, 0, 0, 3, 0, 5, 0, 0, 0, 0, 0}, 0.25, false},
        {"a first non-zero value counts as after a zero", {4, 0, 0, 3, 0, 5, 0, 0, 2, 0, 0, 0}, 0.25, true},
        {"zeros below the share: 2 of 12 with 0.25", {1, 0, 2, 3, 0, 4, 5, 6, 7, 8, 9, 1}, 0.25, false},
        {"enough zeros at a share of 1/6, only 3 values after them", {1, 0, 2, 3, 0, 4, 5, 6, 7, 8, 9, 1}, 1.0 / 6.0, false},
        {"the same at a share of 0.1", {1, 0, 2, 0, 4, 0, 5, 0, 7, 8, 9, 1}, 0.1, true},
        {"7 observations are too few", {0, 4, 0, 3, 0, 5, 2}, 0.25, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(intermittentPattern(c.values.data(), static_cast<int>(c.values.size()), c.share), c.intermittent)
            << c.what;
}

// Starts each test with empty working data and an open run log, because the log is where the
// sparse preparation shows which demands it found. Tests fill the output series, run the choice
// and then look at the switch, the series table and the log.
class IntermittentChoice : public vxtest::ControlState {
protected:
    void SetUp() override {
        ControlState::SetUp();
        WDS = WorkingDataArea{};
        io::open(LU_RUNLOG, "VELTRIX.TXT");
        TRC.LUTRC = LU_RUNLOG;
    }
    static void outputValues(const std::vector<double>& values) {
        SER.NOB = static_cast<int>(values.size());
        // XVAL counts observations from 1, hence i + 1; column 1 is the output series while there
        // are no inputs.
        for (std::size_t i = 0; i < values.size(); ++i) SER.XVAL(i + 1, 1) = values[i];
    }
    std::vector<std::string> log() {
        // The unit is closed before the file is read, so this comes after the last step that logs.
        io::close(LU_RUNLOG, false);
        return vxtest::readLines(folder.file("VELTRIX.TXT"));
    }
    // The sparse preparation logs each demand: its position, its number, the
    // interval it closes and its value.
    static bool demandLogged(const std::vector<std::string>& lines, const std::string& record) {
        // Compares whole lines, blanks included, and wants exactly one: a demand logged twice
        // fails too.
        return std::count(lines.begin(), lines.end(), record) == 1;
    }
};

// Sparse data go through the sparse preparation: varying demands become the
// interval data set, and the switch stays on for its model.
TEST_F(IntermittentChoice, SparseDataTakeTheIntervalPath) {
    // The switch asks for the intermittent path; the data then decide whether it stays on.
    OPT.OPTINT(opt::INTERMITTENT) = 1;
    outputValues({0, 4, 0, 0, 3, 0, 5, 0, 0, 2, 0, 0});
    SER.NSERIE = SER.NSERIN = 1;
    SER.NPER = 12;
    SER.IYEAR0 = 2020;
    SER.IPER0 = 1;
    SER.SERNAM(1) = text::fixed("PARTS", NAME_LENGTH);
    // The values and the series description have to be in place before these two calls, which
    // prepare the data that the choice works on.
    copyValuesToRaw();
    MAKEFDAT(1);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(settleIntermittentDemand(), SPARSE_PREPARED);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(OPT.OPTINT(opt::INTERMITTENT), 1);
    // The interval series is added in front, so one series becomes two.
    EXPECT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(text::trimRight(SER.SERNAM(1)), "INTERVAL");
    const std::vector<std::string> lines = log();
    // the leading zero goes first: the demands of 3, 5 and 2 close intervals of 3, 2 and 3
    EXPECT_TRUE(demandLogged(lines, "     4     1     4     3      3.00"));
    // Without the leading zero the demands stand at positions 1, 4, 6 and 9. The demand of 2 is at
    // 9, closes the third interval, and that interval is 9 - 6 = 3 long.
    EXPECT_TRUE(demandLogged(lines, "     9     3     9     3      2.00"));
}

TEST_F(IntermittentChoice, RegularDataAndRetainedValuesNeedNoSparsePath) {
    // The switch must be set again in each pass, because the pass before ended with it at 0. With
    // 4 retained values the data are the sparse ones from the test above, so there it is ISNU and
    // not the pattern that turns the path off.
    for (int retained : {0, 4}) {
        SCOPED_TRACE(retained);
        OPT.OPTINT(opt::INTERMITTENT) = 1;
        WDS.ISNU = retained;
        outputValues(retained ? std::vector<double>{0, 4, 0, 0, 3, 0, 5, 0, 0, 2, 0, 0}
                              : std::vector<double>{112, 118, 132, 129, 121, 135, 148, 148, 136, 119, 104, 118});
        settleIntermittentDemand();
        EXPECT_EQ(OPT.OPTINT(opt::INTERMITTENT), 0);
        // The absence of this file is taken as the sign that the sparse preparation did not run.
        EXPECT_FALSE(fileExists("FAST.SPA")) << "no sparse preparation";
        io::open(LU_RUNLOG, "VELTRIX.TXT");
    }
}

}  // namespace
