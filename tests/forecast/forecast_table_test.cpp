// The forecast table of the details report: rows, errors, MAPE, the total,
// the probabilities of the total and the threshold of LIMITVAL.XXX,
// recomputed here from the values handed to the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/data/day_serial.h"
#include "engine/forecast/forecast_table.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/model_table.h"
#include "tests/forecast/forecast_state.h"

namespace {

using namespace tamberly;
using vxtest::Lines;

constexpr int kReport = 14;

// Columns first..last of a line; each field of a row shares its first
// column with the one before, so a row's values are read from the second.
double field(const std::string& line, int first, int last) {
    return std::stod(line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

class ForecastTablePage : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        MAKEBJ1A();
        dataSet({"SALES"}, 100, 12, 2000, 1);
        MODTAB.XLAM(1) = 1.0;
        ASSERT_TRUE(io::open(kReport, "DETAILS.HTM"));
        FSV.LUOUT = kReport;
    }
    // The table of forecasts fc with limits fc -/+ 1.96 x 10 and actuals act.
    Lines print(std::vector<double> fc, std::vector<double> act, double totvar = 0) {
        const int nf = static_cast<int>(fc.size());
        low_.clear();
        upp_.clear();
        for (double f : fc) {
            low_.push_back(f - 19.6);
            upp_.push_back(f + 19.6);
        }
        fc_ = fc;
        act_ = act;
        ForecastTable t;
        t.kind = 4;
        t.orig = 100;
        t.nf = nf;
        t.fc = fc_.data();
        t.flow = low_.data();
        t.fupp = upp_.data();
        t.nact = static_cast<int>(act_.size());
        t.act = act_.data();
        t.confi = 95;
        t.crit = 1.96;
        t.sumok = totvar > 0 ? 1 : 0;
        t.totvar = totvar;
        t.iser = t.nser = 1;
        double sabsf = 0, sabsa = 0;
        PRTFT(t, sabsf, sabsa);
        io::close(kReport);
        return vxtest::rawLines("DETAILS.HTM");
    }
    // The rows: the lines after the two lines under the heading.
    static Lines rows(const Lines& page, int nf) {
        for (std::size_t i = 0; i < page.size(); ++i)
            if (page[i].rfind(" TIME  DATE     LOWER 95%  UPPER 95%", 0) == 0)
                return Lines(page.begin() + static_cast<long>(i) + 3, page.begin() + static_cast<long>(i) + 3 + nf);
        ADD_FAILURE() << "no heading";
        return {};
    }
    static const std::string* lineStarting(const Lines& page, const std::string& start) {
        for (const std::string& l : page)
            if (l.rfind(start, 0) == 0) return &l;
        return nullptr;
    }
    std::vector<double> fc_, act_, low_, upp_;
};

TEST_F(ForecastTablePage, RetainedValuesGiveErrorsAndTheMape) {
    WDS.ISNU = 3;
    const std::vector<double> fc{120.0, 130.0, 125.0}, act{110.0, 135.0, 125.5};
    const Lines page = print(fc, act);
    const Lines r = rows(page, 3);
    ASSERT_EQ(r.size(), 3u);
    double mape = 0, absum = 0, asum = 0;
    for (std::size_t h = 0; h < 3; ++h) {
        SCOPED_TRACE(h + 1);
        const double residual = act[h] - fc[h], pe = residual / act[h] * 100.0;
        EXPECT_EQ(static_cast<int>(field(r[h], 1, 4)), 101 + static_cast<int>(h));
        EXPECT_NEAR(field(r[h], 14, 24), fc[h] - 19.6, 0.005);
        EXPECT_NEAR(field(r[h], 25, 35), fc[h] + 19.6, 0.005);
        EXPECT_NEAR(field(r[h], 36, 46), fc[h], 0.005);
        EXPECT_NEAR(field(r[h], 47, 57), act[h], 0.005);
        EXPECT_NEAR(field(r[h], 58, 68), residual, 0.005);
        EXPECT_NEAR(field(r[h], 73, 79), pe, 0.005);
        mape += std::fabs(pe) / 3;
        absum += std::fabs(residual);
        asum += act[h];
    }
    EXPECT_EQ(r[0].substr(5, 8), "2008/  5");  // observation 101 of monthly data from 2000/1
    const std::string* m = lineStarting(page, "         MEAN ABSOLUTE PERCENT ERROR =");
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(field(*m, 40, 49), mape, 0.0005);
    const std::string* w = lineStarting(page, "         WEIGHTED MEAN ABSOLUTE PERCENT ERROR =");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(field(*w, 49, 58), absum / asum * 100.0, 0.0005);
    // Retained values: no probability table.
    EXPECT_EQ(lineStarting(page, "         PROBABILITY OF TOTAL"), nullptr);
}

TEST_F(ForecastTablePage, AZeroActualIsCappedMarkedAndLeftOutOfTheMape) {
    WDS.ISNU = 2;
    const Lines page = print({5.0, 10.0}, {0.0, 8.0});
    const Lines r = rows(page, 2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0], '*');
    EXPECT_NEAR(field(r[0], 73, 79), -999.99, 1e-9);
    EXPECT_NE(r[1][0], '*');
    const std::string* m = lineStarting(page, "         MEAN ABSOLUTE PERCENT ERROR =");
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(field(*m, 40, 49), 25.0 / 2, 0.0005);  // |8 - 10| / 8 over two leads
}

