// The model report: the equation text (EQUATE), the parameter table with
// its P and T values (PRTMOD) against R, and the fitted-values files (PRTFAT).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <utility>

#include "engine/forecast/equation_text.h"
#include "engine/forecast/fitted_report.h"
#include "engine/forecast/model_report.h"
#include "engine/forecast/report_printers.h"
#include "engine/forecast/template_table.h"
#include "engine/forecast/variance_test_report.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/later_stages.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::rawLines;

namespace {

constexpr int kReportUnit = 63;

using Factor = std::vector<std::pair<int, double>>;  // (lag, stored coefficient)

// Series k's factors: kind 1 (autoregressive or denominator), kind 2
// (moving-average or numerator), with optional standard errors.
void setSeries(int k, const std::vector<Factor>& kind1, const std::vector<Factor>& kind2, double power = 1.0,
               std::vector<int> dif = {}, double se = 0.1) {
    const auto c = static_cast<std::size_t>(k);
    MODTAB.XLAM(c) = power;
    MODTAB.NDIF(c) = static_cast<int>(dif.size());
    for (std::size_t d = 0; d < dif.size(); ++d) MODTAB.LDIF(d + 1, c) = dif[d];
    MODTAB.NFAC(1, c) = static_cast<int>(kind1.size());
    MODTAB.NFAC(2, c) = static_cast<int>(kind2.size());
    std::size_t pos = 1, f = 1;
    for (const auto* kind : {&kind1, &kind2})
        for (const Factor& factor : *kind) {
            MODTAB.NCOF(f++, c) = static_cast<int>(factor.size());
            for (const auto& [lag, v] : factor) {
                MODTAB.LAGS(pos, c) = lag;
                MODTAB.COEFSE(pos, c) = se;
                MODTAB.COEF(pos++, c) = v;
            }
        }
}

class ModelReport : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        MODTAB = ModelTable{};
        PST = ParameterStatistics{};
        MAKEBJ1A();
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
    }
    Lines report() {
        io::close(kReportUnit);
        return rawLines("REPORT.TXT");
    }
    static Lines lines(double cfscal = 1.0, int label = 0) {
        int maxlen = 0;
        return equationLines(cfscal, label, maxlen);
    }
    static void printModel(int imod, int tag = 2) {
        PRTMOD(imod, SER.NSERIE, MAXDIF, MAXFAC, MAXCOEF, MODTAB.XLAM.data(), MODTAB.ICONST, MODTAB.CONST,
               MODTAB.CONSTSE, MODTAB.NFAC.column(1), MODTAB.NDIF.data(), MODTAB.LDIF.column(1), MODTAB.NCOF.column(1),
               MODTAB.LAGS.column(1), MODTAB.COEF.column(1), MODTAB.COEFSE.column(1), 0, tag);
    }
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// ---------------------------------------------------------------- EQUATE

