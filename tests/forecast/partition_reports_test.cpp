// BREAKIN.TXT and BREAKOUT.TXT of the fit-and-forecast recursion.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/triggers.h"
#include "engine/forecast/msfili.h"
#include "tests/forecast/fore_fixture.h"

namespace {

using namespace tamberly;
using vxtest::Lines;
using vxtest::present;
using vxtest::rawLines;

// Fits a one-series moving-average model on four observations, forecasts one period, and compares
// the two report files the recursion writes with the expected text, column by column. The path is
// fixed: the data and the series model go into the shared tables, the working equation is expanded
// from them, and the recursion then writes the reports. Switches such as the mode, the triggers
// and the count of dropped zeros live in shared state, so a test sets them before the run and
// reads the files afterwards.
class PartitionReports : public vxtest::ForecastModel {
protected:
    // y = 5 + (1 - 0.5B) a on four observations, one forecast: 3.9375.
    void run(std::vector<double> y = {6.0, 4.0, 5.5, 7.0}) {
        dataSet({"Y"}, 4, 1, 2000, 0);
        values(1, y);
        vxtest::setSeriesModel(1, {}, {{{1}, {0.5}}}, {});
        MODTAB.ICONST = 1;
        int np = 0;
        MSEXPM(0, 0, nullptr, nullptr, 1, 1, currentEquation(), np, WEQ, 1);
        // A failed assertion here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_EQ(IRETC, 0);
        MSFILI(1, 1, 1, 1, 4, 5, WEQ, 5.0, &SER.XVAL(1, 1), XVAL_ROWS, &SER.XVAL(1, MAX_SERIES + 1), nullptr);
        ASSERT_EQ(IRETC, 0);
    }
    // Builds an expected line from texts placed at 1-based columns, padding gaps with blanks. A
    // lone blank part fixes the line's length: (PERIOD) at 44 and a blank at 60 give 60
    // characters, and the comparison counts trailing blanks.
    static std::string at(std::initializer_list<std::pair<int, std::string>> parts) {
        std::string line;
        for (const auto& [column, text] : parts) {
            if (line.size() < static_cast<std::size_t>(column - 1)) line.resize(static_cast<std::size_t>(column - 1), ' ');
            line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
        }
        return line;
    }
};

// One forecast period: its block holds one column; the lagged output is 0
// throughout and so has no row.
TEST_F(PartitionReports, PredictedValueOfAPureNoiseModel) {
    run();
    // The residuals are 1, -0.5, 0.25 and 2.125, so the error part is -0.5 x 2.125 = -1.0625.
    // Shares are taken of the forecast: 5 / 3.9375 rounds to 127 % and -1.0625 / 3.9375 to -27 %.
    const Lines expected = {
        "",
        at({{31, "PARTITIONING THE PREDICTED VALUE"}}),
        at({{31, "RESULTS PRESENTED HERE MAY DIFFER DUE TO SPECIAL RULES"}}),
        at({{44, "(PERIOD)"}, {60, " "}}),
        "",
        "",
        at({{36, "    5"}}),
        "            I~P",
        "------",
        at({{3, "CONSTANT:"}, {23, "   5.0000    "}, {36, " (   127%)"}}),
        at({{3, "ERROR"}, {23, "  -1.0625    "}, {36, " (   -27%)"}}),
        at({{23, "-------------"}}),
        at({{1, "PREDICTION:"}, {23, "   3.9375    "}, {36, " (   100%)"}}),
    };
    EXPECT_EQ(rawLines("BREAKOUT.TXT"), expected);
    // Four fitted periods make two full blocks.
    const Lines fitted = rawLines("BREAKIN.TXT");
    ASSERT_GE(fitted.size(), 7u);
    EXPECT_EQ(fitted[1], at({{31, "PARTITIONING THE FITTED VALUE"}}));
    EXPECT_EQ(fitted[5], at({{36, "    1"}, {62, "    2"}}));
}

// Shares far beyond 100 % next to the same share again and again: the
// forecast 5 - 0.5 x 9.5 = 0.25 takes 2000 % from the constant and -1900 %
// from the error; every fitted value is the constant's alone.
TEST_F(PartitionReports, SharesOfEverySizeAndRepeated) {
    // The first three residuals are 0 and the last is 9.5, so the lagged shock first counts in
    // period 5, the forecast.
    run({5.0, 5.0, 5.0, 14.5});
    // Collects the 10-character share fields at columns 36 and 64 of each matching line, in file
    // order; a line too short for the second field yields one.
    const auto shares = [](const Lines& lines, const std::string& label) {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.find(label) != std::string::npos)
                for (std::size_t at = 35; at + 10 <= line.size(); at += 28) found.push_back(line.substr(at, 10));
        return found;
    };
    const Lines predicted = rawLines("BREAKOUT.TXT");
    EXPECT_EQ(shares(predicted, "CONSTANT:"), std::vector<std::string>{" (  2000%)"});
    EXPECT_EQ(shares(predicted, "ERROR"), std::vector<std::string>{" ( -1900%)"});
    EXPECT_EQ(shares(predicted, "PREDICTION:"), std::vector<std::string>{" (   100%)"});
    EXPECT_EQ(shares(rawLines("BREAKIN.TXT"), "CONSTANT:"), std::vector<std::string>(4, " (   100%)"));
}

TEST_F(PartitionReports, DroppedLeadingZerosAreNamedFirst) {
    SER.NLZERO = 3;
    run();
    const Lines lines = rawLines("BREAKIN.TXT");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], at({{21, "   3  VALUES HAVE BEEN LOST DUE TO STARTING ZEROES"}, {75, " "}}));
    EXPECT_EQ(lines[2], at({{22, " FIXED_EFF SERIES NAMES REFLECT ORIGINAL POSITION"}}));
    EXPECT_EQ(lines[3], "");
}

TEST_F(PartitionReports, WrittenOnlyWhenTheRunAsksForThem) {
    // Mode 4 writes the reports unasked and mode 1 needs the trigger; the last three cases
    // suppress them even in mode 4.
    const struct {
        const char* what;
        int mode, trigger, subrun;
        bool written;
    } cases[] = {
        {"mode 4", 4, 0, 0, true},
        {"mode 1", 1, 0, 0, false},
        {"mode 1 with BREAK.ZMT", 1, TRIG_BREAK, 0, true},
        {"ROLLING.ZMT", 4, TRIG_ROLLING, 0, false},
        {"NOAUX.ZMT", 4, TRIG_NOAUX, 0, false},
        {"a sub-run", 4, 0, 1, false},
    };
    for (const auto& c : cases) {
        // Only the files' presence is tested, so those of the previous case must go first.
        std::remove("BREAKIN.TXT");
        std::remove("BREAKOUT.TXT");
        // Triggers would otherwise add up from case to case; the mode and the sub-run option are
        // overwritten each time.
        TRG = TriggerArea{};
        ENT.IMODE = c.mode;
        if (c.trigger != 0) TRG.ITRIGGER(c.trigger) = 1;
        OPT.OPTINT(143) = c.subrun;
        run();
        EXPECT_EQ(present("BREAKIN.TXT"), c.written) << c.what;
        EXPECT_EQ(present("BREAKOUT.TXT"), c.written) << c.what;
    }
}

}  // namespace
