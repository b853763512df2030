// The model tables: parameter count and order, the reset model, loading an
// input model from its file and removing a series.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/input_model_file.h"
#include "engine/identify/model_table.h"
#include "engine/identify/series_removal.h"
#include "tests/identify/model_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;
using vxmodel::Factor;

namespace {

// Two inputs and the output: input 1 with a denominator and a two-term
// numerator, input 2 with a numerator only, the output ARMA(1,1) x seasonal MA.
void threeSeriesModel() {
    vxmodel::resetTables(3, 20);
    MODTAB.ICONST = 1;
    vxmodel::setModel(1, {{{1}, {0.6}}}, {{{3, 4}, {2.0, 0.8}}});
    vxmodel::setModel(2, {}, {{{0}, {0.1}}});
    vxmodel::setModel(3, {{{1}, {0.5}}}, {{{1}, {0.3}}, {{12}, {0.6}}});
}

std::vector<std::string> runLog(const std::function<void()>& body) {
    vxtest::RunFolder folder;
    io::open(LU_RUNLOG, "VELTRIX.TXT");
    body();
    io::close(LU_RUNLOG);
    return vxtest::readLines(folder.file("VELTRIX.TXT"));
}

}  // namespace

TEST(ModelTable, ParameterCountAndTracedTwin) {
    threeSeriesModel();
    int npar = 0;
    const std::vector<std::string> log = runLog([&] { NPAZ(npar, 501); });
    EXPECT_EQ(npar, 1 + 3 + 1 + 3);
    bool tagged = false;
    for (const std::string& line : log) tagged = tagged || line.find("NPAZ 501") != std::string::npos;
    EXPECT_TRUE(tagged) << "the call site's tag stands in the trace line";

    // Factors beyond the counts do not count; without a constant one less.
    MODTAB.ICONST = 0;
    MODTAB.NCOF(4, 3) = 9;
    NPAZ(npar, 1);
    EXPECT_EQ(npar, 7);

    int traced = 0;
    const std::vector<std::string> steps = runLog([&] { NPAY(traced, 2); });
    EXPECT_EQ(traced, npar);
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(text::trim(steps[steps.size() - 2]), "3 1 2 7");
    EXPECT_EQ(text::trim(steps.back()), "9999");
}

TEST(ModelTable, ParameterPositionsFollowTheTableOrder) {
    threeSeriesModel();
    EXPECT_EQ(parameterPosition(1, 1), 2);  // after the constant
    EXPECT_EQ(parameterPosition(1, 3), 4);
    EXPECT_EQ(parameterPosition(2, 1), 5);
    EXPECT_EQ(parameterPosition(3, 3), 8);
    MODTAB.ICONST = 0;
    EXPECT_EQ(parameterPosition(1, 1), 1);
}

TEST(ModelTable, ResetModelOfTheRegressions) {
    threeSeriesModel();
    MODTAB.COEFSE(2, 1) = 0.4;
    MODTAB.XLAM(1) = 0.5;
    MODTAB.XLAM(3) = 0.0;
    installResetModel();
    EXPECT_EQ(MODTAB.ICONST, 1);
    EXPECT_EQ(MODTAB.CONST, 0.7699999809265137);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(MODTAB.NFAC(1, i), 0);
        EXPECT_EQ(MODTAB.NFAC(2, i), 1);
        EXPECT_EQ(MODTAB.NCOF(1, i), 1);
        EXPECT_EQ(MODTAB.LAGS(1, i), 0);
        EXPECT_EQ(MODTAB.COEF(1, i), 0.10000000149011612);
        EXPECT_EQ(MODTAB.XLAM(i), 1.0);
        EXPECT_EQ(MODTAB.XLAMC(i), 0.0);
    }
    EXPECT_EQ(MODTAB.XLAM(3), 1.0);
    EXPECT_EQ(MODTAB.COEFSE(2, 1), 0.0);
}

