// The detection stage on a small data set: the output series alone with a
// constant-only model in MODTAB. The list handed to ADDDET is caught by the
// stage's hook; the conversion options, the outlier budget with local
// trends, the work-space codes and the verdict words.
#include <string>
#include <vector>

#include "engine/identify/local_trend.h"
#include "engine/model/aid.h"
#include "engine/model/interventions.h"
#include "tests/detection/search_fixture.h"

using namespace tamberly;
using detectiontest::loadOutput;
using detectiontest::whiteNoise;

namespace {

FoundList handed;
int handedCalls = 0;
void catchList(FoundList& list) {
    handed = list;
    ++handedCalls;
}

// Monthly white noise around 50 with a constant-only model fitted to it.
void loadConstantModel(std::vector<double> y) {
    loadOutput(y, 12);
    double mean = 0;
    for (double v : y) mean += v / static_cast<double>(y.size());
    MODTAB.ICONST = 1;
    MODTAB.CONST = mean;
    MODTAB.NPMOD = 1;
    for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(t, MAX_SERIES + 1) = y[t - 1] - mean;
    MLP.NVMAX = 10;
    OPT.OPTINT(opt::MAX_OUTLIERS) = 5;
    OPT.IPRSW(DETECTION_REPORT_SWITCH) = 1;
}

std::vector<double> noiseWithPulse(int at, double size) {
    std::vector<double> y = whiteNoise(96, 31);
    for (double& v : y) v += 50.0;
    y[at - 1] += size;
    return y;
}

FoundList twoEntries(int kind1, int position1, int kind2, int position2) {
    FoundList l;
    l.count = 2;
    l.kind(1) = kind1;
    l.position(1) = position1;
    l.kind(2) = kind2;
    l.position(2) = position2;
    return l;
}

}  // namespace

class AidStage : public detectiontest::DetectionTest {
protected:
    void SetUp() override {
        DetectionTest::SetUp();
        handed = FoundList{};
        handedCalls = 0;
        DSA = DetectionStageArea{};
        DSA.beforeAdding = catchList;
    }
    void TearDown() override {
        DSA.beforeAdding = nullptr;
        DetectionTest::TearDown();
    }
};

TEST_F(AidStage, PulseFoundIsAddedAndTheVerdictAsksForEstimation) {
    loadConstantModel(noiseWithPulse(40, 8.0));
    int verdict = -1;
    AID(1, verdict, 1);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(verdict, 2);
    ASSERT_EQ(handedCalls, 1);
    ASSERT_GE(handed.count, 1);
    EXPECT_EQ(handed.kind(1), INT_PULSE);
    EXPECT_EQ(handed.position(1), 40);
    EXPECT_NE(vxtest::readFile("DETAILS.HTM").find("DIAGNOSTIC CHECK #3"), std::string::npos);
}

TEST_F(AidStage, PulseAtTheLastObservationBecomesALevelShift) {
    loadConstantModel(noiseWithPulse(96, 8.0));
    OPT.OPTINT(opt::PULSE_TO_STEP) = 1;
    int verdict = -1;
    AID(1, verdict, 1);
    ASSERT_EQ(handedCalls, 1);
    EXPECT_EQ(handed.kind(1), INT_LEVEL);
    EXPECT_EQ(handed.position(1), 96);
    EXPECT_EQ(verdict, 2);
    ASSERT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(SER.SERNAM(1).substr(0, 8), "I~L00096");
}

// A pulse at the last observation becomes a step only where CONVERT PULSE
// AT LAST OBSERVATION TO STEP asks for it, whatever the differencing and the
// season; before, a regular difference or data without a season made it a
// step at 0 too. Seasonal pulses asked for take the last season at 0.
TEST_F(AidStage, PulseAtTheLastObservationIsAStepWhereTheOptionSays) {
    struct Case {
        const char* what;
        int period;
        std::vector<int> differences;
        int pulseToStep, toSeasonal;
        int lastKind;
    };
    const Case cases[] = {
        {"monthly levels", 12, {}, 0, 0, INT_PULSE},
        {"annual levels", 1, {}, 0, 0, INT_PULSE},
        {"regular difference", 12, {1}, 0, 0, INT_PULSE},
        {"seasonal difference only", 12, {12}, 0, 0, INT_PULSE},
        {"both differences", 12, {12, 1}, 0, 0, INT_PULSE},
        {"annual levels, conversion asked for", 1, {}, 1, 0, INT_LEVEL},
        {"levels, conversion asked for", 12, {}, 1, 0, INT_LEVEL},
        {"regular difference, conversion and seasonal pulses asked for", 12, {1}, 1, 1, INT_LEVEL},
        {"regular difference, seasonal pulses asked for", 12, {1}, 0, 1, INT_SEASONAL_PULSE},
    };
    for (const Case& c : cases) {
        loadConstantModel(noiseWithPulse(96, 8.0));
        SER.NPER = c.period;
        const auto o = static_cast<std::size_t>(SER.NSERIE);
        MODTAB.NDIF(o) = static_cast<int>(c.differences.size());
        for (std::size_t k = 0; k < c.differences.size(); ++k) MODTAB.LDIF(k + 1, o) = c.differences[k];
        OPT.OPTINT(opt::PULSE_TO_STEP) = c.pulseToStep;
        OPT.OPTINT(opt::SEASONAL_PULSES) = c.toSeasonal;
        OPT.OPTINT(opt::PULSE_TO_SEASONAL) = c.toSeasonal;
        FoundList list = twoEntries(INT_PULSE, 40, INT_PULSE, 96);
        convertFound(list, 0);
        EXPECT_EQ(list.kind(1), INT_PULSE) << c.what;
        EXPECT_EQ(list.kind(2), c.lastKind) << c.what;
    }
}

