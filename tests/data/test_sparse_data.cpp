// Sparse (intermittent) data: demand records, the interval data set, the
// direct forecast of equal demands, and the failure codes.
#include <cmath>
#include <vector>

#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/sparse_data.h"
#include "engine/core/text.h"
#include "tests/data/data_fixture.h"

using namespace tamberly;
using tamberly::datatest::DataTest;

namespace {

// The tests run the sparse-data routines on one short monthly series. PRESPAR starts from the
// committed data and either forecasts at once, prepares an interval data set or hands the data
// back, and the tests tell these outcomes apart by its flag, the tables and the files left behind.
class SparseData : public DataTest {
protected:
    // One monthly output series, committed to FAST.DAT.
    void loadOutput(const std::vector<double>& y, int nf) {
        SER.NSERIE = 1;
        SER.NINP = 0;
        SER.NSERIN = 1;
        SER.NOB = static_cast<int>(y.size());
        SER.NPER = 12;
        SER.IYEAR0 = 2020;
        SER.IPER0 = 1;
        SER.ITYP(1) = TYPE_PROJECTED;
        SER.ISERNO(1) = 1;
        SER.SERNAM(1) = text::fixed("PARTS", NAME_LENGTH);
        for (std::size_t t = 0; t < y.size(); ++t) SER.XVAL(t + 1, 1) = y[t];
        copyValuesToRaw();
        MAKEFDAT(1);
        ASSERT_EQ(IRETC, RC_OK);
        setForecastCount(nf);
        // PRESPAR sets this option to 0 when it finds the data not sparse, so it has to be
        // switched on again at each load.
        OPT.OPTINT(opt::INTERMITTENT) = 1;
    }
    static std::vector<double> every4th(int cycles) {
        std::vector<double> y;
        for (int c = 0; c < cycles; ++c) y.insert(y.end(), {5, 0, 0, 0});
        return y;
    }
};

}  // namespace

TEST_F(SparseData, DemandRecordsFollowTheZeroRuns) {
    struct Case {
        std::vector<double> values;
        std::vector<DemandRecord> records;
    };
    // A record needs zeros right before the demand: the interval is the length of that zero run
    // plus 1, and the size is the demand divided by it. In the first case the 8 follows two zeros,
    // giving interval 3 and size 8 / 3, while the opening 4 has no zeros before it and makes no
    // record.
    const Case cases[] = {
        {{4, 0, 0, 8, 0, 6, 0, 0, 0, 9}, {{3, 8.0 / 3}, {2, 3.0}, {4, 2.25}}},
        {{2, 0, 4, 0, 4, 0, 4}, {{2, 2.0}, {2, 2.0}, {2, 2.0}}},
        {{0, 8, 5, 0, 3}, {{2, 4.0}, {2, 1.5}}},  // the 5 right after a demand makes none
        {{8, 5, 6}, {}},
    };
    for (const Case& c : cases) {
        const auto got = demandRecords(c.values.data(), static_cast<int>(c.values.size()));
        ASSERT_EQ(got.size(), c.records.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].interval, c.records[i].interval) << i;
            EXPECT_NEAR(got[i].size, c.records[i].size, 1e-12) << i;
        }
    }
}

// The arguments are the mean interval, the size per period and the number of leads. Each demand is
// interval times size, so 4.0 and 1.25 put a 5 at leads 4 and 8, and lead 9 stays 0.
TEST_F(SparseData, DirectPathPutsTheDemandEveryMeanInterval) {
    std::vector<double> path;
    ASSERT_TRUE(directForecastPath(2.0, 2.0, 6, path));
    EXPECT_EQ(path, (std::vector<double>{0, 4, 0, 4, 0, 4}));
    ASSERT_TRUE(directForecastPath(4.0, 1.25, 9, path));
    EXPECT_EQ(path, (std::vector<double>{0, 0, 0, 5, 0, 0, 0, 5, 0}));
    // A mean interval below half a period: no path (code 2147 in SPARSE).
    EXPECT_FALSE(directForecastPath(0.4, 3.0, 6, path));
}

