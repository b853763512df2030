// The starting model of a lead evaluation: the coefficients an input starts
// with follow its lead and, for the holidays whose effect spreads over the
// days around them, its name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/data/lead_evaluation.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/model_table.h"
#include "engine/identify/transfer_identification.h"
#include "tests/data/data_fixture.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;

class LeadEvaluation : public datatest::DataTest {
protected:
    // A 0/1 input named name every seventh period and an output that follows it.
    static void dataSet(const char* name, int nper, int type = 0) {
        SER.NSERIE = SER.NSERIN = 2;
        SER.NINP = 1;
        SER.NPER = nper;
        SER.NOB = 210;
        SER.IYEAR0 = 2005;
        SER.IPER0 = 1;
        SER.SERNAM(1) = text::fixed(name, NAME_LENGTH);
        SER.SERNAM(2) = text::fixed("SALES", NAME_LENGTH);
        SER.ITYP(1) = type;
        for (int t = 1; t <= SER.NOB; ++t) {
            const double x = t % 7 == 3 ? 1.0 : 0.0;
            SER.XVAL(static_cast<std::size_t>(t), 1) = x;
            SER.XVAL(static_cast<std::size_t>(t), 2) = 50.0 + 8.0 * x + std::sin(0.7 * t);
        }
        copyValuesToRaw();
        MODTAB = ModelTable{};
        MODTAB.XLAM.fill(1.0);
        TFI.MAXLAG = 10;
        STORDAT2(1, 1);
    }
};

TEST_F(LeadEvaluation, StartingCoefficientsFollowTheLeadAndTheHolidaysName) {
    struct Case {
        const char* name;
        int nper;
        int q;  // the lead tried is q - 1
        int coefficients;
        int type = 0;
    };
    const Case cases[] = {
        {"PROMO", 7, 3, 3},         {"M_GOODFRIDAY", 7, 3, 6}, {"XMAS", 7, 1, 4},
        {"New_Year", 7, 1, 3},      {"DayofRecon", 7, 1, 5},   {"M_VETERANSDAY", 52, 1, 1},
        {"MEMORIALDAY", 52, 1, 2},  {"M_MEMORIALDAY", 52, 1, 2}, {"PROMO", 52, 1, 1},
        // a leading input of a small model takes two coefficients more; a
        // supplied one keeps its single contemporaneous coefficient
        {"PROMO", 52, 2, 4, TYPE_LEADING}, {"PROMO", 52, 3, 1, TYPE_SUPPLIED},
    };
    for (const Case& c : cases) {
        dataSet(c.name, c.nper, c.type);
        io::open(kReportUnit, "REPORT.TXT");
        FINDL1(1, 1, c.q, std::vector<int>(3, 0), kReportUnit);
        EXPECT_EQ(MODTAB.NCOF(1, 1), c.coefficients) << c.name << " periodicity " << c.nper << " type " << c.type;
        io::close(kReportUnit);
        IRETC = RC_OK;
    }
}

// While the estimation is switched off the lead's coefficient keeps the
// standard error of 0 it starts with: the lead is marked unusable, and the
// report says why.
TEST_F(LeadEvaluation, AZeroStandardErrorMarksTheLeadUnusable) {
    dataSet("PROMO", 7);
    RPT.KSKIPE = 1;
    io::open(kReportUnit, "REPORT.TXT");
    FINDL1(1, 1, 1, std::vector<int>(3, 0), kReportUnit);
    io::close(kReportUnit);
    RPT.KSKIPE = 0;
    EXPECT_EQ(MODTAB.COEFSE(1, 1), 0.0);
    EXPECT_EQ(LED.CRITLD, CRIT_BAD_LEAD);
    const std::string report = vxtest::readFile(folder.file("REPORT.TXT"));
    const std::size_t zero = report.find(" TVAL IS ZERO \n");
    ASSERT_NE(zero, std::string::npos) << report;
    EXPECT_EQ(report.find(" IBADKK IS A 1 ", zero), report.find('\n', zero) + 1) << report;
}

}  // namespace