// The term layouts of the equation's edge cases, line by line.
TEST_F(ModelReport, EquationLinesOfTheEdgeCases) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::function<void()> model;
        Lines expected;
    };
    const Case cases[] = {
        {"univariate moving average: plus after the equals sign, second plus in column 28, bracket in 30",
         {"SALES"},
         [] { setSeries(1, {}, {{{1, 0.5}}}); },
         {"Y(T) =+" + blanks(20) + "+ [(1- 0.500B** 1)] [A(T)]   SALES"}},
        {"seasonally differenced, no constant, two moving averages: the name after the error term",
         {"NOTTEM"},
         [] { setSeries(1, {}, {{{1, -0.208}}, {{12, 0.813}}}, 1.0, {12}); },
         {"[(1-B**12)]Y(T) =+" + blanks(9) + "+ [(1+ 0.208B** 1)(1- 0.813B** 12)] [A(T)]   NOTTEM"}},
        {"logged, differenced at 1 and 12: the output's part reaches past column 28, the plus follows it",
         {"AIRLINE"},
         [] { setSeries(1, {}, {{{1, 0.378}}}, 0.0, {1, 12}); },
         {"[(1-B**1)][(1-B**12)]Y(T)**0. =+ + [(1- 0.378B** 1)] [A(T)]   AIRLINE"}},
        {"differenced at 1 and 12 with an autoregressive factor: the name after the error term",
         {"AIRLINE"},
         [] { setSeries(1, {{{1, -0.31}}}, {}, 1.0, {1, 12}); },
         {"[(1-B**1)][(1-B**12)]Y(T) =+     [(1+ 0.310B** 1)]**-1  [A(T)]   AIRLINE"}},
        {"differenced, logged output with a constant and an autoregressive factor",
         {"SALES"},
         [] {
             setSeries(1, {{{1, -0.25}}}, {}, 0.0, {12});
             MODTAB.ICONST = 1;
             MODTAB.CONST = 2.5;
         },
         {"[(1-B**12)]Y(T)**0. =  2.5000      +     [(1+ 0.250B** 1)]**-1  [A(T)]   SALES"}},
        {"once differenced with a constant: the constant ends before column 28, which takes the plus",
         {"SALES"},
         [] {
             setSeries(1, {}, {}, 1.0, {1});
             MODTAB.ICONST = 1;
             MODTAB.CONST = 348.03;
         },
         {"[(1-B**1)]Y(T) =  348.03   +  +[A(T)]   SALES"}},
        {"twice differenced with a constant: the plus follows the constant's field instead of overwriting it",
         {"SALES"},
         [] {
             setSeries(1, {}, {}, 1.0, {1, 1});
             MODTAB.ICONST = 1;
             MODTAB.CONST = 143.0;
         },
         {"[(1-B**1)][(1-B**1)]Y(T) =  143.00 +   [A(T)]   SALES"}},
        {"differenced, logged, a constant and a moving average: the constant stays whole",
         {"SALES"},
         [] {
             setSeries(1, {}, {{{1, 0.4}}}, 0.0, {1});
             MODTAB.ICONST = 1;
             MODTAB.CONST = 0.0143;
         },
         {"[(1-B**1)]Y(T)**0. = 0.14300E-01 + [(1- 0.400B** 1)] [A(T)]   SALES"}},
        {"white noise: no factors, the name three columns after the error term",
         {"SALES"},
         [] { setSeries(1, {}, {}); },
         {"Y(T) =+" + blanks(20) + "+   [A(T)]   SALES"}},
        {"input with power 0.5 and a lag-0 numerator, then a wrapped noise term",
         {"PRICE", "SALES"},
         [] {
             setSeries(1, {}, {{{0, 1.5}, {1, 0.25}}}, 0.5);
             setSeries(2, {}, {{{1, 0.1}, {2, 0.2}, {3, 0.3}, {4, 0.4}, {5, 0.5}}});
         },
         {"Y(T) = +[X1(T)]**0.50[(+ 1.5000- 0.250B** 1)]",
          // a wrapped line is written in its 120 columns, and resumes under the first term
          text::fixed("      +" + blanks(20) + "+ [(1- 0.100B** 1- 0.200B** 2", 120),
          "       - 0.300B** 3- 0.400B** 4- 0.500B** 5)] [A(T)]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MODTAB = ModelTable{};
        dataSet(c.names, 24, 12, 2020, 1);
        c.model();
        EXPECT_EQ(lines(), c.expected);
    }
}

// A model printed again after one of its inputs changed: each printed line
// and the longest line's length are those a first printing gives (made on a
// thread of its own, where nothing printed before is known).
TEST_F(ModelReport, EquationAfterAnInputChangedIsPrintedAfresh) {
    dataSet({"PRICE", "PROMOTION", "ADVERT", "SALES"}, 24, 12, 2020, 1);
    MODTAB.ICONST = 1;
    MODTAB.CONST = 2.0;
    setSeries(1, {}, {{{0, 1.5}}});
    setSeries(2, {}, {{{0, 2.0}, {1, 0.75}}});
    setSeries(3, {{{1, 0.5}}}, {{{0, 2.0}}});
    setSeries(4, {}, {{{1, 0.5}}});
    const auto fresh = [] {
        std::pair<Lines, int> made{{}, 0};
        std::thread([&made] { made.first = equationLines(1.0, 0, made.second); }).join();
        return made;
    };
    const auto wide = [] {
        std::vector<std::pair<int, double>> many;
        for (int lag = 1; lag <= 12; ++lag) many.emplace_back(lag, 0.01 * lag);
        setSeries(2, {}, {many});
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"as it was", [] {}},
        {"a changed estimate", [] { MODTAB.COEF(2, 2) = 0.5; }},
        {"an estimate of another sign", [] { MODTAB.COEF(2, 2) = -0.5; }},
        {"an estimate of another width", [] { MODTAB.COEF(1, 2) = 123.456; }},
        {"minus zero", [] { MODTAB.COEF(2, 2) = -0.0; }},
        {"a changed lag", [] { MODTAB.LAGS(2, 2) = 12; }},
        {"a power", [] { MODTAB.XLAM(2) = 0.5; }},
        {"differencing", [] { setSeries(3, {{{1, 0.5}}}, {{{0, 2.0}}}, 1.0, {1, 12}); }},
        {"a denominator taken away", [] { setSeries(3, {}, {{{0, 2.0}}}); }},
        {"a term that wraps and the longest line", wide},
        {"the wrapped term shorter again", [] { setSeries(2, {}, {{{0, 2.0}}}); }},
        {"terms starting in column 10", [] { setSeries(4, {}, {{{1, 0.5}}}, 0.0, {1, 12}); }},
        {"the start back under the equals sign", [] { setSeries(4, {}, {{{1, 0.5}}}); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        int maxlen = 0;
        const Lines printed = equationLines(1.0, 0, maxlen);
        const auto [expected, expectedLength] = fresh();
        EXPECT_EQ(printed, expected);
        EXPECT_EQ(maxlen, expectedLength);
    }
}

// Input 12: its term is "+[X12(T)]" and the next token follows at once.
TEST_F(ModelReport, TwoDigitInputNumberIsFollowedDirectly) {
    std::vector<std::string> names;
    for (int k = 1; k <= 12; ++k) names.push_back("X" + std::to_string(k));
    names.push_back("SALES");
    dataSet(names, 24, 12, 2020, 1);
    for (int k = 1; k <= 12; ++k) setSeries(k, {}, {{{0, 1.0}}});
    setSeries(13, {}, {});
    const Lines l = lines();
    ASSERT_EQ(l.size(), 13u);
    EXPECT_EQ(l[11], blanks(7) + "+[X12(T)][(+ 1.0000)]");
}

// A detected pulse's label at column 80 (first file pass), its period and
// observation number counting the leading zeros removed.
TEST_F(ModelReport, InterventionLabelCountsTheLostLeadingZeros) {
    dataSet({"I~P00010", "SALES"}, 24, 12, 2020, 1);
    SER.NLZERO = 3;
    setSeries(1, {}, {{{0, 40.0}}});
    setSeries(2, {}, {});
    const Lines l = lines(1.0, EQUATION_LABEL_FIRST);
    ASSERT_EQ(l.size(), 2u);
    ASSERT_GE(l[0].size(), 109u);
    EXPECT_EQ(l[0].substr(79), ":PULSE          2021/  1    13");
}

// The two file passes: labels at column 80, then at the longest line + 4;
// the lines handed back are those of the file.
TEST_F(ModelReport, SecondFilePassAlignsLabelsAfterTheLongestLine) {
    dataSet({"PRICE", "PROMOTION", "SALES"}, 24, 12, 2020, 1);
    setSeries(1, {}, {{{0, 1.5}}});
    setSeries(2, {{{1, 0.5}}}, {{{0, 2.0}, {1, 0.75}}});
    setSeries(3, {}, {{{1, 0.5}}});
    int maxlen = 0;
    EQUATE(100, 1, 1.0, 180, maxlen);
    ASSERT_EQ(IRETC, RC_OK);
    const Lines first = rawLines("EQUATION.TXT");
    EXPECT_EQ(first[1], " VELTRIX");
    EXPECT_EQ(first.back(), "      +" + blanks(20) + "+ [(1- 0.500B** 1)] [A(T)]");
    EQUATE(100, 1, 1.0, 180, maxlen);
    const Lines second = rawLines("EQUATION.TXT");
    ASSERT_EQ(second.size(), first.size());
    int labelled = 0;
    for (std::size_t i = 0; i < second.size(); ++i) {
        for (const char* name : {"PRICE", "PROMOTION"}) {
            if (second[i].find(name) == std::string::npos) continue;
            EXPECT_EQ(first[i].find(name), 79u) << first[i];
            EXPECT_EQ(second[i].find(name), static_cast<std::size_t>(maxlen + 3)) << second[i];
            ++labelled;
        }
    }
    EXPECT_EQ(labelled, 2);
}

// ---------------------------------------------------------------- PRTMOD

// The P value of every row is R's 2 * pt(-|t|, df) for t = value / error.
TEST_F(ModelReport, PValuesAgreeWithR) {
    for (const auto& row : vxtest::fixtureTable("parameter_pvalues.txt")) {
        const double value = row[0], se = row[1], t = row[3], p = row[4];
        const int df = static_cast<int>(row[2]);
        SCOPED_TRACE(testing::Message() << "t " << t << " df " << df);
        EXPECT_NEAR(parameterPValue(value / se, df), p, 1e-7 * p + 1e-13);
    }
}

// The table of an estimated model: rows, P and T columns, the parameter
// statistics, "NA" without degrees of freedom, and the placeholder error.
TEST_F(ModelReport, ParameterTableOfAnEstimatedModel) {
    dataSet({"PRICE", "SALES"}, 40, 12, 2020, 1);
    setSeries(1, {}, {{{0, 2.0}}}, 1.0, {}, 0.5);
    setSeries(2, {{{1, 0.4018}}}, {{{12, 0.5569}}}, 1.0, {1}, 0.0896);
    MODTAB.COEFSE(2, 2) = 0.0;  // not estimated
    MODTAB.ICONST = 1;
    MODTAB.CONST = 12.5;
    MODTAB.CONSTSE = 4.1;
    MODTAB.NPMOD = 4;
    printModel(0);
    const Lines r = report();
    auto rowOf = [&](const std::string& label) {
        for (const std::string& l : r)
            if (l.find(label) != std::string::npos) return l;
        return std::string();
    };
    // R's P values of the four rows, and the P column as printed
    std::vector<double> rp;
    for (const auto& row : vxtest::fixtureTable("parameter_pvalues.txt"))
        if (static_cast<int>(row[2]) == 36) rp.push_back(row[4]);
    ASSERT_EQ(rp.size(), 4u);
    const std::pair<const char*, double> rows[] = {
        {"CONSTANT", rp[0]}, {"Autoregressive", rp[1]}, {"Moving Average", rp[2]}, {"Omega", rp[3]}};
    for (const auto& [label, p] : rows) {
        const std::string l = rowOf(label);
        ASSERT_FALSE(l.empty()) << label;
        EXPECT_EQ(l.substr(59, 7), fmt::write("(F7.4)", {p})) << l;
    }
    const std::string constant = rowOf("CONSTANT");
    EXPECT_EQ(constant.substr(2, 3), "  1");
    EXPECT_EQ(text::trim(constant.substr(66, 9)), "3.05");
    EXPECT_EQ(text::trim(rowOf("Moving Average").substr(48, 10)), "0.100");
    EXPECT_EQ(text::trim(rowOf("Moving Average").substr(66, 9)), "5.57");  // T from the placeholder error
    ASSERT_EQ(PST.NPAR, 4);
    EXPECT_NEAR(PST.PARPVAL(1), rp[0], 1e-7 * rp[0]);
    EXPECT_EQ(PST.PARSER(1), 2);
    EXPECT_NEAR(PST.PARPVAL(2), rp[1], 1e-7 * rp[1]);
    EXPECT_DOUBLE_EQ(PST.PARPVAL(3), 1.0);  // not estimated
    EXPECT_DOUBLE_EQ(PST.PARSTDE(3), SE_PLACEHOLDER);
    const std::string omega = rowOf("Omega");
    EXPECT_EQ(text::trim(omega.substr(37, 10)), "2.00");
    EXPECT_EQ(rowOf("INPUT SERIES X").substr(16), "1  PRICE");

    MODTAB.NPMOD = 40;  // no degrees of freedom left
    io::open(kReportUnit, "REPORT.TXT");
    printModel(0);
    for (const std::string& l : report()) {
        if (l.find("-Factor") != std::string::npos || l.find("CONSTANT") != std::string::npos) {
            EXPECT_EQ(l.substr(59, 2), "NA") << l;
        }
    }
}

// An autoregressive factor scales the constant of the equation to the
// series' mean level; the final model's equation goes to EQUATION.TXT.
TEST_F(ModelReport, FinalModelWritesTheEquationFileWithTheScaledConstant) {
    dataSet({"SALES"}, 40, 12, 2020, 1);
    setSeries(1, {{{1, 0.5}}}, {});
    MODTAB.ICONST = 1;
    MODTAB.CONST = 10.0;
    MODTAB.CONSTSE = 1.0;
    MODTAB.NPMOD = 2;
    printModel(0, 100);
    EXPECT_DOUBLE_EQ(PST.CFSCAL, 2.0);
    const Lines eq = rawLines("EQUATION.TXT");
    ASSERT_FALSE(eq.empty());
    EXPECT_NE(eq.back().find(" 20.000"), std::string::npos) << eq.back();
    bool inReport = false;
    for (const std::string& l : report()) inReport = inReport || l.find(" 20.000") != std::string::npos;
    EXPECT_TRUE(inReport);
}

// A series name with markup characters reaches the page escaped.
TEST_F(ModelReport, SeriesNamesAreEscapedInThePage) {
    dataSet({"A<B&C", "SALES"}, 40, 12, 2020, 1);
    setSeries(1, {}, {{{0, 1.0}}});
    setSeries(2, {}, {});
    printModel(3);
    bool escaped = false;
    for (const std::string& l : report()) {
        EXPECT_EQ(l.find("A<B"), std::string::npos) << l;
        escaped = escaped || l.find("A&lt;B&amp;C") != std::string::npos;
    }
    EXPECT_TRUE(escaped);
}

// ---------------------------------------------------------------- PRTFAT

// The variance test's summary: the critical value and the group size each
// on its own text line, the table of one change under its headings.
TEST_F(ModelReport, VarianceTestSummaryLines) {
    dataSet({"SALES"}, 40, 12, 2020, 1);
    OPT.IPRSW(44) = 1;
    OPT.OPTINT(opt::POOL_RESIDUALS) = 8;
    const int point[] = {25}, direction[] = {1};
    const double f[] = {4.5}, p[] = {0.01};
    PRTVST(3.5, 1, point, direction, f, p);
    const Lines r = report();
    const auto holds = [&](const std::string& start) {
        return std::any_of(r.begin(), r.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(holds("                   The Critical value used for this test :    3.50"));
    EXPECT_TRUE(holds("                   The minimum group or interval size was:       8"));
    for (const std::string& l : r) EXPECT_EQ(l.find("60,66"), std::string::npos) << l;
}

// The final model's fitted values show the weights it was fitted with: a
// variance change halved the weights of the first three observations.
TEST_F(ModelReport, FittedValuesCarryTheVarianceChangeWeights) {
    dataSet({"SALES"}, 6, 12, 2020, 1);
    TRG.ITRIGGER(TRIG_NOAUX) = 0;
    TRG.ITRIGGER(TRIG_SAVEMOD) = 0;
    for (int t = 1; t <= 6; ++t) {
        SER.XVAL(static_cast<std::size_t>(t), RESIDUAL_COLUMN) = 0.5;
        SER.XVAL(static_cast<std::size_t>(t), WEIGHT_COLUMN) = t <= 3 ? 0.5 : 1.0;
    }
    OPT.OPTINT(opt::INTERMITTENT) = 1;  // no model file
    FITTY(1, 6, 1);
    const Lines csv = rawLines("FITTED.CSV");
    ASSERT_EQ(csv.size(), 7u);
    for (std::size_t i = 1; i <= 6; ++i) EXPECT_EQ(csv[i].substr(23, 8), i <= 3 ? "    0.50" : "    1.00") << csv[i];
}

// FITTED.CSV in its fixed columns; fitted plus residual gives the actual;
// the percentage error is capped and blank for a zero actual; rows before
// the first fitted observation show "NA" in the report.
TEST_F(ModelReport, FittedFilesAndTheirColumns) {
    dataSet({"SALES"}, 5, 12, 2020, 11);
    const double actual[] = {4.0, 1.0, 0.0, 8.0, 10.0};
    const double resid[] = {0.0, 20.0, 0.5, -2.0, 1.0};
    const double weight[] = {1, 1, 1, 1, 1};
    const FitAccuracy acc = PRTFAT(1, resid, actual, weight, 5, 2);
    const Lines csv = rawLines("FITTED.CSV");
    ASSERT_EQ(csv.size(), 6u);
    EXPECT_EQ(csv[0], text::fixed("TIME,DATE,WEIGHTS TO STABILIZE,ACTUAL,FIT,RESIDUAL,%    ERROR,SERIES NAME", 80));
    for (int i = 1; i <= 5; ++i) {
        const std::string& l = csv[static_cast<std::size_t>(i)];
        SCOPED_TRACE(l);
        ASSERT_EQ(l.size(), static_cast<std::size_t>(FITTED_CSV_WIDTH));
        for (int col : {1, 162}) EXPECT_EQ(l[static_cast<std::size_t>(col - 1)], '"');
        for (int col : {8, 21, 32, 63, 93, 123, 135}) EXPECT_EQ(l.substr(static_cast<std::size_t>(col - 1), 3), "\",\"");
        EXPECT_EQ(std::stoi(l.substr(1, 6)), i);
        const double a = std::stod(l.substr(35, 25));
        EXPECT_DOUBLE_EQ(a, actual[i - 1]);
        EXPECT_EQ(text::trim(l.substr(140, 21)), "SALES");
        if (i < 2) {
            // before the first fitted observation there is no fit to show
            for (auto [col, width] : {std::pair{65u, 25u}, {95u, 25u}, {125u, 8u}}) EXPECT_EQ(text::trim(l.substr(col, width)), "") << col;
            continue;
        }
        const double fit = std::stod(l.substr(65, 25)), e = std::stod(l.substr(95, 25));
        EXPECT_DOUBLE_EQ(fit + e, a);
    }
    EXPECT_EQ(csv[1].substr(10, 10), "  2020/ 11");
    EXPECT_EQ(csv[2].substr(125, 8), "  999.99");
    EXPECT_EQ(csv[3].substr(125, 8), blanks(8));
    EXPECT_EQ(csv[4].substr(125, 8), "  -25.00");

    const Lines fitted = rawLines("FITTED.TXT");
    ASSERT_EQ(fitted.size(), 4u);  // from the first fitted observation
    double f = 0, e = 0;
    ASSERT_EQ(fmt::listRead(fitted[0], {&f, &e}), fmt::ReadStatus::Ok);
    EXPECT_DOUBLE_EQ(f, -19.0);
    EXPECT_DOUBLE_EQ(e, 20.0);

    EXPECT_EQ(acc.excluded, 1);
    EXPECT_NEAR(acc.model, 100.0 * (20 + 2 + 1) / (1 + 8 + 10), 1e-12);
    const Lines r = report();
    bool na = false, based = false;
    for (const std::string& l : r) {
        if (l.rfind("     1  2020/ 11", 0) == 0) na = l.substr(48, 2) == "NA" && l.substr(63, 2) == "NA";
        based = based || l.rfind(" BASED UPON     3 ESTIMATES", 0) == 0;  // four fitted, one zero actual
    }
    EXPECT_TRUE(na);
    EXPECT_TRUE(based);
}

// No rows when every actual is zero: the three ratios are 0.
TEST_F(ModelReport, AllZeroActualsGiveZeroRatios) {
    dataSet({"SALES"}, 3, 12, 2020, 1);
    const double zeros[] = {0, 0, 0}, resid[] = {1, 2, 3}, weight[] = {1, 1, 1};
    const FitAccuracy acc = PRTFAT(1, resid, zeros, weight, 3, 1);
    EXPECT_EQ(acc.model, 0.0);
    EXPECT_EQ(acc.randomWalk, 0.0);
    EXPECT_EQ(acc.average, 0.0);
    EXPECT_EQ(acc.excluded, 3);
}

}  // namespace