TEST_F(AidStage, PulseInTheLastSeasonBecomesASeasonalPulse) {
    loadConstantModel(noiseWithPulse(91, 8.0));
    OPT.OPTINT(opt::SEASONAL_PULSES) = 1;
    OPT.OPTINT(opt::PULSE_TO_SEASONAL) = 1;
    int verdict = -1;
    AID(1, verdict, 1);
    ASSERT_EQ(handedCalls, 1);
    EXPECT_EQ(handed.kind(1), INT_SEASONAL_PULSE);
    EXPECT_EQ(handed.position(1), 91);
    EXPECT_EQ(handed.period(1), 12);
}

TEST_F(AidStage, OneOutlierWithLocalTrendsMakesRoomForATrend) {
    loadConstantModel(noiseWithPulse(40, 8.0));
    OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
    OPT.OPTINT(opt::MAX_OUTLIERS) = 1;
    int verdict = -1;
    AID(1, verdict, 1);
    EXPECT_EQ(OPT.OPTINT(opt::MAX_OUTLIERS), 2);
    // The control file keeps the user's limit.
    loadConstantModel(noiseWithPulse(40, 8.0));
    OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
    OPT.OPTINT(opt::MAX_OUTLIERS) = 1;
    TRG.ICTLFL = 1;
    AID(1, verdict, 1);
    EXPECT_EQ(OPT.OPTINT(opt::MAX_OUTLIERS), 1);
}

TEST_F(AidStage, LocalTrendTakesTwoEntriesFromTheTrendPass) {
    std::vector<double> y = whiteNoise(120, 8);
    for (int t = 1; t <= 120; ++t) y[t - 1] += 50.0 + (t >= 61 ? 0.3 * (t - 60) : 0.0);
    loadConstantModel(y);
    OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
    int verdict = -1;
    AID(1, verdict, 1);
    ASSERT_EQ(IRETC, 0);
    ASSERT_EQ(handedCalls, 1);
    ASSERT_GE(handed.count, 2);
    EXPECT_EQ(handed.kind(1), INT_TREND);
    EXPECT_EQ(handed.position(1), 1);
    EXPECT_EQ(handed.kind(2), INT_TREND);
    EXPECT_EQ(handed.position(2), 61);
    EXPECT_EQ(verdict, 2);
}

// A differenced output: the first pass searches the model's innovations,
// the trend pass the output about its mean, whose AR(1) noise of 0.7 leaves
// a larger variance than the innovations however well the trend fits. Seen
// through the model's own pi weights, the trend pass's residuals are
// innovations too; the local trend at 61 then wins, and replaces the
// differencing.
TEST_F(AidStage, TrendPassIsComparedAsInnovationsOfTheDifferencedModel) {
    const std::vector<double> e = whiteNoise(120, 8);
    std::vector<double> y(120);
    double x = 0.0;
    for (int t = 1; t <= 120; ++t) {
        x = 0.7 * x + e[t - 1];
        y[t - 1] = 50.0 + x + (t >= 61 ? 0.8 * (t - 60) : 0.0);
    }
    loadConstantModel(y);
    MODTAB.ICONST = 0;
    MODTAB.NDIF(1) = 1;
    MODTAB.LDIF(1, 1) = 1;
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.LAGS(1, 1) = 1;
    MODTAB.COEF(1, 1) = -0.15;
    OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
    int verdict = -1;
    AID(1, verdict, 1);
    ASSERT_EQ(IRETC, 0);
    ASSERT_EQ(handedCalls, 1);
    ASSERT_GE(handed.count, 2);
    EXPECT_EQ(handed.kind(2), INT_TREND);
    EXPECT_NEAR(handed.position(2), 61, 6);
    EXPECT_EQ(MODTAB.NDIF(1), 0);
}

