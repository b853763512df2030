// The identification pages (PRTIH, PRTTSS), the series title block
// (PRTS1H) and the forecast-history page (PRTFH), line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/forecast/executive_summary.h"
#include "engine/forecast/forecast_history.h"
#include "engine/forecast/report_printers.h"
#include "engine/forecast/series_title.h"
#include "engine/forecast/template_table.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::rawLines;

namespace {

// SetUp opens this unit on REPORT.TXT and stores the same number in FSV.LUOUT, the unit the
// printers write to, and report() closes it. The three must agree or the pages under test do not
// reach the file that is read back.
constexpr int kReportUnit = 63;

// Fixture for printers that write to a report unit. A test builds a series with dataSet, calls a
// printer and then takes the text back once through report() or from(). Tests that loop over cases
// call SetUp() themselves at the top of a pass, because reading the report closes and deletes it.
class ReportPages : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        MAKEBJ1A();
        // These print switches start on so that a page is not held back by its switch.
        // IdentificationPageNeedsItsSwitch turns number 17 off again to show that PRTIH then
        // writes nothing.
        for (int k : {17, 21, 35, 38, 46, 49, 50, 51}) OPT.IPRSW(static_cast<std::size_t>(k)) = 1;
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
    }
    // Closing comes before reading, so that lines still buffered in the unit are in the file. The
    // file is then removed to keep one case's text out of the next. A second call needs a new
    // SetUp() first, since the unit is no longer open.
    Lines report() {
        io::close(kReportUnit);
        const Lines lines = rawLines("REPORT.TXT");
        std::remove("REPORT.TXT");
        return lines;
    }
    // The report's lines from the first that contains `from`.
    Lines from(const std::string& text) {
        // This uses up the report just as a direct call of report() does, so a test takes one or
        // the other, not both.
        const Lines all = report();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].find(text) != std::string::npos) return Lines(all.begin() + static_cast<long>(i), all.end());
        // When the text is absent the result is empty. Callers check the size with ASSERT_GE
        // before they index, which turns a missing page into a plain failure.
        return {};
    }
};

// Drops the blanks that pad the printed rows, so that expected lines can be written without
// counting trailing spaces. Leading blanks stay, as columns are part of what is tested.
Lines trimmed(const Lines& lines) {
    Lines out;
    for (const std::string& l : lines) out.push_back(text::trimRight(l));
    return out;
}

