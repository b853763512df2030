// The series deletion rules of the model-building loop: each rule's exact
// report record, and the scanning rules on small data sets of named inputs
// (which inputs go, which stay).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/deletion_rules.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;
const std::string kName = "PRICE                 ";  // 22 characters

TEST(DeletionRecords, EveryRuleWritesItsRecord) {
    struct Case {
        int rule;
        std::string record;
    };
    const Case cases[] = {
        {1, " (B1>DELETING " + kName + "   NOT-SIGNIFICANT"},
        {2, " (B2>DELETING INPUT SERIES " + kName},
        {3, " (B3>DELETING INPUT SERIES " + kName},
        {4, " (B4>DELETING INPUT SERIES " + kName},
        {5, " (B5>DELETING INPUT SERIES PRICE DUE TO A PAUCITY OF OBSERVATIONS. "},
        {6, " (B6>DELETING INPUT SERIES " + kName},
        {7, " (B7>DELETING INPUT SERIES " + kName},
        {8, " (B8>DELETING INPUT SERIES " + kName},
        {11, "(B11>DELETING OFFENDING SERIES(B)" + kName},
        {12, " (B12>DELETING OFFENDING SERIES(C)" + kName},
        {13, " (B13>DELETING OFFENDING SERIES(D)" + kName},
        {14, " (B14>DELETING DETERMINISTIC SERIES(E) " + kName},
        {15, " (B15>DELETING INTERVENTION SERIES " + kName},
        {16, " (B16>DELETING INTERVENTION SERIES(F)" + kName},
        {17, "(B17>DELETING OFFENDING SERIES(G)" + kName},
        {18, " (B18>DELETING INTERVENTION SERIES " + kName + " THE DIFFERENCING WIPES OUT"},
        {RULE_SILENT_UNSTARTED, ""},
        {RULE_SILENT_TRIMMED, ""},
        {9, ""},
    };
    const std::size_t lengths[] = {54, 49, 49, 49, 67, 49, 49, 49, 55, 56, 56, 61, 57, 59, 55, 84, 0, 0, 0};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(deletionRecord(cases[k].rule, kName), cases[k].record) << "rule " << cases[k].rule;
        EXPECT_EQ(deletionRecord(cases[k].rule, kName).size(), lengths[k]) << "rule " << cases[k].rule;
    }
}

// A data set of the given inputs (22-character names, values 1..nob
// varying) in front of the output.
class DeletionRules : public ::testing::Test {
protected:
    void load(const std::vector<std::string>& inputs, int nob, int nper) {
        std::vector<double> y(static_cast<std::size_t>(nob));
        for (int t = 0; t < nob; ++t) y[static_cast<std::size_t>(t)] = 10.0 + (t % 3);
        vxtest::loadOutputSeries(y, nper, "SALES", 2000);
        const int nser = static_cast<int>(inputs.size()) + 1;
        for (int k = nser; k >= 1; --k) {
            const bool out = k == nser;
            SER.SERNAM(k) = text::fixed(out ? "SALES" : inputs[static_cast<std::size_t>(k - 1)], NAME_LENGTH);
            SER.ITYP(k) = out ? 0 : 1;
            for (int t = 1; t <= nob; ++t) {
                const double v = out ? y[static_cast<std::size_t>(t - 1)] : std::sin(0.7 * t * k);
                SER.XVAL(t, k) = v;
                SER.ZRAW(static_cast<std::size_t>((k - 1) * nob + t)) = v;
            }
        }
        SER.NSERIE = nser;
        SER.NINP = nser - 1;
        SER.NSERIN = nser;
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
        resetModelLoop();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (int k = 1; k <= SER.NSERIE; ++k) v.push_back(text::trimRight(SER.SERNAM(k)));
        return v;
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        TRG = TriggerArea{};
        IRETC = 0;
    }
    vxtest::RunFolder folder_;
};

