// The rules of the rule-made inputs, and the rebuild for the forecast
// periods giving back every generator's own values.
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "engine/data/day_serial.h"
#include "engine/data/deterministic_inputs.h"
#include "engine/data/fixed_effects.h"
#include "engine/data/makefdaz.h"
#include "engine/data/month_dummies.h"
#include "engine/forecast/calendar_services.h"
#include "engine/forecast/final_model.h"
#include "tests/data/data_fixture.h"

namespace tamberly::datatest {
namespace {

int serialOf(int y, int m, int d) {
    int s = 0;
    FINDSEQ(s, m, d, y);
    return s;
}

std::vector<int> onRows(const std::vector<double>& v) {
    std::vector<int> rows;
    for (std::size_t t = 0; t < v.size(); ++t)
        if (v[t] != 0.0) rows.push_back(static_cast<int>(t) + 1);
    return rows;
}

TEST(RuleInputs, InterventionsByKind) {
    RuleContext c;
    c.nper = 12;
    std::vector<double> v;
    ASSERT_TRUE(ruleValues("I~S00010", 52, c, v));
    EXPECT_EQ(onRows(v), (std::vector<int>{10, 22, 34, 46}));
    ASSERT_TRUE(ruleValues("I~T00038", 43, c, v));
    EXPECT_EQ(std::vector<double>(v.begin() + 37, v.end()), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(v[36], 0.0);
    ASSERT_TRUE(ruleValues("I~P00003", 5, c, v));
    EXPECT_EQ(v, (std::vector<double>{0, 0, 1, 0, 0}));
    ASSERT_TRUE(ruleValues("I~L00003", 5, c, v));
    EXPECT_EQ(v, (std::vector<double>{0, 0, 1, 1, 1}));
    EXPECT_FALSE(ruleValues("I~X00003", 5, c, v));
    EXPECT_FALSE(ruleValues("PRICE", 5, c, v));
}

TEST(RuleInputs, CalendarDummiesFollowTheDates) {
    RuleContext c;
    c.nper = 7;
    c.firstSerial = serialOf(2005, 3, 15);
    std::vector<double> v;
    // A start on 15 March: March holds rows 1-17, April rows 18-47.
    ASSERT_TRUE(ruleValues("MONTH_EFF03", 60, c, v));
    EXPECT_EQ(onRows(v).back(), 17);
    EXPECT_EQ(onRows(v).size(), 17u);
    EXPECT_EQ(onRows(monthDummy(4, c.firstSerial, 60)), [] {
        std::vector<int> r;
        for (int t = 18; t <= 47; ++t) r.push_back(t);
        return r;
    }());
    // 10 February 2004: 20 days of a leap February.
    EXPECT_EQ(onRows(monthDummy(2, serialOf(2004, 2, 10), 40)).size(), 20u);
    ASSERT_TRUE(ruleValues("FIXED_DAY15", 60, c, v));
    EXPECT_EQ(onRows(v), (std::vector<int>{1, 32}));  // 15 March and 15 April
    // The first observation on the 7th: row 1 in week 1, row 2 in week 2.
    c.firstSerial = serialOf(2005, 1, 7);
    ASSERT_TRUE(ruleValues("WKINM01", 31, c, v));
    EXPECT_EQ(onRows(v), (std::vector<int>{1, 26, 27, 28, 29, 30, 31}));  // 7 January, 1-6 February
    ASSERT_TRUE(ruleValues("WKINM02", 31, c, v));
    EXPECT_EQ(onRows(v).front(), 2);
    ASSERT_TRUE(ruleValues("WKINM03", 31, c, v));
    EXPECT_EQ(onRows(v).back(), 15);  // 21 January
    RuleContext undated;
    EXPECT_FALSE(ruleValues("FIXED_DAY15", 10, undated, v));
}

TEST(RuleInputs, EndOfMonthMarksTheLastFriday) {
    RuleContext c;
    c.nper = 7;
    // April 2005 ends on a Saturday: its Friday the 29th; May, June and
    // August end midweek: nothing; July ends on a Sunday: Friday the 29th.
    c.firstSerial = serialOf(2005, 4, 1);
    std::vector<double> v;
    ASSERT_TRUE(ruleValues("FIXED_EFF_EOM", 153, c, v));
    const std::vector<int> expected{29, serialOf(2005, 7, 29) - c.firstSerial + 1};
    EXPECT_EQ(onRows(v), expected);
}

TEST(RuleInputs, FixedEffectsOfOneAndTwoLevels) {
    std::vector<int> rows;
    for (int t = 1; t <= 30; ++t)
        if (fixedEffect(1, 1, 7, 0, t) == 1.0) rows.push_back(t);
    EXPECT_EQ(rows, (std::vector<int>{1, 8, 15, 22, 29}));
    for (int t = 7; t <= 700; t += 7) EXPECT_EQ(fixedEffect(1, 6, 7, 0, t), 0.0);
    // Weeks within a 364-day year: week 2 is rows 8-14, then 372-378.
    EXPECT_EQ(fixedEffect(1, 2, 52, 7, 8), 1.0);
    EXPECT_EQ(fixedEffect(1, 2, 52, 7, 14), 1.0);
    EXPECT_EQ(fixedEffect(1, 2, 52, 7, 15), 0.0);
    EXPECT_EQ(fixedEffect(1, 2, 52, 7, 372), 1.0);
    EXPECT_EQ(fixedEffect(2, 3, 7, 7, 10), 1.0);
    const auto block = fixedEffectSeries(52, 7, 400);
    ASSERT_EQ(block.size(), 57u);
    EXPECT_EQ(block.front().name, "FIXED_EFF_N10152");
    EXPECT_EQ(block[50].name, "FIXED_EFF_N15152");
    EXPECT_EQ(block[51].name, "FIXED_EFF_N20107");
    EXPECT_EQ(block.back().name, "FIXED_EFF_N20607");
}

class RebuildTest : public DataTest {};

// Every generator's columns, cleared after the history and rebuilt by
// name, come back unchanged: history and forecast periods follow one rule.
TEST_F(RebuildTest, RebuildReproducesEveryGeneratedColumn) {
    for (const auto& [s1, s2] : {std::pair{7, 0}, std::pair{52, 7}, std::pair{12, 0}}) {
        SER = SeriesTable{};
        SER.NPER = 7;
        SER.NOB = 800;
        DSN.IDAY0 = serialOf(2004, 2, 10) - 1;
        std::vector<GeneratedSeries> cols = fixedEffectSeries(s1, s2, 900);
        for (int m : {1, 2, 12}) cols.push_back({"MONTH_EFF" + std::string(m < 10 ? "0" : "") + std::to_string(m), 1,
                                                  monthDummy(m, DSN.IDAY0 + 1, 900), 0.1});
        cols.push_back({"I~S00005", 1, {}, 0.1});
        ruleValues("I~S00005", 900, tableRuleContext(), cols.back().values);
        SER.NSERIE = static_cast<int>(cols.size()) + 1;
        for (std::size_t k = 0; k < cols.size(); ++k) {
            SER.SERNAM(k + 1) = text::fixed(cols[k].name, NAME_LENGTH);
            for (int t = 1; t <= 900; ++t) SER.XVAL(static_cast<std::size_t>(t), k + 1) = cols[k].values[static_cast<std::size_t>(t - 1)];
        }
        SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)) = text::fixed("__021004OUT", NAME_LENGTH);
        // Clear the forecast rows, then rebuild.
        for (std::size_t k = 1; k <= cols.size(); ++k)
            for (int t = 801; t <= 900; ++t) SER.XVAL(static_cast<std::size_t>(t), k) = -1.0;
        rebuildRuleInputs(900);
        for (std::size_t k = 0; k < cols.size(); ++k)
            for (int t = 1; t <= 900; ++t)
                ASSERT_EQ(SER.XVAL(static_cast<std::size_t>(t), k + 1), cols[k].values[static_cast<std::size_t>(t - 1)])
                    << cols[k].name << " row " << t << " levels " << s1 << "," << s2;
    }
    DSN.IDAY0 = -1;
}

TEST_F(RebuildTest, InteractionsMultiplyTheirComponents) {
    SER.NPER = 7;
    SER.NOB = 20;
    SER.NSERIE = 4;
    SER.SERNAM(1) = text::fixed("FIXED_EFF_N10352", NAME_LENGTH);
    SER.SERNAM(2) = text::fixed("FIXED_EFF_N20207", NAME_LENGTH);
    SER.SERNAM(3) = text::fixed("FIXED_EFF_N40302", NAME_LENGTH);
    SER.SERNAM(4) = text::fixed("OUT", NAME_LENGTH);
    rebuildRuleInputs(30);
    for (int t = 1; t <= 30; ++t)
        EXPECT_EQ(SER.XVAL(static_cast<std::size_t>(t), 3), SER.XVAL(static_cast<std::size_t>(t), 1) * SER.XVAL(static_cast<std::size_t>(t), 2));
    SER.SERNAM(1) = text::fixed("OTHER", NAME_LENGTH);
    rebuildRuleInputs(30);
    for (int t = 1; t <= 30; ++t) EXPECT_EQ(SER.XVAL(static_cast<std::size_t>(t), 3), 0.0);
}

// A holiday input of type 3 whose lead the lead search found has its
// history shifted already, and the forecast recursion shifts its supplied
// future rows: the forecasting stage's rebuild under a starting model
// leaves it as it is, so the holiday is not moved a second time.
TEST_F(RebuildTest, ALeadShiftedInputIsNotShiftedAgainUnderAStartingModel) {
    SER.NPER = 7;
    SER.NOB = 10;
    SER.NSERIE = 2;
    SER.SERNAM(1) = text::fixed("M_PROMO", NAME_LENGTH);
    SER.ITYP(1) = TYPE_LEADING;
    SER.SERNAM(2) = text::fixed("SALES", NAME_LENGTH);
    FIN.ISHIFT(1) = 2;
    TRG.ITRIGGER(TRIG_STARTMOD) = 1;
    for (int t = 1; t <= 14; ++t) SER.XVAL(static_cast<std::size_t>(t), 1) = t % 5 == 0 ? 1.0 : 0.0;
    RECONB(0, 4);
    for (int t = 1; t <= 14; ++t) EXPECT_EQ(SER.XVAL(static_cast<std::size_t>(t), 1), t % 5 == 0 ? 1.0 : 0.0) << t;
    FIN = FinalModelArea{};
}

// With supplied future values the forecasting stage's unit holds them:
// RECONB reads the typed inputs' values from it and writes every typed
// input's forecast-period values back, the rebuilt interventions among
// them; the output's observations come back as they were.
TEST_F(RebuildTest, SuppliedFutureValuesComeFromTheUnitAndGoBackToIt) {
    SER.NPER = 12;
    SER.NOB = 10;
    SER.NSERIE = 3;
    SER.NSERIN = 3;
    ENT.NF = 2;
    WDS = WorkingDataArea{};
    WDS.IWNU = 2;
    WDS.IWNUSV = 2;
    SER.SERNAM(1) = text::fixed("PRICE", NAME_LENGTH);
    SER.SERNAM(2) = text::fixed("I~P00012", NAME_LENGTH);
    SER.SERNAM(3) = text::fixed("SALES", NAME_LENGTH);
    SER.ITYP(1) = TYPE_SUPPLIED;
    SER.ITYP(2) = TYPE_SUPPLIED;
    for (int k = 1; k <= 3; ++k) SER.ISERNO(static_cast<std::size_t>(k)) = k;
    for (int t = 1; t <= 10; ++t) SER.XVAL(static_cast<std::size_t>(t), 3) = 100.0 + t;
    write("VX50PRO.123", "OTHER\n1\n2\nPRICE\n7.5\n8.25\n");
    ASSERT_TRUE(io::open(47, "VX50PRO.123"));
    RECONB(47, 2);
    EXPECT_EQ(SER.XVAL(11, 1), 7.5);
    EXPECT_EQ(SER.XVAL(12, 1), 8.25);
    EXPECT_EQ(SER.XVAL(11, 2), 0.0);
    EXPECT_EQ(SER.XVAL(12, 2), 1.0);
    for (int t = 1; t <= 10; ++t) EXPECT_EQ(SER.XVAL(static_cast<std::size_t>(t), 3), 100.0 + t) << t;
    io::close(47);
    const std::vector<std::string> back = lines("VX50PRO.123");
    ASSERT_EQ(back.size(), 6u);
    EXPECT_EQ(back[0], text::fixed("PRICE", NAME_LENGTH));
    EXPECT_EQ(std::stod(back[1]), 7.5);
    EXPECT_EQ(std::stod(back[2]), 8.25);
    EXPECT_EQ(back[3], text::fixed("I~P00012", NAME_LENGTH));
    EXPECT_EQ(std::stod(back[4]), 0.0);
    EXPECT_EQ(std::stod(back[5]), 1.0);
    WDS = WorkingDataArea{};
}


}  // namespace
}  // namespace tamberly::datatest