// Builds an expected line from texts placed at columns counted from 1: {47, "X1 ="} fills offsets
// 46 to 49, and a gap before it becomes blanks. A later part overwrites what an earlier one left
// in its columns, and a part that runs past the end lengthens the line.
std::string at(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string line;
    for (const auto& [column, text] : parts) {
        if (line.size() < static_cast<std::size_t>(column - 1)) line.resize(static_cast<std::size_t>(column - 1), ' ');
        line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    return line;
}

// ---------------------------------------------------------------- PRTS1H

// The title names the output, then each input, an intervention with its
// type word and date, a name with HTML characters escaped.
TEST_F(ReportPages, TitleBlockNamesTheOutputAndEachInput) {
    // The last name is the output and those before it are the inputs X1 to X3. The series is
    // monthly from 2020/1, so the level shift at observation 13 falls on 2021/1, the date expected
    // beside X2.
    dataSet({"PRICE&COST", "I~L00013", "FIXED_DAY_XMAS", "SALES<EU>"}, 48, 12, 2020, 1);
    int line = templatePage(PAGE_FORECAST_HISTORY);
    PRTS1T(2, 0, 0, 0, line);
    PRTS1H(line, 4, 4);
    // The row number is passed by reference and moves on as the block is printed. Six template
    // rows give the eight lines expected below, because the three inputs are printed from one
    // pattern row.
    EXPECT_EQ(line, templatePage(PAGE_FORECAST_HISTORY) + 6);
    const Lines expected = {
        "",
        "   Model Forecasting for Time Series Variable Y  = SALES&lt;EU&gt;",
        at({{47, "X1 ="}, {52, "PRICE&amp;COST"}}),
        at({{14, ":  NEWLY IDENTIFIED VARIABLE"}, {47, "X2 ="}, {52, "I~L00013 2021/  1"}, {73, "LEVEL"}}),
        at({{14, ":  VERY SPECIAL DAY VARIABLE"}, {47, "X3 ="}, {52, "FIXED_DAY_XMAS"}}),
        "",
        "",
        "",
    };
    EXPECT_EQ(trimmed(report()), expected);
}

// The block printed again after an input's name, a field's columns or the
// row pattern changed shows each change.
TEST_F(ReportPages, TitleBlockPrintedAgainShowsWhatChanged) {
    dataSet({"PRICE", "PROMO", "SALES"}, 48, 12, 2020, 1);
    const int first = templatePage(PAGE_FORECAST_HISTORY);
    const auto pattern = static_cast<std::size_t>(first + 4);  // the inputs' row
    // The last change writes into the template table itself, not into a copy. The row's text is
    // saved here and put back after the loop, so that the star does not stay in the pattern.
    const std::string kept = RPT.TPLTAB(pattern);
    int nameColumn = 0, labelEnd = 0;  // 0: as the page gives them
    // The changes add up: a later pass keeps what the earlier ones did, which is why ADVERT and
    // column 60 stay in the rows that follow. Their order therefore fixes the expected rows.
    // Offset 54 in the pattern is column 55, where the star is expected.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"as it was", [] {}},
        {"a renamed input", [] { SER.SERNAM(2) = "ADVERT"; }},
        {"the name's field moved", [&] { nameColumn = 60; }},
        {"the label's field narrowed", [&] { labelEnd = 45; }},
        {"the row pattern rewritten", [&] { RPT.TPLTAB(pattern).replace(54, 1, "*"); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // PRTS1T and PRTS1H advance the row number, so it has to start from the block's first row
        // again on each pass.
        int line = first;
        PRTS1T(2, 0, 0, 0, line);
        // The columns are set between the two calls: after PRTS1T, so that the page's own values
        // are already in place, and before PRTS1H, which prints the inputs with them. Field 2
        // holds the name and field 1 the label.
        if (nameColumn > 0) DFR.ICOLB(2) = nameColumn;
        if (labelEnd > 0) DFR.ICOLE(1) = labelEnd;
        PRTS1H(line, 3, 3);
    }
    RPT.TPLTAB(pattern) = kept;
    Lines rows;
    // One row is kept from each pass, the one for the second input, so five passes give five rows
    // in the order of the changes.
    for (const std::string& l : trimmed(report()))
        if (l.find("X2") != std::string::npos) rows.push_back(l);
    const Lines expected = {
        at({{47, "X2 ="}, {52, "PROMO"}}),
        at({{47, "X2 ="}, {52, "ADVERT"}}),
        at({{47, "X2 ="}, {60, "ADVERT"}}),
        // the label ends with its field; the pattern's own label shows where it stood
        at({{44, "X2"}, {47, "X1 ="}, {60, "ADVERT"}}),
        at({{44, "X2"}, {47, "X1 ="}, {55, "*"}, {60, "ADVERT"}}),
    };
    EXPECT_EQ(rows, expected);
}

// ---------------------------------------------------------------- PRTIH

TEST_F(ReportPages, IdentificationPageShowsTheSeriesStatistics) {
    dataSet({"SALES"}, 48, 12, 2020, 1);
    const int dif[] = {1, 12};
    // The orders 1 and 12 use up 13 of the 48 observations, which leaves the 35 passed here. From
    // a variance of 4 the page works out a deviation of 2, a standard error of 2 / sqrt(35) =
    // 0.3380617 and a ratio of 2.5 / 0.3380617 = 7.3951.
    PRTIH(1, 0, 2, dif, 1.0, 35, 2.5, 4.0);
    const Lines lines = trimmed(from("Analysis for Variable"));
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(lines[0], "          Analysis for Variable               Y  = SALES");
    // The first five lines are the heading. The nine that follow hold the eight statistics and the
    // blank line that ends them.
    const Lines stats(lines.begin() + 5, lines.begin() + 14);
    const Lines expected = {
        "     Differencing Orders Applied to Y                  1,   12",
        "     Power Transformation (Lambda) on Y             1.00",
        "     Number of Effective Observations        n        35",
        "     Mean of the Series Y                           2.500000",
        "     Variance of the Series Y                       4.000000",
        "     Standard Deviation of the Series Y             2.000000",
        "     Standard Error of the Mean       Standard Deviation/n 0.3380617",  // the label keeps its text
        "     Mean divided by its Standard Error Mean/SEM    7.395100",
        "",
    };
    EXPECT_EQ(stats, expected);
}

TEST_F(ReportPages, IdentificationPageWithoutVarianceShowsNotAvailable) {
    dataSet({"SALES"}, 48, 12, 2020, 1);
    // With no differencing orders the array may be null, and the page says NONE. A variance of
    // zero gives NA for the deviation, while the standard error shows the small stand-by value
    // 0.1E-10, so that no division by the zero observation count appears on the page. The second
    // argument of 1 goes with statistics that begin on the report's second line.
    PRTIH(1, 1, 0, nullptr, 0.0, 0, 3.0, 0.0);
    const Lines lines = report();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[1], "     Differencing Orders Applied to Y               NONE");
    EXPECT_EQ(lines[5], "     Variance of the Series Y                       0.000000");
    EXPECT_EQ(lines[6], "     Standard Deviation of the Series Y            NA");
    EXPECT_EQ(lines[7], "     Standard Error of the Mean       Standard Deviation/n 0.1000000E-10");
}

TEST_F(ReportPages, IdentificationPageNeedsItsSwitch) {
    dataSet({"SALES"}, 48, 12, 2020, 1);
    // Switch 17 is turned off after SetUp has turned it on. The whole report must then be empty,
    // heading included.
    OPT.IPRSW(17) = 0;
    PRTIH(1, 0, 0, nullptr, 1.0, 35, 2.5, 4.0);
    EXPECT_TRUE(report().empty());
}

// ---------------------------------------------------------------- PRTTSS

const Lines kStatistics = {
    "        PRE-WHITENED X                          PRE-WHITENED Y",
    " Mean pw    x             1.5000       Mean pwy               -2.0000",
    " Variance pw    x         4.0000       Variance pwy           0.10000E-30",
};
// The left half shows ccf1 with se1 and the right half ccf2 with se2 from the test below. A ratio
// is the correlation over its error, for example 0.5 / 0.1 = 5.00 at lag 0.
const Lines kCorrelations = {
    "  LAG    CROSS-     STANDARD  T-RATIO   LAG    CROSS-     STANDARD  T-RATIO",
    "       CORRELATION   ERROR                   CORRELATION   ERROR",
    "",
    "     0    0.500       0.100      5.00      0    0.050       0.100      0.50",
    "     1   -0.250       0.100     -2.50      1    0.040       0.100      0.40",
    "     2    0.125       0.000    NA          2    0.030       0.100      0.30",  // no error, no ratio
};
// Three heading lines come first and then one row per lag, from w and sew: 2.0 / 0.25 = 8.00 at
// lag 0. The test relies on this layout when it cuts the block after a given number of rows.
const Lines kWeights = {
    "                   LAG      IMPULSE      STANDARD   T-RATIO",
    "                        RESPONSE WEIGHT   ERROR",
    "",
    "                      0      2.0000     0.2500      8.00",
    "                      1     0.50000     0.2500      2.00",
    "                      2      0.0000      0.000     NA",
};

// True when the block's lines appear one after another, without a gap, and are equal in full. The
// printed lines must be trimmed first, since the expected ones carry no trailing blanks.
bool contains(const Lines& lines, const Lines& block) {
    return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
}

// Kind 1 shows every part; kind 2 no weights; without correlations the
// third row repeats the variances and one weight row follows; a variance
// of 1e-31 has the deviation 1e-6; ROLLING.ZMT writes nothing.
TEST_F(ReportPages, CrossCorrelationPageByKind) {
    struct Case {
        const char* what;
        int kind, inoccf;
        bool rolling;
        const char* thirdRow;
        bool correlations;
        // Counts the rows of kWeights expected below its three heading lines. Zero means that the
        // heading must be missing too.
        std::size_t weightRows;
    };
    const Case cases[] = {
        {"identification", 1, 0, false, " St. Deviation pw    x    2.0000       St. Deviation pwy      0.10000E-05", true, 3},
        {"checking", 2, 0, false, " St. Deviation pw    x    2.0000       St. Deviation pwy      0.10000E-05", true, 0},
        {"no correlations", 2, 1, false, " St. Deviation pw    x    4.0000       St. Deviation pwy      0.10000E-30", false, 1},
        {"rolling run", 1, 0, true, "", false, 0},
    };
    const double ccf1[] = {0.5, -0.25, 0.125}, se1[] = {0.1, 0.1, 0.0};
    const double ccf2[] = {0.05, 0.04, 0.03}, se2[] = {0.1, 0.1, 0.1};
    const double w[] = {2.0, 0.5, 0.0}, sew[] = {0.25, 0.25, 0.0};
    for (const Case& c : cases) {
        // The previous pass closed and removed the report, so a new one has to be opened before
        // PRTTSS can write.
        SetUp();
        dataSet({"PRICE", "SALES"}, 48, 12, 2020, 1);
        // The trigger is written in both directions, so that a case does not depend on what the
        // one before it left behind.
        TRG.ITRIGGER(TRIG_ROLLING) = c.rolling ? 1 : 0;
        PRTTSS(c.kind, c.inoccf, 1, 2, 3, 3, 1.5, 4.0, -2.0, 1e-31, ccf1, se1, ccf2, se2, w, sew);
        const Lines lines = trimmed(report());
        if (c.rolling) {
            EXPECT_TRUE(lines.empty()) << c.what;
            continue;
        }
        Lines statistics = kStatistics;
        statistics.push_back(c.thirdRow);
        EXPECT_TRUE(contains(lines, statistics)) << c.what;
        EXPECT_EQ(contains(lines, kCorrelations), c.correlations) << c.what;
        // Heading plus the expected number of rows. For the case without correlations this is four
        // lines, ending with the row of lag 0.
        const Lines weights(kWeights.begin(), kWeights.begin() + 3 + static_cast<long>(c.weightRows));
        EXPECT_EQ(contains(lines, weights), c.weightRows > 0) << c.what;
        // The same block with one row more must not be found, which proves that printing stopped
        // where expected. With three rows there is no further row in kWeights, and building the
        // longer block would run past its end.
        if (c.weightRows < 3) {
            const Lines more(kWeights.begin(), kWeights.begin() + 4 + static_cast<long>(c.weightRows));
            EXPECT_FALSE(contains(lines, more)) << c.what;
        }
    }
}

// ---------------------------------------------------------------- PRTFH

// The measures recomputed here from their definitions.
TEST_F(ReportPages, ForecastHistoryMeasures) {
    const double fc[] = {100, 110, 120, 130}, act[] = {104, 106, 125, 128}, naive[] = {98, 98, 98, 98};
    const ForecastHistory h = forecastHistory(4, fc, act, naive);
    // The deviations are 4, -4, 5 and -2. Their sum is 3, the sum of their sizes 15 and of their
    // squares 61, so the bias is 0.75, the MAD 3.75, the MSE 15.25 and the variance 15.25 - 0.5625
    // = 14.6875. Against the naive forecast the sizes add up to 71, which makes the relative error
    // 15 / 71.
    double sd = 0, sda = 0, sd2 = 0, sp = 0, spa = 0, sn = 0, sa = 0;
    for (int k = 0; k < 4; ++k) {
        const double d = act[k] - fc[k];
        sd += d;
        sda += std::fabs(d);
        sd2 += d * d;
        sp += 100 * d / act[k];
        spa += std::fabs(100 * d / act[k]);
        sn += std::fabs(act[k] - naive[k]);
        sa += act[k];
    }
    EXPECT_DOUBLE_EQ(h.bias, sd / 4);
    EXPECT_DOUBLE_EQ(h.mpe, sp / 4);
    EXPECT_DOUBLE_EQ(h.mape, spa / 4);
    EXPECT_DOUBLE_EQ(h.mad, sda / 4);
    EXPECT_DOUBLE_EQ(h.mse, sd2 / 4);
    EXPECT_DOUBLE_EQ(h.variance, sd2 / 4 - (sd / 4) * (sd / 4));
    EXPECT_DOUBLE_EQ(h.rae, sda / sn);
    EXPECT_DOUBLE_EQ(h.deviationOverActuals, sda / sa);
    EXPECT_DOUBLE_EQ(h.netError, sd / sa);
    EXPECT_FALSE(h.zero);
}

TEST_F(ReportPages, ForecastHistoryPageLines) {
    dataSet({"SALES"}, 48, 12, 2020, 1);
    // The deviations 4 and -4 cancel, so bias, bias squared and net error print as zero while the
    // variance is (16 + 16) / 2 = 16. Both sums are 210, which gives 8 / 210 = 0.0380952 for the
    // absolute deviation over the actuals.
    const double fc[] = {100, 110}, act[] = {104, 106}, naive[] = {98, 98};
    PRTFH(1, 0, 1, 1, 18, 2, 0, fc, act, naive);
    const Lines lines = from("Model Forecasting");
    ASSERT_GE(lines.size(), 22u);
    // MAD (4 + 4) / 2, RAE 8 / (6 + 8), MPE (400/104 - 400/106) / 2
    const Lines expected = {
        "   # of Actuals                          =n                          2",
        "   Forecast Mean Deviation (Bias)        = (A-F)/n              0.00000",
        "            Mean Percent Error           = [(A-F)/A]/n         0.362845E-01",
        "            Mean Absolute Deviation      =  A-F /n              4.00000",
        "            Mean Absolute % Error        = [ (A-F)/A ]/n        3.80987",
        "            Variance (Precision)         = [(A-F)- ] /n         16.0000",
        "            Bias Squared (Reliability)   =                      0.00000",
        "            Mean Square % Error          = [(A-F)/A] /n         16.0000",
        "            Relative Absolute Error      =  (A-F) /  (A-n)     0.571429",
        "            Sum of Actuals               =  (A)                 210.000",
        "            Sum of Forecasts             =  (F)                 210.000",
        "            Total Absolute Deviation     =  (A-F)               8.00000",
        "            Total Absolute Deviation(N)  =  (A-n)               14.0000",
        "            Total Absolute Deviation/ (A)=  (A-F) /  (A)       0.380952E-01",
        "            Total Net Error              =  (A-F) /  (A)        0.00000",
        "",
        "",
        "",
    };
    EXPECT_EQ(trimmed(Lines(lines.begin() + 5, lines.end())), expected);
}

TEST_F(ReportPages, ForecastHistoryCases) {
    struct Case {
        const char* what;
        int iser, nfc, nact;
        double firstActual;
        // percentNA covers two marks that go together: NA for the mean percent error and -999999
        // for the relative absolute error. Where no table is printed both marks are absent, so the
        // flag is false there.
        bool title, table, percentNA;
    };
    // An output without actuals prints nothing of the page. A single forecast, or an input, gets
    // the title without the table. A zero among the actuals keeps the table but leaves the percent
    // errors without a divisor.
    const Case cases[] = {
        {"output without actuals", 2, 18, 0, 1, false, false, false},
        {"one forecast", 2, 1, 2, 1, true, false, false},
        {"an actual of zero", 2, 18, 2, 0, true, true, true},
        {"an input", 1, 18, 0, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        dataSet({"PRICE", "SALES"}, 48, 12, 2020, 1);
        const double fc[] = {100, 110}, act[] = {c.firstActual, 106}, naive[] = {98, 98};
        PRTFH(1, 0, 2, c.iser, c.nfc, c.nact, 0, fc, act, naive);
        const Lines lines = report();
        // The flags start false and a matching line turns them on, so a line that was not printed
        // counts as not found.
        bool title = false, table = false, mpeNA = false, raeMissing = false;
        for (const std::string& l : lines) {
            title = title || l.find("Model Forecasting for Time Series Variable") != std::string::npos;
            table = table || l.find("# of Actuals") != std::string::npos;
            if (l.find("Mean Percent Error") != std::string::npos) mpeNA = text::trimRight(l).ends_with("  NA");
            if (l.find("Relative Absolute Error") != std::string::npos) raeMissing = l.find("-999999") != std::string::npos;
        }
        EXPECT_EQ(title, c.title) << c.what;
        EXPECT_EQ(table, c.table) << c.what;
        EXPECT_EQ(mpeNA, c.percentNA) << c.what;
        EXPECT_EQ(raeMissing, c.percentNA) << c.what;
    }
}

// ---------------------------------------------------------------- PRESTAT

TEST_F(ReportPages, ExecutiveSummaryIsRefusedForAnAlmostPerfectFit) {
    dataSet({"SALES"}, 48, 12, 2020, 1);
    // Just above the limit of .9999 that the message names. The refusal is written to the report
    // and no page file appears.
    FIN.RSQEQ = 0.99995;
    PRESTAT(1);
    EXPECT_FALSE(vxtest::present("STAT.HTM"));
    const Lines expected = {" PRESTAT.HTM IS NOT AVAILABLE FOR MODELS THAT HAVE AN R-SQUARED > .9999", "", ""};
    EXPECT_EQ(trimmed(report()), expected);

    // Reading the report closed it, so a new one is opened for the second half. In a rolling run
    // even the refusal line is left out.
    SetUp();
    TRG.ITRIGGER(TRIG_ROLLING) = 1;
    PRESTAT(1);
    EXPECT_TRUE(report().empty());
    EXPECT_FALSE(vxtest::present("STAT.HTM"));
}

}  // namespace