// Before the constancy test pulses go by B15 and fixed effects by B16,
// except the daily fixed effects N1 and N2 of a periodicity-7 data set.
TEST_F(DeletionRules, ConstancySweepKeepsDailyFixedEffects) {
    struct Case {
        int nper;
        std::vector<std::string> kept;
    };
    const Case cases[] = {{7, {"FIXED_EFF_N1_001", "SALES"}}, {12, {"SALES"}}};
    for (const Case& c : cases) {
        load({"FIXED_EFF_N1_001", "I~P00005SALES"}, 40, c.nper);
        int deleted = 0;
        deletionRule(15, deleted);
        EXPECT_EQ(names(), c.kept) << c.nper;
        EXPECT_EQ(deleted, 3 - static_cast<int>(c.kept.size())) << c.nper;
        const std::string report = vxtest::readFile("REPORT.TXT");
        EXPECT_NE(report.find(" (B15>DELETING INTERVENTION SERIES I~P00005SALES         \n"), std::string::npos);
        EXPECT_EQ(report.find("(B16>") != std::string::npos, c.nper == 12) << c.nper;
        io::closeAll();
    }
}

// B5 deletes the newest NSERIE - NOB + 1 inputs, its record carrying the
// name without trailing blanks.
TEST_F(DeletionRules, PaucityDeletesTheNewestInputs) {
    load({"A", "B", "C", "D"}, 4, 1);
    int deleted = 0;
    deletionRule(5, deleted);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "SALES"}));
    const auto lines = vxtest::readLines("REPORT.TXT");
    // Each record follows the empty-record pair of "(/)".
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], " (B5>DELETING INPUT SERIES D DUE TO A PAUCITY OF OBSERVATIONS. ");
    EXPECT_EQ(lines[5], " (B5>DELETING INPUT SERIES C DUE TO A PAUCITY OF OBSERVATIONS. ");
}

// After a trim: interventions and constant inputs go silently, a fixed
// effect whose number does not fit three times in the data by B17.
TEST_F(DeletionRules, AfterTrimRemovesWhatTheSpanCannotCarry) {
    load({"FIXED_EFF_N10212", "FIXED_EFF_N10112", "I~L00030SALES", "FLAT", "PRICE"}, 40, 12);
    for (int t = 1; t <= 40; ++t) SER.XVAL(t, 4) = 3.0;  // FLAT
    // Numbers 12 and 12 in columns 15-16: 36 <= 40 keeps both; make one 14.
    SER.SERNAM(1) = text::fixed("FIXED_EFF_N10214", NAME_LENGTH);
    int deleted = 0;
    deletionRule(17, deleted);
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"FIXED_EFF_N10112", "PRICE", "SALES"}));
    const std::string report = vxtest::readFile("REPORT.TXT");
    EXPECT_NE(report.find("(B17>DELETING OFFENDING SERIES(G)FIXED_EFF_N10214      "), std::string::npos);
    EXPECT_EQ(report.find("I~L00030"), std::string::npos);
}

// B2 then B4: a pulse before the autoregressive span goes, and with it
// (no fixed-effect companion) every fixed effect.
TEST_F(DeletionRules, EarlyPulseTakesTheFixedEffectsWithIt) {
    load({"FIXED_EFF_N1_003", "PRICE", "I~P00001SALES"}, 40, 12);
    MODTAB.NFAC(1, 4) = 1;
    MODTAB.NCOF(1, 4) = 1;
    MODTAB.LAGS(1, 4) = 1;
    int deleted = 0;
    deletionRule(2, deleted);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"PRICE", "SALES"}));
    const std::string report = vxtest::readFile("REPORT.TXT");
    EXPECT_NE(report.find(" (B2>DELETING INPUT SERIES I~P00001SALES"), std::string::npos);
    EXPECT_NE(report.find(" (B4>DELETING INPUT SERIES FIXED_EFF_N1_003"), std::string::npos);
}

