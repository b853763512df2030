// The result list under diagnostic check #3: rows with time and date, the
// no-outlier sentence, and the veto of a single entry the model already has.
#include <string>
#include <vector>

#include "engine/forecast/detection_report.h"
#include "engine/identify/local_trend.h"
#include "engine/model/interventions.h"
#include "tests/detection/search_fixture.h"

using namespace tamberly;

namespace {

FoundList oneLevelShift(int obs) {
    FoundList l;
    l.count = 1;
    l.kind(1) = INT_LEVEL;
    l.position(1) = obs;
    l.coef(1) = 2.5;
    l.prob(1) = 0.0123;
    return l;
}

}  // namespace

class DetectionList : public detectiontest::DetectionTest {
protected:
    // Closing unit 14 first puts what PRTAID wrote into the file before it is read; a test that
    // prints again afterwards has to open the unit itself.
    std::string report() {
        io::close(14);
        return vxtest::readFile("DETAILS.HTM");
    }
};

TEST_F(DetectionList, RowShowsTimeAndDateAfterTheLeadingZeros) {
    detectiontest::loadOutput(std::vector<double>(24, 1.0), 12);
    SER.NLZERO = 2;
    // -1 is neither answer, so a 0 afterwards shows that PRTAID set it.
    int veto = -1;
    PRTAID(33, 0.06, oneLevelShift(5), 1, 1, 1, veto);
    EXPECT_EQ(veto, 0);
    EXPECT_EQ(FSV.LUOUT, 14);
    const std::string text = report();
    EXPECT_NE(text.find(" DIAGNOSTIC CHECK #3: THE TIAO TEST FOR CONSTANCY OF THE MEAN OF THE RESIDUALS"), std::string::npos);
    EXPECT_NE(text.find("ARMAX PROCESS"), std::string::npos);
    const std::size_t row = text.find("   Additive       Level      NA");
    ASSERT_NE(row, std::string::npos) << text;
    const std::string line = text.substr(row, text.find('\n', row) - row);
    // Observation 5 plus the 2 leading zeros in NLZERO gives time 7, dated 2000/  7 in this
    // monthly series. Columns are counted from 0 at the blanks before "Additive".
    EXPECT_EQ(line.substr(34, 5), "    7") << line;
    EXPECT_EQ(line.substr(41, 8), "2000/  7") << line;
    EXPECT_EQ(line.substr(63, 7), " 0.0123") << line;
    EXPECT_NE(text.find("Since the automatic model fixup option for the Outlier Test is enabled"), std::string::npos);
}

TEST_F(DetectionList, EmptyListSaysSo) {
    detectiontest::loadOutput(std::vector<double>(24, 1.0), 12);
    int veto = -1;
    // The first argument is 31 here and the page names a white noise process; the row test passes
    // 33 and reads ARMAX PROCESS.
    PRTAID(31, 0.06, FoundList{}, 0, 1, 0, veto);
    const std::string text = report();
    EXPECT_NE(text.find("There are 0 outliers (interventions) at this critical level."), std::string::npos);
    EXPECT_NE(text.find("WHITE NOISE PROCESS"), std::string::npos);
}

// The level each candidate was tested at is far below the search's own:
// the page shows its digits, not 0.00.
TEST_F(DetectionList, TheCriticalLineShowsTheLevelOfEachTest) {
    detectiontest::loadOutput(std::vector<double>(24, 1.0), 12);
    int veto = -1;
    PRTAID(33, 0.06 / 400, FoundList{}, 0, 1, 1, veto);
    const std::string text = report();
    const std::size_t at = text.find("The Critical Value used for this test :");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string shown = "The Critical Value used for this test :  0.00015";
    // 0.06 / 400 is 0.00015; the blank added at the end makes further digits, such as 0.000150,
    // fail too.
    EXPECT_EQ(text.substr(at, shown.size() + 1), shown + " ");
}

TEST_F(DetectionList, SingleEntryAlreadyInTheModelIsVetoed) {
    detectiontest::loadOutput(std::vector<double>(24, 1.0), 12);
    SER.NSERIE = 2;
    // The name alone tells here that the model has the intervention: it carries kind L and
    // observation 5, the same as the single entry handed in.
    SER.SERNAM(1) = interventionName(INT_LEVEL, 5, "SALES");
    int veto = -1;
    PRTAID(33, 0.06, oneLevelShift(5), 1, 2, 1, veto);
    EXPECT_EQ(veto, 1);
    EXPECT_EQ(report().find("DIAGNOSTIC CHECK #3"), std::string::npos);
    // Another observation is printed.
    io::open(14, "DETAILS.HTM");
    // The name still says 5 while the entry now says 6, so PRTAID must set veto back to 0; the 1
    // left by the earlier call must not stay.
    PRTAID(33, 0.06, oneLevelShift(6), 1, 2, 1, veto);
    EXPECT_EQ(veto, 0);
}