TEST_F(ForecastTablePage, TheTotalAndItsProbabilitiesUseTheTotalsSpread) {
    // Total variance 36: spread 6, where lead 1 alone would give 10.
    const std::vector<double> fc{100.0, 110.0, 90.0};
    const Lines page = print(fc, {}, 36.0);
    const std::string* total = lineStarting(page, "    TOTAL");
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(field(*total, 13, 23), 300.0 - 1.96 * 6, 0.05);
    EXPECT_NEAR(field(*total, 24, 34), 300.0 + 1.96 * 6, 0.05);
    EXPECT_NEAR(field(*total, 35, 45), 300.0, 0.05);

    const std::string* head = lineStarting(page, "         PROBABILITY OF TOTAL EXCEEDING VALUE");
    ASSERT_NE(head, nullptr);
    Lines table;
    for (const std::string& l : page)
        if (l.size() > 59 && l.substr(54, 5) == "SALES") table.push_back(l);
    ASSERT_EQ(table.size(), 31u);
    // From about 99.83 (3 spreads below) over 50 to about 0.17 (3 above), NOB = 100.
    const struct {
        std::size_t row;
        double z, probability;
    } cases[] = {{0, -3.0, 99.83}, {14, -0.2, 57.91}, {15, 0.0, 50.0}, {16, 0.2, 42.09}, {30, 3.0, 0.17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_NEAR(field(table[c.row], 1, 25), c.probability, 0.01);
        EXPECT_NEAR(field(table[c.row], 26, 50), 300.0 + c.z * 6.0, 1e-6);
    }
}

TEST_F(ForecastTablePage, WithoutASafetyStockTheTotalKeepsItsOwnSpread) {
    // Autocorrelations exist, but simulated limits leave the safety stock out.
    vxtest::writeFile("SALES.AC3", fmt::write("(2I12,1F10.4)", {3, 0, 0.0}) + "\n\n\n\n");
    OPT.OPTINT(opt::SIMULATED_LIMITS) = 1;
    const Lines page = print({100.0, 110.0, 90.0}, {}, 36.0);
    const std::string* total = lineStarting(page, "    TOTAL");
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(field(*total, 13, 23), 300.0 - 1.96 * 6, 0.05);
    EXPECT_NEAR(field(*total, 24, 34), 300.0 + 1.96 * 6, 0.05);
}

TEST_F(ForecastTablePage, ASmallVarianceOfTheTotalIsKeptAtAnyScale) {
    // Variance 3.6e-7 (spread 6e-4) about a total of 0.3: the probabilities'
    // values step by the total's own spread, not by the leads' summed 17.3.
    const Lines page = print({0.1, 0.11, 0.09}, {}, 3.6e-7);
    Lines table;
    for (const std::string& l : page)
        if (l.size() > 59 && l.substr(54, 5) == "SALES") table.push_back(l);
    ASSERT_EQ(table.size(), 31u);
    EXPECT_NEAR(field(table[0], 26, 50), 0.3 - 3.0 * 6e-4, 1e-9);
    EXPECT_NEAR(field(table[30], 26, 50), 0.3 + 3.0 * 6e-4, 1e-9);
}

TEST_F(ForecastTablePage, ValuesInExponentFormKeepTheirFieldsApart) {
    // About 1e10: too large for F11.1 or F12.2, so each field in exponent form
    // behind a blank, the row's text read field by field.
    const std::vector<double> fc{1.2e10, 1.1e10, 1.3e10};
    const Lines page = print(fc, {}, 36e18);
    const std::string* total = lineStarting(page, "    TOTAL");
    ASSERT_NE(total, nullptr);
    for (std::size_t column : {13u, 24u, 35u}) EXPECT_EQ((*total)[column - 1], ' ') << "column " << column << ": " << *total;
    EXPECT_NEAR(field(*total, 13, 23), 3.6e10 - 1.96 * 6e9, 1e6);
    EXPECT_NEAR(field(*total, 24, 34), 3.6e10 + 1.96 * 6e9, 1e6);
    EXPECT_NEAR(field(*total, 35, 45), 3.6e10, 1e6);
    const Lines r = rows(page, 3);
    ASSERT_EQ(r.size(), 3u);
    for (std::size_t h = 0; h < 3; ++h) {
        SCOPED_TRACE(r[h]);
        for (std::size_t column : {14u, 25u, 36u}) EXPECT_EQ(r[h][column - 1], ' ') << "column " << column;
        EXPECT_NEAR(field(r[h], 14, 24), fc[h] - 19.6, 1e6);
        EXPECT_NEAR(field(r[h], 25, 35), fc[h] + 19.6, 1e6);
        EXPECT_NEAR(field(r[h], 36, 46), fc[h], 1e6);
    }
}

TEST_F(ForecastTablePage, ActualsOfASeriesInSmallUnitsKeepTheirValues) {
    // Values about 1e-7: their percent errors are those of the values, not
    // of actuals raised to a fixed bound.
    dataSet({"SALES"}, 100, 12, 2000, 1);
    for (int t = 1; t <= 100; ++t) SER.ZRAW(static_cast<std::size_t>(t)) = 1e-7;
    WDS.ISNU = 2;
    const Lines page = print({1.0e-7, 1.2e-7}, {0.8e-7, 1.5e-7});
    const Lines r = rows(page, 2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(field(r[0], 73, 79), -25.0, 0.005);
    EXPECT_NEAR(field(r[1], 73, 79), 20.0, 0.005);
    const std::string* w = lineStarting(page, "         WEIGHTED MEAN ABSOLUTE PERCENT ERROR =");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(field(*w, 49, 58), 0.5 / 2.3 * 100.0, 0.0005);
}

TEST_F(ForecastTablePage, TheFirstLeadBeyondTheUsersThresholdIsMarkedAndTheFileKept) {
    // 95 %: the one-sided 97 % limit, about fc + 1.88 x 10.
    vxtest::writeFile("LIMITVAL.XXX", "95\n500\n");
    const Lines page = print({450.0, 490.0, 495.0}, {});
    const Lines r = rows(page, 3);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NE(r[0].substr(44, 2), "**");
    EXPECT_EQ(r[1].substr(44, 2), "**");
    EXPECT_NE(r[2].substr(44, 2), "**");  // the first crossing only
    EXPECT_TRUE(vxtest::present("LIMITVAL.XXX"));
    const Lines exceed = vxtest::rawLines("EXCEED.CSV");
    ASSERT_EQ(exceed.size(), 3u);
    EXPECT_EQ(exceed[2].substr(15, 4), " 102");
}

// Daily data from a Wednesday, 28 January 2026, the last observation:
// weekends print as 0 with SATSUN.ZMT, and BUCKET.ZMT sums the forecasts by
// week and month, the first sum of each with what that period has seen.
class DailyForecastTable : public ForecastTablePage {
protected:
    void SetUp() override {
        ForecastTablePage::SetUp();
        dataSet({"SALES"}, 100, 7, 2026, 1);
        int last = 0;
        FINDSEQ(last, 1, 28, 2026);
        DSN.IDAY0 = last - 100;
    }
};

TEST_F(DailyForecastTable, WeekendForecastsAreZeroWithSatSun) {
    TRG.ITRIGGER(TRIG_SATSUN) = 1;
    const Lines r = rows(print(std::vector<double>(14, 10.0), {}), 14);
    ASSERT_EQ(r.size(), 14u);
    for (int l = 1; l <= 14; ++l) {
        const bool weekend = l == 3 || l == 4 || l == 10 || l == 11;  // 31 Jan, 1 Feb, 7 and 8 Feb
        EXPECT_NEAR(field(r[static_cast<std::size_t>(l - 1)], 37, 46), weekend ? 0.0 : 10.0, 1e-9) << "lead " << l;
        EXPECT_EQ(fc_[static_cast<std::size_t>(l - 1)], weekend ? 0.0 : 10.0) << "lead " << l;
    }
}

TEST_F(DailyForecastTable, BucketSumsComeBeforeTheRowThatStartsTheirPeriod) {
    TRG.ITRIGGER(TRIG_BUCKET) = 1;
    const Lines page = print(std::vector<double>(14, 10.0), {});
    const std::string* weekly = lineStarting(page, "*  WEEKLY    ");
    const std::string* monthly = lineStarting(page, "** MONTHLY   ");
    ASSERT_NE(weekly, nullptr);
    ASSERT_NE(monthly, nullptr);
    // The week so far holds observations 99 and 100 (values 99 and 100),
    // the month observations 74-100 (1 to 28 January less the 1st).
    EXPECT_NEAR(field(*weekly, 34, 46), 5 * 10.0 + 199.0, 1e-6);
    EXPECT_NEAR(field(*monthly, 48, 60), 3 * 10.0 + 2349.0, 1e-6);
    // The monthly line stands right before the row of 1 February.
    const auto at = std::find(page.begin(), page.end(), *monthly);
    ASSERT_LT(at + 3, page.end());
    EXPECT_EQ((at + 3)->substr(5, 8), "02/01/26");
    EXPECT_EQ(lineStarting(page, "***QUARTERLY "), nullptr);
}

}  // namespace
