// Model statistics block: the kept statistics against R, the printed block
// against a golden file, and the Durbin-Watson and printing rules.
#include <cmath>
#include <map>

#include "engine/control/catalogue.h"
#include "engine/forecast/model_statistics.h"
#include "engine/identify/model_table.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;

namespace {

constexpr int kUnit = 71;

// The reference residuals of tests/fixtures/tour/model_statistics.R.
const std::vector<double> kResiduals = {1.2, 0.9, 1.5,  0.7,  -0.2, -0.8, -1.1, -0.6, 0.3, 0.8,
                                        1.1, 0.4, -0.5, -1.3, -0.9, -0.2, 0.6,  1.0,  0.2, -0.4};

class ModelStatistics : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        MAKEBJ1A();
        MAKEBJ1B();
        MST = ModelStatisticsArea{};
        MODTAB = ModelTable{};
        MODTAB.NPMOD = 2;
        OPT.IPRSW(27) = 1;
        OPT.IPRSW(28) = 1;
        MST.IWHERE = 7;
        FSV.LUOUT = kUnit;
        file = "BLOCK" + std::to_string(++runs) + ".TXT";
        io::open(kUnit, file);
    }

    // PRTEH over the residuals a with y = 10 + 2t, nser series named
    // PRICE, ..., AIRLINE (output last); the lines it wrote.
    vxtest::Lines run(const std::vector<double>& a, int nser, int first = 1, int mode = 1) {
        std::vector<std::string> names;
        for (int k = 1; k < nser; ++k) names.push_back("PRICE" + std::to_string(k));
        names.push_back("AIRLINE");
        dataSet(names, static_cast<int>(a.size()), 12, 1949, 1);
        std::vector<double> y;
        for (std::size_t t = 1; t <= a.size(); ++t) y.push_back(10.0 + 2.0 * static_cast<double>(t));
        const int n = static_cast<int>(a.size());
        PRTEH(1, 0, nser, n - first + 1, n, MODTAB.NPMOD, a.data(), y.data(), first, mode);
        io::close(kUnit);
        return vxtest::rawLines(file);
    }

    static bool has(const vxtest::Lines& lines, const std::string& start) {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }

    std::string file;  // the report file of this run
    int runs = 0;
};

std::map<std::string, double> reference() {
    std::map<std::string, double> values;
    for (const std::string& line : vxtest::rawLines(vxtest::fixture("tour/model_statistics.txt"))) {
        std::istringstream in(line);
        std::string key;
        double v = 0;
        if (in >> key >> v) values[key] = v;
    }
    return values;
}

double durbinWatson(const std::vector<double>& a) {
    double num = 0, den = 0;
    for (std::size_t t = 0; t < a.size(); ++t) {
        den += a[t] * a[t];
        if (t > 0) num += (a[t] - a[t - 1]) * (a[t] - a[t - 1]);
    }
    return num / den;
}

}  // namespace

TEST_F(ModelStatistics, KeptStatisticsMatchR) {
    run(kResiduals, 2);
    auto r = reference();
    EXPECT_EQ(MST.NDOF, 18);
    EXPECT_EQ(MST.NRES, 20);
    EXPECT_NEAR(MST.AICVAL, r["aic"], 1e-12);
    EXPECT_NEAR(FIN.RSQEQ, r["rsq"], 1e-12);
    EXPECT_EQ(OPT.IPRSW(55), 1);
}

TEST_F(ModelStatistics, BlockMatchesGolden) {
    // With one input the bounds test applies: DW 0.5946 < dL(20, 1) = 0.95.
    EXPECT_EQ(run(kResiduals, 2), vxtest::rawLines(vxtest::fixture("tour/model_statistics_block.txt")));
}

TEST_F(ModelStatistics, DurbinWatsonRules) {
    // 14 residuals: no Durbin-Watson line, the validity note still written.
    std::vector<double> a14(kResiduals.begin(), kResiduals.begin() + 14);
    auto lines = run(a14, 2);
    EXPECT_FALSE(has(lines, " Durbin-Watson Statistic"));
    EXPECT_TRUE(has(lines, " THE DURBIN-WATSON STATISTIC IS VALID ONLY"));
    EXPECT_TRUE(has(lines, " IN THIS CASE THE TEST IS VALID."));
}

TEST_F(ModelStatistics, UnivariateModelHasNoBoundsConclusion) {
    MODTAB.NFAC(2, 1) = 1;  // a moving-average factor of the output
    auto lines = run(kResiduals, 1);
    EXPECT_TRUE(has(lines, " Durbin-Watson Statistic"));
    EXPECT_FALSE(has(lines, "     D-W STATISTIC"));
    EXPECT_TRUE(has(lines, " IN THIS CASE THE TEST IS INVALID."));
}

TEST_F(ModelStatistics, FortyThreeResidualsUseTheBoundsOfForty) {
    // DW between dL(40, 2) = 1.20 and dL(45, 2) = 1.24: inconclusive at n = 40.
    std::vector<double> a;
    for (int t = 1; t <= 43; ++t) a.push_back(std::cos(1.167 * t));
    const double dw = durbinWatson(a);
    ASSERT_GT(dw, 1.20);
    ASSERT_LT(dw, 1.24);
    auto lines = run(a, 3);
    EXPECT_TRUE(has(lines, "     D-W STATISTIC IS INCONCLUSIVE."));
}

TEST_F(ModelStatistics, ZeroResidualsGiveNoInformationCriterion) {
    run(std::vector<double>(20, 0.0), 2);
    EXPECT_EQ(MST.AICVAL, -999999);
}

TEST_F(ModelStatistics, LostResidualsAndPrintGates) {
    // The first two residuals are lost: 18 used, 16 degrees of freedom.
    std::vector<double> a = kResiduals;
    a[0] = a[1] = 0;
    auto lines = run(a, 2, 3);
    EXPECT_EQ(MST.NRES, 18);
    EXPECT_EQ(MST.NDOF, 16);
    EXPECT_TRUE(has(lines, text::fixed(" Number of Residuals (R)        =n", 56) + "   18"));

    struct Gate {
        int iwhere;
        bool printed;
    };
    for (Gate g : {Gate{33, true}, Gate{35, false}, Gate{0, false}, Gate{150, false}, Gate{12, true}}) {
        SCOPED_TRACE(g.iwhere);
        SetUp();
        MST.IWHERE = g.iwhere;
        EXPECT_EQ(!run(kResiduals, 2).empty(), g.printed);
    }
    // No degrees of freedom: nothing computed, nothing printed.
    SetUp();
    MODTAB.NPMOD = 20;
    EXPECT_TRUE(run(kResiduals, 2).empty());
    EXPECT_EQ(MST.NDOF, 0);
}
