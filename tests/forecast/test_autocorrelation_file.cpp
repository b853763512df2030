// The autocorrelation file <stem>.AC3: its lag count and its records.
#include <gtest/gtest.h>

#include "engine/model/later_stages.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;

namespace {

TEST(AutocorrelationFile, LagCount) {
    struct Case {
        int nob, nper, nserie, nf, lags;
    };
    const Case cases[] = {
        {100, 12, 2, 12, 24},  // two seasons
        {60, 4, 1, 0, 44},     // no forecasts: NOB less four seasons
        {10, 12, 1, 10, 10},   // the data bound the lags, the horizon wins (and no file: NOB - 1 < 10)
        {10, 12, 1, 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(autocorrelationLags(c.nob, c.nper, c.nserie, c.nf), c.lags) << c.nob << " " << c.nf;
}

class Ac3File : public vxtest::ForecastState {};

TEST_F(Ac3File, HeaderAndOneRecordPerLag) {
    dataSet({"SALES"}, 40, 4, 2015, 1);
    for (int i = 1; i <= 40; ++i) SER.XVAL(static_cast<std::size_t>(i), 1) = (i % 4) * 3.0 + i * 0.1;
    copyValuesToRaw();
    ENT.NF = 4;
    BJMAIN22();
    const vxtest::Lines l = vxtest::rawLines("SALES.AC3");
    ASSERT_EQ(l.size(), 13u);  // 12 lags
    EXPECT_EQ(l[0], "          12          95    1.9600");
    EXPECT_EQ(l[1].substr(0, 5), "    1");
    EXPECT_EQ(l[12].size(), 55u);
    const double seasonal = std::stod(l[4].substr(5, 25));  // lag 4 of a period-4 pattern
    EXPECT_GT(seasonal, 0.5);
}

}  // namespace
