// The forecast table VX50PRO.123 and the forecast CSV file: golden lines,
// large values in the CSV, date labels, the exceedance confidence and when
// the CSV file is kept.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/forecast/wrfore.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::fixtureLines;
using vxtest::present;
using vxtest::rawLines;

namespace {

constexpr int kTableUnit = 62;

class ForecastFiles : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        dataSet({"SALES_REGION_NORTH"}, 24, 12, 2023, 1);
        OPT.OPTREAL(opt::LEVEL_FORECAST) = 95.0;
        OPT.OPTREAL(opt::CRIT_FORECAST) = 1.96;
        FIN.residualDF = 20;
        ENT.IMODE = 2;
        io::open(kTableUnit, "VX50PRO.123");
    }
    // Forecasts x with the limits low and 2x - low after the observations.
    void forecasts(const std::vector<double>& x, const std::vector<double>& low) {
        low_ = low;
        up_.clear();
        for (std::size_t h = 0; h < x.size(); ++h) {
            SER.XVAL(static_cast<std::size_t>(SER.NOB) + h + 1, static_cast<std::size_t>(SER.NSERIE)) = x[h];
            up_.push_back(2 * x[h] - low[h]);
        }
    }
    void write(int mode = FORECASTS_WITH_LIMITS, int nshift = 0) {
        WRFORE(mode, low_.data(), up_.data(), kTableUnit, static_cast<int>(low_.size()), nshift,
               SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), 7);
        io::close(kTableUnit);
    }
    std::vector<double> low_, up_;
};

const std::vector<double> kForecasts = {140, 20000123.456, -15.25, 1234567.891};
const std::vector<double> kLower = {120, 19999000.125, -40.75, 1000000};

TEST_F(ForecastFiles, TableAndCsvMatchTheGoldenLinesWithACriticalValue) {
    vxtest::writeFile("CARRIER.TXT", "1\n150.0\n");
    forecasts(kForecasts, kLower);
    write();
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(rawLines("VX50PRO.123"), fixtureLines("forecast_table.txt"));
    EXPECT_EQ(rawLines("SALES_REGION_NORTH.CSV"), fixtureLines("forecast_csv.txt"));
}

// Every field of the CSV comes from its own value: nothing of a limit of
// 10 million or more, or of a forecast of 1e11, is cut.
TEST_F(ForecastFiles, CsvKeepsEveryDigitOfLargeValues) {
    forecasts({2e7, 123456789012.5, -98765432.25}, {1.5e7, 99999999999.75, -123456789.5});
    write();
    const Lines csv = rawLines("SALES_REGION_NORTH.CSV");
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[1], "\"2025/  1\",\"20000000.0000000000\",\"15000000.0000000000\",\"25000000.0000000000\","
                      "\"2551020.4081632653\",\"SALES_REGION_N\",\"\",\"\",\"1\"");
    EXPECT_EQ(csv[2], "\"2025/  2\",\"123456789012.5000000000\",\"99999999999.7500000000\",\"146913578025.2500000000\","
                      "\"11967749496.3010215759\",\"SALES_REGION_N\",\"\",\"\",\"2\"");
    EXPECT_EQ(csv[3], "\"2025/  3\",\"-98765432.2500000000\",\"-123456789.5000000000\",\"-74074075.0000000000\","
                      "\"12597631.2500000000\",\"SALES_REGION_N\",\"\",\"\",\"3\"");
}

TEST_F(ForecastFiles, SparseForecastsHaveNoLimitsAndNoCriticalValue) {
    vxtest::writeFile("CARRIER.TXT", "1\n150.0\n");
    forecasts({140, 141}, {120, 121});
    write(SPARSE_FORECASTS);
    const Lines table = rawLines("VX50PRO.123");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1], " 2025/  1           140.0000000000" + std::string(86, ' ') + "SALES_REGION_N" +
                            std::string(53, ' ') + "1");
    EXPECT_EQ(rawLines("SALES_REGION_NORTH.CSV")[2], "\"2025/  2\",\"141.0000000000\",\"\",\"\",\"\",\"SALES_REGION_N\",\"\",\"\",\"2\"");
}

TEST_F(ForecastFiles, NoCarrierFileLeavesTheCriticalValueOut) {
    forecasts({140}, {120});
    write();
    const std::string line = rawLines("VX50PRO.123")[1];
    EXPECT_EQ(line.substr(120), "SALES_REGION_N" + std::string(53, ' ') + "1");
    const std::string csv = rawLines("SALES_REGION_NORTH.CSV")[1];
    EXPECT_EQ(csv.substr(csv.size() - 26), "\"SALES_REGION_N\",\"\",\"\",\"1\"");
}

// The confidence of exceeding against R's F tail probabilities, a forecast
// on the critical value counting as not below it.
TEST_F(ForecastFiles, ConfidenceOfExceedingFollowsTheFTail) {
    for (const auto& row : vxtest::fixtureTable("exceedance_confidence.txt")) {
        const double x = row[0], low = row[1], critical = row[2];
        FIN.residualDF = static_cast<int>(row[3]);
        vxtest::writeFile("CARRIER.TXT", "0\n" + std::to_string(critical) + "\n");
        io::open(kTableUnit, "VX50PRO.123");
        forecasts({x}, {low});
        write();
        const std::string line = rawLines("VX50PRO.123")[1];
        EXPECT_EQ(line.substr(164, 5), fmt::write("(I4)", {static_cast<int>(row[6])}) + "%") << x << " df " << row[3];
    }
}