// An over-parameterised fit: a series whose coefficient kept its start
// value goes silently, one with a vanishing t-ratio by B11; the output's
// own coefficient takes the last input.
TEST_F(DeletionRules, UnestimatedCoefficientsTakeTheirSeries) {
    load({"A", "B", "C"}, 40, 12);
    const auto coefficient = [](int k, double c, double se) {
        MODTAB.NFAC(2, k) = 1;
        MODTAB.NCOF(1, k) = 1;
        MODTAB.COEF(1, k) = c;
        MODTAB.COEFSE(1, k) = se;
    };
    coefficient(1, 0.5, 0.1);    // A: still the start value
    coefficient(2, 0.7, 0.05);   // B: estimated
    coefficient(4, 1e-13, 1.0);  // SALES: t-ratio 1e-13, the last input goes
    int deleted = 0;
    deletionRule(11, deleted);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "SALES"}));
    const std::string report = vxtest::readFile("REPORT.TXT");
    EXPECT_NE(report.find("(B11>DELETING OFFENDING SERIES(B)C  "), std::string::npos);
    EXPECT_EQ(report.find(" A "), std::string::npos);
}

// B18: an intervention whose column, differenced as the output is, is zero
// from the output's first difference on goes; one that keeps a value there
// stays. Seasonal pulses from the first year under the seasonal difference
// were estimated at 1e15 and kept.
TEST_F(DeletionRules, DifferencingWipesOutEarlyInterventions) {
    struct Case {
        std::string kind;  // intervention letter
        int obs;           // its first observation
        int nper;
        std::vector<int> lags;  // the output's differencing
        bool wipedOut;
    };
    const Case cases[] = {
        {"S", 2, 12, {12}, true},     // the season's dummy over every year
        {"S", 13, 12, {12}, false},   // moves the season from the second year
        {"S", 3, 4, {1, 4}, true},
        {"L", 1, 1, {1}, true},       // the constant under the difference
        {"L", 1, 1, {1, 1}, true},
        {"L", 2, 1, {1}, false},
        {"L", 2, 1, {1, 1}, false},   // its second difference at observation 3 is -1
        {"P", 1, 1, {1}, false},      // its difference at observation 2 is -1
        {"T", 1, 12, {1, 12}, true},
        {"T", 1, 12, {12}, false},    // a drift under the seasonal difference
        {"L", 1, 1, {}, false},       // undifferenced: the constant's collinearity is not this rule's
    };
    for (const Case& c : cases) {
        const std::string label = c.kind + std::to_string(c.obs) + " lags " + std::to_string(c.lags.size());
        MODTAB = ModelTable{};
        const std::string series = "I~" + c.kind + std::string(5 - std::to_string(c.obs).size(), '0') +
                                   std::to_string(c.obs) + "SALES";
        std::remove("REPORT.TXT");
        load({series, "PRICE"}, 40, c.nper);
        for (int t = 1; t <= 40; ++t) {
            const int since = t - c.obs;
            double v = 0;
            if (c.kind == "S") v = since >= 0 && since % c.nper == 0 ? 1 : 0;
            else if (c.kind == "L") v = since >= 0 ? 1 : 0;
            else if (c.kind == "P") v = since == 0 ? 1 : 0;
            else v = since >= 0 ? since + 1 : 0;
            SER.XVAL(t, 1) = v;
        }
        for (int k = 1; k <= 3; ++k) {
            MODTAB.NDIF(k) = static_cast<int>(c.lags.size());
            for (std::size_t f = 0; f < c.lags.size(); ++f) MODTAB.LDIF(f + 1, static_cast<std::size_t>(k)) = c.lags[f];
        }
        int deleted = 0;
        deletionRule(18, deleted);
        EXPECT_EQ(deleted, c.wipedOut ? 1 : 0) << label;
        const std::vector<std::string> kept =
            c.wipedOut ? std::vector<std::string>{"PRICE", "SALES"} : std::vector<std::string>{series, "PRICE", "SALES"};
        EXPECT_EQ(names(), kept) << label;
        const std::string report = vxtest::readFile("REPORT.TXT");
        EXPECT_EQ(report.find(" (B18>DELETING INTERVENTION SERIES " + text::fixed(series, NAME_LENGTH) +
                              " THE DIFFERENCING WIPES OUT") != std::string::npos,
                  c.wipedOut)
            << label;
        io::closeAll();
    }
    MODTAB = ModelTable{};
}

}  // namespace