TEST_F(SparseData, EqualDemandsAreForecastDirectly) {
    loadOutput(every4th(8), 8);
    int iflag = -1;
    PRESPAR(iflag);
    EXPECT_EQ(IRETC, RC_OK);
    ASSERT_EQ(iflag, SPARSE_FORECAST);
    // Demand 5 every 4 periods: size 5 / 4 = 1.25, interval 4, so 5 at leads 4 and 8.
    const std::vector<double> expected{0, 0, 0, 5, 0, 0, 0, 5};
    // The forecasts go into rows 33 to 40, right behind the 32 observations, and NOB must not grow
    // to take them in.
    for (int h = 1; h <= 8; ++h) EXPECT_DOUBLE_EQ(SER.XVAL(static_cast<std::size_t>(SER.NOB + h), 1), expected[h - 1]) << h;
    EXPECT_EQ(SER.NOB, 32);
    const auto forecasts = lines("VX50PRO.123");
    ASSERT_GE(forecasts.size(), 9u);
    EXPECT_NEAR(std::stod(forecasts[4].substr(9, 25)), 5.0, 1e-9);
    EXPECT_NE(vxtest::readFile(folder.file("DETAILS.HTM")).find(" SPARSE SELECTED AND ACCOMPLISHED "), std::string::npos);
}

TEST_F(SparseData, VaryingDemandsBecomeAnIntervalDataSet) {
    loadOutput({4, 0, 0, 8, 0, 6, 0, 0, 0, 9}, 3);
    int iflag = -1;
    PRESPAR(iflag);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(iflag, SPARSE_PREPARED);
    // The flag is SPARSE_PREPARED for data that are not sparse as well. The option tells the two
    // apart: it stays 1 here and drops to 0 there.
    EXPECT_EQ(OPT.OPTINT(opt::INTERMITTENT), 1);
    ASSERT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(SER.NOB, 3);
    EXPECT_EQ(text::trimRight(SER.SERNAM(1)), "INTERVAL");
    EXPECT_EQ(SER.ITYP(1), TYPE_SUPPLIED);
    EXPECT_DOUBLE_EQ(SER.XVAL(1, 1), 3.0);
    EXPECT_DOUBLE_EQ(SER.XVAL(3, 2), 2.25);
    // The future intervals, one for each of the 3 forecast periods, equal the mean of the observed
    // 3, 2 and 4.
    EXPECT_EQ(lines("DATAYOU.123"), (std::vector<std::string>{text::fixed("INTERVAL", NAME_LENGTH), " 3", " 3", " 3"}));
    // The data as given stay for the forecasts of the interval model.
    EXPECT_TRUE(exists("FAST.SPA"));
}

TEST_F(SparseData, DataThatAreNotSparseComeBackAsTheyWere) {
    struct Case { std::vector<double> values; };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}},              // no positive value
        {{3, 4, 5, 3, 4, 5, 0, 4, 5, 3, 4, 5}},  // too few zeros
        {{1, 0, 2}},                             // too short to evaluate
    };
    for (const Case& c : cases) {
        loadOutput(c.values, 4);
        int iflag = -1;
        PRESPAR(iflag);
        EXPECT_EQ(IRETC, RC_OK);
        EXPECT_EQ(iflag, SPARSE_PREPARED);
        EXPECT_EQ(OPT.OPTINT(opt::INTERMITTENT), 0);
        EXPECT_EQ(SER.NSERIE, 1);
        EXPECT_EQ(SER.NOB, static_cast<int>(c.values.size()));
        EXPECT_FALSE(exists("FAST.SPA"));
    }
}

TEST_F(SparseData, DirectForecastWithoutTheSavedDataFails) {
    loadOutput(every4th(6), 6);
    // The series has equal demands and would suit the direct forecast, but loading it writes no
    // FAST.SPA. Called without PRESPAR before it, SPARSE has no saved data to restore and must
    // stop before it writes a forecast file.
    SPARSE();
    EXPECT_EQ(IRETC, RC_SPARSE_RESTORE);
    EXPECT_FALSE(exists("VX50PRO.123"));
}
