// The intervention summary files: one per level shift (stem001.LDR ...),
// one for a pulse at the last observation (stem.PDR), and the cases that
// write nothing.
//
// The pulse's significance is R's: with 48 observations and 4 parameters,
// sprintf("%6.4f", pf(2.5^2, 1, 44, lower.tail = FALSE)) gives 0.0162.
#include <gtest/gtest.h>

#include <string>

#include "engine/forecast/intervention_summaries.h"
#include "engine/identify/model_table.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::present;
using vxtest::rawLines;

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The engine's tables are globals shared by the tests, so the model table is cleared before each
// one. A test fills them through dataSet and coefficient, calls SUMMW, then reads back the files
// it wrote.
class InterventionSummaries : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        MODTAB = ModelTable{};
        // With mode 4 the file names come out whole; the last test sets 0 to see them cut.
        ENT.IMODE = 4;
    }

    // k is the series' place in the list given to dataSet, counted from 1; its first coefficient
    // and standard error are set.
    static void coefficient(int k, double coef, double se) {
        MODTAB.COEF(1, at(k)) = coef;
        MODTAB.COEFSE(1, at(k)) = se;
    }

    // The count is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value; no lines give an empty string, so lines[0] is never read out of range.
    static std::string onlyLine(const std::string& file) {
        const Lines lines = rawLines(file);
        EXPECT_EQ(lines.size(), 1u) << file;
        return lines.empty() ? std::string() : lines[0];
    }
};

TEST_F(InterventionSummaries, EachLevelShiftGetsItsNumberedFileInInputOrder) {
    // Monthly from 2000/1, observation 40 lies 39 months on, at 2003/4, and observation 75 lies 74
    // months on, at 2006/3. PRICE stands between the shifts without using up a number, so the
    // third series gets file 002.
    dataSet({"I~L00040", "PRICE", "I~L00075", "SALES"}, 80, 12, 2000, 1);
    coefficient(1, -30.0, 5.0);
    coefficient(3, 12.5, 2.0);
    SUMMW();
    const std::string first = onlyLine("SALES001.LDR"), second = onlyLine("SALES002.LDR");
    EXPECT_EQ(first.substr(0, 8), "2003/  4");
    EXPECT_EQ(first.substr(10, 4), "  40");
    EXPECT_EQ(first.substr(39, 25), "           -30.0000000000");
    EXPECT_EQ(first.substr(70), "SALES");
    EXPECT_EQ(second.substr(0, 8), "2006/  3");
    EXPECT_EQ(second.substr(10, 4), "  75");
    EXPECT_EQ(second.substr(39, 25), "            12.5000000000");
    EXPECT_FALSE(present("SALES003.LDR"));
    EXPECT_FALSE(present("SALES.PDR"));
}

// Observation numbers count from the first observation used (IFIRST).
TEST_F(InterventionSummaries, ObservationNumbersCountFromTheFirstObservationUsed) {
    // Quarterly from 2010/1 with IFIRST 5, the shift's 10 becomes 10 + 5 - 1 = 14, and 13 quarters
    // after 2010/1 is 2013/2.
    dataSet({"I~L00010", "SALES"}, 30, 4, 2010, 1);
    OPT.IFIRST = 5;
    coefficient(1, 1.0, 1.0);
    SUMMW();
    const std::string line = onlyLine("SALES001.LDR");
    EXPECT_EQ(line.substr(10, 4), "  14");
    EXPECT_EQ(line.substr(0, 8), "2013/  2");
}

// The coefficient is 10 in each case, so a standard error of 4 gives t = 2.5.
struct PulseCase {
    const char* what;
    double se;
    int parameters;
    const char* significance;
};

TEST_F(InterventionSummaries, AFinalPulseCarriesItsSignificance) {
    // Asterisks fill the six columns where no significance can be worked out: a zero standard
    // error leaves no t, and 48 parameters on 48 observations leave no degrees of freedom.
    const PulseCase cases[] = {
        {"t = 2.5 on 1 and 44 degrees of freedom", 4.0, 4, "0.0162"},
        {"a zero standard error", 0.0, 4, "******"},
        {"as many parameters as observations", 4.0, 48, "******"},
    };
    for (const PulseCase& c : cases) {
        // The pulse sits on the last of 48 months from 1998/6, which is 2002/5.
        dataSet({"I~P00048", "SALES"}, 48, 12, 1998, 6);
        coefficient(1, 10.0, c.se);
        MODTAB.NPMOD = c.parameters;
        SUMMW();
        const std::string line = onlyLine("SALES.PDR");
        EXPECT_EQ(line.substr(0, 8), "2002/  5") << c.what;
        EXPECT_EQ(line.substr(10, 4), "  48") << c.what;
        EXPECT_EQ(line.substr(19, 6), c.significance) << c.what;
        EXPECT_EQ(line.substr(39, 25), "            10.0000000000") << c.what;
        EXPECT_EQ(line.substr(70), "SALES") << c.what;
    }
}

TEST_F(InterventionSummaries, AnnualDataShowTheYearAlone) {
    // Observation 20 from 1990 is 2009, and the rest of the ten-column date stays blank.
    dataSet({"I~P00020", "SALES"}, 20, 1, 1990, 0);
    coefficient(1, 3.0, 1.0);
    MODTAB.NPMOD = 2;
    SUMMW();
    EXPECT_EQ(onlyLine("SALES.PDR").substr(0, 10), "2009      ");
}

TEST_F(InterventionSummaries, WritesNothingWhereItShouldNot) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        int trigger;
        int intermittent;
    };
    const Case cases[] = {
        {"a pulse before the last observation", {"I~P00047", "SALES"}, 0, 0},
        {"an interval data set", {"INTERVAL", "I~L00010", "SALES"}, 0, 0},
        {"MUTE.ZMT", {"I~L00010", "SALES"}, TRIG_MUTE, 0},
        {"NOCSV.ZMT", {"I~L00010", "SALES"}, TRIG_NOCSV, 0},
        {"intermittent data", {"I~L00010", "SALES"}, 0, 1},
        {"no inputs", {"SALES"}, 0, 0},
    };
    for (const Case& c : cases) {
        // Triggers are cleared on each pass, or the one set for MUTE.ZMT would still silence the
        // cases after it.
        TRG = TriggerArea{};
        dataSet(c.names, 48, 12, 1998, 6);
        if (c.trigger != 0) TRG.ITRIGGER(at(c.trigger)) = 1;
        OPT.OPTINT(144) = c.intermittent;
        SUMMW();
        EXPECT_FALSE(present("SALES.PDR")) << c.what;
        EXPECT_FALSE(present("SALES001.LDR")) << c.what;
    }
}

// Short names: the file name is cut to 12 characters.
TEST_F(InterventionSummaries, ShortNamesCutTheFileName) {
    ENT.IMODE = 0;
    // ABCDEFGH001.LDR has 15 characters; the first 12 end at the dot, so the extension is lost.
    dataSet({"I~L00010", "ABCDEFGH"}, 30, 12, 2000, 1);
    coefficient(1, 1.0, 1.0);
    SUMMW();
    EXPECT_TRUE(present("ABCDEFGH001."));
    EXPECT_FALSE(present("ABCDEFGH001.LDR"));
}

}  // namespace