// An undifferenced output with local trends on: its model's innovations are
// searched before the output about its mean. A pulse of 2.7 in AR(1) noise
// of 0.7 has t 3.5 on the output about its mean, short of the critical value
// 3.7, and 4.5 on the innovations, where its echo at the next observation
// adds to it.
TEST_F(AidStage, UndifferencedOutputIsSearchedOnItsInnovationsFirst) {
    const std::vector<double> e = whiteNoise(150, 11);
    std::vector<double> y(150);
    double x = 0.0;
    for (int t = 1; t <= 150; ++t) {
        x = 0.7 * x + e[t - 1];
        y[t - 1] = 50.0 + x + (t == 75 ? 2.7 : 0.0);
    }
    loadConstantModel(y);
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.LAGS(1, 1) = 1;
    MODTAB.COEF(1, 1) = 0.7;
    OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
    int verdict = -1;
    AID(1, verdict, 1);
    ASSERT_EQ(IRETC, 0);
    ASSERT_EQ(handedCalls, 1);
    ASSERT_EQ(handed.count, 1);
    EXPECT_EQ(handed.kind(1), INT_PULSE);
    EXPECT_EQ(handed.position(1), 75);
}

TEST_F(AidStage, NothingToFindLeavesTheModelForReestimation) {
    loadConstantModel(std::vector<double>(96, 50.0));
    for (int t = 1; t <= 96; ++t) SER.XVAL(t, MAX_SERIES + 1) = 0.0;
    const double before = MODTAB.CONST;
    int verdict = -1;
    AID(1, verdict, 1);
    EXPECT_EQ(verdict, 2);
    EXPECT_EQ(handedCalls, 0);
    EXPECT_EQ(SER.NSERIE, 1);
    EXPECT_DOUBLE_EQ(MODTAB.CONST, before);
}

TEST_F(AidStage, ReportOnlyDetectionPrintsButAddsNothing) {
    loadConstantModel(noiseWithPulse(40, 8.0));
    OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 0;
    OPT.IPRSW(DETECTION_NOTE_SWITCH) = 1;
    int verdict = -1;
    AID(1, verdict, 1);
    EXPECT_EQ(verdict, 2);
    EXPECT_EQ(handedCalls, 0);
    EXPECT_GE(DSA.result.count, 1);
}

TEST_F(AidStage, NoBudgetNoStage) {
    loadConstantModel(noiseWithPulse(40, 8.0));
    OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 0;
    OPT.IPRSW(DETECTION_REPORT_SWITCH) = 0;
    int verdict = -1;
    AID(1, verdict, 1);
    EXPECT_EQ(MLP.NVMAX, 0);
    EXPECT_EQ(verdict, 0);
    EXPECT_EQ(vxtest::readFile("DETAILS.HTM").find("DIAGNOSTIC CHECK #3"), std::string::npos);
}

TEST_F(AidStage, ReducedDetectionLeavesAConstantOnlyNoiseModel) {
    loadConstantModel(noiseWithPulse(40, 8.0));
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.LAGS(1, 1) = 1;
    MODTAB.COEF(1, 1) = 0.3;
    int verdict = -1;
    AID(2, verdict, 3);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(verdict, 2);
    ASSERT_EQ(handedCalls, 1);
    EXPECT_EQ(handed.kind(1), INT_PULSE);
    EXPECT_EQ(handed.position(1), 40);
    const int o = SER.NSERIE;
    EXPECT_EQ(MODTAB.NFAC(1, o), 0);
    EXPECT_EQ(MODTAB.NFAC(2, o), 0);
    EXPECT_EQ(MODTAB.NDIF(o), 0);
    EXPECT_EQ(MODTAB.ICONST, 1);
}

TEST(DetectionWorkSpace, CodesWhenTheSlicesDoNotFit) {
    EXPECT_EQ(detectionWorkSpaceCode(10000, 150), 0);
    EXPECT_EQ(detectionWorkSpaceCode(300000, 10), RC_DETECTION_RWS);
    EXPECT_EQ(detectionWorkSpaceCode(100, 4000), RC_DETECTION_IWS);
}

TEST(DetectionResultTidy, TrendThenLevelShiftAtTwoIsAPulseAtOne) {
    FoundList l = twoEntries(INT_TREND, 1, INT_LEVEL, 2);
    int preferred = 0;
    tidyFound(l, preferred, true);
    EXPECT_EQ(l.kind(2), INT_PULSE);
    EXPECT_EQ(l.position(2), 1);
    // The level preference turns the second trend entry into a level shift.
    l.kind(2) = INT_TREND;
    l.position(2) = 30;
    preferred = 1;
    tidyFound(l, preferred, true);
    EXPECT_EQ(l.kind(2), INT_LEVEL);
    EXPECT_EQ(preferred, 0);
}