TEST(ModelTable, LoadsInputModelsFromTheModelFile) {
    vxtest::RunFolder folder;
    std::vector<std::string> lines;
    const auto add = [&](const char* layout, const std::vector<fmt::Value>& values) {
        for (const std::string& r : fmt::writeRecords(layout, values)) lines.push_back(r);
    };
    // Model of input 2: constant, log transform, AR(1) x seasonal MA(12), one difference.
    lines.push_back("*");
    add("(25I6)", {1});
    add("(25D12.4)", {12.5});
    add("(25D12.4)", {0.0, 0.0});
    add("(25I6)", {1, 1, 1});
    add("(25I6)", {12});
    add("(25I6)", {1, 1});
    add("(25I6)", {1, 12});
    add("(25D12.4)", {0.5, 0.3});
    // Model of input 3: 27 coefficients, so lags and values take two lines each.
    std::vector<fmt::Value> lags, coefs;
    for (int k = 1; k <= 27; ++k) {
        lags.emplace_back(k <= 14 ? k : k - 14);
        coefs.emplace_back(0.01 * k);
    }
    lines.push_back("*");
    add("(25I6)", {0});
    add("(25D12.4)", {1.0, 0.0});
    add("(25I6)", {1, 0, 1});
    add("(25I6)", {14, 13});
    add("(25I6)", lags);
    add("(25D12.4)", coefs);
    // Model of input 4: white noise; then a model cut short.
    lines.push_back("*");
    add("(25I6)", {0});
    add("(25D12.4)", {1.0, 0.0});
    add("(25I6)", {0, 0, 0});
    lines.push_back("*");
    add("(25I6)", {0});
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    vxtest::writeFile(folder.file("MODEL.TXT"), text);

    vxmodel::resetTables(5, 10);
    INPMOD.NPWCOF(1, 4) = 3;
    INPMOD.LPWLAG(2, 4) = 5;
    ASSERT_TRUE(io::open(70, "MODEL.TXT"));
    int flag = -1;
    GETAPW(70, 2, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(INPMOD.IPWCON(2), 1);
    EXPECT_DOUBLE_EQ(INPMOD.PWCON(2), 12.5);
    EXPECT_EQ(INPMOD.PWLAM(2), 0.0);
    EXPECT_EQ(INPMOD.NPWFAC(1, 2), 1);
    EXPECT_EQ(INPMOD.NPWFAC(2, 2), 1);
    EXPECT_EQ(INPMOD.NPWDIF(2), 1);
    EXPECT_EQ(INPMOD.LPWDIF(1, 2), 12);
    EXPECT_EQ(INPMOD.LPWLAG(2, 2), 12);
    EXPECT_DOUBLE_EQ(INPMOD.PWCOEF(2, 2), 0.3);

    GETAPW(70, 3, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(INPMOD.NPWCOF(2, 3), 13);
    EXPECT_EQ(INPMOD.LPWLAG(26, 3), 12);
    EXPECT_DOUBLE_EQ(INPMOD.PWCOEF(27, 3), 0.27);

    GETAPW(70, 4, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(INPMOD.NPWCOF(1, 4), 0);
    EXPECT_EQ(INPMOD.LPWLAG(2, 4), 0);

    GETAPW(70, 1, flag);
    EXPECT_EQ(flag, 1) << "a model cut short";
    io::close(70);
}

// A series' values move whole, however far each column holds values: a
// row of the column moved over that the moved one does not hold reads as
// the moved one's (zero), not as what the column held before.
TEST(ModelTable, RemovingASeriesMovesEveryRowOfTheValues) {
    vxmodel::resetTables(6, 3);
    const std::vector<std::vector<std::pair<int, double>>> columns = {
        {{1, 1.0}, {5, 2.0}},                     // a short series
        {{1, 3.0}, {XVAL_ROWS, 1.0}},             // held to the last row, as a level shift is
        {{XVAL_ROWS, 4.0}},                       // the last row alone
        {},                                       // all zeros
        {{XVAL_ROWS / 2, 5.0}, {XVAL_ROWS / 2 + 513, -0.0}},  // a negative zero is held
        {{300, 6.0}},
    };
    for (std::size_t k = 0; k < columns.size(); ++k)
        for (const auto& [row, value] : columns[k]) SER.XVAL(static_cast<std::size_t>(row), k + 1) = value;
    std::vector<std::vector<double>> before;
    for (int k = 1; k <= 6; ++k) before.emplace_back(SER.XVAL.column(static_cast<std::size_t>(k)), SER.XVAL.column(static_cast<std::size_t>(k)) + XVAL_ROWS);
    DEZ(1, nullptr, 22, 8);
    for (int j = 1; j <= 5; ++j) {
        SCOPED_TRACE("position " + std::to_string(j));
        const double* now = SER.XVAL.column(static_cast<std::size_t>(j));
        EXPECT_EQ(std::memcmp(now, before[static_cast<std::size_t>(j)].data(), XVAL_ROWS * sizeof(double)), 0);
    }
}

TEST(ModelTable, RemovingASeriesMovesTheLaterOnesForward) {
    vxmodel::resetTables(4, 3);
    std::vector<std::string> names;
    for (int i = 1; i <= 4; ++i) {
        names.push_back(text::fixed("NAME" + std::to_string(i), 22));
        SER.ITYP(i) = i % 3;
        SER.ISERNO(i) = 10 + i;
        for (int t = 1; t <= XVAL_ROWS; t += 997) SER.XVAL(t, i) = 100.0 * i + t;
        for (int t = 1; t <= 3; ++t) SER.ZRAW((i - 1) * 3 + t) = 10.0 * i + t;
        vxmodel::setModel(i, {{{1}, {0.1 * i}}}, {{{0, 2}, {1.0 * i, 2.0 * i}}}, {i});
        MODTAB.COEFSE(1, i) = 0.01 * i;
        MODTAB.XLAM(i) = i;
        INPMOD.PWCOEF(1, i) = -0.1 * i;
        INPMOD.IPWCON(i) = i;
        INPMOD.NPWFAC(2, i) = i;
        INPMOD.LPWDIF(3, i) = i;
    }

    DEZ(2, names.data(), 22, 6);
    EXPECT_EQ(SER.NSERIE, 3);
    EXPECT_EQ(SER.NINP, 2);
    const int moved[3] = {1, 3, 4};
    for (int j = 1; j <= 3; ++j) {
        const int old = moved[j - 1];
        SCOPED_TRACE("position " + std::to_string(j));
        EXPECT_EQ(text::trim(SER.SERNAM(j)), "S" + std::to_string(old));
        EXPECT_EQ(text::trim(names[j - 1]), "NAME" + std::to_string(old));
        EXPECT_EQ(SER.ITYP(j), old % 3);
        EXPECT_EQ(SER.ISERNO(j), 10 + old);
        EXPECT_EQ(SER.XVAL(1 + 997 * 10, j), 100.0 * old + 1 + 997 * 10);
        EXPECT_EQ(SER.ZRAW((j - 1) * 3 + 2), 10.0 * old + 2);
        EXPECT_EQ(MODTAB.COEF(3, j), 2.0 * old);
        EXPECT_EQ(MODTAB.COEFSE(1, j), 0.01 * old);
        EXPECT_EQ(MODTAB.LAGS(3, j), 2);
        EXPECT_EQ(MODTAB.NCOF(2, j), 2);
        EXPECT_EQ(MODTAB.LDIF(1, j), old);
        EXPECT_EQ(MODTAB.XLAM(j), old);
        EXPECT_EQ(INPMOD.PWCOEF(1, j), -0.1 * old);
        EXPECT_EQ(INPMOD.IPWCON(j), old);
        EXPECT_EQ(INPMOD.NPWFAC(2, j), old);
        EXPECT_EQ(INPMOD.LPWDIF(3, j), old);
    }

    // Removing the last input leaves the output series as the new last series.
    DEZ(2, nullptr, 22, 7);
    EXPECT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(text::trim(SER.SERNAM(2)), "S4");
    EXPECT_DOUBLE_EQ(MODTAB.COEF(1, 2), 0.4);
    EXPECT_EQ(SER.ZRAW(4), 41.0);
}