TEST_F(ForecastFiles, NoResidualDegreesOfFreedomGiveNoConfidence) {
    vxtest::writeFile("CARRIER.TXT", "1\n150.0\n");
    FIN.residualDF = 0;
    forecasts({140}, {120});
    write();
    EXPECT_EQ(IRETC, RC_OK);
    const std::string line = rawLines("VX50PRO.123")[1];
    EXPECT_EQ(line.substr(133, 25), "           150.0000000000");
    EXPECT_EQ(line.substr(158, 25), std::string(25, ' '));
}

TEST_F(ForecastFiles, DateLabels) {
    struct Case {
        int nper, year, period, iday0, ndrop, keep1, nshift;
        const char* label1;
        const char* label2;
    };
    // Monthly from 2023/1 (24 observations in use); annual from 1990; dated
    // days (IDAY0: the serial of 31 Dec 2003; two days dropped); a forecast
    // origin moved back by 2; a date before 2000. Then the data in use
    // starting at observation 7 after a trim: monthly, monthly with two
    // leading observations dropped ahead of the trim (each counted once),
    // annual, and dated days with two dropped and ten trimmed.
    const Case cases[] = {
        {12, 2023, 1, -1, 0, 1, 0, "2025/  1", "2025/  2"},
        {1, 1990, 0, -1, 0, 1, 0, "2014    ", "2015    "},
        {7, 1, 1, 37986, 2, 1, 0, "01/27/04", "01/28/04"},
        {12, 2023, 1, -1, 0, 1, -2, "2024/ 11", "2024/ 12"},
        {7, 1, 1, 36100, 0, 1, 0, "11/26/**", "11/27/**"},
        {12, 2023, 1, -1, 0, 7, 0, "2025/  7", "2025/  8"},
        {12, 2023, 1, -1, 2, 7, 0, "2025/  9", "2025/ 10"},
        {1, 1990, 0, -1, 0, 7, 0, "2020    ", "2021    "},
        {7, 1, 1, 37986, 2, 11, 0, "02/06/04", "02/07/04"},
    };
    for (const Case& c : cases) {
        SER.NPER = c.nper;
        SER.IYEAR0 = c.year;
        SER.IPER0 = c.period;
        DSN.IDAY0 = c.iday0;
        FIN.NDROP = c.ndrop;
        MLP.IOBSBEG = c.keep1;
        io::open(kTableUnit, "VX50PRO.123");
        forecasts({1, 2}, {0, 0});
        write(FORECASTS_WITH_LIMITS, c.nshift);
        const Lines table = rawLines("VX50PRO.123");
        ASSERT_EQ(table.size(), 3u);
        EXPECT_EQ(table[1].substr(1, 8), c.label1) << c.nper << " " << c.iday0 << " " << c.keep1;
        EXPECT_EQ(table[2].substr(1, 8), c.label2) << c.nper << " " << c.iday0 << " " << c.keep1;
    }
}

// CURRENT.ASC gives the seasonality and start; the start handed to the
// entry, once stored, takes precedence over the file's.
TEST_F(ForecastFiles, DateBasisComesFromCurrentAsc) {
    vxtest::writeFile("CURRENT.ASC", "           0\n   0\n   0\n   1\n   4\n1999\n   2\n  24\n");
    forecasts({1}, {0});
    write();
    EXPECT_EQ(rawLines("VX50PRO.123")[1].substr(1, 8), "2005/  2");
    EXPECT_EQ(SER.NPER, 4);
    EXPECT_EQ(SER.IYEAR0, 1999);
    EXPECT_EQ(SER.IPER0, 2);

    ENT.IYEARB = 2001;
    ENT.IPERB = 1;
    io::open(kTableUnit, "VX50PRO.123");
    write();
    EXPECT_EQ(rawLines("VX50PRO.123")[1].substr(1, 8), "2007/  1");
    EXPECT_EQ(SER.IYEAR0, 2001);
}

TEST_F(ForecastFiles, AStaleCurrentAscWithoutACalendarIsIgnored) {
    vxtest::writeFile("CURRENT.ASC", "0\n0\n0\n1\n0\n2010\n1\n");
    forecasts({1}, {0});
    write();
    EXPECT_EQ(rawLines("VX50PRO.123")[1].substr(1, 8), "2025/  1");
    EXPECT_EQ(SER.NPER, 12);
}

TEST_F(ForecastFiles, CsvIsKeptOrDroppedByRunKind) {
    struct Case {
        int mode;
        const char* batchProgram;
        int trigger;
        bool kept;
    };
    const Case cases[] = {
        {2, nullptr, 0, true},           {4, nullptr, 0, true},
        {4, "VELXB.EXE", 0, false},      {2, "VELXB.EXE", 0, true},
        {4, "velxb", 0, false},          {2, nullptr, TRIG_ROLLING, false},
        {2, nullptr, TRIG_NOAUX, false},
    };
    for (const Case& c : cases) {
        std::remove("VELXB.EXE");
        std::remove("velxb");
        if (c.batchProgram) vxtest::writeFile(c.batchProgram, "");
        TRG = TriggerArea{};
        if (c.trigger) TRG.ITRIGGER(static_cast<std::size_t>(c.trigger)) = 1;
        ENT.IMODE = c.mode;
        io::open(kTableUnit, "VX50PRO.123");
        forecasts({1}, {0});
        write();
        EXPECT_EQ(present("SALES_REGION_NORTH.CSV"), c.kept) << c.mode << " " << c.trigger;
        EXPECT_EQ(rawLines("VX50PRO.123").size(), 2u);
        std::remove("SALES_REGION_NORTH.CSV");
    }
}

TEST_F(ForecastFiles, AnOpenCurrentAscIsClosedFirst) {
    vxtest::writeFile("CURRENT.ASC", "0\n");
    io::open(70, "CURRENT.ASC");
    forecasts({1}, {0});
    write();
    EXPECT_FALSE(io::isConnected(70));
}

}  // namespace
